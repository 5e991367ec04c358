// libFuzzer target for the SDK keys file: the input is resources/Config/SdkKeys.json, loaded as the
// game loads it at start, turned into the initialisation configuration and checked and masked by
// the SDK stand-in; the raw text also goes straight to the stand-in's checks, which read whatever
// configuration text the game sends.
#include <cstdint>
#include <string>

#include "FuzzScratch.h"
#include "engine/Log.h"
#include "sdk/SdkKeys.h"
#include "sdkhost/KeyForms.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::writeInput("SdkKeys.json", data, size);
    const std::string config = VelkraSDK::LoadSdkKeys(file).ToJson();
    bool isObject = false;
    checkKeyForms(config, isObject);
    if (!isObject) std::abort();
    maskedConfig(config);
    const std::string raw(reinterpret_cast<const char*>(data), size);
    checkKeyForms(raw, isObject);
    maskedConfig(raw);
    engine::Log::clear();
    return 0;
}
