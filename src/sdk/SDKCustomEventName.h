#pragma once
#include "frame/NameConstant.h"

// Names of the custom analytics events, each sent with the value "1".
class SDKCustomEventName {
public:
    TWOFOLD_NAME_CONSTANT(OpenCashBonus);
    TWOFOLD_NAME_CONSTANT(ClickCashBonus);
    TWOFOLD_NAME_CONSTANT(ClickCashInterstitial);
    TWOFOLD_NAME_CONSTANT(OpenCoinBonus);
    TWOFOLD_NAME_CONSTANT(ClickCoinBonus);
    TWOFOLD_NAME_CONSTANT(ClickCoinInterstitial);
    TWOFOLD_NAME_CONSTANT(OpenFreeCash);
    TWOFOLD_NAME_CONSTANT(ClickFreeCash);
    TWOFOLD_NAME_CONSTANT(OpenFreeCoin);
    TWOFOLD_NAME_CONSTANT(ClickFreeCoin);
    TWOFOLD_NAME_CONSTANT(OpenGameOver);
    TWOFOLD_NAME_CONSTANT(ClickGameOverRestart);
    TWOFOLD_NAME_CONSTANT(ClickGameOverReturn);
    TWOFOLD_NAME_CONSTANT(OpenPropTips);
    TWOFOLD_NAME_CONSTANT(ClickPropTips);
    TWOFOLD_NAME_CONSTANT(OpenUISetting);
    TWOFOLD_NAME_CONSTANT(ClickUISettingRestart);
    TWOFOLD_NAME_CONSTANT(ClickUISettingReturn);
    TWOFOLD_NAME_CONSTANT(ClickUISignInCloseInterstitial);
    TWOFOLD_NAME_CONSTANT(ClickUISignInbtnMultiplesReward);
    TWOFOLD_NAME_CONSTANT(OpenSpaceShipCoin);
    TWOFOLD_NAME_CONSTANT(ClickSpaceShipCoin);
    TWOFOLD_NAME_CONSTANT(OpenSpaceShipPaypal);
    TWOFOLD_NAME_CONSTANT(ClickSpaceShipPaypal);
    TWOFOLD_NAME_CONSTANT(ClickSpaceShipPaypalInterstitial);
    TWOFOLD_NAME_CONSTANT(OpenTurntable);
    TWOFOLD_NAME_CONSTANT(ClickTurntable);
    TWOFOLD_NAME_CONSTANT(InterstitialWithdrawCoin);
    TWOFOLD_NAME_CONSTANT(ClickWithdrawCoinOffers);
    TWOFOLD_NAME_CONSTANT(InterstitialWithdrawPaypal);
    TWOFOLD_NAME_CONSTANT(ClickWithdrawPaypalOffers);
    TWOFOLD_NAME_CONSTANT(ClickIronSource);
    TWOFOLD_NAME_CONSTANT(IntoIronSource);
    TWOFOLD_NAME_CONSTANT(ClickTagjoy);
    TWOFOLD_NAME_CONSTANT(IntoTagjoy);
    TWOFOLD_NAME_CONSTANT(ClickUILoginBtnContinue);
    TWOFOLD_NAME_CONSTANT(OpenLevel);
};
