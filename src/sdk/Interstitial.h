#pragma once
#include <string_view>

namespace VelkraSDK {

// Shows an interstitial advertisement when one is ready, and sends the custom analytics event
// `closedEvent` with "1" when it closes. False, with nothing shown, when none is ready: callers
// then go on as if it had closed.
bool ShowInterstitialIfReady(std::string_view closedEvent);

}  // namespace VelkraSDK
