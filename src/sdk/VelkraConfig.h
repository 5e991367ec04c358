#pragma once
#include <string>

namespace VelkraSDK {

// The SDK configuration for AppLovin MAX mediation, the one the game uses. `tapjoy_offerwall` is not
// set by the game and travels as an empty string.
struct VelkraConfigMAX {
    std::string adjust_token;
    std::string event_adv_token;
    std::string event_active_token;
    std::string appkey;
    std::string rewordvideo;
    std::string interstitial;
    std::string tapjoy_sdkkey;
    std::string tapjoy_offerwall;
    std::string ironsource_appkey;

    VelkraConfigMAX() = default;
    VelkraConfigMAX(std::string adjustToken, std::string eventAdvToken, std::string eventActiveToken,
                    std::string appKey, std::string rewardVideo, std::string interstitialUnit,
                    std::string tapjoySdkKey, std::string ironsourceAppKey);

    // One JSON object with the fields as strings, in declaration order.
    std::string ToJson() const;
};

// The configuration for TopOn mediation; no flow of the game uses it.
struct VelkraConfig {
    std::string adjust_token;
    std::string event_adv_token;
    std::string event_active_token;
    std::string topon_appid;
    std::string topon_appkey;
    std::string topon_rewordvideo;
    std::string topon_interstitial;
    std::string tapjoy_sdkkey;
    std::string tapjoy_offerwall;
    std::string ironsource_appkey;

    VelkraConfig() = default;
    VelkraConfig(std::string adjustToken, std::string eventAdvToken, std::string eventActiveToken,
                 std::string toponAppId, std::string toponAppKey, std::string toponRewardVideo,
                 std::string toponInterstitial, std::string tapjoySdkKey, std::string ironsourceAppKey);

    std::string ToJson() const;
};

}  // namespace VelkraSDK
