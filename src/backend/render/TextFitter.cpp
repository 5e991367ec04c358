/*
 * Fits a text into a box through engine::fitText and keeps each answer in a map under a key of its
 * inputs. fit() measures on a miss, find() only looks, and remember() files an answer made
 * elsewhere. The references and pointers handed out point into the map, so they last until fit()
 * or remember() finds it full and empties it.
 */
#include "backend/render/TextFitter.h"

#include "backend/render/FontLibrary.h"

namespace backend {
namespace {

constexpr std::size_t kMaxFitted = 4096;  // labels of a few screens; forgotten all at once past it

}  // namespace

// A bold wrapped "Play" at 24 pixels, with a floor of 12 and a 200 by 50 box, gives
// "24,12,bw200x50|Play". With the text last, a comma or bar inside it cannot be taken for a field.
std::string TextFitter::keyOf(const std::string& text, int pixelSize, int minPixelSize, bool bold, bool wrap, int boxWidth,
                              int boxHeight) {
    return std::to_string(pixelSize) + ',' + std::to_string(minPixelSize) + ',' + (bold ? 'b' : 'r') + (wrap ? 'w' : 'n') +
           std::to_string(boxWidth) + 'x' + std::to_string(boxHeight) + '|' + text;
}

const engine::FittedText* TextFitter::find(const std::string& text, int pixelSize, int minPixelSize, bool bold, bool wrap,
                                           int boxWidth, int boxHeight) const {
    const auto it = fitted_.find(keyOf(text, pixelSize, minPixelSize, bold, wrap, boxWidth, boxHeight));
    return it == fitted_.end() ? nullptr : &it->second;
}

void TextFitter::remember(const std::string& text, int pixelSize, int minPixelSize, bool bold, bool wrap, int boxWidth,
                          int boxHeight, engine::FittedText fitted) {
    if (fitted_.size() >= kMaxFitted) fitted_.clear();
    fitted_.emplace(keyOf(text, pixelSize, minPixelSize, bold, wrap, boxWidth, boxHeight), std::move(fitted));
}

const engine::FittedText& TextFitter::fit(const std::string& text, int pixelSize, int minPixelSize, bool bold, bool wrap,
                                          int boxWidth, int boxHeight) {
    std::string key = keyOf(text, pixelSize, minPixelSize, bold, wrap, boxWidth, boxHeight);
    if (auto it = fitted_.find(key); it != fitted_.end()) return it->second;
    // Emptied before the insert, so the entry returned below survives this call.
    if (fitted_.size() >= kMaxFitted) fitted_.clear();
    // The rule measures the same lines more than once (each head of a line as it grows, then the
    // lines it chose, at each size it tries): each is shaped once.
    std::unordered_map<std::string, int> widths;
    // Widths are kept by size and line; bold is left out of that key because it is fixed for the
    // call.
    const engine::TextMeasure measure{
        [&](const std::string& line, int size) {
            std::string at = std::to_string(size) + '|' + line;
            if (auto it = widths.find(at); it != widths.end()) return it->second;
            int w = 0, h = 0;
            TTF_Font* font = fonts_.font(size, bold);
            // A missing font, an empty line or a failed measurement counts as width 0.
            w = !font || line.empty() || TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0 ? 0 : w;
            widths.emplace(std::move(at), w);
            return w;
        },
        [&](int size) {
            TTF_Font* font = fonts_.font(size, bold);
            return font ? TTF_FontLineSkip(font) : size;
        }};
    return fitted_.emplace(std::move(key), engine::fitText(text, pixelSize, minPixelSize, wrap, boxWidth, boxHeight, measure))
        .first->second;
}

}  // namespace backend
