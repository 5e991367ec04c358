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
#include "sdkhost/SdkHost.h"

// The desktop stand-in for the publisher's Java SDK: it answers the static methods of
// "com.velkra.sdk.VelkraBridge" and calls the listeners back on its own thread, under the world
// lock. Its time is the game's: the frame driver advances it, so a 15 s video takes 15 s of
// virtual time. Safe to call from any thread.
class VelkraHost : public VelkraSDK::JavaBridge, public SdkHost {
public:
    static constexpr const char* kSettingsFile = "velkra-host.json";
    static constexpr const char* kAnalyticsFile = "velkra-analytics.jsonl";
    static constexpr const char* kLedgerFile = "velkra-cashout-ledger.jsonl";

    // `gearList` is the JSON array of coin redemption gears the SDK hands out.
    VelkraHost(HostSettings settings, const std::filesystem::path& dataDir, std::string gearList);
    ~VelkraHost() override;

    VelkraSDK::JavaValue callStatic(std::string_view javaClass, std::string_view method,
                                    std::vector<VelkraSDK::JavaValue> args) override;

    void advance(double seconds) override;
    bool settle(std::chrono::milliseconds timeout = std::chrono::seconds(5)) override;
    ShowState showing() const override;
    bool finishShowing() override;
    bool closeShowing() override;
    bool completeOffer(std::size_t index) override;

    void setOrganic(bool organic) override;
    void setFill(AdKind kind, double fill) override;
    void setCashoutPolicy(HostSettings::CashoutPolicy policy) override;
    void credit(VelkraSDK::OfferWallType wall, int coins) override;

    HostSettings settings() const override;
    bool isReady(AdKind kind) const override;
    std::vector<AnalyticsLog::Event> events() const override { return analytics_.events(); }
    std::vector<CallRecord> calls() const override;
    int pendingCredits(VelkraSDK::OfferWallType wall) const override;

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
    void callBack(double delay, Proxy proxy, std::string_view method, std::vector<VelkraSDK::JavaValue> args = {});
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
