#pragma once
#include <atomic>
#include <mutex>

namespace VelkraSDK {

// Takes the engine's world lock for an SDK callback arriving on a thread of its own. It polls
// rather than blocks, so that stopping the callback's side never waits on a frame: once `stopping`
// is set it gives up and returns false without the lock.
bool lockWorldForCallback(std::unique_lock<std::recursive_mutex>& world, const std::atomic<bool>& stopping);

}  // namespace VelkraSDK
