#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "sdk/BridgeMethods.h"
#include "sdk/CashOutData.h"
#include "sdk/EventValue.h"
#include "sdk/JavaBridge.h"
#include "sdk/OfferWallType.h"
#include "sdk/VelkraConfig.h"
#include "sdk/VelkraListeners.h"

namespace VelkraSDK {

// The game's facade of the publisher SDK. Each operation calls one static method of the Java class
// "com.velkra.sdk.VelkraBridge" through the installed bridge and returns at once; answers come later
// through the listeners, on the SDK's threads. Safe to call from any thread.
class VelkraApp {
public:
    static constexpr std::string_view kBridgeClass = "com.velkra.sdk.VelkraBridge";

    // Installs the bridge every operation goes through (none: calls are logged and dropped).
    static void SetBridge(std::shared_ptr<JavaBridge> bridge);

    static void Init(const VelkraConfig& config, std::shared_ptr<SDKCallbackListener> listener);
    static void InitByMAX(const VelkraConfigMAX& config, std::shared_ptr<SDKCallbackListener> listener);
    static void LevelEvent(const std::string& level, EventValue stage);
    static void CustomEvent(const std::string& name, const std::string& value);
    // `requestKey` names the request, so that asking again after a lost answer is not a new one.
    static void Cashout(const CashOutData& data, int coin, int days, int adViews, double amount,
                        std::shared_ptr<CashoutCallbackListener> listener, std::string_view requestKey = {});
    static void GetGoldCashOut(std::shared_ptr<GetGoldCashOutListener> listener);
    static void ShowRewardVideoAd(std::shared_ptr<OnRewardListener> listener);
    static void ShowInterstitialAd(std::shared_ptr<OnIntersListener> listener);
    static bool InterstitialIsReady();
    static bool RewardAdIsReady();
    static void showMediationDebugger();
    static void ShowOfferwall(OfferWallType type, std::shared_ptr<OnOfferwallListener> listener);
    static void GetOfferwall(OfferWallType type, std::shared_ptr<OnGetOfferwallListener> listener);
    // The Android SDK has no review flow; this does nothing.
    static void AppReview() {}
    static std::int64_t Vibrator(const JavaLongArray& pattern);

private:
    static JavaValue call(BridgeMethod method, std::vector<JavaValue> args);
};

}  // namespace VelkraSDK
