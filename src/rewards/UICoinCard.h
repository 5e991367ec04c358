#pragma once
#include <cstdint>

#include "rewards/RewardCard.h"

// The coin card: 300 coins for one rewarded video, opened by the board when the round's target is
// reached ("REACH THE 64") and on a level-up ("LEVEL UP").
class UICoinCard : public RewardCard {
public:
    static constexpr std::int32_t kRewardCoin = 300;

    UICoinCard();

    std::int32_t rewardCoin = kRewardCoin;

protected:
    void OnShown() override;
    void OnFirstShown() override;
    std::function<void()> VideoReward() const override;
    void OnRewardVideoAd() override;
    void AfterNoReward() override;
    void OnDestroyed() override;

private:
    void OnUICoinCardBtnCollect() {}
};
