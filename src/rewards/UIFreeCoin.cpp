/*
 * Builds the free coin panel by handing FreeRewardPanel one record that ties it to the player's
 * coin counters, events and texts.
 */
#include "rewards/UIFreeCoin.h"

#include "data/PlayerData.h"
#include "frame/EventName.h"
#include "rewards/UIFreeReward.h"
#include "sdk/SDKCustomEventName.h"

namespace {

std::atomic<int> coinRewardsToShow{0};

// Member pointers name the fields without holding a player, and the last entry is the address of
// the counter above, so every UIFreeCoin shares that one counter.
const FreeCycleKind kFreeCoin{UIFreeReward::kCoins,
                              &PlayerData::giftCoinCanReceiveTimes,
                              &PlayerData::giftCoinReceiveTimes,
                              &PlayerData::lastCoinCdTime,
                              &PlayerData::AdViewsCoin,
                              SDKCustomEventName::OpenFreeCoin,
                              SDKCustomEventName::ClickFreeCoin,
                              EventName::GetFreeCoinCD,
                              EventName::OnFreeCoinTipsChange,
                              "FreeCoinCountDown",
                              "ImgMask",
                              true,
                              &coinRewardsToShow};

}  // namespace

UIFreeCoin::UIFreeCoin() : FreeRewardPanel(kFreeCoin) {}
