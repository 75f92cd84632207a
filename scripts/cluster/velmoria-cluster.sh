#!/usr/bin/env bash
# Submits a split statistics run to Slurm: the array of parts, then the merge, which runs only
# when every part has succeeded and writes the whole report to PARTS_DIR/report.json.
#
#   velmoria-cluster.sh [--wait] N FIRST_SEED DEALS PARTS_DIR [velmoria-stats options]
#
# With --wait it returns once the merge has ended and prints the report; a failed part or merge
# is reported, with status 1. sbatch options for both jobs
# (a partition, an account, --cpus-per-task) go in SBATCH_* variables, as sbatch reads them.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
wait=
if [ "${1:-}" = --wait ]; then
  wait=--wait
  shift
fi
if [ $# -lt 4 ]; then
  echo "usage: velmoria-cluster.sh [--wait] N FIRST_SEED DEALS PARTS_DIR [options]" >&2
  exit 2
fi
count=$1 first=$2 deals=$3 dir=$4
shift 4
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)

merge="'$here/velmoria-merge.sh' '$dir' $count --json > '$dir/report.json.tmp' && mv '$dir/report.json.tmp' '$dir/report.json'"
parts() {
  sbatch --parsable --array=0-$((count - 1)) --chdir="$dir" --output="$dir/part-%a.log" "$@" \
    "$here/velmoria-array.sbatch" "$first" "$deals" "$dir" "${options[@]}"
}
options=("$@")

if [ -n "$wait" ]; then
  # Waiting on the array gives the worst status of its tasks; the merge runs only after it.
  if ! parts --wait > /dev/null; then
    echo "velmoria-cluster: a part failed (see $dir/part-*.log); nothing was merged" >&2
    exit 1
  fi
  sbatch --wait --quiet --chdir="$dir" --output="$dir/merge.log" --job-name=velmoria-merge \
    --wrap="$merge" || {
    echo "velmoria-cluster: the merge failed (see $dir/merge.log)" >&2
    exit 1
  }
  cat "$dir/report.json"
else
  array=$(parts)
  array=${array%%;*}
  echo "velmoria-cluster: parts submitted as job $array"
  # The merge job reads the parts only after every task has ended well (afterok).
  sbatch --dependency=afterok:"$array" --kill-on-invalid-dep=yes --chdir="$dir" \
    --output="$dir/merge.log" --job-name=velmoria-merge --wrap="$merge"
fi
