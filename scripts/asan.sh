#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ (or
# $BUILD_DIR) and runs the whole test suite with leak detection on. Any report fails the run.
# Leaks inside system libraries (SDL's drivers, fontconfig, mesa) are listed, narrowly, in
# scripts/lsan.supp. Extra arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-asan}
"$root/scripts/deps.sh" --test
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTWOFOLD_SANITIZE=address,undefined \
  -DTWOFOLD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${BUILD_JOBS:-$(nproc)}"
cd "$build"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:strict_init_order=1 ${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1 ${UBSAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0 ${LSAN_OPTIONS:-}"
ctest --output-on-failure -j "${TEST_JOBS:-$(nproc)}" --timeout 900 "$@"
