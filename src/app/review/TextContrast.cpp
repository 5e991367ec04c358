#include "app/review/TextContrast.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace app::review {
namespace {

constexpr int kChanged = 24;          // summed channel difference that marks a pixel the text drew
constexpr double kShare = 0.10;       // the extreme share of pixels looked at
constexpr float kLargeText = 24;      // canvas pixels from which large-text contrast applies

double pixelLuminance(const std::uint8_t* p) { return luminance(p[0] / 255.0, p[1] / 255.0, p[2] / 255.0); }

// The value below which `share` of the sorted values lie.
double quantile(std::vector<double>& v, double share) {
    const std::size_t k = std::min(v.size() - 1, std::size_t(double(v.size() - 1) * share));
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(k), v.end());
    return v[k];
}

}  // namespace

double requiredContrast(float canvasPixels) { return canvasPixels < kLargeText ? 4.5 : 3.0; }

std::optional<Contrast> textContrast(const Frame& shown, const Frame& bare, const Box& box) {
    const int x0 = std::max(0, int(std::floor(box.x0))), y0 = std::max(0, int(std::floor(box.y0)));
    const int x1 = std::min(shown.width, int(std::ceil(box.x1))), y1 = std::min(shown.height, int(std::ceil(box.y1)));
    if (x1 <= x0 || y1 <= y0 || bare.width != shown.width || bare.height != shown.height) return std::nullopt;
    std::vector<double> behind, ink, inkBehind;
    behind.reserve(std::size_t(x1 - x0) * std::size_t(y1 - y0));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const std::uint8_t *a = shown.at(x, y), *b = bare.at(x, y);
            const double lb = pixelLuminance(b);
            behind.push_back(lb);
            if (std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) >= kChanged) {
                ink.push_back(pixelLuminance(a));
                inkBehind.push_back(lb);
            }
        }
    if (ink.empty()) return std::nullopt;
    double inkMean = 0, behindMean = 0;
    for (std::size_t i = 0; i < ink.size(); ++i) inkMean += ink[i], behindMean += inkBehind[i];
    // A text lighter than its ground is judged by its lightest ink, a darker one by its darkest.
    const bool lighter = inkMean >= behindMean;
    const double text = quantile(ink, lighter ? 1 - kShare : kShare);
    const double dark = quantile(behind, kShare), light = quantile(behind, 1 - kShare);
    const double againstDark = contrastRatio(text, dark), againstLight = contrastRatio(text, light);
    return againstDark < againstLight ? Contrast{againstDark, text, dark} : Contrast{againstLight, text, light};
}

}  // namespace app::review
