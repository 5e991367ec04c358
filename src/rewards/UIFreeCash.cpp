/*
 * Sets up the free reward panel for cash purely through data: a constant names the fields, events
 * and controls, and the constructor hands it to the base.
 */
#include "rewards/UIFreeCash.h"

#include "data/PlayerData.h"
#include "frame/EventName.h"
#include "rewards/UIFreeReward.h"
#include "sdk/SDKCustomEventName.h"

namespace {

// At file scope, so its address in kFreeCash stays valid throughout.
std::atomic<int> cashRewardsToShow{0};

// Entries go by position, so their order must match FreeCycleKind's fields.
const FreeCycleKind kFreeCash{UIFreeReward::kCash,
                              &PlayerData::giftPaypalCanReceiveTimes,
                              &PlayerData::giftPaypalReceiveTimes,
                              &PlayerData::lastPaypalCdTime,
                              &PlayerData::AdViewsPaypal,
                              SDKCustomEventName::OpenFreeCash,
                              SDKCustomEventName::ClickFreeCash,
                              EventName::GetFreeCashCD,
                              EventName::OnFreeCashTipsChange,
                              "FreeCashCountDown",
                              "imgMask",
                              false,
                              &cashRewardsToShow};

}  // namespace

UIFreeCash::UIFreeCash() : FreeRewardPanel(kFreeCash) {}
