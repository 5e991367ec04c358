#!/usr/bin/env bash
# Builds the game and its tests with ThreadSanitizer into build-tsan/ (or $BUILD_DIR), runs every
# unit test, then plays scripts/tsan-session.txt through the real binary's console: advertisements,
# offerwall credits, attribution changes while callbacks are due, and coin cash-outs accepted and
# refused, so the SDK stand-in's callback thread runs against the frames. Any ThreadSanitizer report
# fails the run. Extra arguments go to ctest.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-tsan}
"$root/scripts/deps.sh" --test
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTWOFOLD_SANITIZE=thread \
  -DTWOFOLD_BENCH=OFF >/dev/null
cmake --build "$build" -j "${BUILD_JOBS:-$(nproc)}"
# Large draws share their rows with worker threads only when asked: ask, so that path runs too.
export TWOFOLD_DRAW_BANDS=${TWOFOLD_DRAW_BANDS:-4}
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/scripts/tsan.supp ${TSAN_OPTIONS:-}"
(cd "$build" && ctest --output-on-failure -j "${TEST_JOBS:-4}" --timeout 900 "$@")

session=$(mktemp -d)
trap 'rm -rf "$session"' EXIT
# Plays the session on a fresh data folder; $1 is the SDK stand-in's settings ("" for none).
play() {
  rm -rf "$session/data" && mkdir -p "$session/data"
  [ -z "$1" ] || echo "$1" >"$session/data/velkra-host.json"
  local status=0
  "$build/twofold" --headless --console --data-dir "$session/data" --seed 3 <"$root/scripts/tsan-session.txt" \
    >"$session/answers" 2>"$session/stderr" || status=$?
  if [ $status -ne 0 ] || grep -q 'ThreadSanitizer' "$session/stderr"; then
    cat "$session/stderr" >&2
    echo "tsan: the console session with settings '$1' failed (exit $status)" >&2
    exit 1
  fi
}
# The initialisation result at once, while the start scene is still being built.
for run in 1 2 3; do play '{"init_delay": 0}'; done
play ""
python3 - "$root/scripts/tsan-session.txt" "$session/answers" <<'PY'
import json, sys
commands = [line for line in open(sys.argv[1]).read().splitlines() if line.strip()]
answers = [json.loads(line) for line in open(sys.argv[2])]
refused = [(c, a) for c, a in zip(commands, answers) if not a.get("ok")]
records = answers[-2].get("records", []) if len(answers) >= 2 else []
if len(answers) != len(commands) or refused or len(records) != 1:
    print(f"tsan: {len(answers)} answers for {len(commands)} commands, refused {refused[:3]}, "
          f"{len(records)} withdrawal records (1 expected)", file=sys.stderr)
    sys.exit(1)
print(f"tsan: console session of {len(commands)} commands played four times without a report")
PY
