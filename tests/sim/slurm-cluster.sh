#!/usr/bin/env bash
# A one-node Slurm cluster on this machine, for scripts/sim-slurm.sh: munged, slurmctld and slurmd
# on 127.0.0.1 with ports of their own, every file (config, state, spool, logs, munge key and
# socket) in a scratch folder, run as the user running the test. A small simulation runs as a job
# array of three shards and a merge job; the merged outputs must equal those of the same run in one
# process. Every daemon is stopped by its pid at the end.
# usage: slurm-cluster.sh SOURCE_DIR TWOFOLD_SIM
set -euo pipefail
source_dir=$1 sim=$2
for tool in munged mungekey slurmctld slurmd sbatch squeue; do
    command -v "$tool" >/dev/null || PATH=$PATH:/usr/sbin
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/deps.sh --test installs Slurm)" >&2; exit 1; }
done

work=$(mktemp -d /tmp/twofold-slurm-XXXXXX)
chmod 700 "$work"
pids=()
stop() {
    local pid
    for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
    for pid in "${pids[@]}"; do
        for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
        kill -9 "$pid" 2>/dev/null || true
    done
    if [[ ${KEEP_CLUSTER:-0} == 0 ]]; then rm -rf "$work"; else echo "kept $work" >&2; fi
}
trap stop EXIT
fail() {
    echo "FAIL: $*" >&2
    for log in "$work"/*.log "$work"/run/logs/*.log; do [[ -f $log ]] && { echo "== $log" >&2; tail -20 "$log" >&2; }; done
    exit 1
}
# Two free ports from the kernel.
read -r ctld_port slurmd_port < <(python3 -c '
import socket
socks = [socket.socket() for _ in range(2)]
for s in socks: s.bind(("127.0.0.1", 0))
print(*[s.getsockname()[1] for s in socks])')
user=$(id -un)
host=$(hostname -s)

mkdir -p "$work/munge" "$work/state" "$work/spool"
chmod 700 "$work/munge"
mungekey --create --keyfile="$work/munge/munge.key" >/dev/null 2>&1 || dd if=/dev/urandom of="$work/munge/munge.key" bs=1024 count=1 2>/dev/null
chmod 400 "$work/munge/munge.key"
socket=$work/munge/munge.socket
munged --force --socket="$socket" --key-file="$work/munge/munge.key" --pid-file="$work/munge/munged.pid" \
    --log-file="$work/munged.log" --seed-file="$work/munge/munge.seed"
for _ in $(seq 50); do [[ -s $work/munge/munged.pid ]] && break; sleep 0.1; done
pids+=("$(cat "$work/munge/munged.pid")")

cat > "$work/slurm.conf" <<CONF
ClusterName=twofoldtest
SlurmctldHost=$host(127.0.0.1)
SlurmUser=$user
SlurmdUser=$user
SlurmctldPort=$ctld_port
SlurmdPort=$slurmd_port
AuthType=auth/munge
CredType=cred/munge
AuthInfo=socket=$socket
StateSaveLocation=$work/state
SlurmdSpoolDir=$work/spool
SlurmctldPidFile=$work/slurmctld.pid
SlurmdPidFile=$work/slurmd.pid
SlurmctldLogFile=$work/slurmctld.log
SlurmdLogFile=$work/slurmd.log
ProctrackType=proctrack/linuxproc
TaskPlugin=task/none
JobAcctGatherType=jobacct_gather/none
AccountingStorageType=accounting_storage/none
SchedulerType=sched/builtin
SelectType=select/cons_tres
SelectTypeParameters=CR_CPU
MpiDefault=none
ReturnToService=2
SlurmctldTimeout=30
SlurmdTimeout=30
NodeName=$host NodeAddr=127.0.0.1 CPUs=3 RealMemory=2048 State=UNKNOWN
PartitionName=sim Nodes=$host Default=YES MaxTime=INFINITE State=UP
CONF
export SLURM_CONF=$work/slurm.conf
slurmctld -f "$SLURM_CONF"
for _ in $(seq 100); do [[ -s $work/slurmctld.pid ]] && break; sleep 0.1; done
[[ -s $work/slurmctld.pid ]] || fail "slurmctld did not start"
pids+=("$(cat "$work/slurmctld.pid")")
slurmd -f "$SLURM_CONF"
for _ in $(seq 100); do [[ -s $work/slurmd.pid ]] && break; sleep 0.1; done
[[ -s $work/slurmd.pid ]] || fail "slurmd did not start"
pids+=("$(cat "$work/slurmd.pid")")
for _ in $(seq 300); do
    sinfo -h -o %T 2>/dev/null | grep -Eq '^(idle|mixed)' && break
    sleep 0.2
done
sinfo -h -o %T | grep -Eq '^(idle|mixed)' || fail "the node never came up: $(sinfo -h 2>&1)"

options=(--players 7 --days 2 --seed 5 --model "$work/model.json")
echo '{"sessions_per_day": [1, 2], "session_minutes": [1, 2]}' > "$work/model.json"
"$source_dir/scripts/sim-slurm.sh" --shards 3 --cpus 1 --mem 256 --out "$work/run" --sim "$sim" \
    --resources "$source_dir/resources" -- "${options[@]}" > "$work/submitted" || fail "sbatch refused the jobs"
merge_job=$(sed -n 's/.*merge: job \([0-9]*\).*/\1/p' "$work/submitted")
[[ -n $merge_job ]] || fail "no merge job: $(cat "$work/submitted")"
# Both jobs have left the queue when the merge has run.
for _ in $(seq 600); do
    [[ -z $(squeue -h -o %i 2>/dev/null) ]] && break
    sleep 0.5
done
[[ -z $(squeue -h -o %i) ]] && [[ -f $work/run/all/summary.json ]] || fail "the jobs did not finish: $(squeue 2>&1)"
for k in 1 2 3; do
    grep -q '"shard": "'"$k"'/3"' "$work/run/shard-$k/summary.json" || fail "shard $k did not run as a task of its own"
done

"$sim" "${options[@]}" --jobs 3 --quiet --resources "$source_dir/resources" --out "$work/single"
for file in players.jsonl players.csv days.csv days.json report.html; do
    cmp -s "$work/single/$file" "$work/run/all/$file" || fail "the merged $file differs from the single run's"
done
strip() { python3 -c 'import json,sys; s=json.load(open(sys.argv[1])); [s.pop(k) for k in ("wall_seconds","peak_rss_mb")]; s["run"].pop("replay_options"); print(json.dumps(s, sort_keys=True))' "$1"; }
[[ $(strip "$work/single/summary.json") == "$(strip "$work/run/all/summary.json")" ]] || fail "the merged summary differs"
echo "the merge of 3 Slurm array tasks equals the single run"
