/*
 * Builds the tables that tie each member name of a saved record to the C++ field holding its
 * value, one table for each record class. The name and the member pointer of an entry come from a
 * single token, so they cannot drift apart. Each accessor returns a function-local static, built
 * at the first call and shared by later ones.
 */
#include "data/SaveFormat.h"

namespace SaveFormat {

// FIELD(P, coin) becomes nrbf::Field<P>{"coin", &P::coin}. The string is the member's spelling as
// it stands, so correcting a name such as reciveSignDays in the struct would also change the name
// given to the layout.
#define FIELD(T, name) nrbf::Field<T>{#name, &T::name}

const nrbf::ClassLayout<PlayerData>& PlayerDataLayout() {
    using P = PlayerData;
    // The class name is a string of its own: renaming the C++ struct leaves it as it is, unlike
    // the member names below.
    static const nrbf::ClassLayout<P> layout("PlayerData", {
        FIELD(P, coin), FIELD(P, paypal), FIELD(P, CurScore), FIELD(P, BestScore),
        FIELD(P, Composite2048Times), FIELD(P, CutNum), FIELD(P, ResetNum), FIELD(P, createUserDate),
        FIELD(P, cumulativeGameTime), FIELD(P, gameDays), FIELD(P, reciveSignDays),
        FIELD(P, lastReciveSignDate), FIELD(P, lastSignDate), FIELD(P, isFirstLogin),
        FIELD(P, isFinishedGuide), FIELD(P, isFirstReceiveCoin), FIELD(P, isFirstReceivePaypal),
        FIELD(P, isOrganic), FIELD(P, giftCoinReceiveTimes), FIELD(P, giftCoinCanReceiveTimes),
        FIELD(P, giftPaypalReceiveTimes), FIELD(P, giftPaypalCanReceiveTimes), FIELD(P, lastCoinCdTime),
        FIELD(P, lastPaypalCdTime), FIELD(P, truntableTimes), FIELD(P, Level),
        FIELD(P, CurLevelExperienceValue), FIELD(P, CurExperienceValue), FIELD(P, AdViewsCoin),
        FIELD(P, AdViewsPaypal), FIELD(P, coinCardAdViews), FIELD(P, paypalCardAdViews),
        FIELD(P, spaceShipCoinAdViews), FIELD(P, spaceShipPaypalAdViews), FIELD(P, turntableAdViews),
        FIELD(P, wildAdViews), FIELD(P, fiveCardAdViews), FIELD(P, passCoinDoubleAdViews),
        FIELD(P, AdViewsRestartGame), FIELD(P, AdViewsReset), FIELD(P, AdViewsCut),
        FIELD(P, AdViewsSignInCoin), FIELD(P, AdViewsOnlineCoin), FIELD(P, curOnlineRewardTimer),
        FIELD(P, isFinishOffers), FIELD(P, isonToggleSound), FIELD(P, isonToggleMusic),
    });
    return layout;
}

const nrbf::ClassLayout<TaskInfo>& TaskInfoLayout() {
    using T = TaskInfo;
    // Lists all seven fields of TaskInfo. A field added to the struct stays out of the layout
    // until it is added here, and the compiler does not point that out.
    static const nrbf::ClassLayout<T> layout("TaskInfo", {
        FIELD(T, id), FIELD(T, coinNum), FIELD(T, missionDetails), FIELD(T, state),
        FIELD(T, progress), FIELD(T, target), FIELD(T, type),
    });
    return layout;
}

const nrbf::ClassLayout<OnlineRewardInfo>& OnlineRewardInfoLayout() {
    using O = OnlineRewardInfo;
    static const nrbf::ClassLayout<O> layout("OnlineRewardInfo", {
        FIELD(O, id), FIELD(O, coinNum), FIELD(O, missionDetails), FIELD(O, targetTime), FIELD(O, state),
    });
    return layout;
}

const nrbf::ClassLayout<WithdrawalRecordInfo>& WithdrawalRecordInfoLayout() {
    using W = WithdrawalRecordInfo;
    // The further figures of a request live in SentCashOut, so this list can stay at the record's
    // own five fields.
    static const nrbf::ClassLayout<W> layout("WithdrawalRecordInfo", {
        FIELD(W, id), FIELD(W, time), FIELD(W, account), FIELD(W, amount), FIELD(W, state),
    });
    return layout;
}

#undef FIELD

}  // namespace SaveFormat
