/*
 * Ties each reward component class to the string under which the registry knows it.
 */
#include "rewards/RewardsRegistration.h"

#include "engine/ComponentRegistry.h"
#include "rewards/ItemDailyTask.h"
#include "rewards/UICashCard.h"
#include "rewards/UICoinCard.h"
#include "rewards/UIDailyTask.h"
#include "rewards/UIFreeCash.h"
#include "rewards/UIFreeCoin.h"
#include "rewards/UIFreeReward.h"
#include "rewards/UIMainAllButton.h"
#include "rewards/UIOffers.h"
#include "rewards/UIPropTips.h"
#include "rewards/UIRewardAnimation.h"
#include "rewards/UISignIn.h"
#include "rewards/UISpaceShip.h"
#include "rewards/UISpaceShipCoin.h"
#include "rewards/UISpaceShipPaypal.h"
#include "rewards/UITurntable.h"
#include "rewards/UITurntableGift.h"
#include "rewards/UITurntableProp.h"

void registerRewardsComponents(engine::ComponentRegistry& registry) {
    // The string is the key and the template argument the class. Renaming a class leaves its
    // layouts working only while the string stays as they write it.
    registry.add<UIMainAllButton>("UIMainAllButton");
    registry.add<UISignIn>("UISignIn");
    registry.add<UIPropTips>("UIPropTips");
    registry.add<UIRewardAnimation>("UIRewardAnimation");
    registry.add<UITurntable>("UITurntable");
    registry.add<UITurntableGift>("UITurntableGift");
    registry.add<UITurntableProp>("UITurntableProp");
    // The shared bases RewardCard, SpaceShipRewardPanel and TurntablePrizePanel have no entry:
    // they hold pure virtual methods, so no object of them can be created.
    registry.add<UICoinCard>("UICoinCard");
    registry.add<UICashCard>("UICashCard");
    registry.add<UISpaceShip>("UISpaceShip");
    registry.add<UISpaceShipPaypal>("UISpaceShipPaypal");
    registry.add<UIOffers>("UIOffers");
    registry.add<UIDailyTask>("UIDailyTask");
    // This is a list row, not a panel: UIDailyTask looks for it on each copy of its row template
    // and stops building the list when it is not there.
    registry.add<ItemDailyTask>("ItemDailyTask");
    registry.add<UIFreeCoin>("UIFreeCoin");
    registry.add<UIFreeCash>("UIFreeCash");
    registry.add<UIFreeReward>("UIFreeReward");
    registry.add<UISpaceShipCoin>("UISpaceShipCoin");
}
