#pragma once
#include "rewards/FreeRewardPanel.h"

// Free coins: five rewarded videos per cycle paying 200 to 400 coins, the fifth also a Cut.
class UIFreeCoin : public FreeRewardPanel {
public:
    UIFreeCoin();
};
