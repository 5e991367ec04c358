#!/usr/bin/env bash
# Measures the window front end with the software renderer (no GPU, as in CI): time from launch to the
# first drawn frame, median and 99th-percentile frame times of the demo screen, and resident memory
# after 10 s; under Xvfb when it is installed (a real X11 window, 540 x 960), and with SDL's offscreen
# driver. Then the draw benchmark (one frame drawn into a surface, no window).
#   bench/window.sh [--seconds S] [--runs N] [--game]    (--game: the game's first scene, not the demo)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-release}
seconds=10 runs=3 layout=--demo
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --game) layout=""; shift ;;
    *) echo "usage: bench/window.sh [--seconds S] [--runs N] [--game]" >&2; exit 2 ;;
  esac
done
BUILD_TYPE=Release BUILD_DIR=$build "$root/scripts/build.sh" >/dev/null
probe=$build/bench/backend/sdl/twofold_window_probe
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
export SDL_RENDER_DRIVER=software SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# The launch moment is taken just before the probe starts, so the display server's own start is not counted.
launch=(sh -c 't0=$(date +%s%N); exec "$0" --since-ns "$t0" --seconds "$1" $2 --data-dir "$3"' "$probe" "$seconds" "$layout" "$data")

if command -v xvfb-run >/dev/null; then
  for i in $(seq "$runs"); do
    echo "== Xvfb, run $i"
    xvfb-run -a -s "-screen 0 1200x2100x24" "${launch[@]}" 2>/dev/null
  done
else
  echo "(xvfb-run not found: install xvfb for the X11 figures)"
fi
for i in $(seq "$runs"); do
  echo "== offscreen, run $i"
  SDL_VIDEODRIVER=offscreen "${launch[@]}" 2>/dev/null
done
echo "== one frame drawn into a surface"
SDL_VIDEODRIVER=offscreen "$build/bench/backend/sdl/twofold_draw_bench" --benchmark_min_time=0.5
