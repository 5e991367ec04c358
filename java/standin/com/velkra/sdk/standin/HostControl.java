package com.velkra.sdk.standin;

/**
 * What the game's desktop driver calls, besides the bridge: the settings, the passing of game
 * time, waiting for due callbacks, and the console's steering. Not part of the publisher's SDK.
 * Kinds of advertisement are 0 rewarded, 1 interstitial, 2 offerwall; offerwalls 0 IronSource,
 * 1 Tapjoy.
 */
public final class HostControl {
    private HostControl() {}

    /** Settings as properties, the JSON array of gears, and the folder for the analytics and ledger files. */
    public static void configure(String settings, String gearList, String dataDir) {
        StandIn.get().configure(Settings.read(settings), gearList, dataDir);
    }

    public static void advance(double seconds) {
        StandIn.get().advance(seconds);
    }

    /** Waits until every callback that is due has run; false when the timeout passed first. */
    public static boolean settle(long timeoutMillis) {
        return StandIn.get().settle(timeoutMillis);
    }

    /** What shows, readiness, fill rates, pending credits and policy, as a JSON object. */
    public static String state() {
        return StandIn.get().state();
    }

    public static boolean finishShowing() {
        return StandIn.get().finishShowing();
    }

    public static boolean closeShowing() {
        return StandIn.get().closeShowing();
    }

    public static boolean completeOffer(int index) {
        return StandIn.get().completeOffer(index);
    }

    public static void setOrganic(boolean organic) {
        StandIn.get().setOrganic(organic);
    }

    public static void setFill(int kind, double fill) {
        StandIn.get().setFill(kind, fill);
    }

    public static void setCashoutPolicy(String policy) {
        StandIn.get().setCashoutPolicy(policy);
    }

    public static void credit(int wall, int coins) {
        StandIn.get().credit(wall, coins);
    }

    /** The analytics events so far, a JSON array of objects. */
    public static String events() {
        return StandIn.get().events();
    }

    /** Every bridge call so far, a JSON array of {method, args}. */
    public static String calls() {
        return StandIn.get().calls();
    }

    /** Makes the next call of the bridge method throw, as a faulty SDK would. */
    public static void throwNext(String method) {
        StandIn.get().failNext(method);
    }

    /** Stops the callback thread; callbacks still due are dropped. */
    public static void shutdown() {
        StandIn.get().shutdown();
    }
}
