#pragma once
#include <SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace backend {

// The game's typeface (DejaVu Sans, regular and bold) opened at pixel sizes on demand. The files
// are looked for at run time: a Fonts folder in the resources, then the system's font folders.
class FontLibrary {
public:
    explicit FontLibrary(const std::filesystem::path& resources);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // nullptr when the face is missing (logged once, at construction).
    TTF_Font* font(int pixelSize, bool bold);
    bool available() const { return !regular_.empty(); }

    // Where the faces are looked for, in order.
    static std::vector<std::filesystem::path> searchFolders(const std::filesystem::path& resources);

private:
    std::string regular_, bold_;  // file contents; fonts read from them in memory
    std::map<std::pair<int, bool>, TTF_Font*> open_;
};

}  // namespace backend
