/*
 * Holds the player's balances, counters, dates and switches as one plain record whose initial
 * values are the state of a new player. SaveData returns such a record when the player file is
 * missing or unusable, and a member absent from an older file keeps its value from here, so
 * changing a default reaches those players too.
 */
#pragma once
#include <cstdint>
#include <string>

// The player record. Field order, names and types are the player file's layout; fields that
// nothing reads are kept so the file keeps its shape.
struct PlayerData {
    // Loading bounds both balances to a billion either way.
    float coin = 0;
    float paypal = 0;
    std::int32_t CurScore = 0;
    std::int32_t BestScore = 0;
    std::int32_t Composite2048Times = 0;
    std::int32_t CutNum = 3;
    std::int32_t ResetNum = 3;
    std::string createUserDate;
    std::string cumulativeGameTime;
    std::int32_t gameDays = 0;
    std::int32_t reciveSignDays = 0;
    // In DateText's stored form; empty for a new player, which makes the sign-in reward due at
    // once.
    std::string lastReciveSignDate;
    std::string lastSignDate;
    bool isFirstLogin = true;
    bool isFinishedGuide = false;
    bool isFirstReceiveCoin = true;
    bool isFirstReceivePaypal = true;
    // Holds until the SDK result arrives; SaveData::awake puts a result that came earlier over the
    // loaded value.
    bool isOrganic = true;
    std::int32_t giftCoinReceiveTimes = 0;
    std::int32_t giftCoinCanReceiveTimes = 5;
    std::int32_t giftPaypalReceiveTimes = 0;
    std::int32_t giftPaypalCanReceiveTimes = 5;
    std::string lastCoinCdTime;
    std::string lastPaypalCdTime;
    std::int32_t truntableTimes = 1;
    std::int32_t Level = 1;
    std::int32_t CurLevelExperienceValue = 0;
    std::int32_t CurExperienceValue = 0;
    std::int32_t AdViewsCoin = 0;
    std::int32_t AdViewsPaypal = 0;
    std::int32_t coinCardAdViews = 0;
    std::int32_t paypalCardAdViews = 0;
    std::int32_t spaceShipCoinAdViews = 0;
    std::int32_t spaceShipPaypalAdViews = 0;
    std::int32_t turntableAdViews = 0;
    std::int32_t wildAdViews = 0;
    std::int32_t fiveCardAdViews = 0;
    std::int32_t passCoinDoubleAdViews = 0;
    std::int32_t AdViewsRestartGame = 0;
    std::int32_t AdViewsReset = 0;
    std::int32_t AdViewsCut = 0;
    std::int32_t AdViewsSignInCoin = 0;
    std::int32_t AdViewsOnlineCoin = 0;
    std::int32_t curOnlineRewardTimer = 0;
    bool isFinishOffers = false;
    bool isonToggleSound = true;
    bool isonToggleMusic = true;
};
