#pragma once
#include <string>
#include <string_view>

// Seconds from the stored start of a cooldown ("yyyy-MM-dd-HH:mm:ss") to now, with fractions: 0 for
// the empty text and, with a warning naming `who`, for a text that is not a date. A start later than
// now (the clock was moved back) is moved to now and gives 0, so the cooldown lasts its own length
// from here, in this run and the next, and never longer.
double SecondsSinceStored(std::string& stored, std::string_view who);
