/*
 * Adds a console command that shifts the wall clock by a signed number of seconds, then answers
 * with the time read after the shift.
 */
#include "app/ClockCommand.h"

#include <cmath>

#include "data/DateText.h"
#include "engine/Console.h"
#include "engine/WallClock.h"

namespace app {

void registerClockCommand(engine::Console& console) {
    console.add("clock", "clock +SECONDS  (moves the wall clock; -SECONDS moves it back)",
                [](const engine::ConsoleArgs& a) -> nlohmann::json {
                    // Without an argument the clock is only read.
                    if (a.size() > 1) {
                        const double seconds = a.number(1);
                        // NaN compares false with any bound, so it needs the isfinite test.
                        if (!std::isfinite(seconds) || std::fabs(seconds) > 1e10)
                            throw engine::ConsoleError("SECONDS must be a number of at most 1e10");
                        engine::WallClock::advance(seconds);
                    }
                    return {{"now", DateText::Now()}};
                });
}

}  // namespace app
