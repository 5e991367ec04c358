/*
 * Defines the event names as compile-time texts, each equal to its own identifier. EventManager
 * matches events by this text, so code that raises an event and code that handles it meet only
 * when both use the same spelling.
 */
#pragma once
#include "frame/NameConstant.h"

// The names of the event bus. `OnTurntableTipsChange`, `OnTurntableImgPlayChange` and
// `OnSignInTipsChange` carry one bool; every other name carries nothing and may be queued.
class EventName {
public:
    TWOFOLD_NAME_CONSTANT(OnPlayerDataChange);
    TWOFOLD_NAME_CONSTANT(GetTaskReward);
    TWOFOLD_NAME_CONSTANT(GetFreeCashCD);
    TWOFOLD_NAME_CONSTANT(OpenFreeReward);
    TWOFOLD_NAME_CONSTANT(GetFreeCoinCD);
    TWOFOLD_NAME_CONSTANT(LevelUp);
    TWOFOLD_NAME_CONSTANT(RestartGame);
    TWOFOLD_NAME_CONSTANT(IsOrganic);
    TWOFOLD_NAME_CONSTANT(OnTaskTipsChange);
    TWOFOLD_NAME_CONSTANT(OnFreeCoinTipsChange);
    TWOFOLD_NAME_CONSTANT(OnFreeCashTipsChange);
    TWOFOLD_NAME_CONSTANT(OnItemLotteryClick);
    // The identifier's spelling is the event's text, so correcting it here also changes the text;
    // a raise or handler using a literal must change with it.
    TWOFOLD_NAME_CONSTANT(OnStartTruntable);
    TWOFOLD_NAME_CONSTANT(CashoutSuccess);
    TWOFOLD_NAME_CONSTANT(CashoutCoinSuccess);
    // The queue stores only a name, so this event must be raised through DispatchEvent with its
    // bool; raised from the queue, a handler taking a bool would be skipped with an error.
    TWOFOLD_NAME_CONSTANT(OnTurntableTipsChange);
    TWOFOLD_NAME_CONSTANT(OnTurntableImgPlayChange);
    TWOFOLD_NAME_CONSTANT(OnItemCardClick);
    TWOFOLD_NAME_CONSTANT(LevelUpReceiveReward);
    TWOFOLD_NAME_CONSTANT(GetTruntableNowCD);
    TWOFOLD_NAME_CONSTANT(OnOpenUIGameOver);
    TWOFOLD_NAME_CONSTANT(OnUIGameOverReturnGame);
    TWOFOLD_NAME_CONSTANT(OnUIReceiveGet);
    TWOFOLD_NAME_CONSTANT(OnUISignInCoinAnimation);
    TWOFOLD_NAME_CONSTANT(OnPlayAdSignInTipsChange);
    // Unlike the similar OnPlayAdSignInTipsChange and OnOnlineSignInTipsChange, this one brings a
    // bool, so a handler cannot be moved between them unchanged.
    TWOFOLD_NAME_CONSTANT(OnSignInTipsChange);
    TWOFOLD_NAME_CONSTANT(OnOnlineSignInTipsChange);
    TWOFOLD_NAME_CONSTANT(OnOnlineRewardDataChange);
    TWOFOLD_NAME_CONSTANT(OnUISettingBtnReturnShowInterstitialAd);
    TWOFOLD_NAME_CONSTANT(OnUICoinCardShowRewardVideoAd);
    TWOFOLD_NAME_CONSTANT(OnUICoinCardBtnCollect);
    TWOFOLD_NAME_CONSTANT(OnUICashCardShowRewardVideoAd);
    TWOFOLD_NAME_CONSTANT(OnUISpaceShipCoinShowRewardVideoAd);
    TWOFOLD_NAME_CONSTANT(OnUISpaceShipCashShowRewardVideoAd);
    TWOFOLD_NAME_CONSTANT(OnUIWithdarwCoinBtnClose);
    TWOFOLD_NAME_CONSTANT(CloseOffersLoading);
    TWOFOLD_NAME_CONSTANT(OpenOffersReward);
    TWOFOLD_NAME_CONSTANT(UILoginBtnContinue);
};
