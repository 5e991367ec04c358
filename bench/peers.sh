#!/usr/bin/env bash
# Twofold beside peer games a player could pick instead, from Debian, in one run under one Xvfb
# (a real X11 window for each, one at a time, none with a GPU): a GTK 2048 (gnome-2048), a Qt
# same-game (klickety) and a GTK same-game (swell-foop). For each: launch to window mapped, launch to
# first picture (the window's content no longer one colour), resident memory after 10 s, CPU share
# of the game and of the X server over 30 s at rest, and the shared libraries it maps. Then, in the
# same X server, Twofold's own rows of the performance targets at 540 x 960 and 1080 x 1920, from
# twofold_window_probe taking the game through a whole session (start screen, board, moves, wheel,
# panels; S seconds each): idle CPU (and the X server's), frame work p99 per screen, the slowest frame
# after Play, resident memory after the session. Installs the peers and the X tools with apt-get (as
# root, or through sudo) when they are missing.
#   bench/peers.sh [--idle S] [--size WxH] [--runs N] [--seconds S]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-release}
idle=30 size=540x960 runs=2 seconds=10
while [ $# -gt 0 ]; do
  case "$1" in
    --idle) idle=$2; shift 2 ;;
    --size) size=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --seconds) seconds=$2; shift 2 ;;
    *) echo "usage: bench/peers.sh [--idle S] [--size WxH] [--runs N] [--seconds S]" >&2; exit 2 ;;
  esac
done
packages="xvfb xdotool x11-apps gnome-2048 klickety swell-foop dbus"
missing=$(for p in $packages; do dpkg -s "$p" >/dev/null 2>&1 || echo "$p"; done)
if [ -n "$missing" ]; then
  sudo=; [ "$(id -u)" -eq 0 ] || sudo=sudo
  $sudo apt-get update -qq
  # shellcheck disable=SC2086
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends $missing >/dev/null
fi
BUILD_TYPE=Release BUILD_DIR=$build "$root/scripts/build.sh" >/dev/null

