/*
 * Loads the regular and bold font files into memory once, at construction, then opens them at
 * pixel sizes on request. font() keeps the open sizes in a map keyed by size and weight, stamps an
 * entry from a running counter at each use, and closes the least recently used one when the map is
 * full. Open fonts read from the strings held here, so those must stay unchanged while a font is
 * open.
 */
#include "backend/sdl/FontLibrary.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/Log.h"

namespace backend {
namespace {

// A screen's labels use a dozen sizes or so; a panel scaling in passes through a few more. Each open
// size holds about 0.2 MB (its face's tables, glyphs and shaping tables), but with fewer a panel's
// first frame fits and renders its texts 3 ms slower at 540 x 960.
constexpr std::size_t kMaxOpenSizes = 16;

// Empty both for a file that cannot be read and for one with nothing in it; findFace treats the
// two alike.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return in ? s.str() : std::string();
}

std::string findFace(const std::vector<std::filesystem::path>& folders, const char* name, std::string& tried) {
    for (const auto& dir : folders) {
        std::error_code ec;
        const auto file = dir / name;
        if (std::filesystem::is_regular_file(file, ec)) {
            std::string bytes = readFile(file);
            if (!bytes.empty()) return bytes;
            engine::Log::warning("cannot read font " + file.string());
        }
        if (tried.find(dir.string()) == std::string::npos) tried += (tried.empty() ? "" : ", ") + dir.string();
    }
    return {};
}

}  // namespace

std::vector<std::filesystem::path> FontLibrary::searchFolders(const std::filesystem::path& resources) {
    return {resources / "Fonts", "/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu",
            "/usr/share/fonts/TTF", "/usr/local/share/fonts/dejavu", "/usr/local/share/fonts"};
}

FontLibrary::FontLibrary(const std::filesystem::path& resources) {
    const auto folders = searchFolders(resources);
    std::string tried;
    regular_ = findFace(folders, "DejaVuSans.ttf", tried);
    bold_ = findFace(folders, "DejaVuSans-Bold.ttf", tried);
    if (regular_.empty()) {
        engine::Log::error("font DejaVuSans.ttf not found (looked in " + tried +
                           "); texts are not drawn. Install fonts-dejavu-core.");
        // font() and available() test only the regular face, so a bold face found alone is
        // dropped.
        bold_.clear();
    } else if (bold_.empty()) {
        engine::Log::warning("font DejaVuSans-Bold.ttf not found; bold texts use the regular face");
    }
}

// Runs before the members are destroyed, so the fonts close while the bytes they read still exist.
FontLibrary::~FontLibrary() {
    for (auto& [key, f] : open_) TTF_CloseFont(f.font);
}

TTF_Font* FontLibrary::font(int pixelSize, bool bold) {
    if (regular_.empty()) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1024);
    // Settled before the key is made: without a bold face, a bold request at 20 shares the regular
    // entry for 20 instead of opening it twice.
    bold = bold && !bold_.empty();
    const auto key = std::make_pair(pixelSize, bold);
    if (auto it = open_.find(key); it != open_.end()) {
        it->second.lastUsed = ++uses_;
        return it->second.font;
    }
    if (open_.size() >= kMaxOpenSizes) {
        const auto oldest = std::min_element(open_.begin(), open_.end(),
                                             [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
        // Pointers handed out earlier for this size end here, so a caller asks again rather than
        // keeping one.
        TTF_CloseFont(oldest->second.font);
        open_.erase(oldest);
    }
    const std::string& face = bold ? bold_ : regular_;
    // The 1 hands the stream over to SDL_ttf, which closes it with the font; the face's bytes are
    // not copied.
    TTF_Font* f = TTF_OpenFontRW(SDL_RWFromConstMem(face.data(), int(face.size())), 1, pixelSize);
    if (!f) {
        engine::Log::error(std::string("cannot open font at size ") + std::to_string(pixelSize) + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    open_.emplace(key, Open{f, ++uses_});
    return f;
}

}  // namespace backend
