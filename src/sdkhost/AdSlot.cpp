#include "sdkhost/AdSlot.h"

#include "engine/Random.h"

void AdSlot::startLoading() {
    if (ready_ || loading_) return;
    loading_ = true;
    loadLeft_ = settings_.loadSeconds;
}

namespace {
// Steps of game time are sums of frame times; a load due within this much counts as done.
constexpr double kTimeSlack = 1e-9;
}  // namespace

void AdSlot::advance(double seconds, std::mt19937& random) {
    // One long step may finish several loads; each failed load starts the next at once.
    while (loading_ && seconds + kTimeSlack >= loadLeft_) {
        seconds -= loadLeft_;
        if (engine::Random::unit(random) < settings_.fill) {
            loading_ = false;
            ready_ = true;
            return;
        }
        loadLeft_ = settings_.loadSeconds;
        if (loadLeft_ <= 0) return;  // no fill and no load time: try again next step
    }
    if (loading_) loadLeft_ -= seconds;
}

bool AdSlot::take() {
    if (!ready_) return false;
    ready_ = false;
    return true;
}
