#pragma once
#include <string>
#include <string_view>

// Seconds from a stored time ("yyyy-MM-dd-HH:mm:ss") to now, with fractions: 0 for the empty text
// and, with a warning naming `who`, for a text that is not a date.
double SecondsSinceStored(const std::string& stored, std::string_view who);
