#include "engine/StdCompat.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace compat::portable {
namespace {

// The value's shortest round-trip decimal digits (no sign, no trailing zeros) and the power of ten
// of the first one: 29.99 gives "2999" and 1. The C library's printf and strtod work in the C
// locale here, which is the only one the game sets.
template <class T>
void shortestDigits(T value, std::string& digits, int& exponent) {
    char buffer[64];
    constexpr int maxPrecision = std::is_same_v<T, float> ? 9 : 17;
    for (int precision = 0; precision <= maxPrecision; ++precision) {
        std::snprintf(buffer, sizeof buffer, "%.*e", precision, static_cast<double>(value));
        const T back = std::is_same_v<T, float> ? T(std::strtof(buffer, nullptr)) : T(std::strtod(buffer, nullptr));
        if (back == value) break;
    }
    const char* e = std::strchr(buffer, 'e');
    exponent = std::atoi(e + 1);
    digits.clear();
    for (const char* c = buffer; c != e; ++c)
        if (*c >= '0' && *c <= '9') digits += *c;
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

// A whole number is written with all of its exact digits (1e23 as 99999999999999991611392), a
// fraction with the shortest digits.
std::string fixedText(double magnitude, const std::string& digits, int exponent) {
    if (exponent < 0) return "0." + std::string(std::size_t(-exponent - 1), '0') + digits;
    const auto whole = std::size_t(exponent) + 1;
    if (digits.size() <= whole) {
        std::string exact(std::size_t(exponent) + 2, '\0');
        exact.resize(std::size_t(std::snprintf(exact.data(), exact.size() + 1, "%.0f", magnitude)));
        return exact;
    }
    return digits.substr(0, whole) + "." + digits.substr(whole);
}

std::string scientificText(const std::string& digits, int exponent) {
    std::string out = digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char power[16];
    std::snprintf(power, sizeof power, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + power;
}

std::to_chars_result put(char* first, char* last, const std::string& text) {
    if (text.size() > std::size_t(last - first)) return {last, std::errc::value_too_large};
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc()};
}

enum class Style { Shortest, Fixed, Scientific };

Style styleOf(std::chars_format format) {
    if (format == std::chars_format::fixed) return Style::Fixed;
    if (format == std::chars_format::scientific) return Style::Scientific;
    return Style::Shortest;
}

template <class T>
std::to_chars_result write(char* first, char* last, T value, Style style) {
    if (std::isnan(value)) return put(first, last, std::signbit(value) ? "-nan" : "nan");
    std::string sign = std::signbit(value) ? "-" : "";
    if (std::isinf(value)) return put(first, last, sign + "inf");
    if (value == 0) return put(first, last, sign + (style == Style::Scientific ? "0e+00" : "0"));
    std::string digits;
    int exponent = 0;
    shortestDigits(std::fabs(value), digits, exponent);
    const std::string fixed = fixedText(std::fabs(double(value)), digits, exponent);
    if (style == Style::Fixed) return put(first, last, sign + fixed);
    const std::string scientific = scientificText(digits, exponent);
    if (style == Style::Scientific) return put(first, last, sign + scientific);
    return put(first, last, sign + (scientific.size() < fixed.size() ? scientific : fixed));
}

template <class T>
std::from_chars_result read(const char* first, const char* last, T& value) {
    const char* at = first;
    if (at != last && *at == '-') ++at;
    // strtod would also take blanks, a '+' and hexadecimal; the standard's reading takes none of them.
    // "0x10" reads as the 0 before the x.
    if (last - at >= 2 && at[0] == '0' && (at[1] == 'x' || at[1] == 'X')) last = at + 1;
    if (at == last || !(std::isdigit(static_cast<unsigned char>(*at)) || *at == '.' || *at == 'i' ||
                               *at == 'I' || *at == 'n' || *at == 'N'))
        return {first, std::errc::invalid_argument};
    const std::string text(first, last);  // strtod needs a terminated string
    char* end = nullptr;
    errno = 0;
    const T parsed = std::is_same_v<T, float> ? T(std::strtof(text.c_str(), &end)) : T(std::strtod(text.c_str(), &end));
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    // Out of range means too large or too small for any value but zero; subnormals are values.
    if (errno == ERANGE && (parsed == 0 || std::isinf(parsed))) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

}  // namespace

std::to_chars_result to_chars(char* first, char* last, double value) { return write(first, last, value, Style::Shortest); }
std::to_chars_result to_chars(char* first, char* last, float value) { return write(first, last, value, Style::Shortest); }
std::to_chars_result to_chars(char* first, char* last, double value, std::chars_format format) {
    return write(first, last, value, styleOf(format));
}
std::to_chars_result to_chars(char* first, char* last, float value, std::chars_format format) {
    return write(first, last, value, styleOf(format));
}
std::from_chars_result from_chars(const char* first, const char* last, double& value) {
    return read(first, last, value);
}
std::from_chars_result from_chars(const char* first, const char* last, float& value) {
    return read(first, last, value);
}

}  // namespace compat::portable
