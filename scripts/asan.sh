#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into build-asan/ (or
# $BUILD_DIR), runs the whole test suite with leak detection on, then plays the game in a real X
# window (Xvfb, SDL's X11 driver) for a few seconds and ends it as the window manager would. Any
# report fails the run. Leaks inside system libraries are listed, narrowly, in scripts/lsan.supp.
# Extra arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-asan}
"$root/scripts/deps.sh" --test --sanitize
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTWOFOLD_SANITIZE=address,undefined \
  -DTWOFOLD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${BUILD_JOBS:-$(nproc)}"
cd "$build"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1:strict_init_order=1 ${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1 ${UBSAN_OPTIONS:-}"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0 ${LSAN_OPTIONS:-}"
ctest --output-on-failure -j "${TEST_JOBS:-$(nproc)}" --timeout 900 "$@"

# The window: SIGTERM is SDL's quit event, so the game ends in order and its leaks are checked.
window=$(mktemp -d)
trap 'rm -rf "$window"' EXIT
status=0
SDL_AUDIODRIVER=dummy timeout 300 xvfb-run -a -s "-screen 0 1280x1024x24" bash -c \
  '"$0" --data-dir "$1/data" 2>"$1/stderr" & pid=$!; sleep 6; kill -TERM $pid; wait $pid' "$build/twofold" "$window" \
  || status=$?
if [ $status -ne 0 ] || grep -q 'Sanitizer' "$window/stderr"; then
  cat "$window/stderr" >&2
  echo "asan: the window session failed (exit $status)" >&2
  exit 1
fi
echo "asan: the window session ended without a report"
