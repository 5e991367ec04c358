#pragma once
#include <chrono>
#include <ctime>
#include <string>

namespace engine {

using WallTime = std::chrono::system_clock::time_point;

// Calendar fields of a moment in local time.
struct LocalDateTime {
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// The source of dates and times of day. Game logic reads the date only through here, so tests and
// the console can move it (`clock +SECONDS`) to cross midnight or wait out a cooldown at once.
class WallClock {
public:
    static WallTime now();
    // Moves the clock by the given seconds from now on (cumulative); 0 restores nothing. A move
    // past 1900 or 2200 stops there.
    static void advance(double seconds);
    // Fixes the clock at a moment; it then moves only with advance().
    static void freeze(WallTime at);
    static void unfreeze();

    static LocalDateTime toLocal(WallTime t);
    // Moments before 1900 or after 2199 saturate at those ends.
    static WallTime fromLocal(const LocalDateTime& l);
};

}  // namespace engine
