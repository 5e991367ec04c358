/*
 * Formats one reading of the wall clock, padding with zeros so that month 3 prints as 03.
 */
#include "sdkhost/LocalTimeText.h"

#include <cstdio>

#include "engine/WallClock.h"

std::string localTimeText() {
    const auto t = engine::WallClock::toLocal(engine::WallClock::now());
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d-%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute, t.second);
    return text;
}
