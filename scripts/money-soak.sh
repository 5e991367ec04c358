#!/usr/bin/env bash
# The money invariant run on many seeds: random play through the real game with kills and
# relaunches, a full disk, a second game on the same folder, a fast SDK and gear prices that change
# between launches, checking after every step that nothing was doubled or lost
# (tests/cashout/money_soak.py).
#   scripts/money-soak.sh [SEEDS] [STEPS]     default: 50 seeds of 400 steps, JOBS (default 6) at once
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-50}
steps=${2:-400}
shim=build/tests/cashout/libtwofold_fail_writes.so
[ -x build/twofold ] && [ -f "$shim" ] || bash scripts/build.sh
exec python3 tests/cashout/money_soak.py build/twofold resources --fail-writes "$shim" \
  --seeds "$(seq -s, 100 $((99 + seeds)))" --steps "$steps" --jobs "${JOBS:-6}"
