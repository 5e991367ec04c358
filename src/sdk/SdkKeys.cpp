/*
 * Reads the key file within a size limit, parses it without exceptions and builds the MAX
 * configuration from its string members, so a bad file costs keys but does not stop the start.
 */
#include "sdk/SdkKeys.h"

#include <nlohmann/json.hpp>

#include "engine/BoundedFile.h"
#include "engine/Log.h"

namespace VelkraSDK {

VelkraConfigMAX LoadSdkKeys(const std::filesystem::path& file) {
    const engine::BoundedFile read = engine::readBoundedFile(file, engine::FileLimit::kSettings);
    // With exceptions off, bad text gives a discarded value, which is not an object and so fails
    // the check below.
    const auto json = nlohmann::json::parse(read.bytes, nullptr, /*allow_exceptions=*/false);
    if (!read.ok() || !json.is_object()) {
        engine::Log::error("SDK keys: " + (read.failed() ? read.error : file.string() + " is missing or not a JSON object") +
                           "; the SDK starts without keys");
        return {};
    }
    // A member of another type, such as a number, counts as missing.
    const auto key = [&](const char* name) {
        const auto it = json.find(name);
        if (it != json.end() && it->is_string()) return it->get<std::string>();
        engine::Log::error(std::string("SDK keys: ") + name + " is missing from " + file.string());
        return std::string();
    };
    // The order must match the constructor's parameters, which are all strings, so a swap would
    // compile.
    return {key("adjust_token"), key("event_adv_token"), key("event_active_token"), key("appkey"),
            key("rewordvideo"), key("interstitial"), key("tapjoy_sdkkey"), key("ironsource_appkey")};
}

}  // namespace VelkraSDK
