#include "data/DateText.h"

#include <charconv>

#include "engine/WallClock.h"

namespace DateText {
namespace {

bool number(std::string_view s, std::size_t at, std::size_t width, int& out) {
    for (std::size_t i = at; i < at + width; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
    }
    std::from_chars(s.data() + at, s.data() + at + width, out);
    return true;
}

}  // namespace

bool IsToday(std::string_view s) {
    // yyyy-MM-dd-HH:mm:ss
    if (s.size() != 19 || s[4] != '-' || s[7] != '-' || s[10] != '-' || s[13] != ':' || s[16] != ':') return false;
    int year, month, day, hour, minute, second;
    if (!number(s, 0, 4, year) || !number(s, 5, 2, month) || !number(s, 8, 2, day) || !number(s, 11, 2, hour) ||
        !number(s, 14, 2, minute) || !number(s, 17, 2, second)) {
        return false;
    }
    auto now = engine::WallClock::toLocal(engine::WallClock::now());
    return year == now.year && month == now.month && day == now.day;
}

}  // namespace DateText
