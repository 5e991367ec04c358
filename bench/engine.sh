#!/usr/bin/env bash
# Builds and runs the engine's frame benchmarks: one idle tick of a 2,000-node scene, and with 200 tweens.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
BUILD_TYPE=Release BUILD_DIR=${BUILD_DIR:-$root/build-release} "$root/scripts/build.sh" >/dev/null
"${BUILD_DIR:-$root/build-release}/bench/engine/twofold_engine_bench" "$@"
