#!/usr/bin/env bash
# The simulator's books against a coin card that pays twice, not at all and one coin short: the
# game is built with the reward fault hook in a build tree of its own, each fault must end the run
# as a violation of the coin card with a replay command, and that replay must show it again. The
# hook must be absent from the default build.
# usage: reward-faults.sh SOURCE_DIR DEFAULT_BUILD_DIR FAULT_BUILD_DIR
set -euo pipefail
source_dir=$1 default_build=$2 fault_build=$3

for binary in "$default_build/twofold-sim" "$default_build/twofold"; do
    if [[ -e $binary ]] && grep -aq TWOFOLD_REWARD_FAULT "$binary"; then
        echo "FAIL: $binary holds the reward fault hook" >&2
        exit 1
    fi
done

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S "$source_dir" -B "$fault_build" "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTWOFOLD_REWARD_FAULTS=ON -DTWOFOLD_TESTS=OFF -DTWOFOLD_BENCH=OFF >/dev/null
cmake --build "$fault_build" --target twofold-sim -j "${TWOFOLD_TEST_JOBS:-4}" >/dev/null
sim=$fault_build/twofold-sim

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
cat > model.json <<'JSON'
{"sessions_per_day": [1, 1], "session_minutes": [4, 4], "video_accept": 1, "video_watch_to_end": 1,
 "host": {"rewarded_fill": 1}}
JSON

# The first violation's step, message and replay command in a run's summary.
violation() { python3 -c 'import json,sys; v=json.load(open(sys.argv[1]))["violations"]; print(v[0][sys.argv[2]] if v else "")' "$1" "$2"; }

for fault in double missing wrong; do
    status=0
    TWOFOLD_REWARD_FAULT=$fault "$sim" --players 2 --days 1 --jobs 2 --quiet --model model.json --out "run-$fault" \
        2>"err-$fault" || status=$?
    step=$(violation "run-$fault/summary.json" step)
    message=$(violation "run-$fault/summary.json" message)
    replay=$(violation "run-$fault/summary.json" replay)
    if [[ $status != 1 || $step != coin_card || -z $replay ]] || ! tail -1 "err-$fault" | grep -q FAILED; then
        echo "FAIL: the $fault coin card reward went unseen (exit $status, step '$step'): $message" >&2
        exit 1
    fi
    status=0
    # The printed command names the program; this build's runs it.
    TWOFOLD_REWARD_FAULT=$fault "$sim" ${replay#twofold-sim } --quiet 2>/dev/null || status=$?
    again=$(violation "$(ls -d replay-*/ | head -1)summary.json" message)
    if [[ $status != 1 || $again != "$message" ]]; then
        echo "FAIL: the replay of the $fault reward shows '$again' (exit $status), the run '$message'" >&2
        exit 1
    fi
    rm -rf replay-*
    echo "$fault reward: $message"
done
# Without a fault the same run keeps its books.
"$sim" --players 2 --days 1 --jobs 2 --quiet --model model.json --out clean
