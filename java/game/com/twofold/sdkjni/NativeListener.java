package com.twofold.sdkjni;

import com.velkra.sdk.VelkraBridge;
import java.lang.ref.Cleaner;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;

/**
 * The Java faces of the game's SDK listeners. Each object carries the handle of one C++ listener and
 * forwards the SDK's calls to it through native methods; the SDK may call from any thread. When the
 * SDK lets go of an object and it is collected, its handle is released, and with it the C++ listener.
 * A handle the game has already released is safe to call: the call is dropped.
 */
public abstract class NativeListener {
    private static final Cleaner CLEANER = Cleaner.create();

    protected final long handle;

    @SuppressWarnings("this-escape")  // the cleaner keeps only a phantom reference
    protected NativeListener(long handle) {
        this.handle = handle;
        // The action holds only the number, so it does not keep this object reachable.
        CLEANER.register(this, () -> release(handle));
    }

    static native void release(long handle);

    static native void onResult(long handle, String result, boolean isOrganic, String network, String adgroup);

    static native void onResult(long handle, String json);

    static native void onResult(long handle, boolean accepted);

    static native void onReward(long handle);

    static native void onReward(long handle, double value);

    static native void onClosed(long handle);

    static native void onCredited(long handle, int coins);

    /** Collects garbage until the listeners nothing holds have been released or the time is up. */
    public static boolean collect(long timeoutMillis) throws InterruptedException {
        final CountDownLatch cleaned = new CountDownLatch(1);
        CLEANER.register(new Object(), cleaned::countDown);
        final long end = System.nanoTime() + TimeUnit.MILLISECONDS.toNanos(timeoutMillis);
        while (System.nanoTime() < end) {
            System.gc();
            if (cleaned.await(20, TimeUnit.MILLISECONDS)) return true;
        }
        return false;
    }

    // One class per SDK interface, named after it.

    static final class VelkraBridgeListener extends NativeListener implements VelkraBridge.VelkraBridgeListener {
        VelkraBridgeListener(long handle) {
            super(handle);
        }

        @Override
        public void onResult(String result, boolean isOrganic, String network, String adgroup) {
            NativeListener.onResult(handle, result, isOrganic, network, adgroup);
        }
    }

    static final class OnGetGoldCashOutListener extends NativeListener implements VelkraBridge.OnGetGoldCashOutListener {
        OnGetGoldCashOutListener(long handle) {
            super(handle);
        }

        @Override
        public void onResult(String json) {
            NativeListener.onResult(handle, json);
        }
    }

    static final class VelkraCashoutListener extends NativeListener implements VelkraBridge.VelkraCashoutListener {
        VelkraCashoutListener(long handle) {
            super(handle);
        }

        @Override
        public void onResult(boolean accepted) {
            NativeListener.onResult(handle, accepted);
        }
    }

    static final class OnRewardListener extends NativeListener implements VelkraBridge.OnRewardListener {
        OnRewardListener(long handle) {
            super(handle);
        }

        @Override
        public void onReward() {
            NativeListener.onReward(handle);
        }

        @Override
        public void onReward(double value) {
            NativeListener.onReward(handle, value);
        }
    }

    static final class OnInterstitialListener extends NativeListener implements VelkraBridge.OnInterstitialListener {
        OnInterstitialListener(long handle) {
            super(handle);
        }

        @Override
        public void onClosed() {
            NativeListener.onClosed(handle);
        }
    }

    static final class OnOfferwallListener extends NativeListener implements VelkraBridge.OnOfferwallListener {
        OnOfferwallListener(long handle) {
            super(handle);
        }

        @Override
        public void onClosed() {
            NativeListener.onClosed(handle);
        }
    }

    static final class OnGetOfferwallListener extends NativeListener implements VelkraBridge.OnGetOfferwallListener {
        OnGetOfferwallListener(long handle) {
            super(handle);
        }

        @Override
        public void onCredited(int coins) {
            NativeListener.onCredited(handle, coins);
        }
    }
}
