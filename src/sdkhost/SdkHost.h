#pragma once
#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

#include "sdk/OfferWallType.h"
#include "sdkhost/AnalyticsLog.h"
#include "sdkhost/HostSettings.h"

// What the frame driver, the overlay and the console need of an SDK stand-in, whichever side of
// the Java boundary it lives on: the C++ one (VelkraHost) or the Java one reached over JNI.
class SdkHost {
public:
    virtual ~SdkHost() = default;

    // Moves the stand-in's time on: loads finish, a showing advertisement counts down, answers come due.
    virtual void advance(double seconds) = 0;
    // Waits until every callback that is due has run. The caller must not hold the world lock; false
    // when the timeout passed first.
    virtual bool settle(std::chrono::milliseconds timeout = std::chrono::seconds(5)) = 0;

    enum class Showing { Nothing, RewardedVideo, Interstitial, Offerwall };
    struct ShowState {
        Showing what = Showing::Nothing;
        double secondsLeft = 0;  // the advertisement's countdown
        VelkraSDK::OfferWallType wall = VelkraSDK::OfferWallType::Ironsource;
        bool hasOffers = false;
    };
    virtual ShowState showing() const = 0;
    // Ends what is showing: a video at its end rewards; closed early it does not. Interstitials and
    // offerwalls report their closing either way. False when nothing shows.
    virtual bool finishShowing() = 0;
    virtual bool closeShowing() = 0;
    // Completes an offer of the open offerwall: its coins become a pending credit of that wall.
    virtual bool completeOffer(std::size_t index) = 0;

    // Steering, for the console and tests.
    virtual void setOrganic(bool organic) = 0;  // after initialisation the attribution result is sent again
    enum class AdKind { Rewarded, Interstitial, Offerwall };
    virtual void setFill(AdKind kind, double fill) = 0;
    virtual void setCashoutPolicy(HostSettings::CashoutPolicy policy) = 0;
    virtual void credit(VelkraSDK::OfferWallType wall, int coins) = 0;

    virtual HostSettings settings() const = 0;
    virtual bool isReady(AdKind kind) const = 0;
    virtual std::vector<AnalyticsLog::Event> events() const = 0;
    struct CallRecord {
        std::string method;
        std::vector<std::string> args;  // described; the configuration's values masked
    };
    virtual std::vector<CallRecord> calls() const = 0;
    virtual int pendingCredits(VelkraSDK::OfferWallType wall) const = 0;
};
