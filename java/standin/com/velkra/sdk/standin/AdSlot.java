package com.velkra.sdk.standin;

import java.util.Random;

/**
 * The readiness of one kind of advertisement: a load takes its seconds, then has an ad with the
 * fill rate's chance; without one it loads again. Showing takes the ad; the next load starts when
 * the showing ends.
 */
final class AdSlot {
    // Steps of game time are sums of frame times; a load due within this much counts as done.
    private static final double TIME_SLACK = 1e-9;

    double fill;
    final double loadSeconds;
    final double showSeconds;
    private boolean loading;
    private boolean ready;
    private double loadLeft;

    AdSlot(double fill, double loadSeconds, double showSeconds) {
        this.fill = fill;
        this.loadSeconds = loadSeconds;
        this.showSeconds = showSeconds;
    }

    void startLoading() {
        if (ready || loading) return;
        loading = true;
        loadLeft = loadSeconds;
    }

    void advance(double seconds, Random random) {
        // One long step may finish several loads; each failed load starts the next at once.
        while (loading && seconds + TIME_SLACK >= loadLeft) {
            seconds -= loadLeft;
            if (random.nextDouble() < fill) {
                loading = false;
                ready = true;
                return;
            }
            loadLeft = loadSeconds;
            if (loadLeft <= 0) return;  // no fill and no load time: try again next step
        }
        if (loading) loadLeft -= seconds;
    }

    boolean ready() {
        return ready;
    }

    /** Takes the ready ad for a showing; false when none is ready. */
    boolean take() {
        if (!ready) return false;
        ready = false;
        return true;
    }
}
