#pragma once
#include <string_view>

// Dates as the records hold them: local "yyyy-MM-dd-HH:mm:ss", the empty text meaning "never".
namespace DateText {

// True when the text names a moment of the current local day (by engine::WallClock). False for
// the empty text and for any text not in the form above.
bool IsToday(std::string_view text);

}  // namespace DateText
