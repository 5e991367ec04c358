#pragma once
#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "sdk/JavaBridge.h"
#include "sdk/OfferWallType.h"
#include "sdkhost/AdSlot.h"
#include "sdkhost/AnalyticsLog.h"
#include "sdkhost/CallbackThread.h"
#include "sdkhost/CashOutService.h"
#include "sdkhost/HostSettings.h"

// The desktop stand-in for the publisher's Java SDK: it answers the static methods of
// "com.velkra.sdk.VelkraBridge" and calls the listeners back on its own thread, under the world
// lock. Its time is the game's: the frame driver advances it, so a 15 s video takes 15 s of
// virtual time. Safe to call from any thread.
class VelkraHost : public VelkraSDK::JavaBridge {
public:
    static constexpr const char* kSettingsFile = "velkra-host.json";
    static constexpr const char* kAnalyticsFile = "velkra-analytics.jsonl";
    static constexpr const char* kLedgerFile = "velkra-cashout-ledger.jsonl";

    // `gearList` is the JSON array of coin redemption gears the SDK hands out.
    VelkraHost(HostSettings settings, const std::filesystem::path& dataDir, std::string gearList);
    ~VelkraHost() override;

    VelkraSDK::JavaValue callStatic(std::string_view javaClass, std::string_view method,
                                    std::vector<VelkraSDK::JavaValue> args) override;

    // Moves the stand-in's time on: loads finish, a showing advertisement counts down, answers come due.
    void advance(double seconds);
    // Waits until every callback that is due has run (see CallbackThread::settle).
    bool settle(std::chrono::milliseconds timeout = std::chrono::seconds(5));

    enum class Showing { Nothing, RewardedVideo, Interstitial, Offerwall };
    struct ShowState {
        Showing what = Showing::Nothing;
        double secondsLeft = 0;  // the advertisement's countdown
        VelkraSDK::OfferWallType wall = VelkraSDK::OfferWallType::Ironsource;
        bool hasOffers = false;
    };
    ShowState showing() const;
    // Ends what is showing: a video at its end rewards; closed early it does not. Interstitials and
    // offerwalls report their closing either way. False when nothing shows.
    bool finishShowing();
    bool closeShowing();
    // Completes an offer of the open offerwall: its coins become a pending credit of that wall.
    bool completeOffer(std::size_t index);

    // Steering, for the console and tests.
    void setOrganic(bool organic);  // after initialisation the attribution result is sent again
    enum class AdKind { Rewarded, Interstitial, Offerwall };
    void setFill(AdKind kind, double fill);
    void setCashoutPolicy(HostSettings::CashoutPolicy policy);
    void credit(VelkraSDK::OfferWallType wall, int coins);

    HostSettings settings() const;
    bool isReady(AdKind kind) const;
    std::vector<AnalyticsLog::Event> events() const { return analytics_.events(); }
    struct CallRecord {
        std::string method;
        std::vector<std::string> args;  // described; the configuration's values masked
    };
    std::vector<CallRecord> calls() const;
    int pendingCredits(VelkraSDK::OfferWallType wall) const;

private:
    using Proxy = std::shared_ptr<VelkraSDK::JavaProxy>;
    struct Timed {
        double due;
        std::uint64_t order;
        Proxy proxy;
        std::string method;
        std::vector<VelkraSDK::JavaValue> args;
    };

    VelkraSDK::JavaValue handle(std::string_view method, const std::vector<VelkraSDK::JavaValue>& args);
    void init(const std::string& config, Proxy listener);
    void showAd(Showing what, Proxy listener);
    void endShowing(bool watchedToEnd);
    void reportAttributionAfter(double delay);
    // Calls the listener's method after the delay (0: as soon as the callback thread can).
    void callBack(double delay, Proxy proxy, std::string method, std::vector<VelkraSDK::JavaValue> args = {});
    void record(std::string_view method, const std::vector<VelkraSDK::JavaValue>& args);

    mutable std::mutex mutex_;
    HostSettings settings_;
    std::string gearList_;
    std::mt19937 random_;
    AdSlot rewarded_, interstitial_;
    AnalyticsLog analytics_;
    CashOutService cashout_;

    double now_ = 0;
    std::uint64_t order_ = 0;
    std::vector<Timed> timeline_;
    Proxy initListener_;
    ShowState show_;
    Proxy showListener_;
    std::array<std::vector<int>, 2> pending_;
    std::vector<CallRecord> calls_;

    CallbackThread thread_;  // last: stopped before the state it reads goes away
};
