/*
 * Turns typed operations of the game into static Java calls. Each operation packs its arguments
 * into JavaValues and hands them to call(), which checks them against the method's signature,
 * takes the current bridge and forwards them. The bridge is the one piece of shared state, kept
 * behind a mutex, and has to be installed before the first operation, or that operation is
 * dropped. Dropped calls give an empty value, which the operations with a result turn into a
 * default.
 */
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

// A function-local static is built on first use, and C++ makes that construction thread-safe, so
// even a call made during static initialization finds a ready mutex.
BridgeSlot& slot() {
    static BridgeSlot s;
    return s;
}

// Returns a copy of the pointer, so the mutex is free again before the Java call starts, and a
// bridge replaced meanwhile lives until that call ends.
std::shared_ptr<JavaBridge> currentBridge() {
    auto& s = slot();
    std::lock_guard lock(s.mutex);
    return s.bridge;
}

// The type must match exactly: an int 1 read as bool gives the fallback, as does the empty value
// of a dropped call.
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

JavaValue VelkraApp::call(BridgeMethod method, std::vector<JavaValue> args) {
    const auto& entry = entryOf(method);
    // Checked before the bridge is looked up, so wrong arguments are reported even when no bridge
    // is installed.
    if (!takes(entry.signature, args)) {
        engine::Log::error("VelkraApp: " + std::string(entry.name) + " was given " + parameterDescriptor(args) +
                           " where the SDK takes " +
                           std::string(entry.signature) + "; dropped");
        return {};
    }
    const auto bridge = currentBridge();
    if (!bridge) {
        engine::Log::warning("VelkraApp: no Java bridge is installed; " + std::string(entry.name) + " was dropped");
        return {};
    }
    return bridge->callStatic(kBridgeClass, entry.name, std::move(args));
}

void VelkraApp::Init(const VelkraConfig& config, std::shared_ptr<SDKCallbackListener> listener) {
    engine::Log::info("VelkraApp_Init: TopOn");
    call(BridgeMethod::init, {config.ToJson(), std::move(listener)});
}

void VelkraApp::InitByMAX(const VelkraConfigMAX& config, std::shared_ptr<SDKCallbackListener> listener) {
    engine::Log::info("VelkraApp_Init: MAX");
    call(BridgeMethod::init, {config.ToJson(), std::move(listener)});
}

// The explicit std::string makes the tag the string alternative of JavaValue; under older variant
// rules a bare literal would become a bool.
void VelkraApp::LevelEvent(const std::string& level, EventValue stage) {
    call(BridgeMethod::Event, {std::string("LEVEL"), level, std::string(EventValueName(stage))});
}

void VelkraApp::CustomEvent(const std::string& name, const std::string& value) {
    call(BridgeMethod::Event, {std::string("CUSTOM"), name, value});
}

void VelkraApp::Cashout(const CashOutData& data, int coin, int days, int adViews, double amount,
                        std::shared_ptr<CashoutCallbackListener> listener, std::string_view requestKey) {
    engine::Log::info("VelkraApp_CashOut: " + numberText(amount));
    // The order and the exact widths form the Java signature: string, three ints, a double, the
    // listener. The request key travels inside the JSON text.
    call(BridgeMethod::CashOut, {ToJson(data, requestKey), std::int32_t(coin), std::int32_t(days), std::int32_t(adViews), amount,
                     std::move(listener)});
}

void VelkraApp::GetGoldCashOut(std::shared_ptr<GetGoldCashOutListener> listener) {
    call(BridgeMethod::GetGoldCashOut, {std::move(listener)});
}

void VelkraApp::ShowRewardVideoAd(std::shared_ptr<OnRewardListener> listener) {
    call(BridgeMethod::ShowRewardVideoAd, {std::move(listener)});
}

void VelkraApp::ShowInterstitialAd(std::shared_ptr<OnIntersListener> listener) {
    call(BridgeMethod::ShowInterstitialAd, {std::move(listener)});
}

// False means "not ready" as well as "could not ask", for example with no bridge installed.
bool VelkraApp::InterstitialIsReady() { return resultOr(call(BridgeMethod::InterstitialIsReady, {}), false); }

bool VelkraApp::RewardAdIsReady() { return resultOr(call(BridgeMethod::RewardAdIsReady, {}), false); }

void VelkraApp::showMediationDebugger() { call(BridgeMethod::showMediationDebugger, {}); }

// The enum goes out as its number, Tapjoy as 1, so renumbering OfferWallType changes what Java
// receives.
void VelkraApp::ShowOfferwall(OfferWallType type, std::shared_ptr<OnOfferwallListener> listener) {
    call(BridgeMethod::ShowOfferwall, {static_cast<std::int32_t>(type), std::move(listener)});
}

void VelkraApp::GetOfferwall(OfferWallType type, std::shared_ptr<OnGetOfferwallListener> listener) {
    call(BridgeMethod::GetOfferwall, {static_cast<std::int32_t>(type), std::move(listener)});
}

// Gives 0 when the call was dropped or the answer is not a long.
std::int64_t VelkraApp::Vibrator(const JavaLongArray& pattern) {
    return resultOr(call(BridgeMethod::Vibrator, {pattern}), std::int64_t(0));
}

}  // namespace VelkraSDK
