/*
 * Keeps the panels' names in one place, so that opening a panel, asking for its state and
 * searching the manager's table use the same spelling. The string itself is the key: the manager
 * builds the layout path from it and needs a controller of that name. A spelling changed here
 * therefore has to change in the layout and the component registration too.
 */
#pragma once
#include "frame/NameConstant.h"

// The panels: each name is the panel's layout ("Prefabs/UI/" + name) and its controller's type.
class UIName {
public:
    TWOFOLD_NAME_CONSTANT(UICashCard);
    TWOFOLD_NAME_CONSTANT(UICoinCard);
    TWOFOLD_NAME_CONSTANT(UIDailyTask);
    TWOFOLD_NAME_CONSTANT(UIFreeCash);
    TWOFOLD_NAME_CONSTANT(UIFreeCoin);
    TWOFOLD_NAME_CONSTANT(UIFreeReward);
    TWOFOLD_NAME_CONSTANT(UIGameOver);
    TWOFOLD_NAME_CONSTANT(UILevelUpTip);
    TWOFOLD_NAME_CONSTANT(UILoading);
    TWOFOLD_NAME_CONSTANT(UILogin);
    // registerGameComponents registers this name and UIGameOver as literal strings, which have to
    // stay equal to these constants.
    TWOFOLD_NAME_CONSTANT(UIMain);
    TWOFOLD_NAME_CONSTANT(UIMainAllButton);
    TWOFOLD_NAME_CONSTANT(UINotice);
    TWOFOLD_NAME_CONSTANT(UIPropTips);
    TWOFOLD_NAME_CONSTANT(UIRewardAnimation);
    TWOFOLD_NAME_CONSTANT(UISetting);
    TWOFOLD_NAME_CONSTANT(UISignIn);
    TWOFOLD_NAME_CONSTANT(UISpaceShipCoin);
    TWOFOLD_NAME_CONSTANT(UISpaceShipPaypal);
    TWOFOLD_NAME_CONSTANT(UITips);
    TWOFOLD_NAME_CONSTANT(UITurntable);
    TWOFOLD_NAME_CONSTANT(UITurntableGift);
    TWOFOLD_NAME_CONSTANT(UITurntableProp);
    TWOFOLD_NAME_CONSTANT(UIWithdarwCoin);
    TWOFOLD_NAME_CONSTANT(UIWithdarwPaypal);
    TWOFOLD_NAME_CONSTANT(UIWithdrawalRecord);
    TWOFOLD_NAME_CONSTANT(UIOffers);
};
