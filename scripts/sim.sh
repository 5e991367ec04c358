#!/usr/bin/env bash
# Installs what is missing, builds and runs the balance simulator: 1,000 players for 30 days by
# default, the report in sim-out/ (report.html, summary.json, days.csv, players.csv). Extra
# arguments go to twofold-sim (docs/simulator.md), e.g. scripts/sim.sh --players 100 --days 7.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/deps.sh"
"$root/scripts/build.sh" >/dev/null
exec "${BUILD_DIR:-$root/build}/twofold-sim" "$@"
