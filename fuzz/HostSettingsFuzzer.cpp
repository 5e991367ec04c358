// libFuzzer target for the SDK stand-in's settings file: the input is velkra-host.json, read as
// the stand-in reads it at start. Every value that comes out is inside the range the stand-in uses.
#include <cstdint>
#include <cstdlib>

#include "FuzzScratch.h"
#include "engine/Log.h"
#include "sdkhost/HostSettings.h"

namespace {

bool inRange(double v, double low, double high) { return v >= low && v <= high; }

bool adsInRange(const HostSettings::Ads& ads) {
    return inRange(ads.fill, 0, 1) && ads.loadSeconds >= 0 && ads.showSeconds >= 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = fuzz::writeInput("velkra-host.json", data, size);
    const HostSettings settings = HostSettings::load(file);
    if (!inRange(settings.initDelay, 0, 3600) || !adsInRange(settings.rewarded) || !adsInRange(settings.interstitial) ||
        !inRange(settings.offerwallFill, 0, 1) || settings.minDays < 0 || settings.minAdViews < 0 ||
        !inRange(settings.reviewSeconds, 0, 3600))
        std::abort();
    engine::Log::clear();
    return 0;
}
