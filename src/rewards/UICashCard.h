#pragma once
#include <string>

#include "rewards/CashAmountDraw.h"
#include "rewards/RewardCard.h"

// The cash card: an amount from the cash reward draw for one rewarded video, opened by the board
// for players who are not organic ("CONGRATULATION").
class UICashCard : public RewardCard {
public:
    UICashCard();

    CashAmountDraw cashDraw;

    // "$" and the amount with three decimals above 180, with two up to it: $180.500, $0.37.
    static std::string AmountText(float amount);

protected:
    void OnShown() override;
    std::function<void()> VideoReward() const override;
    void OnRewardVideoAd() override;
};
