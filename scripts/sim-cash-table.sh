#!/usr/bin/env bash
# Chooses and tries the rows of resources/Config/WithdrawalRequirements.txt with the simulator
# (docs/economy.md).
#
#   scripts/sim-cash-table.sh explore OUT [TWOFOLD_SIM_OPTIONS...]
#       plays the players on the shipped resources with a table no one can meet (so nobody
#       withdraws and each player's earnings run on), e.g. --players 200 --days 300
#   scripts/sim-cash-table.sh choose OUT [RV IS OFFER]
#       reads that run's players.jsonl and prints, for each gear, the day and the ad views at which
#       the default player has brought in, at RV / IS / OFFER dollars a rewarded video /
#       interstitial / completed offer (default 0.015 0.008 1.0), what the gears up to it pay
#   scripts/sim-cash-table.sh try TABLE OUT [TWOFOLD_SIM_OPTIONS...]
#       plays the players on the shipped resources with TABLE in place of the shipped table and
#       prints the share able to withdraw by day 30, 60 and 90, dollars paid, revenue and ads per
#       paid dollar
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
sim=${BUILD_DIR:-$root/build}/twofold-sim
usage() { sed -n '5,17s/^# \{0,1\}//p' "$0" >&2; exit 2; }

# A copy of the resources with another withdrawal table.
resources_with() {
    local table=$1 copy=$2
    rm -rf "$copy"
    cp -r "$root/resources" "$copy"
    cp "$table" "$copy/Config/WithdrawalRequirements.txt"
}

case "${1:-}" in
    explore)
        [[ $# -ge 2 ]] || usage
        out=$2; shift 2
        mkdir -p "$out"
        printf 'ID\tGear\tActiveDays\tComposite\tAdViews\n-\t-\t-\t-\t-\n1\t200\t100000\t100000\t100000000\n2\t300\t100000\t100000\t100000000\n3\t500\t100000\t100000\t100000000\n' > "$out/unreachable.txt"
        resources_with "$out/unreachable.txt" "$out/resources"
        "$sim" --resources "$out/resources" --out "$out" --quiet "$@" || true
        ;;
    choose)
        [[ $# -ge 2 ]] || usage
        python3 - "$2/players.jsonl" "${3:-0.015}" "${4:-0.008}" "${5:-1.0}" <<'PY'
import json, sys, statistics
path, rv, inter, offer = sys.argv[1], *map(float, sys.argv[2:5])
# The ad views the withdrawal panel counts (UIWithdarwPaypal::GetTotalAdViews).
counted = ("AdViewsCoin", "AdViewsPaypal", "AdViewsCut", "AdViewsReset", "AdViewsSignInCoin")
gears = (200, 300, 500)
marks = {g: [] for g in gears}
players = 0
for line in open(path):
    p = json.loads(line)
    players += 1
    revenue = redeemed = views = 0.0
    owed = 0
    for d in p["days"]:
        revenue += d["videos"] * rv + sum(d["interstitials_by_placement"].values()) * inter + d.get("offers_completed", 0) * offer
        redeemed += d.get("redemption_dollars", 0.0) or d.get("coins_paid_out", 0.0) / 24000
        views += sum(d["videos_by_counter"].get(c, 0) for c in counted)
        # The day the player's revenue covers the coin redemptions and every gear up to this one.
        while owed < len(gears) and revenue - redeemed >= sum(gears[: owed + 1]):
            marks[gears[owed]].append((d["day"], views, d["cash_held"]))
            owed += 1
print(f"{players} players; revenue at ${rv}/video, ${inter}/interstitial, ${offer}/offer")
for g in gears:
    m = marks[g]
    if not m:
        print(f"${g}: no player's revenue covers it in this run")
        continue
    days = sorted(x[0] for x in m); views = sorted(x[1] for x in m)
    q = lambda v, s: v[min(len(v) - 1, int(s * len(v)))]
    print(f"${g} (with the gears before it): {len(m)}/{players} players cover it; day median {statistics.median(days):.0f} "
          f"(10th-90th {q(days, .1)}-{q(days, .9)}), ad views median {statistics.median(views):.0f} "
          f"(10th-90th {q(views, .1):.0f}-{q(views, .9):.0f})")
PY
        ;;
    try)
        [[ $# -ge 3 ]] || usage
        table=$2 out=$3; shift 3
        mkdir -p "$out"
        resources_with "$table" "$out/resources"
        status=0
        "$sim" --resources "$out/resources" --out "$out" --quiet "$@" || status=$?
        python3 - "$out" <<'PY'
import csv, json, sys
out = sys.argv[1]
s = json.load(open(f"{out}/summary.json"))
days = list(csv.DictReader(open(f"{out}/days.csv")))
share = {int(d["day"]): float(d["meet_all"]) for d in days}
withdrawn, total = {}, 0
for d in days:
    total += int(d["cash_withdrawals"])
    withdrawn[int(d["day"])] = total
r = s["revenue"]
print(f"{s['players']} players x {s['days']} days on {out}")
for day in (30, 60, 90):
    if day in share:
        print(f"  day {day}: {100 * share[day]:.1f}% meet the first gear's requirements, {withdrawn[day]} cash withdrawals so far")
print(f"  paid out ${s['dollars_paid_out']:.2f} ({s['cash_withdrawals']} cash withdrawals ${s['cash_paid_out']:.2f}, "
      f"{s['redemptions']} coin redemptions ${s['redemption_dollars']:.2f}); revenue ${r['total']:.2f}; "
      f"margin ${r['margin']:.2f}; ads per paid dollar {s['ads_per_paid_dollar'] or 0:.1f}; violations {len(s['violations'])}")
PY
        exit $status
        ;;
    *) usage ;;
esac
