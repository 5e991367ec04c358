package com.twofold.game;

import android.app.Activity;
import android.util.Log;
import java.lang.reflect.Method;
import java.util.HashSet;
import java.util.Set;

/**
 * Passes the activity's lifecycle to the publisher's SDK: a static method of
 * com.velkra.sdk.VelkraBridge named after the step (onCreate, onResume, onPause, onDestroy) taking
 * the Activity, where the SDK's library has one. Found by reflection, so that a library without
 * such a method (its integration guide decides) costs one log line, never a crash; R8 keeps the
 * bridge's public statics (docs/android.md).
 */
final class SdkLifecycle {
    private static final String TAG = "Twofold";
    private static final Set<String> MISSING = new HashSet<>();

    private SdkLifecycle() {}

    static synchronized void forward(Activity activity, String step) {
        if (MISSING.contains(step)) return;
        try {
            final Class<?> bridge = Class.forName("com.velkra.sdk.VelkraBridge");
            final Method method = bridge.getMethod(step, Activity.class);
            method.invoke(null, activity);
        } catch (ReflectiveOperationException | RuntimeException e) {
            MISSING.add(step);
            Log.w(TAG, "the SDK takes no " + step + "(Activity): " + e);
        }
    }
}
