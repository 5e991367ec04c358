#pragma once
#include <optional>

#include "app/review/CanvasBox.h"
#include "app/review/ReviewFrame.h"

namespace app::review {

// The contrast a text shows: its ink (the pixels the text changed, the 10 % farthest from what
// lies behind) against the darkest and the lightest 10 % of the pixels under its box drawn
// without texts, whichever is worse. None where the text left no visible pixel (covered,
// transparent, scrolled away).
struct Contrast {
    double ratio = 0;
    double text = 0, behind = 0;  // the luminances compared
};
std::optional<Contrast> textContrast(const Frame& shown, const Frame& bare, const Box& box);

// What a text of this drawn size (canvas pixels) must reach: 4.5:1 below 24 pixels, else 3:1.
double requiredContrast(float canvasPixels);

}  // namespace app::review
