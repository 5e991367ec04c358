#pragma once
#include <atomic>
#include <chrono>
#include <mutex>

namespace VelkraSDK {

// How long an SDK callback waits for the engine's world lock before it gives the attempt up. The
// main loop holds the lock only while it works on the world, never while the platform may block
// it, so a callback that waits this long meets a slow frame; it logs and retries later, in order.
inline constexpr std::chrono::milliseconds kCallbackLockWait{50};

// Takes the engine's world lock for an SDK callback arriving on a thread of its own, waiting at
// most `wait`. It polls rather than blocks, so that stopping the callback's side never waits on a
// frame: once `stopping` is set it gives up. False, without the lock, when it gave up.
bool lockWorldForCallback(std::unique_lock<std::recursive_mutex>& world, const std::atomic<bool>& stopping,
                          std::chrono::milliseconds wait = kCallbackLockWait);

}  // namespace VelkraSDK
