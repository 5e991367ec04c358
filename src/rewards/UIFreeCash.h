#pragma once
#include "rewards/FreeRewardPanel.h"

// Free cash: five rewarded videos per cycle paying a drawn cash amount, the fifth also a Reset.
class UIFreeCash : public FreeRewardPanel {
public:
    UIFreeCash();
};
