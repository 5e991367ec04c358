#!/usr/bin/env bash
# The money invariant run on many seeds: random play through the real game with kills and
# relaunches, checking after every step that nothing was doubled or lost (tests/cashout/money_soak.py).
#   scripts/money-soak.sh [SEEDS] [STEPS]     default: 50 seeds of 400 steps
set -euo pipefail
cd "$(dirname "$0")/.."
seeds=${1:-50}
steps=${2:-400}
[ -x build/twofold ] || bash scripts/build.sh
exec python3 tests/cashout/money_soak.py build/twofold resources --seeds "$(seq -s, 100 $((99 + seeds)))" --steps "$steps"
