#pragma once
#include "engine/Component.h"

// The start screen: counts the player's active days, shows the first-launch notice to an attributed
// player, starts a game and opens the settings. While a round waits on the hidden board, Play asks
// first with the choice box UIPlayTips: resume it, start a new one, or watch a video.
class UILogin : public engine::Component {
protected:
    void start() override;
    void onDestroy() override;

private:
    void OnIsOrganic();
    void OnBtnPlayClick();
    void OnBtnRestartClick();
    void OnBtnContinueClick();
    void OnBtnSettingClick();
    // Play's steps: a new round on the board.
    void Play();
    // Brings the board up with the main screen bar in front and hides the start screen.
    void ShowBoard();

    engine::Node* uiPlayTips_ = nullptr;
};
