#pragma once
#include <random>

#include "sdkhost/HostSettings.h"

// The readiness of one kind of advertisement: a load takes its seconds, then has an ad with the
// fill rate's chance; without one it loads again. Showing takes the ad; the next load starts when
// the showing ends.
class AdSlot {
public:
    explicit AdSlot(const HostSettings::Ads& settings) : settings_(settings) {}

    void startLoading();
    void advance(double seconds, std::mt19937& random);
    bool ready() const { return ready_; }
    // Takes the ready ad for a showing; false when none is ready.
    bool take();
    void setFill(double fill) { settings_.fill = fill; }
    const HostSettings::Ads& settings() const { return settings_; }

private:
    HostSettings::Ads settings_;
    bool loading_ = false;
    bool ready_ = false;
    double loadLeft_ = 0;
};
