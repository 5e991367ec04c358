/*
 * Renders texts into textures and keeps them by everything that affects their look. A draw goes
 * through get(), which renders on a miss; prefetch() and adopt() fill the same store ahead of
 * time, the latter from a block made elsewhere. renderTextBlock() does the layout and drawing on
 * plain surfaces without touching the cache, and upload() turns its block into a texture. The
 * frame counter tells the store how recently a text was used.
 */
#include "backend/render/TextCache.h"

#include <algorithm>

#include "backend/render/FontLibrary.h"
#include "backend/software/BitmapTexture.h"
#include "engine/Log.h"
#include "engine/TextLayout.h"

namespace backend {

TextCache::TextCache(SDL_Renderer* renderer, FontLibrary& fonts, std::size_t budgetBytes)
    : renderer_(renderer), fonts_(fonts), textures_(budgetBytes) {}

TextCache::Key TextCache::keyOf(const std::string& text, int pixelSize, bool bold, int wrapWidth, HorizontalAlign align,
                                SDL_Color colour) {
    // Alpha is left out, so a text that fades goes on using one texture.
    const std::uint32_t rgb = std::uint32_t(colour.r) << 16 | std::uint32_t(colour.g) << 8 | colour.b;
    return {text, pixelSize, bold, wrapWidth, int(align), rgb};
}

TextTexture TextCache::get(const std::string& text, int pixelSize, bool bold, int wrapWidth, HorizontalAlign align,
                           SDL_Color colour) {
    Key key = keyOf(text, pixelSize, bold, wrapWidth, align, colour);
    if (auto* t = textures_.find(key, frame_)) return *t;
    ++renderedForDraws_;
    TextTexture t = render(text, pixelSize, bold, wrapWidth, align, colour);
    // Nothing is stored without a texture, but the metrics still reach the caller.
    if (!t.texture) return t;
    return textures_.insert(std::move(key), t, frame_);
}

void TextCache::prefetch(const std::string& text, int pixelSize, bool bold, int wrapWidth, HorizontalAlign align,
                         SDL_Color colour) {
    Key key = keyOf(text, pixelSize, bold, wrapWidth, align, colour);
    // Looked up without marking a use, since no draw has asked for the text yet.
    if (textures_.contains(key)) return;
    if (TextTexture t = render(text, pixelSize, bold, wrapWidth, align, colour); t.texture) textures_.insertUnused(std::move(key), t, frame_);
}

void TextCache::adopt(const std::string& text, int pixelSize, bool bold, int wrapWidth, HorizontalAlign align, SDL_Color colour,
                      SDL_Surface* block, TextTexture t) {
    Key key = keyOf(text, pixelSize, bold, wrapWidth, align, colour);
    if (textures_.contains(key)) {
        // The block was handed over, so it is freed here too, where upload() never sees it.
        SDL_FreeSurface(block);
        return;
    }
    if (t = upload(block, t); t.texture) textures_.insertUnused(std::move(key), t, frame_);
}

TextTexture TextCache::render(const std::string& text, int pixelSize, bool bold, int wrapWidth, HorizontalAlign align,
                              SDL_Color colour) {
    TextTexture t;
    SDL_Surface* block = renderTextBlock(fonts_, text, pixelSize, bold, wrapWidth, align, colour, t);
    return upload(block, t);
}

TextTexture TextCache::upload(SDL_Surface* block, TextTexture t) {
    if (!block) return t;
    t.texture = bitmapTexture(renderer_, block);
    SDL_FreeSurface(block);
    if (!t.texture) {
        engine::Log::error(std::string("cannot make a text texture: ") + SDL_GetError());
        return t;
    }
    // Four bytes a texel, the size counted against the budget.
    t.bytes = std::size_t(t.width) * std::size_t(t.height) * 4;
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    return t;
}

SDL_Surface* renderTextBlock(FontLibrary& fonts, const std::string& text, int pixelSize, bool bold, int wrapWidth,
                             HorizontalAlign align, SDL_Color colour, TextTexture& t) {
    t = TextTexture{};
    TTF_Font* font = fonts.font(pixelSize, bold);
    if (!font) return nullptr;
    // Set before the test for an empty text, so an empty text still reports its line height.
    t.lineHeight = TTF_FontLineSkip(font);
    if (text.empty()) return nullptr;

    const auto width = [font](const std::string& s) {
        int w = 0, h = 0;
        return s.empty() || TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0 ? 0 : w;
    };
    // Lines are measured with the font that draws them, so the wrapping fits the rendered widths.
    const auto lines = engine::breakLines(text, wrapWidth, width);
    std::vector<SDL_Surface*> rendered;
    int widest = 0;
    for (const auto& line : lines) {
        SDL_Surface* s = line.empty() ? nullptr : TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{colour.r, colour.g, colour.b, 255});
        // A blank line is kept as null, so that an index here is still the line's number and the
        // blank line takes up its height.
        rendered.push_back(s);
        if (s) widest = std::max(widest, s->w);
    }
    t.lineCount = int(lines.size());
    t.width = widest;
    // The last line counts with the font's height instead of the line skip: three lines with a
    // skip of 20 and a height of 18 make 58.
    t.height = (t.lineCount - 1) * t.lineHeight + TTF_FontHeight(font);
    const auto xOf = [&](int lineWidth) {
        // With a widest line of 100, a line of 60 starts at 0, 20 or 40 for left, centre and
        // right.
        return align == HorizontalAlign::Left ? 0 : align == HorizontalAlign::Center ? (widest - lineWidth) / 2 : widest - lineWidth;
    };
    // Relies on breakLines() returning at least one line for a non-empty text.
    t.lastLineWidth = rendered.back() ? rendered.back()->w : 0;
    t.lastLineX = xOf(t.lastLineWidth);
    SDL_Surface* block = nullptr;
    // A text of blank lines has no width and gets no block, though its metrics are already set.
    if (widest > 0) {
        block = SDL_CreateRGBSurfaceWithFormat(0, widest, t.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (block) {
            // Transparent text colour underneath, so blending the glyphs in keeps their edges' colour.
            SDL_FillRect(block, nullptr, Uint32(colour.r) << 16 | Uint32(colour.g) << 8 | colour.b);
            for (std::size_t i = 0; i < rendered.size(); ++i) {
                if (!rendered[i]) continue;
                SDL_Rect at{xOf(rendered[i]->w), int(i) * t.lineHeight, rendered[i]->w, rendered[i]->h};
                SDL_SetSurfaceBlendMode(rendered[i], SDL_BLENDMODE_BLEND);
                SDL_BlitSurface(rendered[i], nullptr, block, &at);
            }
        } else {
            engine::Log::error(std::string("cannot make a text block: ") + SDL_GetError());
        }
    }
    // Blank lines left nulls in the list, which SDL_FreeSurface ignores.
    for (SDL_Surface* s : rendered) SDL_FreeSurface(s);
    return block;
}

}  // namespace backend
