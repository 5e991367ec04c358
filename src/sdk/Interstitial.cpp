/*
 * Checks readiness first, so that no listener is made and no event sent without an advertisement
 * to show.
 */
#include "sdk/Interstitial.h"

#include <memory>
#include <string>

#include "sdk/VelkraApp.h"
#include "sdk/VelkraListeners.h"

namespace VelkraSDK {

bool ShowInterstitialIfReady(std::string_view closedEvent) {
    if (!VelkraApp::InterstitialIsReady()) return false;
    // The callback owns a copy of the name, as the caller's view may be gone by the time it runs.
    VelkraApp::ShowInterstitialAd(std::make_shared<OnIntersListener>(
        [event = std::string(closedEvent)] { VelkraApp::CustomEvent(event, "1"); }));
    return true;
}

}  // namespace VelkraSDK
