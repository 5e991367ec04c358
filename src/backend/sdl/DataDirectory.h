#pragma once
#include <filesystem>

namespace backend {

// The application's persistent data directory as SDL gives it for this platform (on Linux
// $XDG_DATA_HOME/twofold or ~/.local/share/twofold); empty when SDL cannot tell.
std::filesystem::path preferenceDataDir();

}  // namespace backend
