/*
 * Answers the SDK's static Java methods inside the process and plays out their delayed effects in
 * game time. callStatic records a call and hands it to handle, which unpacks the arguments and
 * changes state, starts an advertisement or schedules a listener call. Listener calls go through
 * callBack: those with a delay wait in timeline_ until advance reaches them, the others go
 * straight to thread_. mutex_ guards this state; the public methods that touch it take the lock,
 * and the private ones expect it to be held already, since a thread cannot take it twice.
 */
#include "sdkhost/VelkraHost.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/Random.h"
#include "sdk/BridgeMethods.h"
#include "sdk/VelkraApp.h"
#include "sdkhost/KeyForms.h"

using VelkraSDK::JavaLongArray;
using VelkraSDK::JavaValue;
using VelkraSDK::OfferWallType;
using VelkraSDK::readJavaArgs;
namespace callback = VelkraSDK::callback;

namespace {

// Steps of game time are sums of frame times; a moment due within this much counts as reached.
constexpr double kTimeSlack = 1e-9;

const char* wallName(OfferWallType wall) { return wall == OfferWallType::Tapjoy ? "Tapjoy" : "IronSource"; }

// Accepts just the two numbers that index pending_, which has two lists; handle uses the number as
// that index once this has returned true. On false, wall is left as it was.
bool readWall(std::int32_t number, OfferWallType& wall) {
    if (number != 0 && number != 1) return false;
    wall = static_cast<OfferWallType>(number);
    return true;
}

}  // namespace

// Later members read settings_, not the parameter, which has been moved from by then, so settings_
// must stay declared before them. A seed other than 0 fixes the random sequence; 0 takes a seed
// from engine::Random.
VelkraHost::VelkraHost(HostSettings settings, const std::filesystem::path& dataDir, std::string gearList)
    : settings_(std::move(settings)),
      gearList_(std::move(gearList)),
      random_(settings_.seed ? settings_.seed : engine::Random::nextSeed()),
      rewarded_(settings_.rewarded),
      interstitial_(settings_.interstitial),
      analytics_(dataDir / kAnalyticsFile),
      cashout_(dataDir / kLedgerFile) {}

VelkraHost::~VelkraHost() = default;

// A call is recorded before it is handled, so unknown methods and wrong arguments are listed too.
// Both steps share one lock, which keeps the list in the order of handling.
JavaValue VelkraHost::callStatic(std::string_view javaClass, std::string_view method, std::vector<JavaValue> args) {
    if (javaClass != VelkraSDK::VelkraApp::kBridgeClass) {
        engine::Log::error("VelkraHost: no Java class " + std::string(javaClass));
        return {};
    }
    std::lock_guard lock(mutex_);
    record(method, args);
    return handle(method, args);
}

void VelkraHost::record(std::string_view method, const std::vector<JavaValue>& args) {
    CallRecord call{std::string(method), {}};
    for (std::size_t i = 0; i < args.size(); ++i) {
        const auto* text = std::get_if<std::string>(&args[i]);
        // The configuration carries the build's keys: listings show only which are set.
        call.args.push_back(method == "init" && i == 0 && text ? maskedConfig(*text) : VelkraSDK::describe(args[i]));
    }
    calls_.push_back(std::move(call));
}

