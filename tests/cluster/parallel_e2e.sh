#!/usr/bin/env bash
# The GNU parallel recipe run for real, 3 parts at a time:
#  - into a folder whose name holds a quote of each kind, $(...), a space and a newline, with N,
#    FIRST_SEED and DEALS written with leading zeros (read as velmoria-stats reads them: 08
#    parts of 0100 deals from seed 010), merged to the unbroken run's report;
#  - a folder named like an option, whose parts a second run keeps;
#  - bad numbers and options refused before any part starts;
#  - a part killed halfway: nothing merged, the merge refuses the folder, and the next run
#    keeps the finished parts and plays the killed one again;
#  - a folder of another run refused unless told to replace it;
#  - hostile parts each refused by the merge, naming the part.
# Usage: parallel_e2e.sh VELMORIA_STATS SCRIPTS_DIR
set -euo pipefail
stats=$1 scripts=$2
here=$(cd "$(dirname "$0")" && pwd)
command -v parallel > /dev/null || { echo "GNU parallel is not installed (scripts/deps.sh test)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
source "$here/recipe_checks.sh"
export VELMORIA_STATS=$stats

run_recipe() {
  local flags=()
  [[ $1 == --replace ]] && { flags=(--replace); shift; }
  local count=$1
  shift
  "$scripts/velmoria-parallel.sh" "${flags[@]}" "$count" 3 "$@"
}

folder=$(hostile_folder)
"$stats" --seed 10 --deals 100 --player both --json > "$work/whole.json"
run_recipe 08 010 0100 "$folder" --player both > "$work/shown.json"
same_as_whole "$work/whole.json" "$folder" 8
cmp "$work/shown.json" "$folder/report.json"
no_injection
# Three parts at a time share the CPUs the recipe may use.
share=$(($(nproc) / 3))
((share >= 1)) || share=1
threads=$(python3 -c 'import json, sys; print(json.load(open(sys.argv[1]))["runs"][0]["threads"])' "$folder/part-0.json")
[[ $threads == "$share" ]] || recipe_fail "a part ran $threads threads, not its share $share of $(nproc) CPUs"

# A folder named like an option, given relative, run twice: the second run keeps both parts.
(cd "$work" && run_recipe 2 0 20 -dash --player greedy > /dev/null &&
  touch -d @0 -- -dash/part-0.json -dash/part-1.json &&
  run_recipe 2 0 20 -dash --player greedy 2> "$work/dash.err" > /dev/null) ||
  recipe_fail "a folder named -dash failed: $(cat "$work/dash.err")"
[[ $(stat -c %Y -- "$work/-dash/part-0.json" "$work/-dash/part-1.json") == $'0\n0' ]] ||
  recipe_fail "the parts in -dash were played again"

refused_before_submitting
killed_part_played_again
another_run_refused
hostile_parts_refused
echo "parallel: parts merged to the unbroken run's report through a hostile folder name and numbers with leading zeros; bad input refused before starting; a killed part played again, a reused folder and hostile parts refused"
