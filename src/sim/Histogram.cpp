/*
 * Finds quantiles by walking the ordered counts until the wanted ranks are passed, without
 * expanding the values.
 */
#include "sim/Histogram.h"

#include <cmath>

namespace sim {

std::int64_t Histogram::Key(double value) const { return std::llround(value / unit_); }

std::optional<double> Histogram::quantile(double q) const {
    if (count_ == 0) return std::nullopt;
    // Ranks start at 0: for 10, 20, 30, 40 and q = 0.5, `at` is 1.5, so ranks 1 and 2 (20 and 30)
    // give 25.
    const double at = q * static_cast<double>(count_ - 1);
    const auto low = static_cast<std::int64_t>(std::floor(at));
    const std::int64_t high = std::min(low + 1, count_ - 1);
    // The values at ranks `low` and `high` of the sorted values.
    std::optional<double> lowValue, highValue;
    std::int64_t seen = 0;
    for (const auto& [key, n] : counts_) {
        seen += n;
        if (!lowValue && seen > low) lowValue = static_cast<double>(key) * unit_;
        if (seen > high) {
            highValue = static_cast<double>(key) * unit_;
            break;
        }
    }
    return *lowValue + (*highValue - *lowValue) * (at - static_cast<double>(low));
}

}  // namespace sim
