/*
 * Shows a ready interstitial with a listener that owns a copy of the event's name, because
 * closeEvent's text may be gone when the advertisement closes.
 */
#include "game/InterstitialAd.h"

#include <memory>
#include <string>

#include "sdk/VelkraApp.h"

void ShowInterstitialThen(std::string_view closeEvent) {
    using VelkraSDK::VelkraApp;
    if (!VelkraApp::InterstitialIsReady()) return;
    VelkraApp::ShowInterstitialAd(std::make_shared<VelkraSDK::OnIntersListener>(
        [name = std::string(closeEvent)] { VelkraApp::CustomEvent(name, "1"); }));
}
