#!/usr/bin/env bash
# Builds the threaded tests with ThreadSanitizer into build-tsan/ (or $BUILD_DIR) and runs them:
# the event bus's queue with producers on several threads, the SDK stand-in's callback thread, and
# callbacks that change the records while frames run. Extra arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-tsan}
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTWOFOLD_SANITIZE=thread \
  -DTWOFOLD_BENCH=OFF -DTWOFOLD_SDL=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target twofold_frame_tests twofold_sdk_tests twofold_sdkhost_tests
cd "$build"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 ${TSAN_OPTIONS:-}" \
  ctest --output-on-failure -j 4 --timeout 600 -R '^(frame|sdk|sdkhost)\.' "$@"
