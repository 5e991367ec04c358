/*
 * Measures the wall-clock time since a stored date, rewriting the caller's text when it lies in
 * the future.
 */
#include "rewards/StoredTime.h"

#include <chrono>

#include "data/DateText.h"
#include "engine/Log.h"
#include "engine/WallClock.h"

double SecondsSinceStored(std::string& stored, std::string_view who) {
    // Empty text means no start was stored, which is normal, so it returns before the parse and
    // logs no warning.
    if (stored.empty()) return 0;
    const auto at = DateText::Parse(stored);
    if (!at) {
        engine::Log::warning(std::string(who) + ": the stored time \"" + stored + "\" is not a date; taken as never");
        return 0;
    }
    const auto now = engine::WallClock::now();
    if (*at > now) {
        engine::Log::warning(std::string(who) + ": the stored time \"" + stored + "\" is ahead of the clock; counted from now");
        stored = DateText::Format(now);
        return 0;
    }
    return std::chrono::duration<double>(now - *at).count();
}