// In the cases below, break means that the arguments do not fit and leads to the error at the end,
// where an unknown method also arrives. A call that was understood returns from within the switch.
JavaValue VelkraHost::handle(std::string_view method, const std::vector<JavaValue>& args) {
    std::string text, name, value;
    std::int32_t coin = 0, days = 0, adViews = 0, number = 0;
    double amount = 0;
    Proxy listener;
    JavaLongArray pattern;
    OfferWallType wall{};

    using VelkraSDK::BridgeMethod;
    // A switch over the SDK's table: a method the table gains and this lacks is a compiler warning.
    if (const auto known = VelkraSDK::findBridgeMethod(method)) switch (*known) {
        case BridgeMethod::init:
            if (!readJavaArgs(args, text, listener)) break;
            init(text, listener);
            return {};
        case BridgeMethod::Event:
            if (!readJavaArgs(args, text, name, value)) break;
            if (text != "LEVEL" && text != "CUSTOM") engine::Log::warning("VelkraHost: unknown event kind " + text);
            analytics_.record(text, name, value);
            return {};
        case BridgeMethod::CashOut: {
            if (!readJavaArgs(args, text, coin, days, adViews, amount, listener)) break;
            const auto accepted = cashout_.review({text, coin, days, adViews, amount}, settings_);
            // No verdict is different from a refusal: without one the listener is not called for
            // this request, while a refusal reaches it as false after reviewSeconds.
            if (!accepted) return {};
            engine::Log::info(std::string("VelkraHost: cash-out request ") + (*accepted ? "accepted" : "refused"));
            callBack(settings_.reviewSeconds, listener, callback::onResult, {*accepted});
            return {};
        }
        case BridgeMethod::GetGoldCashOut:
            if (!readJavaArgs(args, listener)) break;
            callBack(0, listener, callback::onResult, {gearList_});
            return {};
        case BridgeMethod::ShowRewardVideoAd:
            if (!readJavaArgs(args, listener)) break;
            showAd(Showing::RewardedVideo, listener);
            return {};
        case BridgeMethod::ShowInterstitialAd:
            if (!readJavaArgs(args, listener)) break;
            showAd(Showing::Interstitial, listener);
            return {};
        case BridgeMethod::RewardAdIsReady:
            if (!args.empty()) break;
            return rewarded_.ready();
        case BridgeMethod::InterstitialIsReady:
            if (!args.empty()) break;
            return interstitial_.ready();
        case BridgeMethod::showMediationDebugger:
            if (!args.empty()) break;
            engine::Log::info(std::string("VelkraHost mediation debugger: rewarded ") +
                              (rewarded_.ready() ? "ready" : "loading") + ", interstitial " +
                              (interstitial_.ready() ? "ready" : "loading"));
            return {};
        case BridgeMethod::ShowOfferwall:
            if (!readJavaArgs(args, number, listener) || !readWall(number, wall)) break;
            showAd(Showing::Offerwall, listener);
            if (show_.what == Showing::Offerwall) show_.wall = wall;
            return {};
        case BridgeMethod::GetOfferwall:
            if (!readJavaArgs(args, number, listener) || !readWall(number, wall)) break;
            // One call for each credit, not one for the sum: pending 50 and 120 give
            // onCredited(50) and then onCredited(120). Clearing the list afterwards keeps the next
            // request from paying them again.
            for (int coins : pending_[number]) callBack(0, listener, callback::onCredited, {std::int32_t(coins)});
            pending_[number].clear();
            return {};
        case BridgeMethod::Vibrator:
            if (!readJavaArgs(args, pattern)) break;
            engine::Log::info("VelkraHost: vibrate " + VelkraSDK::describe(pattern));
            return std::int64_t(0);
    }
    engine::Log::error("VelkraHost: no method " + std::string(method) + " with these arguments");
    return {};
}

void VelkraHost::init(const std::string& config, Proxy listener) {
    bool isObject = false;
    // Faults in the keys are only logged; a configuration that is not an object is what stops the
    // start.
    for (const auto& fault : checkKeyForms(config, isObject)) engine::Log::warning("VelkraHost init: " + fault);
    if (!isObject) {
        engine::Log::error("VelkraHost init: the configuration cannot be read; the SDK stays uninitialised");
        return;
    }
    // Stored before the report is scheduled, because reportAttributionAfter reads it and does
    // nothing without it.
    initListener_ = std::move(listener);
    rewarded_.startLoading();
    interstitial_.startLoading();
    engine::Log::info("VelkraHost: initialising");
    reportAttributionAfter(settings_.initDelay);
}

void VelkraHost::reportAttributionAfter(double delay) {
    if (!initListener_) return;
    // The values are fixed now, not when the listener is called. Organic gives "success", true,
    // "Organic" and an empty text; otherwise the last two are the network and adgroup of the
    // settings.
    const bool organic = settings_.organic;
    callBack(delay, initListener_, callback::onResult,
             {std::string("success"), organic, organic ? std::string("Organic") : settings_.network,
              organic ? std::string() : settings_.adgroup});
}

