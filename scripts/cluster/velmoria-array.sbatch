#!/bin/sh
# One part of a statistics run, as one task of a Slurm array job:
#
#   sbatch --array=0-99 velmoria-array.sbatch FIRST_SEED DEALS PARTS_DIR [velmoria-stats options]
#
# cuts the DEALS deals from FIRST_SEED on into as many parts as the array has tasks (the indices
# must be 0 to N-1) and writes task i's report as PARTS_DIR/part-i.json; velmoria-merge.sh adds
# the parts up once every task has ended (velmoria-cluster.sh submits both). Seeds wrap past
# 4294967295 to 0, as they do in velmoria-stats. The same file runs a part without a scheduler
# when SLURM_ARRAY_TASK_ID and SLURM_ARRAY_TASK_COUNT are set by hand (velmoria-parallel.sh).
# VELMORIA_STATS names the program when it is not velmoria-stats on the PATH.
#SBATCH --job-name=velmoria-stats
#SBATCH --output=velmoria-part-%a.log
set -eu

if [ $# -lt 3 ]; then
  echo "usage: sbatch --array=0-N velmoria-array.sbatch FIRST_SEED DEALS PARTS_DIR [options]" >&2
  exit 2
fi
first=$1 deals=$2 dir=$3
shift 3
task=${SLURM_ARRAY_TASK_ID:?not run as an array task}
count=${SLURM_ARRAY_TASK_COUNT:?not run as an array task}
stats=${VELMORIA_STATS:-velmoria-stats}

# Part i holds the deals [i*DEALS/N, (i+1)*DEALS/N): every deal in exactly one part, and parts
# that differ by one deal at most.
begin=$((task * deals / count))
end=$(((task + 1) * deals / count))
if [ "$end" -le "$begin" ]; then
  echo "velmoria-array: task $task of $count has no deals; use fewer tasks than deals" >&2
  exit 2
fi
seed=$(((first + begin) % 4294967296))

threads=
[ -n "${SLURM_CPUS_PER_TASK:-}" ] && threads="--threads $SLURM_CPUS_PER_TASK"
part=$dir/part-$task.json
# A part is written whole or not at all, so a merge never reads half a report.
# shellcheck disable=SC2086
"$stats" --seed "$seed" --deals $((end - begin)) $threads "$@" --json > "$part.tmp.$$" || {
  status=$?
  rm -f "$part.tmp.$$"
  exit "$status"
}
mv "$part.tmp.$$" "$part"
