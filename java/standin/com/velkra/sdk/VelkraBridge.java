package com.velkra.sdk;

import com.velkra.sdk.standin.StandIn;

/**
 * The desktop stand-in for the publisher SDK's bridge class: the static methods and listener
 * interfaces the game calls over JNI, answered by {@link StandIn}. Listeners are called back on the
 * stand-in's own thread, never on the caller's.
 */
public final class VelkraBridge {
    public interface VelkraBridgeListener {
        void onResult(String result, boolean isOrganic, String network, String adgroup);
    }

    public interface OnGetGoldCashOutListener {
        void onResult(String json);
    }

    public interface VelkraCashoutListener {
        void onResult(boolean accepted);
    }

    public interface OnRewardListener {
        void onReward();

        void onReward(double value);
    }

    public interface OnInterstitialListener {
        void onClosed();
    }

    public interface OnOfferwallListener {
        void onClosed();
    }

    public interface OnGetOfferwallListener {
        void onCredited(int coins);
    }

    private VelkraBridge() {}

    public static void init(String config, VelkraBridgeListener listener) {
        StandIn.get().enter("init", "\"<configuration>\"", StandIn.describe(listener));
        StandIn.get().init(config, listener);
    }

    public static void Event(String kind, String name, String value) {
        StandIn.get().enter("Event", StandIn.describe(kind), StandIn.describe(name), StandIn.describe(value));
        StandIn.get().event(kind, name, value);
    }

    public static void CashOut(String data, int coin, int days, int adViews, double amount,
                               VelkraCashoutListener listener) {
        StandIn.get().enter("CashOut", StandIn.describe(data), Integer.toString(coin), Integer.toString(days),
                Integer.toString(adViews), StandIn.numberText(amount), StandIn.describe(listener));
        StandIn.get().cashOut(data, coin, days, adViews, amount, listener);
    }

    public static void GetGoldCashOut(OnGetGoldCashOutListener listener) {
        StandIn.get().enter("GetGoldCashOut", StandIn.describe(listener));
        StandIn.get().getGoldCashOut(listener);
    }

    public static void ShowRewardVideoAd(OnRewardListener listener) {
        StandIn.get().enter("ShowRewardVideoAd", StandIn.describe(listener));
        StandIn.get().showRewarded(listener);
    }

    public static void ShowInterstitialAd(OnInterstitialListener listener) {
        StandIn.get().enter("ShowInterstitialAd", StandIn.describe(listener));
        StandIn.get().showInterstitial(listener);
    }

    public static boolean InterstitialIsReady() {
        StandIn.get().enter("InterstitialIsReady");
        return StandIn.get().interstitialReady();
    }

    public static boolean RewardAdIsReady() {
        StandIn.get().enter("RewardAdIsReady");
        return StandIn.get().rewardedReady();
    }

    public static void showMediationDebugger() {
        StandIn.get().enter("showMediationDebugger");
        StandIn.get().mediationDebugger();
    }

    public static void ShowOfferwall(int type, OnOfferwallListener listener) {
        StandIn.get().enter("ShowOfferwall", Integer.toString(type), StandIn.describe(listener));
        StandIn.get().showOfferwall(type, listener);
    }

    public static void GetOfferwall(int type, OnGetOfferwallListener listener) {
        StandIn.get().enter("GetOfferwall", Integer.toString(type), StandIn.describe(listener));
        StandIn.get().getOfferwall(type, listener);
    }

    public static long Vibrator(long[] pattern) {
        StandIn.get().enter("Vibrator", StandIn.describe(pattern));
        return StandIn.get().vibrate(pattern);
    }
}
