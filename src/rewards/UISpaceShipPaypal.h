#pragma once
#include "rewards/CashAmountDraw.h"
#include "rewards/SpaceShipRewardPanel.h"

// The spaceship's cash panel, opened by a tap on the ship: an amount from the cash reward draw for
// one rewarded video.
class UISpaceShipPaypal : public SpaceShipRewardPanel {
public:
    UISpaceShipPaypal();

    CashAmountDraw cashDraw;

protected:
    void OnShown() override;
    std::function<void()> VideoReward() const override;
};
