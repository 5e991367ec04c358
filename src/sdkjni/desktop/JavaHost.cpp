/*
 * Drives the Java side over the JNI bridge: every command and query goes through control(), which
 * calls a static method of kControlClass by name. Queries ask for a JSON snapshot on each call, so
 * their results are as of that moment; the one thing kept here besides the bridge is the settings
 * given at construction. An answer of another type, or text that is not JSON, ends in defaults or
 * empty lists. The process-wide ListenerHandles holds callbacks still under way, so settling and
 * shutting down have to deal with it as well as with the Java side.
 */
#include "sdkjni/desktop/JavaHost.h"

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "sdk/NumberText.h"
#include "sdkjni/ListenerHandles.h"

using nlohmann::json;
using VelkraSDK::JavaValue;
using VelkraSDK::numberText;

namespace sdkjni {
namespace {

// One line of a java.util.Properties text: the value escaped so that it reads back as it stands.
std::string property(const std::string& key, const std::string& value) {
    // The key goes out unescaped, so it must hold no separator, space or backslash; the callers
    // pass fixed dotted names.
    std::string out = key + "=";
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // A lone backslash would start an escape on reading: C:\new would come back with a line
        // break in it. A space needs escaping at the front only, where the reader skips white
        // space before the value.
        if (c == '\\') out += "\\\\";
        else if (c == '\n') out += "\\n";
        else if (c == '\r') out += "\\r";
        else if (c == '\t') out += "\\t";
        else if (c == ' ' && i == 0) out += "\\ ";
        else out += c;
    }
    return out + "\n";
}

json parsed(const std::string& text) {
    // With exceptions off, bad text gives a discarded value, for which is_object() and is_array()
    // are both false; callers test one of these before they read.
    auto value = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) engine::Log::error("JNI: the Java stand-in answered text that is not JSON");
    return value;
}

}  // namespace

std::string JavaHost::settingsProperties(const HostSettings& s) {
    std::string text;
    text += property("organic", s.organic ? "true" : "false");
    text += property("network", s.network);
    text += property("adgroup", s.adgroup);
    text += property("init_delay", numberText(s.initDelay));
    // Both kinds write the same three keys under their own name, such as rewarded.fill and
    // interstitial.fill.
    for (const auto& [name, ads] : {std::pair{"rewarded", s.rewarded}, std::pair{"interstitial", s.interstitial}}) {
        text += property(std::string(name) + ".fill", numberText(ads.fill));
        text += property(std::string(name) + ".load_seconds", numberText(ads.loadSeconds));
        text += property(std::string(name) + ".show_seconds", numberText(ads.showSeconds));
    }
    text += property("offerwall.fill", numberText(s.offerwallFill));
    // Offers are counted, then numbered from 0: two offers give offerwall.offers=2 and keys from
    // offerwall.offer.0.title to offerwall.offer.1.coins.
    text += property("offerwall.offers", std::to_string(s.offers.size()));
    for (std::size_t i = 0; i < s.offers.size(); ++i) {
        const std::string prefix = "offerwall.offer." + std::to_string(i);
        text += property(prefix + ".title", s.offers[i].title);
        text += property(prefix + ".coins", std::to_string(s.offers[i].coins));
    }
    text += property("cashout.policy", toString(s.cashoutPolicy));
    text += property("cashout.min_days", std::to_string(s.minDays));
    text += property("cashout.min_ad_views", std::to_string(s.minAdViews));
    text += property("cashout.review_seconds", numberText(s.reviewSeconds));
    text += property("seed", std::to_string(s.seed));
    return text;
}

// Configures the Java side at once through the bridge, which must not be null; the copy in
// configured_ is the base that settings() builds on.
JavaHost::JavaHost(std::shared_ptr<JniBridge> bridge, const HostSettings& settings, const std::string& gearList,
                   const std::string& dataDir)
    : bridge_(std::move(bridge)), configured_(settings) {
    control("configure", {settingsProperties(settings), gearList, dataDir});
}

JavaHost::~JavaHost() {
    auto& handles = ListenerHandles::instance();
    // The order matters: closing first lets a callback that waits for the world lock give up
    // before the Java thread is stopped, and the listeners are released last, after the shutdown
    // call has returned.
    handles.close();
    control("shutdown");
    handles.releaseAll();
}

// The C++ type of an argument picks the alternative of JavaValue, which is why callers cast to
// int32_t or int64_t explicitly.
JavaValue JavaHost::control(std::string_view method, std::vector<JavaValue> args) const {
    return bridge_->callStatic(kControlClass, method, std::move(args));
}

// False means either a Java false or an answer that is no boolean.
bool JavaHost::controlFlag(std::string_view method, std::vector<JavaValue> args) const {
    const JavaValue result = control(method, std::move(args));
    const bool* flag = std::get_if<bool>(&result);
    return flag && *flag;
}

// The fallback "null" is valid JSON, so an answer without text parses to a null value, with no
// error logged, and readers use their defaults.
std::string JavaHost::controlText(std::string_view method) const {
    const JavaValue result = control(method);
    const auto* text = std::get_if<std::string>(&result);
    return text ? *text : std::string("null");
}

