#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Tween.h"
#include "frame/StartScreenContracts.h"

struct PlayerData;

namespace engine {
class Image;
class Text;
}

// The button bar over the start screen and the board: the two balances with their animated texts,
// the entry buttons of the recurring rewards with their red-dot badges, the organic switch, and the
// turntable, free coin and free cash countdowns. It keeps no saved data of its own.
class UIMainAllButton : public engine::Component, public MainButtonBar {
public:
    float turntableCdSeconds = 14400;
    float turntableRemaining = 0;
    float freeRewardCdSeconds = 300;
    float freeCoinRemaining = 0;
    float freeCashRemaining = 0;
    float shownPaypal = 0;

    void SetBtnActive(bool visible) override;
    void IsOrganic() override;
    void RefreshBalances();
    void GetTruntableNowCD();
    void GetFreeCoinCD();
    void GetFreeCashCD();

protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void onDestroy() override;

private:
    // One of the two free reward cycles (coins, cash): five watches, then a cooldown.
    struct FreeCycle {
        const char* routine;     // the countdown's sequence name
        const char* readyText;   // written when the cooldown ends
        std::string PlayerData::*lastCdTime;
        std::int32_t PlayerData::*receiveTimes;
        std::int32_t PlayerData::*canReceiveTimes;
        float UIMainAllButton::*remaining;
        engine::Node* badge = nullptr;
        engine::Text* countText = nullptr;
        engine::Text* cdText = nullptr;
        std::vector<engine::Image*> looks{};  // the button's face and icon, grey while cooling down
    };

    void FindControls();
    void RegisterEvents();
    void BindButtons();
    void ShowTaskTips();
    void ShowFreeTips(FreeCycle& cycle);
    void ShowSignInTips(bool shown);
    void GetFreeCD(FreeCycle& cycle);
    // A fresh cycle when more than the cooldown has passed since the stored time, else the countdown.
    void ResumeFreeCycle(FreeCycle& cycle);
    engine::Sequence CountDown();
    engine::Sequence FreeCountDown(FreeCycle& cycle);
    void OnBtnTurntableClick();
    void OnBtnIsOrganicClick();
    void SetIsOrganicLabel();
    void ArrangeBottom(bool overBoard);
    void OnPlayerDataChange();
    void OnTurntableTipsChange(bool shown);
    void OnOnlineSignInTipsChange();
    void OnSignInTipsChange(bool shown);
    void OnOnlineRewardDataChange();
    void OnFreeCoinTipsChange();
    void OnFreeCashTipsChange();

    FreeCycle coinCycle_{"FreeCoinCountDown", "FREE COINS", nullptr, nullptr, nullptr, nullptr};
    FreeCycle cashCycle_{"FreeCashCountDown", "FREE CASH", nullptr, nullptr, nullptr, nullptr};

    engine::Text* txtCoin = nullptr;
    engine::Text* txtPaypal = nullptr;
    engine::Node* btnCoin_ = nullptr;
    engine::Node* imgCoinArrow_ = nullptr;
    engine::Node* paypalBg_ = nullptr;
    engine::Node* imgTaskTips_ = nullptr;
    engine::Node* btnFreeCoin_ = nullptr;
    engine::Node* btnFreeCash_ = nullptr;
    engine::Node* btnTurntable_ = nullptr;
    engine::Node* imgTurntableTips_ = nullptr;
    engine::Node* imgSignInTips_ = nullptr;
    engine::Text* txtSignTips_ = nullptr;
    engine::Node* btnOffers_ = nullptr;
    engine::Node* btnIsOrganic_ = nullptr;
    engine::Node* bottom_ = nullptr;  // the row of reward buttons
    engine::Node* btnCoinMore_ = nullptr;  // the coin pill's "+" for organic players: free coins
    engine::Text* txtIsOrganic_ = nullptr;
    engine::Node* btnSetting_ = nullptr;

    engine::Tween coinTween_;
    engine::Tween paypalTween_;
    std::weak_ptr<engine::Node> turntable_;
};
