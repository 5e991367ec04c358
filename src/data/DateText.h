#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "engine/WallClock.h"

// Dates as the records hold them: local "yyyy-MM-dd-HH:mm:ss", the empty text meaning "never".
namespace DateText {

// True when the text names a moment of the current local day (by engine::WallClock), or of a later
// day: a date stored while the clock was set ahead never makes a new day of today. False for the
// empty text and for any text not in the form above.
bool IsToday(std::string_view text);

// The moment in the stored form, in local time.
std::string Format(engine::WallTime moment);
// The current moment (engine::WallClock) in the stored form.
std::string Now();
// The moment a stored text names; nullopt for the empty text and for a text that is not a valid
// date-time in the stored form or whose year lies outside 1900 to 2199.
std::optional<engine::WallTime> Parse(std::string_view text);

}  // namespace DateText
