#pragma once
#include <jni.h>

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "sdk/JavaBridge.h"
#include "sdkjni/OrderedCallbacks.h"

namespace sdkjni {

// The C++ listeners the Java side holds, by handle. A Java listener object carries only the handle,
// a number that is never reused, so a call on a handle already released finds nothing and is
// dropped instead of reaching freed memory. Each entry keeps its listener alive until the Java
// object is collected (its cleaner releases the handle) or the game lets go of them all.
class ListenerHandles {
public:
    // The one table of the process; it is never destroyed, since Java threads may still call
    // while the process ends.
    static ListenerHandles& instance();

    std::int64_t add(std::shared_ptr<VelkraSDK::JavaProxy> listener);
    void release(std::int64_t handle);
    // The game lets go of every listener; later calls on their handles are dropped.
    void releaseAll();
    std::size_t size() const;

    // From now on callbacks are dropped, and one waiting for the world lock gives up.
    void close() { callbacks_.close(); }
    void open() { callbacks_.open(); }

    // Calls the listener's method under the world lock, as the desktop stand-in's callbacks run,
    // and counts it with the Java thread it came on. The SDK's thread waits for the lock briefly
    // at most: past that the call runs later, after those before it (OrderedCallbacks).
    void deliver(JNIEnv* env, std::int64_t handle, std::string_view method, std::vector<VelkraSDK::JavaValue> args);
    // Waits until no callback waits or runs.
    bool settle(std::chrono::milliseconds timeout) { return callbacks_.settle(timeout); }
    // Callbacks that found the world lock taken and ran later.
    int deferred() const { return callbacks_.deferred(); }

    struct Delivery {
        int count = 0;
        std::string thread;  // the Java thread of the latest
    };
    // By "Interface.method", e.g. "OnRewardListener.onReward"; dropped calls under "dropped".
    std::map<std::string, Delivery> deliveries() const;

    // Binds the native methods of com.twofold.sdkjni.NativeListener to this table.
    static bool registerNatives(JNIEnv* env, jclass nativeListener);

private:
    ListenerHandles() = default;
    std::shared_ptr<VelkraSDK::JavaProxy> find(std::int64_t handle) const;
    void count(const std::string& key, std::string thread);
    static void logDropped(std::int64_t handle, std::string_view method);

    mutable std::mutex mutex_;
    std::map<std::int64_t, std::shared_ptr<VelkraSDK::JavaProxy>> listeners_;
    std::int64_t next_ = 1;
    std::map<std::string, Delivery> deliveries_;
    OrderedCallbacks callbacks_;
};

}  // namespace sdkjni
