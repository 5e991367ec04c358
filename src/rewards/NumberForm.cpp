/*
 * Formats amounts and seconds as display text. The money functions stack: CashText picks the
 * decimals, Dollars rounds to cents and Grouped sets the commas.
 */
#include "rewards/NumberForm.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/StdCompat.h"

namespace NumberForm {

std::string Grouped(double value, int decimals) {
    if (!std::isfinite(value)) return "0";
    // The largest finite double has 309 digits before the point, so sign, point and decimals still
    // fit.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    const std::string plain(buffer);
    const std::size_t sign = plain[0] == '-' ? 1 : 0;
    const std::size_t point = plain.find('.');
    const std::size_t intEnd = point == std::string::npos ? plain.size() : point;

    std::string out = plain.substr(0, sign);
    for (std::size_t i = sign; i < intEnd; ++i) {
        // A comma goes in where a multiple of three digits is left: 1234 gets one before the 2,
        // while 123 gets none, since the first digit is exempt.
        if (i > sign && (intEnd - i) % 3 == 0) out += ',';
        out += plain[i];
    }
    out += plain.substr(intEnd);
    return out;
}

std::string Plain(float value) {
    char buffer[64];
    const auto result = compat::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

std::string Dollars(double value, int decimals) { return "$" + Grouped(std::round(value * 100) / 100, decimals); }

std::string CashText(float shown, float balance) { return Dollars(shown, balance > 180.f ? 3 : 2); }

std::string CountdownText(float secondsLeft) {
    // The negated test also catches NaN, which must not reach the integer casts.
    if (!(secondsLeft > 0)) return "0:00";
    const long long minutes = static_cast<long long>(secondsLeft / 60);
    // 125.7 gives 2 minutes and 5 seconds, so "2:05".
    const int seconds = static_cast<int>(secondsLeft - static_cast<float>(minutes) * 60);
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld:%02d", minutes, seconds);
    return buffer;
}

}  // namespace NumberForm
