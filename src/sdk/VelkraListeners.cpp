/*
 * Receives the SDK's callbacks and passes them to the game's handlers. invoke() compares the
 * method name, reads the arguments by exact type and calls the typed method, which runs the
 * handler through callHandler under the world lock. A call with another name or other arguments is
 * logged and goes no further. Five of the classes can also be reached through a static
 * onIosResult, which looks up the latest listener and joins the same path at the typed method.
 */
#include "sdk/VelkraListeners.h"

#include "engine/Log.h"
#include "engine/WorldLock.h"
#include "sdk/BridgeMethods.h"
#include "sdk/NumberText.h"

namespace VelkraSDK {
namespace {

// Writes the call as it would look in code, for example: OnIntersListener: unexpected call
// onClosed(1, 2).
void reportUnexpected(const char* listener, std::string_view method, const std::vector<JavaValue>& args) {
    std::string text = std::string(listener) + ": unexpected call " + std::string(method) + "(";
    for (std::size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + describe(args[i]);
    engine::Log::warning(text + ")");
}

void debug(const std::string& text) { engine::Log::info(text); }

// Handlers change shared records: whatever thread the SDK calls back on, they run under the
// world lock, so no frame and no start-up step sees a record half changed.
template <class Handler, class... Args>
void callHandler(const Handler& handler, Args&&... args) {
    // An empty std::function would throw when called. The test needs no lock, because handlers are
    // not reassigned after construction.
    if (!handler) return;
    // Held until the handler returns, so a slow handler delays whoever waits for the world lock.
    engine::WorldLock lock(engine::worldMutex());
    handler(std::forward<Args>(args)...);
}

}  // namespace

// The interface name given to JavaProxy tells the Java side which interface this object
// implements; it must belong to the methods that invoke() accepts.
SDKCallbackListener::SDKCallbackListener(Handler handler)
    : JavaProxy(listenerInterface(listener::VelkraBridgeListener)), handler_(std::move(handler)) {}

void SDKCallbackListener::onResult(const std::string& result, bool isOrganic, const std::string& network,
                                   const std::string& adgroup) {
    // The lock ends inside callHandler, so the log line below is written without holding it.
    callHandler(handler_, result, isOrganic, network, adgroup);
    debug("SDKCallbackListener.onResult: " + result + ", organic " + (isOrganic ? "true" : "false") + ", network " +
          network + ", adgroup " + adgroup);
}

void SDKCallbackListener::onIosResult(const std::string& result, bool isOrganic, const std::string& network,
                                      const std::string& adgroup) {
    // The shared_ptr keeps the listener alive during the call. With no live listener the result is
    // dropped without a log line. Once the latest listener is gone, an older one that still lives
    // is not used in its place.
    if (auto latest = instance()) latest->onResult(result, isOrganic, network, adgroup);
}

void SDKCallbackListener::invoke(std::string_view method, const std::vector<JavaValue>& args) {
    // readJavaArgs may fill some of these before it finds a mismatch, so they are locals that are
    // used only when it succeeds.
    std::string result, network, adgroup;
    bool isOrganic = false;
    if (method == callback::onResult && readJavaArgs(args, result, isOrganic, network, adgroup))
        onResult(result, isOrganic, network, adgroup);
    else
        reportUnexpected("SDKCallbackListener", method, args);
}

GetGoldCashOutListener::GetGoldCashOutListener(Handler handler)
    : JavaProxy(listenerInterface(listener::OnGetGoldCashOutListener)), handler_(std::move(handler)) {}

// The text is parsed before callHandler takes the world lock, so a long list does not hold up the
// game while it is read.
void GetGoldCashOutListener::onResult(const std::string& json) {
    const auto response = ReadCashOutList(json);
    if (response) callHandler(handler_, response->list);
}

void GetGoldCashOutListener::onIosResult(const std::string& json) {
    if (auto latest = instance()) latest->onResult(json);
}

// Takes exactly one string; the check of its content is left to onResult.
void GetGoldCashOutListener::invoke(std::string_view method, const std::vector<JavaValue>& args) {
    std::string json;
    if (method == callback::onResult && readJavaArgs(args, json))
        onResult(json);
    else
        reportUnexpected("GetGoldCashOutListener", method, args);
}

CashoutCallbackListener::CashoutCallbackListener(Handler handler)
    : JavaProxy(listenerInterface(listener::VelkraCashoutListener)), handler_(std::move(handler)) {}

// A refusal reaches the handler too, as false, so the handler has to look at the value.
void CashoutCallbackListener::onResult(bool accepted) {
    callHandler(handler_, accepted);
    debug(std::string("CashoutCallbackListener.onResult: ") + (accepted ? "true" : "false"));
}

void CashoutCallbackListener::onIosResult(bool accepted) {
    if (auto latest = instance()) latest->onResult(accepted);
}

void CashoutCallbackListener::invoke(std::string_view method, const std::vector<JavaValue>& args) {
    bool accepted = false;
    if (method == callback::onResult && readJavaArgs(args, accepted))
        onResult(accepted);
    else
        reportUnexpected("CashoutCallbackListener", method, args);
}

// A callable without parameters picks this overload and one that takes a double picks the other,
// so one of the two handlers stays empty.
OnRewardListener::OnRewardListener(std::function<void()> handler)
    : JavaProxy(listenerInterface(listener::OnRewardListener)), handler_(std::move(handler)) {}

OnRewardListener::OnRewardListener(std::function<void(double)> handler)
    : JavaProxy(listenerInterface(listener::OnRewardListener)), valueHandler_(std::move(handler)) {}

void OnRewardListener::onReward() {
    callHandler(handler_);
    debug("OnRewardListener.onReward");
}

// Uses valueHandler_ alone and does not fall back to handler_.
void OnRewardListener::onReward(double value) {
    callHandler(valueHandler_, value);
    debug("OnRewardListener.onReward: " + numberText(value));
}

// Carries no value, so a listener built with a double handler is not told of the reward on this
// path.
void OnRewardListener::onIosResult() {
    if (auto latest = instance()) latest->onReward();
}

void OnRewardListener::invoke(std::string_view method, const std::vector<JavaValue>& args) {
    double value = 0;
    // The argument count separates the two forms of the same Java method: none goes to onReward(),
    // one double such as 0.5 to onReward(double). An int 1 fits neither and is reported, since
    // types are not converted.
    if (method == callback::onReward && args.empty())
        onReward();
    else if (method == callback::onReward && readJavaArgs(args, value))
        onReward(value);
    else
        reportUnexpected("OnRewardListener", method, args);
}

OnIntersListener::OnIntersListener(std::function<void()> handler)
    : JavaProxy(listenerInterface(listener::OnInterstitialListener)), handler_(std::move(handler)) {}

void OnIntersListener::onClosed() {
    callHandler(handler_);
    debug("OnIntersListener.onClosed");
}

void OnIntersListener::onIosResult() {
    if (auto latest = instance()) latest->onClosed();
}

// onClosed has no parameters, so a call that brings one is reported and the handler does not run.
void OnIntersListener::invoke(std::string_view method, const std::vector<JavaValue>& args) {
    if (method == callback::onClosed && args.empty())
        onClosed();
    else
        reportUnexpected("OnIntersListener", method, args);
}

// Does not derive from LatestInstance, so this listener is reached through invoke() alone.
OnOfferwallListener::OnOfferwallListener(std::function<void()> handler)
    : JavaProxy(listenerInterface(listener::OnOfferwallListener)), handler_(std::move(handler)) {}

void OnOfferwallListener::onClosed() {
    callHandler(handler_);
    debug("OnOfferwallListener.onClosed");
}

void OnOfferwallListener::invoke(std::string_view method, const std::vector<JavaValue>& args) {
    if (method == callback::onClosed && args.empty())
        onClosed();
    else
        reportUnexpected("OnOfferwallListener", method, args);
}

OnGetOfferwallListener::OnGetOfferwallListener(Handler handler)
    : JavaProxy(listenerInterface(listener::OnGetOfferwallListener)), handler_(std::move(handler)) {}

void OnGetOfferwallListener::onCredited(int coins) {
    // Logged before the range check, so a dropped amount shows up here as well.
    debug("OnGetOfferwallListener.onCredited: " + std::to_string(coins));
    // A credit adds coins: one that takes them away, or more than any offer pays, is not one.
    if (coins < 0 || coins > kMaxCredit) {
        engine::Log::warning("OnGetOfferwallListener: a credit of " + std::to_string(coins) + " coins is out of range (0 to " +
                             std::to_string(kMaxCredit) + "); it was dropped");
        // Returns before the handler: -5 and 1000001 end here, while 0, 250 and 1000000 go on.
        return;
    }
    callHandler(handler_, coins);
}

// The amount must arrive as a Java int; a long is reported as unexpected and not narrowed.
void OnGetOfferwallListener::invoke(std::string_view method, const std::vector<JavaValue>& args) {
    std::int32_t coins = 0;
    if (method == callback::onCredited && readJavaArgs(args, coins))
        onCredited(coins);
    else
        reportUnexpected("OnGetOfferwallListener", method, args);
}

}  // namespace VelkraSDK
