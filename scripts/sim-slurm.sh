#!/usr/bin/env bash
# Runs a large simulation on a Slurm cluster: one shard a task of a job array (sbatch --array), each
# task playing its shard with as many processes as the cores Slurm gave it (SLURM_CPUS_PER_TASK),
# and the merge as a job that starts when every shard has ended. The binary and the resources are
# copied into OUT/stage first, so OUT must be on a file system every node sees, and a rebuild
# during the run changes nothing. Prints the two job ids; the merged result lands in OUT/all.
#
# usage: scripts/sim-slurm.sh --shards N --out DIR [--cpus C] [--mem MB] [--time LIMIT]
#                             [--partition P] [--sim BINARY] [--resources DIR] [--dry-run]
#                             -- TWOFOLD_SIM_OPTIONS...     (e.g. --players 1000000 --days 30 --seed 7)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
shards="" out="" cpus=4 mem=1024 limit="" partition="" sim="${BUILD_DIR:-$root/build}/twofold-sim"
resources="$root/resources" dry=0
usage() { sed -n 's/^# usage: //p; s/^#   */  /p' "$0" | head -3 >&2; exit 2; }
while [[ $# -gt 0 ]]; do
    case "$1" in
        --shards) shards=$2; shift 2 ;;
        --out) out=$2; shift 2 ;;
        --cpus) cpus=$2; shift 2 ;;
        --mem) mem=$2; shift 2 ;;
        --time) limit=$2; shift 2 ;;
        --partition) partition=$2; shift 2 ;;
        --sim) sim=$2; shift 2 ;;
        --resources) resources=$2; shift 2 ;;
        --dry-run) dry=1; shift ;;
        --) shift; break ;;
        *) echo "sim-slurm.sh: unknown option $1" >&2; usage ;;
    esac
done
[[ $shards =~ ^[1-9][0-9]*$ && -n $out ]] || usage
[[ $cpus =~ ^[1-9][0-9]*$ && $mem =~ ^[1-9][0-9]*$ ]] || { echo "sim-slurm.sh: --cpus and --mem take whole numbers" >&2; exit 2; }
[[ -x $sim ]] || { echo "sim-slurm.sh: no simulator at $sim (scripts/build.sh builds it)" >&2; exit 2; }
[[ -d $resources/Config ]] || { echo "sim-slurm.sh: no game resources at $resources" >&2; exit 2; }
for option in "$@"; do
    case "$option" in
        --shard|--out|--jobs|--scratch|--resources) echo "sim-slurm.sh: $option is the script's to set" >&2; exit 2 ;;
    esac
done

mkdir -p "$out/stage" "$out/logs"
out=$(cd "$out" && pwd)
cp "$sim" "$out/stage/twofold-sim"
rm -rf "$out/stage/resources"
cp -r "$resources" "$out/stage/resources"
args=$(printf ' %q' "$@")
common=(--parsable --mem="$mem")
[[ -n $limit ]] && common+=(--time="$limit")
[[ -n $partition ]] && common+=(--partition="$partition")

# Each task plays its shard in node-local scratch (/dev/shm where there is one) and writes its
# outputs to the shared folder.
cat > "$out/shard.sh" <<SCRIPT
#!/usr/bin/env bash
#SBATCH --job-name=twofold-sim
#SBATCH --array=1-$shards
#SBATCH --cpus-per-task=$cpus
#SBATCH --output=$out/logs/shard-%a.log
set -euo pipefail
exec "$out/stage/twofold-sim" --shard "\${SLURM_ARRAY_TASK_ID}/$shards" --jobs "\${SLURM_CPUS_PER_TASK:-1}" \\
    --resources "$out/stage/resources" --out "$out/shard-\${SLURM_ARRAY_TASK_ID}" --quiet$args
SCRIPT
cat > "$out/merge.sh" <<SCRIPT
#!/usr/bin/env bash
#SBATCH --job-name=twofold-sim-merge
#SBATCH --cpus-per-task=1
#SBATCH --output=$out/logs/merge.log
set -euo pipefail
shards=()
for k in \$(seq 1 $shards); do shards+=("$out/shard-\$k"); done
exec "$out/stage/twofold-sim" merge --out "$out/all" "\${shards[@]}"
SCRIPT
chmod +x "$out/shard.sh" "$out/merge.sh"
if [[ $dry == 1 ]]; then
    echo "wrote $out/shard.sh and $out/merge.sh"
    exit 0
fi
array=$(sbatch "${common[@]}" "$out/shard.sh")
# afterany: a shard with violations exits 1, and the merge still reports them (it fails itself
# when a shard left no outputs).
merge=$(sbatch "${common[@]}" --dependency="afterany:${array%%;*}" "$out/merge.sh")
echo "shards: job ${array%%;*} (array 1-$shards); merge: job ${merge%%;*}; result: $out/all"
