#pragma once
#include <functional>
#include <string>

namespace engine {

// A font measured at one pixel size: the width of a line and the distance between baselines.
struct TextMeasure {
    std::function<int(const std::string& line, int pixelSize)> width;
    std::function<int(int pixelSize)> lineSkip;
};

// What the fit rule chose: the text as drawn (lines joined by '\n') at a pixel size.
struct FittedText {
    std::string text;
    int pixelSize = 0;
    int lineCount = 1;
    bool ellipsized = false;
};

// The rule every label follows inside a box of boxWidth x boxHeight pixels: draw at pixelSize when
// the text fits; else at the largest size down to minPixelSize at which it fits (a wrapped text
// breaks only between words while it shrinks); else at minPixelSize with the lines that fit, each
// cut with an ellipsis where it runs out. A block is as high as its line skips plus one pixel size.
FittedText fitText(const std::string& text, int pixelSize, int minPixelSize, bool wrap, int boxWidth, int boxHeight,
                   const TextMeasure& measure);

}  // namespace engine
