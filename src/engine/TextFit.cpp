/*
 * Picks a pixel size and line breaks for a text in a box, taking widths and line skips from
 * TextMeasure. fitText tries the wanted size first, then searches the smaller ones, and cuts the
 * text only when the minimum size is still too big. linesOf and blockHeight give the search and
 * the final layout the same breaks and the same height rule.
 */
#include "engine/TextFit.h"

#include <algorithm>
#include <vector>

#include "engine/TextLayout.h"

namespace engine {
namespace {

constexpr const char* kEllipsis = "\u2026";

std::vector<std::string> linesOf(const std::string& text, bool wrap, int boxWidth, int pixelSize, const TextMeasure& m) {
    // breakLines reads 0 as no limit, so a wrapped text passes at least 1.
    return breakLines(text, wrap ? std::max(1, boxWidth) : 0, [&](const std::string& s) { return m.width(s, pixelSize); });
}

// Three lines at size 20 with a line skip of 24 take 2 * 24 + 20 = 68 pixels.
int blockHeight(int lineCount, int pixelSize, const TextMeasure& m) { return (lineCount - 1) * m.lineSkip(pixelSize) + pixelSize; }

// Every line and every word within the width, and the block within the height.
bool fits(const std::string& text, bool wrap, int boxWidth, int boxHeight, int pixelSize, const TextMeasure& m) {
    const auto lines = linesOf(text, wrap, boxWidth, pixelSize, m);
    if (blockHeight(int(lines.size()), pixelSize, m) > boxHeight) return false;
    for (const auto& line : lines)
        if (m.width(line, pixelSize) > boxWidth) return false;
    if (!wrap) return true;
    // breakLines cuts a word wider than the box, so the line check above would pass it; measuring
    // whole words rejects such a size.
    for (std::size_t from = 0; from < text.size();) {
        std::size_t end = text.find_first_of(" \n", from);
        if (end == std::string::npos) end = text.size();
        if (end > from && m.width(text.substr(from, end - from), pixelSize) > boxWidth) return false;
        from = end + 1;
    }
    return true;
}

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The longest head of line that fits with an ellipsis after it.
std::string ellipsize(std::string line, int boxWidth, int pixelSize, const TextMeasure& m) {
    // When no character leaves room, the ellipsis is returned alone, even if it is wider than the
    // box.
    while (!line.empty() && m.width(line + kEllipsis, pixelSize) > boxWidth) {
        do line.pop_back();
        while (!line.empty() && isContinuation(line.back()));
        while (!line.empty() && line.back() == ' ') line.pop_back();
    }
    return line + kEllipsis;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
    return out;
}

}  // namespace

FittedText fitText(const std::string& text, int pixelSize, int minPixelSize, bool wrap, int boxWidth, int boxHeight,
                   const TextMeasure& measure) {
    // The inner max keeps the upper bound of clamp from falling below its lower bound of 1.
    minPixelSize = std::clamp(minPixelSize, 1, std::max(1, pixelSize));
    FittedText out;
    const auto at = [&](int size) {
        // Without a box width wrapping is off; linesOf would otherwise break at a width of 1.
        const auto lines = linesOf(text, wrap && boxWidth > 0, boxWidth, size, measure);
        return FittedText{joined(lines), size, int(lines.size()), false};
    };
    if (text.empty() || boxWidth <= 0 || boxHeight <= 0 || fits(text, wrap, boxWidth, boxHeight, pixelSize, measure))
        return at(pixelSize);
    // Shrinking only ever helps, so the largest size that fits is found by halving.
    int lo = minPixelSize, hi = pixelSize - 1;
    if (fits(text, wrap, boxWidth, boxHeight, lo, measure)) {
        while (lo < hi) {
            // lo stays a size that fits. Rounding up lets it advance: with lo 10 and hi 11, mid is
            // 11, while rounding down would give 10 again and never end.
            const int mid = (lo + hi + 1) / 2;
            if (fits(text, wrap, boxWidth, boxHeight, mid, measure)) lo = mid;
            else hi = mid - 1;
        }
        return at(lo);
    }
    const int size = minPixelSize;
    auto lines = linesOf(text, wrap, boxWidth, size, measure);
    // The inverse of blockHeight: height 70 at size 20 with skip 24 gives 50 / 24 + 1 = 3 lines.
    // One line stays even when the box is lower than it.
    const int room = std::max(1, (boxHeight - size) / std::max(1, measure.lineSkip(size)) + 1);
    bool cut = false;
    if (int(lines.size()) > room) {
        lines.resize(std::size_t(room));
        cut = true;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const bool last = i + 1 == lines.size();
        // Once lines were dropped, the last one kept gets the ellipsis even if it fits, to show
        // that text is missing.
        if (measure.width(lines[i], size) > boxWidth || (last && cut)) {
            lines[i] = ellipsize(lines[i], boxWidth, size, measure);
            cut = true;
        }
    }
    return {joined(lines), size, int(lines.size()), cut};
}

}  // namespace engine
