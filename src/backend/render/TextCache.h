#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <tuple>

#include "backend/render/TextureLru.h"

namespace backend {

class FontLibrary;

enum class HorizontalAlign { Left, Center, Right };

// A text in its colour (alpha is applied when drawn) with its lines aligned inside the texture.
struct TextTexture {
    SDL_Texture* texture = nullptr;  // null for an empty text or a missing font
    int width = 0, height = 0;       // texels
    int lineHeight = 0, lineCount = 1;
    int lastLineX = 0, lastLineWidth = 0;  // where the last line ends, for the caret
    std::size_t bytes = 0;
};

// A text's lines in its colour (transparent underneath), aligned in one ARGB8888 surface, and its
// metrics in `t` (texture and bytes left empty); null for an empty text or a missing font. Safe
// on any thread that has a FontLibrary of its own.
SDL_Surface* renderTextBlock(FontLibrary& fonts, const std::string& text, int pixelSize, bool bold, int wrapWidth,
                             HorizontalAlign align, SDL_Color colour, TextTexture& t);

// Rendered texts by (text, pixel size, bold, wrap width, alignment, colour), within a byte budget.
class TextCache {
public:
    TextCache(SDL_Renderer* renderer, FontLibrary& fonts, std::size_t budgetBytes = 16u << 20);
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // wrapWidth 0: lines break only at newlines.
    TextTexture get(const std::string& text, int pixelSize, bool bold, int wrapWidth, HorizontalAlign align, SDL_Color colour);
    // Texts rendered because a draw found none made.
    std::size_t renderedForDraws() const { return renderedForDraws_; }
    // Renders a text ahead of its first draw; kept until then (for a while at most).
    void prefetch(const std::string& text, int pixelSize, bool bold, int wrapWidth, HorizontalAlign align, SDL_Color colour);
    bool contains(const std::string& text, int pixelSize, bool bold, int wrapWidth, HorizontalAlign align, SDL_Color colour) const {
        return textures_.contains(keyOf(text, pixelSize, bold, wrapWidth, align, colour));
    }
    // Takes in a block rendered elsewhere (renderTextBlock), kept like a prefetched one; frees it.
    void adopt(const std::string& text, int pixelSize, bool bold, int wrapWidth, HorizontalAlign align, SDL_Color colour,
               SDL_Surface* block, TextTexture t);
    void beginFrame() { ++frame_; }
    void setBudget(std::size_t bytes) { textures_.setBudget(bytes); }
    // Counts these textures as used in this frame (they are on screen).
    template <typename Set>
    void keep(const Set& textures) { textures_.keep(textures, frame_); }
    // Keeps at most `bytes` of texts besides those of the last frame, and of the `sparedFrames` before it.
    void trim(std::size_t bytes, std::uint64_t sparedFrames = 0) {
        textures_.trim(bytes, frame_ > sparedFrames ? frame_ - sparedFrames : 0);
    }

private:
    using Key = std::tuple<std::string, int, bool, int, int, std::uint32_t>;
    static Key keyOf(const std::string& text, int pixelSize, bool bold, int wrapWidth, HorizontalAlign align, SDL_Color colour);
    TextTexture render(const std::string& text, int pixelSize, bool bold, int wrapWidth, HorizontalAlign align, SDL_Color colour);
    // The texture of a rendered block (freed); t.texture stays null when there is none.
    TextTexture upload(SDL_Surface* block, TextTexture t);

    SDL_Renderer* renderer_;
    FontLibrary& fonts_;
    TextureLru<Key, TextTexture> textures_;
    std::uint64_t frame_ = 1;
    std::size_t renderedForDraws_ = 0;
};

}  // namespace backend