work=$(mktemp -d)
xpid= gpid=
cleanup() {
  [ -n "$gpid" ] && kill "$gpid" 2>/dev/null
  [ -n "$xpid" ] && kill "$xpid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
# shellcheck source=bench/xvfb.sh
. "$root/bench/xvfb.sh"
start_xvfb 500
now() { date +%s%N; }

# Whether window $1's picture holds more than one colour.
painted() {
  xwd -id "$1" -silent 2>/dev/null | python3 -c '
import struct, sys
d = sys.stdin.buffer.read()
if len(d) < 100: sys.exit(1)
header, = struct.unpack(">I", d[:4]); ncolors, = struct.unpack(">I", d[76:80])
px = d[header + 12 * ncolors:]
step = max(4, (len(px) // 4 // 20000) * 4)
sys.exit(0 if len(set(px[i:i + 4] for i in range(0, len(px) - 3, step))) > 1 else 1)'
}

# measure NAME COMMAND...: one run; prints one table row.
measure() {
  local name=$1; shift
  local home=$work/home-$RANDOM t0 wid mapped first x0 g0 x1 g1 rss libs
  mkdir -p "$home"
  t0=$(now)
  HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config NO_AT_BRIDGE=1 GDK_BACKEND=x11 QT_QPA_PLATFORM=xcb \
    SDL_AUDIODRIVER=dummy dbus-run-session -- "$@" >"$work/$name.log" 2>&1 &
  gpid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --pid "$(game_pid "$gpid" "$1")" 2>/dev/null | head -1) || true
  if [ -z "$wid" ]; then
    echo "| $name | no window within 30 s | | | | | |"
    for child in $(descendants "$gpid"); do kill "$child" 2>/dev/null || true; done
    kill "$gpid" 2>/dev/null; wait "$gpid" 2>/dev/null || true; gpid=
    return
  fi
  mapped=$(( ($(now) - t0) / 1000000 ))
  first=
  for _ in $(seq 600); do
    if painted "$wid"; then first=$(( ($(now) - t0) / 1000000 )); break; fi
    sleep 0.01
  done
  local pid; pid=$(game_pid "$gpid" "$1")
  sleep $(( 10 - (($(now) - t0) / 1000000000) > 0 ? 10 - (($(now) - t0) / 1000000000) : 0 ))
  rss=$(awk '/VmRSS/ {printf "%.0f", $2 / 1024}' "/proc/$pid/status")
  libs=$(awk '$6 ~ /\.so/ {print $6}' "/proc/$pid/maps" | sort -u | wc -l)
  x0=$(ticks "$xpid"); g0=$(ticks "$pid"); local i0; i0=$(now)
  sleep "$idle"
  x1=$(ticks "$xpid"); g1=$(ticks "$pid"); local i1; i1=$(now)
  awk -v n="$name" -v m="$mapped" -v f="${first:-}" -v r="$rss" -v l="$libs" -v g="$((g1 - g0))" -v x="$((x1 - x0))" \
    -v s="$(( (i1 - i0) / 1000000 ))" -v hz="$hz" 'BEGIN {
      printf "| %s | %d ms | %s | %d MB | %.1f %% | %.1f %% | %d |\n", n, m, (f == "" ? "not seen" : f " ms"), r,
             g / hz / (s / 1000) * 100, x / hz / (s / 1000) * 100, l }'
  for child in $(descendants "$gpid"); do kill "$child" 2>/dev/null || true; done
  kill "$gpid" 2>/dev/null; wait "$gpid" 2>/dev/null || true; gpid=
  sleep 1
}

# The game's own process: the newest descendant of the launcher named after the command.
game_pid() {
  local launcher=$1 name pid
  name=$(basename "$2" | cut -c1-15)
  for _ in $(seq 300); do
    for pid in $(descendants "$launcher" | sort -rn); do
      [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "$name" ] && { echo "$pid"; return; }
    done
    sleep 0.01
  done
  echo "$launcher"
}
descendants() {
  local child
  for child in $(pgrep -P "$1"); do echo "$child"; descendants "$child"; done
}

echo "At rest for $idle s after start; Twofold at $size with the renderer it chooses; Xvfb, no GPU; $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg)."
echo
echo "| Game | Window mapped | First picture | Memory after 10 s | CPU at rest | X server at rest | Libraries |"
echo "|---|---|---|---|---|---|---|"
for run in $(seq "$runs"); do
  measure "Twofold" "$build/twofold" --data-dir "$work/twofold-$run" --size "$size"
  measure "gnome-2048" /usr/games/gnome-2048
  measure "klickety" /usr/games/klickety
  measure "swell-foop" /usr/games/swell-foop
done

# Twofold's rows of the targets: one whole session a size, in this X server.
probe=$build/bench/backend/sdl/twofold_window_probe
for wh in 540x960 1080x1920; do
  mkdir -p "$work/session-$wh"
  SDL_AUDIODRIVER=dummy sh -c 't0=$(date +%s%N); exec "$0" --since-ns "$t0" "$@"' "$probe" --scene session --seconds "$seconds" --seed 1 \
    --size "$wh" --x-pid "$xpid" --data-dir "$work/session-$wh" >"$work/session-$wh.out" 2>"$work/session-$wh.err" ||
    { cat "$work/session-$wh.err" >&2; exit 1; }
done
# field FILE SIZE KEY: one figure of a session's report.
field() {
  awk -v key="$2" '
    function after(word,   i) { for (i = 1; i < NF; i++) if ($i == word) return $(i + 1); return "" }
    $1 == "after" && $2 == "Play" { play = $(NF - 5); playCpu = $(NF - 1) }
    $1 == "resident" { rss = $3; peak = $(NF - 1) }
    $2 == "CPU" && $3 != "server" { cpu[$1] = $3 }
    $2 == "X" && $3 == "server" { x[$1] = $5 }
    $2 == "drawn" { drawn[$1] = $4 + 0 }
    $2 == "frame" && $4 == "median" { p99[$1] = after("p99") }
    $2 == "frame" && $4 == "in" { cpu99[$1] = after("p99") }
    END {
      split(key, k, ":")
      if (k[1] == "cpu") print cpu[k[2]] " % (X server " x[k[2]] " %)"
      else if (k[1] == "p99") print (drawn[k[2]] == 0 ? "no frame drawn" : p99[k[2]] " ms (CPU " cpu99[k[2]] ")")
      else if (k[1] == "play") print play " ms (CPU " playCpu ")"
      else if (k[1] == "rss") print rss " MB (peak " peak ")"
    }' "$work/session-$1.out"
}
renderer() { grep -o 'window: [^,]*' "$work/session-$1.err" | head -1 | sed 's/^window: //'; }
echo
echo "Twofold, whole sessions in the same X server ($seconds s a screen), load $(cut -d' ' -f1-3 /proc/loadavg):"
echo
echo "| Measure (Twofold) | 540 x 960 | 1080 x 1920 | Target |"
echo "|---|---|---|---|"
echo "| Renderer chosen | $(renderer 540x960) | $(renderer 1080x1920) | never Mesa's software OpenGL |"
echo "| Idle CPU, start screen | $(field 540x960 cpu:start) | $(field 1080x1920 cpu:start) | ≤ 1 % |"
echo "| Idle CPU, board | $(field 540x960 cpu:board) | $(field 1080x1920 cpu:board) | ≤ 1 % |"
for scene in board moves wheel panels; do
  label=$scene; [ "$scene" = board ] && label="idle board"
  echo "| Frame work p99, $label | $(field 540x960 "p99:$scene") | $(field 1080x1920 "p99:$scene") | ≤ 8 ms / ≤ 16.7 ms |"
done
echo "| Slowest frame in the second after Play | $(field 540x960 play) | $(field 1080x1920 play) | ≤ 16.7 ms |"
echo "| Resident memory after the whole session | $(field 540x960 rss) | $(field 1080x1920 rss) | ≤ 50 MB / ≤ 80 MB |"
