#include "data/DateText.h"

#include <charconv>
#include <cstdio>
#include <tuple>

namespace DateText {
namespace {

constexpr int kFirstYear = 1900;
constexpr int kLastYear = 2199;

bool number(std::string_view s, std::size_t at, std::size_t width, int& out) {
    for (std::size_t i = at; i < at + width; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
    }
    std::from_chars(s.data() + at, s.data() + at + width, out);
    return true;
}

// The calendar fields of a text in the form yyyy-MM-dd-HH:mm:ss, digits only where digits belong.
std::optional<engine::LocalDateTime> fields(std::string_view s) {
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != '-' || s[13] != ':' || s[16] != ':') {
        return std::nullopt;
    }
    engine::LocalDateTime l;
    if (!number(s, 0, 4, l.year) || !number(s, 5, 2, l.month) || !number(s, 8, 2, l.day) ||
        !number(s, 11, 2, l.hour) || !number(s, 14, 2, l.minute) || !number(s, 17, 2, l.second)) {
        return std::nullopt;
    }
    return l;
}

}  // namespace

bool IsToday(std::string_view s) {
    const auto l = fields(s);
    if (!l) return false;
    const auto now = engine::WallClock::toLocal(engine::WallClock::now());
    // A day after today was stored under a clock set ahead: counting it as a new day once the clock
    // is back would pay that day twice.
    return std::tie(l->year, l->month, l->day) >= std::tie(now.year, now.month, now.day);
}

std::string Format(engine::WallTime moment) {
    const auto l = engine::WallClock::toLocal(moment);
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d-%02d:%02d:%02d", l.year, l.month, l.day, l.hour, l.minute,
                  l.second);
    return buffer;
}

std::string Now() { return Format(engine::WallClock::now()); }

std::optional<engine::WallTime> Parse(std::string_view s) {
    const auto l = fields(s);
    // Years the wall clock cannot hold are no date the game wrote.
    if (!l || l->year < kFirstYear || l->year > kLastYear || l->month < 1 || l->month > 12 || l->day < 1 ||
        l->day > 31 || l->hour > 23 || l->minute > 59 || l->second > 59) {
        return std::nullopt;
    }
    return engine::WallClock::fromLocal(*l);
}

}  // namespace DateText
