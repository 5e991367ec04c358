#pragma once
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace backend {

// The game's typefaces at pixel sizes on demand: DejaVu Sans for plain text, and for bold text
// (titles, buttons, figures) the rounded Quicksand Bold, or DejaVu Sans Bold where Quicksand is
// missing. The sizes used last
// kept open (each open font holds its own copy of the face's tables and glyphs). The files
// are looked for at run time: a Fonts folder in the resources, then the system's font folders.
class FontLibrary {
public:
    explicit FontLibrary(const std::filesystem::path& resources);
    // A library for another thread: the same faces (read once), its own fonts, at most maxOpen.
    FontLibrary(const FontLibrary& faces, std::size_t maxOpen);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // nullptr when the face is missing (logged once, at construction). Valid until the next call:
    // a font may take another size then.
    TTF_Font* font(int pixelSize, bool bold);
    bool available() const { return regular_ != nullptr; }

    // Where the faces are looked for, in order.
    static std::vector<std::filesystem::path> searchFolders(const std::filesystem::path& resources);

private:
    // File contents (null: missing), fonts read from them in memory.
    std::shared_ptr<const std::string> regular_, bold_;
    std::size_t maxOpen_;
    struct Open {
        TTF_Font* font = nullptr;
        int pixelSize = 0;
        bool bold = false;
        std::uint64_t lastUsed = 0;
    };
    std::vector<Open> open_;
    std::uint64_t uses_ = 0;
};

}  // namespace backend
