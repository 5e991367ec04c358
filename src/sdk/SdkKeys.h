#pragma once
#include <filesystem>

#include "sdk/VelkraConfig.h"

// The build's SDK keys, a setting of the build in resources/Config/SdkKeys.json (the eight members
// VelkraConfigMAX's constructor takes, as strings). A missing file or member leaves that key empty,
// with an error; the values are never logged.
namespace VelkraSDK {

// Where the keys live below the resources folder.
constexpr const char* kSdkKeysFile = "Config/SdkKeys.json";

VelkraConfigMAX LoadSdkKeys(const std::filesystem::path& file);

}  // namespace VelkraSDK
