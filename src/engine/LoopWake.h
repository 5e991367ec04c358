#pragma once

namespace engine {

// How another thread tells the main loop that it changed the world or queued work for it, so a
// loop asleep at rest runs its next pass at once rather than at its idle beat. The loop installs
// the waker while it runs; without one (headless, tests, a browser) wakeLoop() does nothing.
using LoopWaker = void (*)();
void setLoopWaker(LoopWaker waker);
// Safe from any thread.
void wakeLoop();

}  // namespace engine
