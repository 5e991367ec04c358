#pragma once
#include "engine/Component.h"
#include "rewards/CashAmountDraw.h"

namespace engine {
class Text;
}

// The spaceship's cash panel: an amount from the cash reward draw for one rewarded video. Its close
// button shows only 3 s after every show. Closing or paying frees the spaceship to fly again.
class UISpaceShipPaypal : public engine::Component {
public:
    static constexpr float kCloseDelay = 3;

    CashAmountDraw cashDraw;
    float closeDelay = kCloseDelay;
    bool isCloseShown = false;

protected:
    void awake() override;
    void onEnable() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

private:
    void OnBtnCloseClick();
    void OnBtnFreeClick();
    void OnUISpaceShipCashShowRewardVideoAd();
    void Close();

    engine::Node* BG = nullptr;
    engine::Node* btnClose_ = nullptr;
    engine::Text* txtCash = nullptr;
};
