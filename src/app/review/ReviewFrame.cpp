/*
 * Turns sRGB channels into linear light, weighs them into a luminance and compares two luminances.
 */
#include "app/review/ReviewFrame.h"

#include <algorithm>
#include <cmath>

namespace app::review {
namespace {

double linear(double c) { return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); }

}  // namespace

double luminance(double r, double g, double b) { return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b); }

// The order of the arguments does not matter: 1 and 0 give 1.05 / 0.05 = 21.
double contrastRatio(double l1, double l2) { return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05); }

}  // namespace app::review
