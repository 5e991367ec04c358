#!/usr/bin/env bash
# Measures the game in its window under Xvfb (a real X11 window), with twofold_window_probe taking it
# to each screen through its console: launch to first frame, the slowest frame after Play, the work
# of the drawn frames (median, p99, max) and the process's CPU share on each screen, resident memory
# after a whole session, and the X server's CPU share. At 540 x 960 and 1080 x 1920, with the
# renderer the game chooses (logged) and with the software renderer forced; the forced run is left
# out where the game's own choice is already the software renderer. A probe that does not reach its
# screen fails the script. Then the draw benchmarks (frames drawn into a surface, no window).
#   bench/window.sh [--seconds S] [--sizes "540x960 1080x1920"] [--scenes "start board moves wheel panels session"]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-release}
seconds=10 sizes="540x960 1080x1920" scenes="start board moves wheel panels session"
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    --scenes) scenes=$2; shift 2 ;;
    *) echo "usage: bench/window.sh [--seconds S] [--sizes LIST] [--scenes LIST]" >&2; exit 2 ;;
  esac
done
command -v Xvfb >/dev/null || { echo "bench/window.sh: Xvfb is needed (scripts/deps.sh --bench)" >&2; exit 2; }
BUILD_TYPE=Release BUILD_DIR=$build "$root/scripts/build.sh" >/dev/null
probe=$build/bench/backend/sdl/twofold_window_probe
work=$(mktemp -d)
xpid=
cleanup() { [ -n "$xpid" ] && kill "$xpid" 2>/dev/null; rm -rf "$work"; }
trap cleanup EXIT
export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
unset SDL_RENDER_DRIVER TWOFOLD_RENDERER

# shellcheck source=bench/xvfb.sh
. "$root/bench/xvfb.sh"
start_xvfb 90

# probe RENDERER SIZE SCENE: one run; its report lines, and the X server's share of a core over it.
probe() {
  local data=$work/data-$RANDOM x0 x1 t0 t1
  mkdir -p "$data"
  x0=$(ticks "$xpid"); t0=$(date +%s%N)
  sh -c 't0=$(date +%s%N); exec "$0" --since-ns "$t0" "$@"' "$probe" --scene "$3" --seconds "$seconds" --size "$2" --seed 1 \
    --renderer "$1" --data-dir "$data" >"$work/out" 2>"$work/err" || { cat "$work/err" >&2; return 1; }
  x1=$(ticks "$xpid"); t1=$(date +%s%N)
  grep -v '^\[' "$work/out" | sed "s/^/  /"
  grep -o 'window: .*' "$work/err" | head -1 | sed "s/^/  /"
  awk -v a="$x0" -v b="$x1" -v t0="$t0" -v t1="$t1" -v hz="$hz" \
    'BEGIN { printf "  X server           CPU %.2f %% of one core over the run\n", (b - a) / hz / ((t1 - t0) / 1e9) * 100 }'
}

chosen=$(probe auto 540x960 start | grep -o 'window: [a-z0-9]*' | head -1 | cut -d' ' -f2)
echo "The game chooses the $chosen renderer on this machine."
renderers=auto
[ "$chosen" != software ] && renderers="auto software"
for renderer in $renderers; do
  for size in $sizes; do
    for scene in $scenes; do
      echo "== $scene, $size, --renderer $renderer"
      probe "$renderer" "$size" "$scene"
    done
  done
done
echo "== for comparison: OpenGL forced (--renderer gpu), the board at rest, 540x960"
probe gpu 540x960 board || echo "  (no OpenGL renderer here)"
echo "== frames drawn into a surface, no window"
SDL_VIDEODRIVER=offscreen "$build/bench/backend/sdl/twofold_draw_bench" --benchmark_min_time=0.5
