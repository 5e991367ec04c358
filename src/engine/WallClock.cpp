#include "engine/WallClock.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <limits>
#include <mutex>

namespace engine {
namespace {
struct ClockState {
    std::mutex mutex;
    std::chrono::system_clock::duration offset{};
    bool frozen = false;
    WallTime frozenAt{};
};
// 1900-01-01 and 2200-01-01 UTC, or the ends of a 32-bit time_t (the browser build's).
constexpr long long kEarliestSeconds = std::max<long long>(-2208988800LL, std::numeric_limits<std::time_t>::min());
constexpr long long kLatestSeconds = std::min<long long>(7258118400LL, std::numeric_limits<std::time_t>::max());

ClockState& state() {
    static ClockState s;
    return s;
}
}  // namespace

WallTime WallClock::now() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    return (s.frozen ? s.frozenAt : std::chrono::system_clock::now()) + s.offset;
}

void WallClock::advance(double seconds) {
    if (std::isnan(seconds)) return;
    using Duration = std::chrono::system_clock::duration;
    using Rep = Duration::rep;
    // Worked in long double, which holds every tick count of the clock exactly: a move of any size
    // stops at the years the clock is good for instead of overflowing the 64-bit count.
    constexpr long double kTicksPerSecond = static_cast<long double>(Duration::period::den) / Duration::period::num;
    auto& s = state();
    std::lock_guard lock(s.mutex);
    const Duration base = (s.frozen ? s.frozenAt : std::chrono::system_clock::now()).time_since_epoch();
    const long double wanted = std::clamp(static_cast<long double>((base + s.offset).count()) + seconds * kTicksPerSecond,
                                          kEarliestSeconds * kTicksPerSecond, kLatestSeconds * kTicksPerSecond);
    const long double offset = std::clamp(wanted - static_cast<long double>(base.count()),
                                          static_cast<long double>(std::numeric_limits<Rep>::min()),
                                          static_cast<long double>(std::numeric_limits<Rep>::max()));
    s.offset = Duration(static_cast<Rep>(offset));
}

void WallClock::freeze(WallTime at) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.frozen = true;
    s.frozenAt = at;
    s.offset = {};
}

void WallClock::unfreeze() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.frozen = false;
    s.offset = {};
}

LocalDateTime WallClock::toLocal(WallTime t) {
    const std::time_t tt = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    localtime_r(&tt, &tm);
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

WallTime WallClock::fromLocal(const LocalDateTime& l) {
    std::tm tm{};
    tm.tm_year = l.year - 1900;
    tm.tm_mon = l.month - 1;
    tm.tm_mday = l.day;
    tm.tm_hour = l.hour;
    tm.tm_min = l.minute;
    tm.tm_sec = l.second;
    tm.tm_isdst = -1;
    // The clock counts nanoseconds in 64 bits (about 1678 to 2262): a moment outside the years it
    // is good for saturates at their ends, so that adding a cooldown to it cannot overflow either.
    const std::time_t t = std::clamp<std::time_t>(std::mktime(&tm), std::time_t(kEarliestSeconds), std::time_t(kLatestSeconds));
    return std::chrono::system_clock::from_time_t(t);
}

}  // namespace engine
