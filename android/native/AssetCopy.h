#pragma once
#include <filesystem>
#include <string>

namespace phone {

// The engine reads its resources from a folder; on a phone they are the APK's assets. The first
// start of each version copies them (listed in assets/resources.list, made by the build) into
// `storage`/resources-<version> and removes older copies. The folder, or empty with `error` set.
std::filesystem::path unpackedResources(const std::filesystem::path& storage, std::string& error);

}  // namespace phone