// A request made while something is showing, or for a slot with nothing ready, is dropped without
// calling the listener. An offerwall opens even when the draw gives it no offers: with
// offerwallFill at 0.3, a draw of 0.2 fills it and 0.5 leaves it empty.
void VelkraHost::showAd(Showing what, Proxy listener) {
    if (show_.what != Showing::Nothing) {
        engine::Log::warning("VelkraHost: an advertisement is already showing; the request is ignored");
        return;
    }
    ShowState show;
    show.what = what;
    if (what == Showing::Offerwall) {
        show.hasOffers = engine::Random::unit(random_) < settings_.offerwallFill;
    } else {
        AdSlot& slot = what == Showing::RewardedVideo ? rewarded_ : interstitial_;
        if (!slot.take()) {
            engine::Log::info(std::string("VelkraHost: no ") +
                              (what == Showing::RewardedVideo ? "rewarded video" : "interstitial") + " is ready");
            return;
        }
        show.secondsLeft = slot.settings().showSeconds;
    }
    show_ = show;
    showListener_ = std::move(listener);
}

// watchedToEnd matters only for a rewarded video: closed early, it calls nothing on its listener,
// while the other two kinds report onClosed either way. A video's slot starts loading again as
// soon as the showing ends.
void VelkraHost::endShowing(bool watchedToEnd) {
    const Showing what = show_.what;
    Proxy listener = std::move(showListener_);
    show_ = {};
    switch (what) {
        case Showing::RewardedVideo:
            rewarded_.startLoading();
            if (watchedToEnd) callBack(0, listener, callback::onReward);
            engine::Log::info(watchedToEnd ? "VelkraHost: rewarded video watched to the end"
                                           : "VelkraHost: rewarded video closed early, no reward");
            break;
        case Showing::Interstitial:
            interstitial_.startLoading();
            callBack(0, listener, callback::onClosed);
            break;
        case Showing::Offerwall:
            callBack(0, listener, callback::onClosed);
            break;
        case Showing::Nothing:
            break;
    }
}

void VelkraHost::callBack(double delay, Proxy proxy, std::string_view method, std::vector<JavaValue> args) {
    if (!proxy) return;
    if (delay > 0) {
        // The due time is on the host's own clock: a delay of 1.5 asked for when now_ is 2.0 gives
        // 3.5. order_ numbers the entries, so those due at the same moment keep the order in which
        // they were asked for.
        timeline_.push_back({now_ + delay, order_++, std::move(proxy), std::string(method), std::move(args)});
        return;
    }
    // The work owns its copies, as it may run after this call has returned and `method` is only a
    // view of the caller's text.
    thread_.deliver([proxy = std::move(proxy), method = std::string(method), args = std::move(args)] {
        proxy->invoke(method, args);
    });
}

void VelkraHost::advance(double seconds) {
    std::lock_guard lock(mutex_);
    now_ += seconds;
    rewarded_.advance(seconds, random_);
    interstitial_.advance(seconds, random_);
    // An offerwall has no countdown; it stays until finishShowing or closeShowing.
    if (show_.what == Showing::RewardedVideo || show_.what == Showing::Interstitial) {
        show_.secondsLeft -= seconds;
        // Ten steps of 0.1 s taken from 1.0 leave about 1.4e-16, not 0; the slack ends the showing
        // on that step rather than the next.
        if (show_.secondsLeft <= kTimeSlack) endShowing(true);
    }
    std::stable_sort(timeline_.begin(), timeline_.end(),
                     [](const Timed& a, const Timed& b) { return a.due != b.due ? a.due < b.due : a.order < b.order; });
    const auto due = std::find_if(timeline_.begin(), timeline_.end(), [&](const Timed& t) { return t.due > now_ + kTimeSlack; });
    // Due entries leave the timeline before they are delivered, and callBack without a delay does
    // not put them back. Whatever endShowing queued above goes out ahead of them.
    std::vector<Timed> ready(std::make_move_iterator(timeline_.begin()), std::make_move_iterator(due));
    timeline_.erase(timeline_.begin(), due);
    for (auto& t : ready) callBack(0, std::move(t.proxy), std::move(t.method), std::move(t.args));
}

