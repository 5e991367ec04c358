#pragma once
#include <memory>
#include <string>

#include "sdkhost/SdkHost.h"
#include "sdkjni/JniBridge.h"

namespace sdkjni {

// The Java stand-in (java/standin) steered from the game: every call goes over the same JNI bridge
// the SDK's calls take, to the static methods of com.velkra.sdk.standin.HostControl. The settings
// come from the same velkra-host.json the C++ stand-in reads, read and checked by the same code.
class JavaHost : public SdkHost {
public:
    static constexpr const char* kControlClass = "com.velkra.sdk.standin.HostControl";

    JavaHost(std::shared_ptr<JniBridge> bridge, const HostSettings& settings, const std::string& gearList,
             const std::string& dataDir);
    // Stops the stand-in's thread; callbacks still due are dropped, and one already waiting for
    // the world lock gives up.
    ~JavaHost() override;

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
    std::vector<AnalyticsLog::Event> events() const override;
    std::vector<CallRecord> calls() const override;
    int pendingCredits(VelkraSDK::OfferWallType wall) const override;

    // Makes the next call of that bridge method throw on the Java side.
    void throwNext(const std::string& method);
    const std::shared_ptr<JniBridge>& bridge() const { return bridge_; }

    // The settings as the properties text HostControl.configure reads.
    static std::string settingsProperties(const HostSettings& settings);

private:
    VelkraSDK::JavaValue control(std::string_view method, std::vector<VelkraSDK::JavaValue> args = {}) const;
    bool controlFlag(std::string_view method, std::vector<VelkraSDK::JavaValue> args = {}) const;
    std::string controlText(std::string_view method) const;

    std::shared_ptr<JniBridge> bridge_;
    HostSettings configured_;  // what the stand-in was given; the offers never change
};

}  // namespace sdkjni
