/*
 * Converts numbers to text and back without consulting the locale, and clamps a coin balance to
 * the int range; input that does not fit yields a fallback value, not an exception.
 */
#include "cashout/PlainNumber.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/StdCompat.h"

namespace PlainNumber {

namespace {
template <class T>
std::string shortest(T value) {
    if (!std::isfinite(value)) return "0";
    // Fixed notation has no exponent, so the largest double needs 309 digits; 400 characters hold
    // that and the sign.
    char buffer[400];
    const auto end = compat::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed).ptr;
    return std::string(buffer, end);
}
}  // namespace

std::string Text(double value) { return shortest(value); }
std::string Text(float value) { return shortest(value); }

float Lenient(std::string_view cell) {
    float value = 0;
    const auto [end, error] = compat::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (error != std::errc() || end != cell.data() + cell.size() || !std::isfinite(value)) return 0;
    return value;
}

std::optional<int> Strict(std::string_view cell) {
    int value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    if (error != std::errc() || end != cell.data() + cell.size() || cell.empty()) return std::nullopt;
    return value;
}

int CoinFigure(float coin) {
    if (std::isnan(coin)) return 0;
    // 2^31 is exact as a float. Casting a float outside the int range is undefined, so both limits
    // are tested first.
    if (coin >= 2147483648.f) return std::numeric_limits<int>::max();
    if (coin <= -2147483648.f) return std::numeric_limits<int>::min();
    return static_cast<int>(coin);
}

}  // namespace PlainNumber
