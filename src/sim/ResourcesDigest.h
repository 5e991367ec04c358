#pragma once
#include <filesystem>
#include <string>

namespace sim {

// A digest (64-bit FNV-1a, in hex) of the game's tables (every file of the resources' Config
// folder, by name and content): shards played on other tables do not merge.
std::string ResourcesDigest(const std::filesystem::path& resources);

// The peak resident memory of this process, in megabytes (0 where the system does not tell).
double PeakRssMegabytes();

}  // namespace sim
