#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include "sim/SimOptions.h"

namespace sim {

// Every path of the options checked before any work: what must be read exists and is of the right
// kind, what must be written can be (the folders are made and a file is written in each). The
// first fault as one line; nullopt when all is well. `resources` is the folder the run will use.
std::optional<std::string> CheckRunPaths(const SimOptions& options, const std::filesystem::path& resources);

// A folder that exists (made when missing) and takes a new file; else what stands in the way.
std::optional<std::string> CheckWritableFolder(const std::filesystem::path& folder, const std::string& what);

}  // namespace sim
