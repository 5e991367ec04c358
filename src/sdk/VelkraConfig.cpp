/*
 * Builds the two SDK configurations and writes them as the JSON text that VelkraApp passes to the
 * Java init method. The constructors move their strings into the fields, and ToJson reads the
 * fields without changing them. The JSON member names are a contract with the reader of that text
 * and are spelled separately from the C++ fields, so a renamed field does not change the output.
 */
#include "sdk/VelkraConfig.h"

#include <nlohmann/json.hpp>

namespace VelkraSDK {

// Eight parameters fill nine fields: tapjoy_offerwall has none and keeps its default.
VelkraConfigMAX::VelkraConfigMAX(std::string adjustToken, std::string eventAdvToken, std::string eventActiveToken,
                                 std::string appKey, std::string rewardVideo, std::string interstitialUnit,
                                 std::string tapjoySdkKey, std::string ironsourceAppKey)
    : adjust_token(std::move(adjustToken)),
      event_adv_token(std::move(eventAdvToken)),
      event_active_token(std::move(eventActiveToken)),
      appkey(std::move(appKey)),
      rewordvideo(std::move(rewardVideo)),
      interstitial(std::move(interstitialUnit)),
      tapjoy_sdkkey(std::move(tapjoySdkKey)),
      ironsource_appkey(std::move(ironsourceAppKey)) {}

std::string VelkraConfigMAX::ToJson() const {
    // ordered_json keeps members in the order they are added; plain nlohmann::json would sort them
    // by name.
    nlohmann::ordered_json json;
    json["adjust_token"] = adjust_token;
    json["event_adv_token"] = event_adv_token;
    json["event_active_token"] = event_active_token;
    json["appkey"] = appkey;
    json["rewordvideo"] = rewordvideo;
    json["interstitial"] = interstitial;
    json["tapjoy_sdkkey"] = tapjoy_sdkkey;
    json["tapjoy_offerwall"] = tapjoy_offerwall;
    json["ironsource_appkey"] = ironsource_appkey;
    // dump() throws if a string is not valid UTF-8.
    return json.dump();
}

// All nine parameters are strings, so the compiler does not notice two swapped keys; LoadSdkKeys
// does not build this type.
VelkraConfig::VelkraConfig(std::string adjustToken, std::string eventAdvToken, std::string eventActiveToken,
                           std::string toponAppId, std::string toponAppKey, std::string toponRewardVideo,
                           std::string toponInterstitial, std::string tapjoySdkKey, std::string ironsourceAppKey)
    : adjust_token(std::move(adjustToken)),
      event_adv_token(std::move(eventAdvToken)),
      event_active_token(std::move(eventActiveToken)),
      topon_appid(std::move(toponAppId)),
      topon_appkey(std::move(toponAppKey)),
      topon_rewordvideo(std::move(toponRewardVideo)),
      topon_interstitial(std::move(toponInterstitial)),
      tapjoy_sdkkey(std::move(tapjoySdkKey)),
      ironsource_appkey(std::move(ironsourceAppKey)) {}

// The mediation members carry the prefix topon_ here, where the MAX form has appkey, rewordvideo
// and interstitial, so the two texts are not interchangeable.
std::string VelkraConfig::ToJson() const {
    nlohmann::ordered_json json;
    json["adjust_token"] = adjust_token;
    json["event_adv_token"] = event_adv_token;
    json["event_active_token"] = event_active_token;
    json["topon_appid"] = topon_appid;
    json["topon_appkey"] = topon_appkey;
    json["topon_rewordvideo"] = topon_rewordvideo;
    json["topon_interstitial"] = topon_interstitial;
    json["tapjoy_sdkkey"] = tapjoy_sdkkey;
    json["tapjoy_offerwall"] = tapjoy_offerwall;
    json["ironsource_appkey"] = ironsource_appkey;
    return json.dump();
}

}  // namespace VelkraSDK