// Takes no lock: a callback it lets run may call this object, and would then wait for mutex_ while
// settle held it.
bool VelkraHost::settle(std::chrono::milliseconds timeout) { return thread_.settle(timeout); }

VelkraHost::ShowState VelkraHost::showing() const {
    std::lock_guard lock(mutex_);
    return show_;
}

bool VelkraHost::finishShowing() {
    std::lock_guard lock(mutex_);
    if (show_.what == Showing::Nothing) return false;
    endShowing(true);
    return true;
}

bool VelkraHost::closeShowing() {
    std::lock_guard lock(mutex_);
    if (show_.what == Showing::Nothing) return false;
    endShowing(false);
    return true;
}

// The coins only become pending; the listener hears of them when the game asks through
// GetOfferwall. The wall stays open, and the same offer can be completed again. False means that
// no offerwall is showing, that it has no offers or that index is past the end.
bool VelkraHost::completeOffer(std::size_t index) {
    std::lock_guard lock(mutex_);
    if (show_.what != Showing::Offerwall || !show_.hasOffers || index >= settings_.offers.size()) return false;
    const auto& offer = settings_.offers[index];
    pending_[static_cast<std::size_t>(show_.wall)].push_back(offer.coins);
    engine::Log::info("VelkraHost: offer \"" + offer.title + "\" completed, " + std::to_string(offer.coins) +
                      " coins pending on " + wallName(show_.wall));
    return true;
}

void VelkraHost::setOrganic(bool organic) {
    std::lock_guard lock(mutex_);
    settings_.organic = organic;
    // The new attribution replaces a result still on its way, which would carry the old one.
    std::erase_if(timeline_, [&](const Timed& t) { return t.proxy == initListener_ && t.method == callback::onResult; });
    // Does nothing until an init has been accepted, as there is no listener to tell before that.
    reportAttributionAfter(0);
}

void VelkraHost::setFill(AdKind kind, double fill) {
    std::lock_guard lock(mutex_);
    fill = std::clamp(fill, 0.0, 1.0);
    switch (kind) {
        case AdKind::Rewarded: rewarded_.setFill(fill); break;
        case AdKind::Interstitial: interstitial_.setFill(fill); break;
        case AdKind::Offerwall: settings_.offerwallFill = fill; break;
    }
}

void VelkraHost::setCashoutPolicy(HostSettings::CashoutPolicy policy) {
    std::lock_guard lock(mutex_);
    settings_.cashoutPolicy = policy;
}

void VelkraHost::credit(OfferWallType wall, int coins) {
    std::lock_guard lock(mutex_);
    pending_[static_cast<std::size_t>(wall)].push_back(coins);
}

// setFill changes the video rates in the slots alone, so settings_ keeps the values the slots
// started with. Copying the slots' settings over them gives the caller the rates now in force.
HostSettings VelkraHost::settings() const {
    std::lock_guard lock(mutex_);
    HostSettings s = settings_;
    s.rewarded = rewarded_.settings();
    s.interstitial = interstitial_.settings();
    return s;
}

bool VelkraHost::isReady(AdKind kind) const {
    std::lock_guard lock(mutex_);
    switch (kind) {
        case AdKind::Rewarded: return rewarded_.ready();
        case AdKind::Interstitial: return interstitial_.ready();
        case AdKind::Offerwall: return true;
    }
    return false;
}

std::vector<VelkraHost::CallRecord> VelkraHost::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

int VelkraHost::pendingCredits(OfferWallType wall) const {
    std::lock_guard lock(mutex_);
    int total = 0;
    for (int coins : pending_[static_cast<std::size_t>(wall)]) total += coins;
    return total;
}
