#pragma once
#include <cstdint>

#include "rewards/SpaceShipRewardPanel.h"

// The coin twin of the spaceship's cash panel: 150 coins for one rewarded video. Nothing in the game
// opens it; the console's "open UISpaceShipCoin" does.
class UISpaceShipCoin : public SpaceShipRewardPanel {
public:
    static constexpr std::int32_t rewardCoin = 150;

    UISpaceShipCoin();

protected:
    void OnFirstShown() override;
    std::function<void()> VideoReward() const override;
};
