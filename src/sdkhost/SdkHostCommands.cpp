/*
 * Turns console lines into calls on a shared SdkHost and answers in JSON. sdkCommand picks a
 * branch by the word after `sdk`, checks that branch's arguments and then calls the host; bad
 * input leaves as an engine::ConsoleError. Apart from `calls`, which lists the recorded bridge
 * calls, an accepted command goes on to state, so the reply shows the host after the change.
 * `events` is a command of its own and only reads.
 */
#include <nlohmann/json.hpp>

#include "engine/Console.h"
#include "sdkhost/SdkHostInstall.h"
#include "sdkhost/SdkHost.h"

using nlohmann::json;
using VelkraSDK::OfferWallType;

namespace {

const char* kUsage =
    "sdk organic true|false | fill rewarded|interstitial|offerwall RATE | video finish|close | "
    "cashout accept|refuse|rules | credit ironsource|tapjoy N | offer INDEX | calls | state";

// Has no default case, so a compiler that checks enum switches can point out a value added later;
// Nothing leaves the switch for the last return.
const char* showingName(SdkHost::Showing what) {
    switch (what) {
        case SdkHost::Showing::RewardedVideo: return "rewarded";
        case SdkHost::Showing::Interstitial: return "interstitial";
        case SdkHost::Showing::Offerwall: return "offerwall";
        case SdkHost::Showing::Nothing: break;
    }
    return "nothing";
}

OfferWallType wallNamed(const std::string& word) {
    if (word == "ironsource") return OfferWallType::Ironsource;
    if (word == "tapjoy") return OfferWallType::Tapjoy;
    throw engine::ConsoleError("no offerwall " + word + " (ironsource or tapjoy)");
}

// Index 0 is the command itself: in `sdk fill rewarded 0.5`, word 1 is fill, word 2 is rewarded
// and number 3 is 0.5. The result refers into args, so it must not outlive them.
const std::string& word(const engine::ConsoleArgs& args, std::size_t i) {
    if (i >= args.size()) throw engine::ConsoleError("missing argument");
    return args[i];
}

// Each value is its own call on the host, so a host advanced by another thread in between can give
// fields from slightly different moments.
json state(const SdkHost& host) {
    const auto show = host.showing();
    const auto settings = host.settings();
    return {{"showing", showingName(show.what)},
            {"seconds_left", show.secondsLeft},
            {"organic", settings.organic},
            {"rewarded_ready", host.isReady(SdkHost::AdKind::Rewarded)},
            {"interstitial_ready", host.isReady(SdkHost::AdKind::Interstitial)},
            {"pending", {{"ironsource", host.pendingCredits(OfferWallType::Ironsource)},
                         {"tapjoy", host.pendingCredits(OfferWallType::Tapjoy)}}},
            {"cashout", toString(settings.cashoutPolicy)}};
}

json sdkCommand(SdkHost& host, const engine::ConsoleArgs& args) {
    const std::string& what = word(args, 1);
    if (what == "organic") {
        const std::string& value = word(args, 2);
        // Checked as an exact word, since the comparison below would take a typing error for
        // false.
        if (value != "true" && value != "false") throw engine::ConsoleError("organic takes true or false");
        host.setOrganic(value == "true");
    } else if (what == "fill") {
        const std::string& kind = word(args, 2);
        const double rate = args.number(3);
        if (rate < 0 || rate > 1) throw engine::ConsoleError("a fill rate is from 0 to 1");
        if (kind == "rewarded") host.setFill(SdkHost::AdKind::Rewarded, rate);
        else if (kind == "interstitial") host.setFill(SdkHost::AdKind::Interstitial, rate);
        else if (kind == "offerwall") host.setFill(SdkHost::AdKind::Offerwall, rate);
        else throw engine::ConsoleError("no advertisement kind " + kind);
    } else if (what == "video") {
        const std::string& how = word(args, 2);
        // The word is checked first because either host call ends the advertisement at once.
        if (how != "finish" && how != "close") throw engine::ConsoleError("video takes finish or close");
        if (!(how == "finish" ? host.finishShowing() : host.closeShowing()))
            throw engine::ConsoleError("no advertisement is showing");
    } else if (what == "cashout") {
        const std::string& policy = word(args, 2);
        if (policy == "accept") host.setCashoutPolicy(HostSettings::CashoutPolicy::Accept);
        else if (policy == "refuse") host.setCashoutPolicy(HostSettings::CashoutPolicy::Refuse);
        else if (policy == "rules") host.setCashoutPolicy(HostSettings::CashoutPolicy::Rules);
        else throw engine::ConsoleError("cashout takes accept, refuse or rules");
    } else if (what == "credit") {
        const OfferWallType wall = wallNamed(word(args, 2));
        const int coins = args.integer(3);
        if (coins <= 0) throw engine::ConsoleError("a credit is a positive number of coins");
        host.credit(wall, coins);
    } else if (what == "offer") {
        if (!host.completeOffer(static_cast<std::size_t>(std::max(0, args.integer(2)))))
            throw engine::ConsoleError("no such offer on an open offerwall");
    } else if (what == "calls") {
        // Starts as an array because a default json is null: with nothing recorded the reply is
        // then an empty list.
        json calls = json::array();
        for (const auto& call : host.calls()) calls.push_back({{"method", call.method}, {"args", call.args}});
        return {{"calls", calls}};
    } else if (what != "state") {
        // `state` has nothing to change and goes on to the return below; a word that matched no
        // branch is an error.
        throw engine::ConsoleError("unknown sdk command " + what);
    }
    return state(host);
}

}  // namespace

// Both commands hold a copy of the shared pointer, so the host lives at least as long as the
// console keeps them.
void registerSdkHostCommands(engine::Console& console, std::shared_ptr<SdkHost> host) {
    console.add("events", "events  (the analytics events sent so far, in order)", [host](const engine::ConsoleArgs&) {
        json events = json::array();
        for (const auto& e : host->events())
            events.push_back({{"kind", e.kind}, {"name", e.name}, {"value", e.value}, {"time", e.time}});
        return json{{"events", events}};
    });
    console.add("sdk", kUsage, [host](const engine::ConsoleArgs& args) { return sdkCommand(*host, args); });
}
