package com.velkra.sdk.standin;

import java.util.ArrayDeque;

/**
 * The stand-in's own thread, on which every listener is called back, as the real SDK's threads
 * would. Work still waiting when the thread stops is dropped.
 */
final class CallbackThread {
    private final ArrayDeque<Runnable> work = new ArrayDeque<>();
    private final Thread thread;
    private boolean busy;
    private boolean stopping;

    CallbackThread() {
        thread = new Thread(this::run, "velkra-callbacks");
        thread.setDaemon(true);
        thread.start();
    }

    synchronized void deliver(Runnable callback) {
        if (stopping) return;
        work.addLast(callback);
        notifyAll();
    }

    /** Waits until everything delivered so far (and what it delivered in turn) has run. */
    synchronized boolean settle(long timeoutMillis) {
        final long end = System.nanoTime() + timeoutMillis * 1_000_000L;
        while (!stopping && (busy || !work.isEmpty())) {
            final long left = (end - System.nanoTime()) / 1_000_000L;
            if (left <= 0) return false;
            try {
                wait(left);
            } catch (InterruptedException e) {
                Thread.currentThread().interrupt();
                return false;
            }
        }
        return true;
    }

    void stop() {
        synchronized (this) {
            stopping = true;
            work.clear();
            notifyAll();
        }
        try {
            thread.join(5000);
        } catch (InterruptedException e) {
            Thread.currentThread().interrupt();
        }
    }

    private void run() {
        for (;;) {
            Runnable callback;
            synchronized (this) {
                while (!stopping && work.isEmpty()) {
                    try {
                        wait();
                    } catch (InterruptedException e) {
                        return;
                    }
                }
                if (stopping) return;
                callback = work.pollFirst();
                busy = true;
            }
            try {
                callback.run();
            } catch (RuntimeException | Error e) {
                StandIn.log("a listener failed: " + e);
            } finally {
                synchronized (this) {
                    busy = false;
                    notifyAll();
                }
            }
        }
    }
}
