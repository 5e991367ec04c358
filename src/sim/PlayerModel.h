#pragma once
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace sim {

// How the virtual players behave and how the SDK stand-in answers them. Every member has a default
// (docs/simulator.md); a model file only names what it changes. Chances are from 0 to 1.
struct PlayerModel {
    struct Range {
        double min = 0, max = 0;
    };
    Range sessionsPerDay{2, 4};    // whole sessions, drawn uniformly
    Range sessionMinutes{3, 8};    // minutes on the board per session
    double thinkSeconds = 1.5;     // pause between two moves
    std::string cardChoice = "greedy";  // "greedy": the biggest group; "random": any playable card
    double videoAccept = 0.6;      // an offered rewarded video (reward cards, ship, sign-in double, prop offer)
    double videoWatchToEnd = 0.97; // a started video is watched to its end (else closed early)
    double propUse = 0.5;          // with one group left on the board, use Cut or Reset
    double propBuy = 0.3;          // out of props: buy one with coins when they suffice
    double propVideo = 0.4;        // out of props: watch a video for one
    double signIn = 0.95;          // collect the daily sign-in when it opens
    double freeCoin = 0.5;         // per session: watch the free coin videos left
    double freeCash = 0.5;         // per session: watch the free cash videos left
    double wheel = 0.7;            // per session: spin a free turn of the wheel
    double wheelVideo = 0.3;       // spin again for a video
    double ship = 0.5;             // tap the bonus ship when it flies by
    double tasks = 0.8;            // per session: collect finished daily tasks
    double offerwallOpen = 0.1;    // per session: open an offerwall
    double offerwallComplete = 0.3;  // each listed offer is completed
    double cashoutTry = 1.0;       // per session with the balance at a withdrawal gear: ask for it
    double coinRedeem = 0.5;       // per session with coins for a redemption gear: redeem the dearest one
    double organicShare = 0.0;     // share of players the stand-in reports as organic installs

    // The stand-in's answers (its settings file, docs/sdk-host.md).
    double rewardedFill = 0.9;
    double interstitialFill = 0.9;
    double offerwallFill = 0.8;
    std::string cashoutPolicy = "rules";  // accept, refuse or rules
    int cashoutMinDays = 7;
    int cashoutMinAdViews = 100;

    // What each ad earns the operator, in dollars (docs/simulator.md): a rewarded video watched to
    // its end, an interstitial shown, an offer completed on an offerwall.
    double revenueRewardedVideo = 0.015;
    double revenueInterstitial = 0.008;
    double revenueOffer = 1.0;

    // Reads a model file over the defaults; on a fault returns nullopt with `error` set.
    static std::optional<PlayerModel> load(const std::filesystem::path& file, std::string& error);
    static std::optional<PlayerModel> fromJson(const nlohmann::json& j, std::string& error);
    nlohmann::json toJson() const;
};

}  // namespace sim
