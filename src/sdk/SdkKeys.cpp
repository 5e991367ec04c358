#include "sdk/SdkKeys.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/Log.h"

namespace VelkraSDK {

VelkraConfigMAX LoadSdkKeys(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto json = nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
    if (!in || !json.is_object()) {
        engine::Log::error("SDK keys: " + file.string() + " is missing or not a JSON object; the SDK starts without keys");
        return {};
    }
    const auto key = [&](const char* name) {
        const auto it = json.find(name);
        if (it != json.end() && it->is_string()) return it->get<std::string>();
        engine::Log::error(std::string("SDK keys: ") + name + " is missing from " + file.string());
        return std::string();
    };
    return {key("adjust_token"), key("event_adv_token"), key("event_active_token"), key("appkey"),
            key("rewordvideo"), key("interstitial"), key("tapjoy_sdkkey"), key("ironsource_appkey")};
}

}  // namespace VelkraSDK
