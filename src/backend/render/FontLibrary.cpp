#include "backend/render/FontLibrary.h"

#include <algorithm>
#include <mutex>

#include "engine/BoundedFile.h"
#include "engine/Log.h"

namespace backend {
namespace {

// Each open font holds about 0.2 MB (its face's tables, glyphs and shaping tables). A screen's labels
// use a dozen sizes or so, but a size that is not open takes over a font in about 0.1 ms (its glyphs
// are loaded again), so a few fonts serve them.
constexpr std::size_t kMaxOpenSizes = 8;

// SDL_ttf makes every face in one FreeType library, which takes one thread at a time making or
// closing a face; the fonts themselves are used by one thread each.
std::mutex& facesMutex() {
    static std::mutex m;
    return m;
}

std::shared_ptr<const std::string> findFace(const std::vector<std::filesystem::path>& folders, const char* name, std::string& tried) {
    for (const auto& dir : folders) {
        std::error_code ec;
        const auto file = dir / name;
        if (std::filesystem::is_regular_file(file, ec)) {
            engine::BoundedFile read = engine::readBoundedFile(file, engine::FileLimit::kFont);
            if (read.ok() && !read.bytes.empty()) return std::make_shared<const std::string>(std::move(read.bytes));
            engine::Log::warning("cannot read font " + file.string() + (read.failed() ? " (" + read.error + ")" : ""));
        }
        if (tried.find(dir.string()) == std::string::npos) tried += (tried.empty() ? "" : ", ") + dir.string();
    }
    return nullptr;
}

}  // namespace

std::vector<std::filesystem::path> FontLibrary::searchFolders(const std::filesystem::path& resources) {
    return {resources / "Fonts",
            "/usr/share/fonts/truetype/dejavu",
            "/usr/share/fonts/truetype/quicksand",
            "/usr/share/fonts/dejavu",
            "/usr/share/fonts/TTF",
            "/usr/local/share/fonts/dejavu",
            "/usr/local/share/fonts"};
}

FontLibrary::FontLibrary(const std::filesystem::path& resources) : maxOpen_(kMaxOpenSizes) {
    const auto folders = searchFolders(resources);
    std::string tried;
    regular_ = findFace(folders, "DejaVuSans.ttf", tried);
    bold_ = findFace(folders, "Quicksand-Bold.ttf", tried);
    if (!bold_) {
        engine::Log::warning("font Quicksand-Bold.ttf not found (install fonts-quicksand); bold texts use DejaVu Sans Bold");
        bold_ = findFace(folders, "DejaVuSans-Bold.ttf", tried);
    }
    if (!regular_) {
        engine::Log::error("font DejaVuSans.ttf not found (looked in " + tried +
                           "); texts are not drawn. Install fonts-dejavu-core.");
        bold_.reset();
    } else if (!bold_) {
        engine::Log::warning("font DejaVuSans-Bold.ttf not found; bold texts use the regular face");
    }
}

FontLibrary::FontLibrary(const FontLibrary& faces, std::size_t maxOpen)
    : regular_(faces.regular_), bold_(faces.bold_), maxOpen_(std::max<std::size_t>(1, maxOpen)) {}

FontLibrary::~FontLibrary() {
    std::lock_guard lock(facesMutex());
    for (Open& f : open_) TTF_CloseFont(f.font);
}

TTF_Font* FontLibrary::font(int pixelSize, bool bold) {
    if (!regular_) return nullptr;
    pixelSize = std::clamp(pixelSize, 1, 1024);
    bold = bold && bold_;
    Open *chosen = nullptr, *oldest = nullptr;
    for (Open& f : open_) {
        if (f.bold == bold && f.pixelSize == pixelSize) {
            f.lastUsed = ++uses_;
            return f.font;
        }
        if (f.bold == bold && (!chosen || f.lastUsed < chosen->lastUsed)) chosen = &f;
        if (!oldest || f.lastUsed < oldest->lastUsed) oldest = &f;
    }
    // A new face costs about a millisecond at its first shaping (HarfBuzz reads its tables then);
    // once the fonts are all open, the least recently used one of the weight takes the new size,
    // which keeps its face and only drops its glyphs.
    if (open_.size() >= maxOpen_ && !chosen) {
        std::lock_guard lock(facesMutex());
        TTF_CloseFont(oldest->font);
        open_.erase(open_.begin() + (oldest - open_.data()));
    }
    if (open_.size() >= maxOpen_) {
        if (TTF_SetFontSize(chosen->font, pixelSize) != 0) {
            engine::Log::error("cannot set font size " + std::to_string(pixelSize) + ": " + TTF_GetError());
            return nullptr;
        }
        chosen->pixelSize = pixelSize;
        chosen->lastUsed = ++uses_;
        return chosen->font;
    }
    const std::string& face = bold ? *bold_ : *regular_;
    TTF_Font* f = nullptr;
    {
        std::lock_guard lock(facesMutex());
        f = TTF_OpenFontRW(SDL_RWFromConstMem(face.data(), int(face.size())), 1, pixelSize);
    }
    if (!f) {
        engine::Log::error(std::string("cannot open font at size ") + std::to_string(pixelSize) + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    open_.push_back({f, pixelSize, bold, ++uses_});
    return f;
}

}  // namespace backend