void JavaHost::advance(double seconds) { control("advance", {seconds}); }

// Both waits get the whole timeout, so 5 s can add up to 10 s; when the first fails, the second is
// not started.
bool JavaHost::settle(std::chrono::milliseconds timeout) {
    // The stand-in's thread first, then what its calls left waiting for the world lock.
    return controlFlag("settle", {static_cast<std::int64_t>(timeout.count())}) &&
           ListenerHandles::instance().settle(timeout);
}

SdkHost::ShowState JavaHost::showing() const {
    const json state = parsed(controlText("state"));
    ShowState show;
    if (!state.is_object()) return show;
    const int what = state.value("showing", 0);
    // The number is cast straight to Showing, so the enumerators must keep the values 0 to 3 that
    // the Java side sends; -1 or 4 reads as Nothing.
    show.what = what >= 0 && what <= 3 ? static_cast<Showing>(what) : Showing::Nothing;
    show.secondsLeft = state.value("seconds_left", 0.0);
    show.wall = state.value("wall", 0) == 1 ? VelkraSDK::OfferWallType::Tapjoy : VelkraSDK::OfferWallType::Ironsource;
    show.hasOffers = state.value("has_offers", false);
    return show;
}

bool JavaHost::finishShowing() { return controlFlag("finishShowing"); }

bool JavaHost::closeShowing() { return controlFlag("closeShowing"); }

bool JavaHost::completeOffer(std::size_t index) {
    // Capped at 1,048,576 before narrowing, so that a huge index cannot wrap round to a small or
    // negative one.
    return controlFlag("completeOffer", {static_cast<std::int32_t>(std::min<std::size_t>(index, 1 << 20))});
}

void JavaHost::setOrganic(bool organic) { control("setOrganic", {organic}); }

// The kind crosses as its enumerator's number, as the wall does in credit(), so reordering either
// enum changes what Java is told.
void JavaHost::setFill(AdKind kind, double fill) { control("setFill", {static_cast<std::int32_t>(kind), fill}); }

void JavaHost::setCashoutPolicy(HostSettings::CashoutPolicy policy) {
    control("setCashoutPolicy", {std::string(toString(policy))});
}

void JavaHost::credit(VelkraSDK::OfferWallType wall, int coins) {
    control("credit", {static_cast<std::int32_t>(wall), static_cast<std::int32_t>(coins)});
}

HostSettings JavaHost::settings() const {
    // Starts from the configured values and overlays what can change while running; delays, offers
    // and the cash-out rule numbers stay as configured.
    HostSettings s = configured_;
    const json state = parsed(controlText("state"));
    if (!state.is_object()) return s;
    s.organic = state.value("organic", s.organic);
    s.rewarded.fill = state.value("rewarded_fill", s.rewarded.fill);
    s.interstitial.fill = state.value("interstitial_fill", s.interstitial.fill);
    s.offerwallFill = state.value("offerwall_fill", s.offerwallFill);
    const std::string policy = state.value("cashout", std::string("accept"));
    s.cashoutPolicy = policy == "refuse" ? HostSettings::CashoutPolicy::Refuse
                      : policy == "rules" ? HostSettings::CashoutPolicy::Rules
                                          : HostSettings::CashoutPolicy::Accept;
    return s;
}

bool JavaHost::isReady(AdKind kind) const {
    // The offerwall counts as ready without asking Java.
    if (kind == AdKind::Offerwall) return true;
    const json state = parsed(controlText("state"));
    return state.is_object() && state.value(kind == AdKind::Rewarded ? "rewarded_ready" : "interstitial_ready", false);
}

std::vector<AnalyticsLog::Event> JavaHost::events() const {
    std::vector<AnalyticsLog::Event> events;
    const json list = parsed(controlText("events"));
    // An answer that is no array becomes an empty one, and a field missing from an event becomes
    // an empty string.
    for (const auto& e : list.is_array() ? list : json::array())
        events.push_back({e.value("kind", ""), e.value("name", ""), e.value("value", ""), e.value("time", "")});
    return events;
}

std::vector<SdkHost::CallRecord> JavaHost::calls() const {
    std::vector<CallRecord> calls;
    const json list = parsed(controlText("calls"));
    for (const auto& c : list.is_array() ? list : json::array())
        calls.push_back({c.value("method", ""), c.value("args", std::vector<std::string>{})});
    return calls;
}

int JavaHost::pendingCredits(VelkraSDK::OfferWallType wall) const {
    const json state = parsed(controlText("state"));
    const auto index = static_cast<std::size_t>(wall);
    // The wall's number is the index into "pending". Each test guards the next, because indexing a
    // const json needs the key or element to exist.
    if (!state.is_object() || !state.contains("pending") || !state["pending"].is_array() ||
        state["pending"].size() <= index || !state["pending"][index].is_number_integer())
        return 0;
    return state["pending"][index].get<int>();
}

void JavaHost::throwNext(const std::string& method) { control("throwNext", {method}); }

}  // namespace sdkjni
