#include "sdk/VelkraApp.h"

#include <mutex>

#include "engine/Log.h"
#include "sdk/NumberText.h"

namespace VelkraSDK {
namespace {

struct BridgeSlot {
    std::mutex mutex;
    std::shared_ptr<JavaBridge> bridge;
};

BridgeSlot& slot() {
    static BridgeSlot s;
    return s;
}

std::shared_ptr<JavaBridge> currentBridge() {
    auto& s = slot();
    std::lock_guard lock(s.mutex);
    return s.bridge;
}

template <class T>
T resultOr(const JavaValue& value, T fallback) {
    const T* p = std::get_if<T>(&value);
    return p ? *p : fallback;
}

}  // namespace

void VelkraApp::SetBridge(std::shared_ptr<JavaBridge> bridge) {
    auto& s = slot();
    std::lock_guard lock(s.mutex);
    s.bridge = std::move(bridge);
}

JavaValue VelkraApp::call(std::string_view method, std::vector<JavaValue> args) {
    const auto bridge = currentBridge();
    if (!bridge) {
        engine::Log::warning("VelkraApp: no Java bridge is installed; " + std::string(method) + " was dropped");
        return {};
    }
    return bridge->callStatic(kBridgeClass, method, std::move(args));
}

void VelkraApp::Init(const VelkraConfig& config, std::shared_ptr<SDKCallbackListener> listener) {
    engine::Log::info("VelkraApp_Init: TopOn");
    call("init", {config.ToJson(), std::move(listener)});
}

void VelkraApp::InitByMAX(const VelkraConfigMAX& config, std::shared_ptr<SDKCallbackListener> listener) {
    engine::Log::info("VelkraApp_Init: MAX");
    call("init", {config.ToJson(), std::move(listener)});
}

void VelkraApp::LevelEvent(const std::string& level, EventValue stage) {
    call("Event", {std::string("LEVEL"), level, std::string(EventValueName(stage))});
}

void VelkraApp::CustomEvent(const std::string& name, const std::string& value) {
    call("Event", {std::string("CUSTOM"), name, value});
}

void VelkraApp::Cashout(const CashOutData& data, int coin, int days, int adViews, double amount,
                        std::shared_ptr<CashoutCallbackListener> listener, std::string_view requestKey) {
    engine::Log::info("VelkraApp_CashOut: " + numberText(amount));
    call("CashOut", {ToJson(data, requestKey), std::int32_t(coin), std::int32_t(days), std::int32_t(adViews), amount,
                     std::move(listener)});
}

void VelkraApp::GetGoldCashOut(std::shared_ptr<GetGoldCashOutListener> listener) {
    call("GetGoldCashOut", {std::move(listener)});
}

void VelkraApp::ShowRewardVideoAd(std::shared_ptr<OnRewardListener> listener) {
    call("ShowRewardVideoAd", {std::move(listener)});
}

void VelkraApp::ShowInterstitialAd(std::shared_ptr<OnIntersListener> listener) {
    call("ShowInterstitialAd", {std::move(listener)});
}

bool VelkraApp::InterstitialIsReady() { return resultOr(call("InterstitialIsReady", {}), false); }

bool VelkraApp::RewardAdIsReady() { return resultOr(call("RewardAdIsReady", {}), false); }

void VelkraApp::showMediationDebugger() { call("showMediationDebugger", {}); }

void VelkraApp::ShowOfferwall(OfferWallType type, std::shared_ptr<OnOfferwallListener> listener) {
    call("ShowOfferwall", {static_cast<std::int32_t>(type), std::move(listener)});
}

void VelkraApp::GetOfferwall(OfferWallType type, std::shared_ptr<OnGetOfferwallListener> listener) {
    call("GetOfferwall", {static_cast<std::int32_t>(type), std::move(listener)});
}

std::int64_t VelkraApp::Vibrator(const JavaLongArray& pattern) {
    return resultOr(call("Vibrator", {pattern}), std::int64_t(0));
}

}  // namespace VelkraSDK
