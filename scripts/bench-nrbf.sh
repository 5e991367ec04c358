#!/usr/bin/env bash
# Times the same serialise + deserialise round trips in memory, of the player record and of a list
# of eight tasks with the same values, in Mono's BinaryFormatter (tests/peer/Peer.cs) and in ours
# (bench/data), on this machine in one run, and prints the ratio. Both sides are timed in the
# process's CPU time (Mono's includes its garbage collector), since wall time follows the machine's load. Needs mcs and mono
# (scripts/deps.sh --test). The two sides take turns three times, ten timings each, and each side's
# best timing counts: the one least disturbed by other work on the machine. ROUNDS sets Mono's
# round trips per timing (default 2000).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
[ -f "$build/build.ninja" ] || cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j "${BUILD_JOBS:-$(nproc)}" --target data_bench >/dev/null
peer=$(mktemp -d)
trap 'rm -rf "$peer"' EXIT
mcs -nologo -optimize+ -out:"$peer/Twofold.exe" "$root/tests/peer/Peer.cs"

for turn in 1 2 3; do
  mono "$peer/Twofold.exe" bench "${ROUNDS:-2000}" >>"$peer/mono.txt"
  "$build/bench/data/data_bench" --benchmark_filter='^(PlayerRoundTrip|TaskListRoundTrip)$' \
    --benchmark_repetitions=10 --benchmark_min_time=0.1 --benchmark_format=csv 2>/dev/null \
    | grep -E '^"(Player|TaskList)RoundTrip",' >>"$peer/ours.csv"
done

awk -F'[ ,]' '
  FILENAME ~ /mono/ { if (!($1 in mono) || $2 < mono[$1]) mono[$1] = $2; next }
  # CSV columns: name, iterations, real_time, cpu_time, ...
  { k = $1 ~ /Player/ ? "player" : "tasks"; if (!(k in ours) || $4 < ours[k]) ours[k] = $4 }
  END {
    label["player"] = "player record"; label["tasks"] = "task list (8)"
    worst = 1e9
    for (k in label) {
      ratio = mono[k] / ours[k]; if (ratio < worst) worst = ratio
      printf "%-14s round trip, CPU time: Mono BinaryFormatter %8.0f ns, ours %6.0f ns, ours %.1fx faster\n", label[k], mono[k], ours[k], ratio
    }
    printf "target ours >= 20x faster: %s\n", (worst >= 20 ? "met" : "NOT met")
  }' "$peer/mono.txt" "$peer/ours.csv"
