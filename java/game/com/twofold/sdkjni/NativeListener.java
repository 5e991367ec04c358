package com.twofold.sdkjni;

import com.velkra.sdk.VelkraBridge;
import java.lang.ref.PhantomReference;
import java.lang.ref.ReferenceQueue;
import java.util.Collections;
import java.util.HashSet;
import java.util.Set;
import java.util.concurrent.CountDownLatch;
import java.util.concurrent.TimeUnit;

/**
 * The Java faces of the game's SDK listeners. Each object carries the handle of one C++ listener and
 * forwards the SDK's calls to it through native methods; the SDK may call from any thread. When the
 * SDK lets go of an object and it is collected, its handle is released, and with it the C++ listener.
 * A handle the game has already released is safe to call: the call is dropped.
 *
 * <p>Collected listeners are found through phantom references, drained by a daemon thread of the
 * game's own, so that this runs on Android 7 (API 24) and up; java.lang.ref.Cleaner came only with
 * API 33.
 */
public abstract class NativeListener {
    /** Something to do once the object it watches has been collected. */
    private abstract static class Watch extends PhantomReference<Object> {
        Watch(Object watched) {
            super(watched, COLLECTED);
            WATCHING.add(this);  // a phantom reference is enqueued only while it is itself reachable
        }

        abstract void collected();
    }

    /** Releases a listener's handle; it holds only the number, so it does not keep the listener reachable. */
    private static final class Release extends Watch {
        private final long handle;

        Release(Object listener, long handle) {
            super(listener);
            this.handle = handle;
        }

        @Override
        void collected() {
            release(handle);
        }
    }

    /** Tells {@link #collect} that a collection has been seen through. */
    private static final class Sentinel extends Watch {
        private final CountDownLatch seen;

        Sentinel(Object watched, CountDownLatch seen) {
            super(watched);
            this.seen = seen;
        }

        @Override
        void collected() {
            seen.countDown();
        }
    }

    private static final ReferenceQueue<Object> COLLECTED = new ReferenceQueue<>();
    private static final Set<Watch> WATCHING = Collections.synchronizedSet(new HashSet<Watch>());

    static {
        final Thread releaser = new Thread(NativeListener::releaseCollected, "twofold-listener-release");
        releaser.setDaemon(true);
        releaser.start();
    }

    protected final long handle;

    @SuppressWarnings("this-escape")  // the release keeps only a phantom reference
    protected NativeListener(long handle) {
        this.handle = handle;
        new Release(this, handle);
    }

    private static void releaseCollected() {
        for (;;) {
            final Watch watch;
            try {
                watch = (Watch) COLLECTED.remove();
            } catch (InterruptedException e) {
                return;
            }
            WATCHING.remove(watch);
            watch.collected();
        }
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
        final CountDownLatch seen = new CountDownLatch(1);
        new Sentinel(new Object(), seen);
        final long end = System.nanoTime() + TimeUnit.MILLISECONDS.toNanos(timeoutMillis);
        while (System.nanoTime() < end) {
            System.gc();
            if (seen.await(20, TimeUnit.MILLISECONDS)) return true;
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
