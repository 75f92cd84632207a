#!/usr/bin/env bash
# The Slurm array job run for real: a one-node cluster on this machine takes the shipped script
# as a 4-task array over a small range of seeds, the merge job adds the parts up, and the report
# must be the one an unbroken run gives. A task that fails must keep the merge from running.
# Usage: slurm_e2e.sh VELMORIA_STATS SCRIPTS_DIR
set -euo pipefail
stats=$1 scripts=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/one_node_slurm.sh"

work=$(mktemp -d)
trap 'stop_cluster; rm -rf "$work"' EXIT
start_cluster "$work/cluster"
export VELMORIA_STATS=$stats

# The range wraps past the last seed, so the parts' seed arithmetic is tried too.
first=${FIRST_SEED:-4294966296} deals=2003
"$stats" --seed $first --deals $deals --player both --json > "$work/whole.json"

"$scripts/velmoria-cluster.sh" --wait 4 $first $deals "$work/parts" --player both > "$work/submit.out"
for i in 0 1 2 3; do
  [[ -s $work/parts/part-$i.json ]] || { echo "part $i was not written" >&2; exit 1; }
done
python3 "$here/same_report.py" "$work/whole.json" "$work/parts/report.json"
# The four parts follow each other on as many threads: merged, they are one run, as the
# unbroken run's report holds.
python3 - "$work/parts/report.json" "$work/parts/part-0.json" $first $deals << 'CHECK'
import json, sys
runs = json.load(open(sys.argv[1]))["runs"]
threads = json.load(open(sys.argv[2]))["runs"][0]["threads"]
if runs != [{"first_seed": int(sys.argv[3]), "deals": int(sys.argv[4]), "threads": threads}]:
    sys.exit(f"the 4 parts were not merged into one run: {runs}")
CHECK

# A bad option fails every task; the merge must not run, and the submission must say so.
if "$scripts/velmoria-cluster.sh" --wait 4 1 100 "$work/bad" --player nobody > "$work/bad.out" 2>&1; then
  echo "a failed array was reported as success" >&2
  cat "$work/bad.out" >&2
  exit 1
fi
[[ ! -e $work/bad/report.json ]] || { echo "a report was merged from failed parts" >&2; exit 1; }
echo "slurm: 4-task array merged to the unbroken run's report; a failed array merges nothing"
