#pragma once
#include "engine/Component.h"

namespace engine {
class Toggle;
}

// The settings panel: sound and music switches that flip the saved settings, the device's
// identifier, the install as an app where the system offers it (a browser), and, while it is shown
// over the board, return to the start screen and restart.
class UISetting : public engine::Component {
protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDestroy() override;

private:
    void OnBtnCloseClick();
    void OnBtnReturnClick();
    void OnBtnRestartClick();
    void OnBtnInstallClick();
    void OnToggleSoundChange();
    void OnToggleMusicChange();
    void OnUISettingBtnReturnShowInterstitialAd();
    // An interstitial, when one is ready; its closing sends the custom event.
    void ShowSwitchState();

    engine::Node* bg_ = nullptr;
    engine::Node* btnReturn_ = nullptr;
    engine::Node* btnRestart_ = nullptr;
    engine::Node* btnInstall_ = nullptr;
    engine::Toggle* toggleSound_ = nullptr;
    engine::Toggle* toggleMusic_ = nullptr;
};
