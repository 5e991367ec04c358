#pragma once
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/JavaBridge.h"

namespace VelkraSDK {

// The contract with the publisher's SDK in one table: the static methods of
// com.velkra.sdk.VelkraBridge the game calls and the listener methods the SDK calls back, with
// their Java signatures (JNI descriptors). The facade (VelkraApp) and the desktop stand-in
// (VelkraHost) name methods only through it; the tests check both, the game's listeners, the Java
// stand-in and the Java glue against it, so a method one side names and another lacks fails there.
enum class BridgeMethod {
    init,
    Event,
    CashOut,
    GetGoldCashOut,
    ShowRewardVideoAd,
    ShowInterstitialAd,
    InterstitialIsReady,
    RewardAdIsReady,
    showMediationDebugger,
    ShowOfferwall,
    GetOfferwall,
    Vibrator,
};

struct BridgeMethodEntry {
    BridgeMethod id;
    std::string_view name;
    std::string_view signature;
};

#define TWOFOLD_LISTENER(name) "Lcom/velkra/sdk/VelkraBridge$" name ";"
inline constexpr std::array<BridgeMethodEntry, 12> kBridgeMethods{{
    {BridgeMethod::init, "init", "(Ljava/lang/String;" TWOFOLD_LISTENER("VelkraBridgeListener") ")V"},
    {BridgeMethod::Event, "Event", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {BridgeMethod::CashOut, "CashOut", "(Ljava/lang/String;IIID" TWOFOLD_LISTENER("VelkraCashoutListener") ")V"},
    {BridgeMethod::GetGoldCashOut, "GetGoldCashOut", "(" TWOFOLD_LISTENER("OnGetGoldCashOutListener") ")V"},
    {BridgeMethod::ShowRewardVideoAd, "ShowRewardVideoAd", "(" TWOFOLD_LISTENER("OnRewardListener") ")V"},
    {BridgeMethod::ShowInterstitialAd, "ShowInterstitialAd", "(" TWOFOLD_LISTENER("OnInterstitialListener") ")V"},
    {BridgeMethod::InterstitialIsReady, "InterstitialIsReady", "()Z"},
    {BridgeMethod::RewardAdIsReady, "RewardAdIsReady", "()Z"},
    {BridgeMethod::showMediationDebugger, "showMediationDebugger", "()V"},
    {BridgeMethod::ShowOfferwall, "ShowOfferwall", "(I" TWOFOLD_LISTENER("OnOfferwallListener") ")V"},
    {BridgeMethod::GetOfferwall, "GetOfferwall", "(I" TWOFOLD_LISTENER("OnGetOfferwallListener") ")V"},
    {BridgeMethod::Vibrator, "Vibrator", "([J)J"},
}};
#undef TWOFOLD_LISTENER

constexpr const BridgeMethodEntry& entryOf(BridgeMethod method) { return kBridgeMethods[std::size_t(method)]; }
constexpr std::string_view nameOf(BridgeMethod method) { return entryOf(method).name; }
std::optional<BridgeMethod> findBridgeMethod(std::string_view name);

// The listener interfaces, nested in VelkraBridge, and the names of their methods.
namespace listener {
inline constexpr std::string_view VelkraBridgeListener = "VelkraBridgeListener";
inline constexpr std::string_view OnGetGoldCashOutListener = "OnGetGoldCashOutListener";
inline constexpr std::string_view VelkraCashoutListener = "VelkraCashoutListener";
inline constexpr std::string_view OnRewardListener = "OnRewardListener";
inline constexpr std::string_view OnInterstitialListener = "OnInterstitialListener";
inline constexpr std::string_view OnOfferwallListener = "OnOfferwallListener";
inline constexpr std::string_view OnGetOfferwallListener = "OnGetOfferwallListener";
}  // namespace listener
namespace callback {
inline constexpr std::string_view onResult = "onResult";
inline constexpr std::string_view onReward = "onReward";
inline constexpr std::string_view onClosed = "onClosed";
inline constexpr std::string_view onCredited = "onCredited";
}  // namespace callback

struct BridgeCallbackEntry {
    std::string_view listener;
    std::string_view method;
    std::string_view signature;
};

inline constexpr std::array<BridgeCallbackEntry, 8> kBridgeCallbacks{{
    {listener::VelkraBridgeListener, callback::onResult, "(Ljava/lang/String;ZLjava/lang/String;Ljava/lang/String;)V"},
    {listener::OnGetGoldCashOutListener, callback::onResult, "(Ljava/lang/String;)V"},
    {listener::VelkraCashoutListener, callback::onResult, "(Z)V"},
    {listener::OnRewardListener, callback::onReward, "()V"},
    {listener::OnRewardListener, callback::onReward, "(D)V"},
    {listener::OnInterstitialListener, callback::onClosed, "()V"},
    {listener::OnOfferwallListener, callback::onClosed, "()V"},
    {listener::OnGetOfferwallListener, callback::onCredited, "(I)V"},
}};

// "com.velkra.sdk.VelkraBridge$<listener>", the Java name a listener proxy carries.
std::string listenerInterface(std::string_view listener);

// The parameter part of a JNI descriptor for these values, e.g. "(Ljava/lang/String;I)"; a listener
// proxy as its interface.
std::string parameterDescriptor(const std::vector<JavaValue>& args);
// Whether a method of this signature takes these values (a null listener as any object), which
// VelkraApp checks each call against.
bool takes(std::string_view signature, const std::vector<JavaValue>& args);

}  // namespace VelkraSDK
