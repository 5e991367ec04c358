#!/usr/bin/env bash
# Twofold beside peer games a player could pick instead, from Debian, in one run under one Xvfb
# (a real X11 window for each, one at a time, none with a GPU): a GTK 2048 (gnome-2048), a Qt
# same-game (klickety) and a GTK same-game (swell-foop). For each, timed from the X server's map and
# damage notifications (bench/window_events.py): launch to window mapped, launch to first picture
# (the window's content no longer one colour); launch to the first move the player can make
# (Twofold: its log line when the start screen's PLAY is first drawn; a peer: its first picture);
# then resident memory after 10 s, CPU share of the game and of the X server over 30 s at rest, and
# the shared libraries it maps: medians of the runs. Then, in the same X server, Twofold's own rows
# of the performance targets at 540 x 960 and 1080 x 1920, from twofold_window_probe taking the game
# through a whole session (start screen, board, moves, wheel, panels; S seconds each): idle CPU (and
# the X server's), frame work p99 per screen (for moves, how many taps changed the board), the
# slowest frame after Play, resident memory after the session. Installs the peers, Xvfb and the watcher's
# python3-xlib with scripts/deps.sh --bench when they are missing.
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
"$root/scripts/deps.sh" --bench >/dev/null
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

# measure NAME COMMAND...: one run; appends its figures to $work/rows. The window's times come from
# the X server's notifications (bench/window_events.py); the first move Twofold allows from its own
# log line when the start screen's PLAY is first drawn, a peer's from its first picture (it is
# playable at once).
measure() {
  local name=$1; shift
  local home=$work/home-$RANDOM t0 ready events mapped first move played x0 g0 x1 g1 rss libs
  mkdir -p "$home"
  coproc watcher { /usr/bin/python3 "$root/bench/window_events.py" --timeout 30; }
  read -r ready <&"${watcher[0]}"
  [ "$ready" = ready ] || { echo "bench/peers.sh: the X watcher did not start" >&2; exit 1; }
  t0=$(now)
  HOME=$home XDG_DATA_HOME=$home/data XDG_CONFIG_HOME=$home/config NO_AT_BRIDGE=1 GDK_BACKEND=x11 QT_QPA_PLATFORM=xcb \
    SDL_AUDIODRIVER=dummy dbus-run-session -- "$@" >"$work/$name.log" 2>&1 &
  gpid=$!
  read -r events <&"${watcher[0]}" || events=none
  wait "$watcher_PID" 2>/dev/null || true
  read -r _ mapped _ first <<<"$events"
  local pid; pid=$(game_pid "$gpid" "$1")
  if [ -z "$mapped" ]; then
    echo "$name none" >>"$work/rows"
  else
    sleep $(( 10 - (($(now) - t0) / 1000000000) > 0 ? 10 - (($(now) - t0) / 1000000000) : 0 ))
    if [ "$first" = none ]; then first=-1; else first=$(( (first - t0) / 1000000 )); fi
    move=$first
    if [ "$name" = Twofold ]; then
      played=$(grep -o 'PLAY first drawn at [0-9.]*' "$work/$name.log" | head -1 | awk '{print $NF}')
      move=$(awk -v p="${played:-0}" -v t="$t0" 'BEGIN { printf "%d", (p > 0 ? (p * 1e9 - t) / 1e6 : -1) }')
    fi
    rss=$(awk '/VmRSS/ {printf "%.0f", $2 / 1024}' "/proc/$pid/status")
    libs=$(awk '$6 ~ /\.so/ {print $6}' "/proc/$pid/maps" | sort -u | wc -l)
    x0=$(ticks "$xpid"); g0=$(ticks "$pid"); local i0; i0=$(now)
    sleep "$idle"
    x1=$(ticks "$xpid"); g1=$(ticks "$pid"); local i1; i1=$(now)
    awk -v n="$name" -v m="$(( (mapped - t0) / 1000000 ))" -v f="$first" -v mv="$move" -v r="$rss" -v l="$libs" \
      -v g="$((g1 - g0))" -v x="$((x1 - x0))" -v s="$(( (i1 - i0) / 1000000 ))" -v hz="$hz" 'BEGIN {
        printf "%s %d %d %d %d %.1f %.1f %d\n", n, m, f, mv, r, g / hz / (s / 1000) * 100, x / hz / (s / 1000) * 100, l }' >>"$work/rows"
  fi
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
for run in $(seq "$runs"); do
  measure "Twofold" "$build/twofold" --data-dir "$work/twofold-$run" --size "$size"
  measure "gnome-2048" /usr/games/gnome-2048
  measure "klickety" /usr/games/klickety
  measure "swell-foop" /usr/games/swell-foop
done
echo "Medians of $runs runs, [the runs' range] (load now $(cut -d' ' -f1-3 /proc/loadavg)):"
echo
echo "| Game | Window mapped | First picture | First move possible | Memory after 10 s | CPU at rest | X server at rest | Libraries |"
echo "|---|---|---|---|---|---|---|---|"
for name in Twofold gnome-2048 klickety swell-foop; do
  awk -v n="$name" '
    function median(col,   i, j, t, k, v) {
      k = 0
      for (i = 1; i <= runs; i++) if (row[i, col] >= 0) v[++k] = row[i, col]
      for (i = 1; i <= k; i++) for (j = i + 1; j <= k; j++) if (v[j] < v[i]) { t = v[i]; v[i] = v[j]; v[j] = t }
      lo = v[1]; hi = v[k]
      return k == 0 ? "" : (k % 2 ? v[(k + 1) / 2] : (v[k / 2] + v[k / 2 + 1]) / 2)
    }
    function ms(col,   m) { m = median(col); return m == "" ? "not seen" : sprintf("%d ms [%d-%d]", m, lo, hi) }
    $1 == n && $2 != "none" { runs++; for (c = 2; c <= NF; c++) row[runs, c] = $c }
    $1 == n && $2 == "none" { missed++ }
    END {
      if (runs == 0) { printf "| %s | no window within 30 s | | | | | | |\n", n; exit }
      printf "| %s | %s | %s | %s | %d MB | %.1f %% | %.1f %% | %d |%s\n", n, ms(2), ms(3), ms(4), median(5), median(6),
             median(7), median(8), missed ? " (no window in " missed " runs)" : ""
    }' "$work/rows"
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
    $2 == "taps" { taps[$1] = $3 " taps, " ($9 + 0) " changed the board, " ($13 + 0) " panels closed first" }
    $2 == "frame" && $4 == "median" { p99[$1] = after("p99") }
    $2 == "frame" && $4 == "in" { cpu99[$1] = after("p99") }
    END {
      split(key, k, ":")
      if (k[1] == "cpu") print cpu[k[2]] " % (X server " x[k[2]] " %)"
      else if (k[1] == "p99") print (drawn[k[2]] == 0 ? "no frame drawn" : p99[k[2]] " ms (CPU " cpu99[k[2]] ")")
      else if (k[1] == "taps") print taps[k[2]]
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
  if [ "$scene" = moves ]; then
    echo "| Taps of the moves stretch | $(field 540x960 taps:moves) | $(field 1080x1920 taps:moves) | 9 in 10 change the board |"
  fi
done
echo "| Slowest frame in the second after Play | $(field 540x960 play) | $(field 1080x1920 play) | ≤ 16.7 ms |"
echo "| Resident memory after the whole session | $(field 540x960 rss) | $(field 1080x1920 rss) | ≤ 50 MB / ≤ 80 MB |"
