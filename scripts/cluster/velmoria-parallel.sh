#!/bin/sh
# The same split run with GNU parallel instead of a scheduler: N parts, JOBS at a time on this
# machine (or on others through parallel's own options in $PARALLEL, for instance
# PARALLEL='-S 16/node1,16/node2 --workdir .' with velmoria-stats and this folder on each),
# then the merge; prints the whole report and writes it to PARTS_DIR/report.json.
#
#   velmoria-parallel.sh N JOBS FIRST_SEED DEALS PARTS_DIR [velmoria-stats options]
set -eu

here=$(cd "$(dirname "$0")" && pwd)
if [ $# -lt 5 ]; then
  echo "usage: velmoria-parallel.sh N JOBS FIRST_SEED DEALS PARTS_DIR [options]" >&2
  exit 2
fi
count=$1 jobs=$2 first=$3 deals=$4 dir=$5
shift 5
mkdir -p "$dir"

# Each part is a task of the array script, given its index by hand; the first failure stops
# the run, and its status is parallel's.
# -q keeps each argument whole, spaces and all.
seq 0 $((count - 1)) | parallel --will-cite --halt now,fail=1 -j "$jobs" -q \
  env SLURM_ARRAY_TASK_ID={} SLURM_ARRAY_TASK_COUNT="$count" \
  sh "$here/velmoria-array.sbatch" "$first" "$deals" "$dir" "$@"
"$here/velmoria-merge.sh" "$dir" "$count" --json > "$dir/report.json.tmp"
mv "$dir/report.json.tmp" "$dir/report.json"
cat "$dir/report.json"
