#!/usr/bin/env bash
# The Slurm recipe run for real on a one-node cluster started on this machine:
#  - a 4-task array over seeds that wrap past the last one, into a folder whose name holds a
#    quote of each kind, $(...), a space and a newline, merged to the unbroken run's report,
#    each task on the CPUs sbatch's --cpus-per-task gave it;
#  - the array script submitted by hand into a folder not made yet, and merged by hand;
#  - bad numbers and options refused before anything is submitted;
#  - a part killed halfway: nothing merged, the merge refuses the folder, and the next run
#    keeps the finished parts and plays the killed one again;
#  - a folder of another run refused unless told to replace it;
#  - hostile parts (a stray, one of another run, one twice, a partial one, one edited by hand)
#    each refused by the merge, naming the part.
# Usage: slurm_e2e.sh VELMORIA_STATS SCRIPTS_DIR
set -euo pipefail
stats=$1 scripts=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/one_node_slurm.sh"
work=$(mktemp -d)
source "$here/recipe_checks.sh"
trap 'stop_cluster; rm -rf "$work"' EXIT
start_cluster "$work/cluster"
export VELMORIA_STATS=$stats
# The recipe to the end, each task on 2 CPUs.
run_recipe() {
  local flags=()
  [[ $1 == --replace ]] && { flags=(--replace); shift; }
  "$scripts/velmoria-cluster.sh" --wait "${flags[@]}" "$@" -- --cpus-per-task=2
}

# The range wraps past the last seed, so that the parts' seeds are tried there too.
first=4294966296 deals=2003
folder=$(hostile_folder)
"$stats" --seed $first --deals $deals --player both --json > "$work/whole.json"
run_recipe 4 $first $deals "$folder" --player both > "$work/shown.json"
same_as_whole "$work/whole.json" "$folder" 4
cmp "$work/shown.json" "$folder/report.json"
no_injection
python3 - "$folder/report.json" << 'CHECK'
import json, sys
threads = {run["threads"] for run in json.load(open(sys.argv[1]))["runs"]}
if threads != {2}:
    sys.exit(f"the tasks ran {threads} threads on 2 CPUs each")
CHECK

# The array script submitted by hand, as docs/cluster.md shows, makes its parts folder.
"$stats" --seed 3 --deals 50 --player greedy --json > "$work/whole-3.json"
(cd "$work" && sbatch --wait --quiet --array=0-2 --output=/dev/null \
  "$scripts/velmoria-array.sbatch" 3 3 50 "$work/by hand/parts" --player greedy) ||
  recipe_fail "the array script submitted by hand into a new folder failed"
"$scripts/velmoria-merge.sh" 3 3 50 "$work/by hand/parts" --player greedy > /dev/null
same_as_whole "$work/whole-3.json" "$work/by hand/parts" 3

refused_before_submitting
killed_part_played_again
another_run_refused
hostile_parts_refused
echo "slurm: parts merged to the unbroken run's report through a hostile folder name; bad input refused before submitting; a killed part played again, a reused folder and hostile parts refused"
