#!/bin/sh
# One part of a statistics run, as one task of a Slurm array job:
#
#   sbatch --array=0-99 velmoria-array.sbatch N FIRST_SEED DEALS PARTS_DIR [velmoria-stats options]
#
# plays part i (the task's index) of the N parts the DEALS deals from FIRST_SEED on are cut
# into (velmoria-stats --part cuts the range) and writes its report as PARTS_DIR/part-i.json,
# whole or not at all. The array may hold any of the indices 0 to N-1: velmoria-cluster.sh
# submits those of the parts not done yet. A part whose report is there already and is this
# run's whole report is kept, so that a run stopped anywhere goes on from the parts it holds.
# velmoria-merge.sh adds the parts up once every task has ended (velmoria-cluster.sh submits
# both). The same file runs a part without a scheduler when SLURM_ARRAY_TASK_ID is set by hand
# (velmoria-parallel.sh). The task takes its threads from SLURM_CPUS_PER_TASK (sbatch
# --cpus-per-task), as velmoria-stats does unless told otherwise. VELMORIA_STATS names the
# program when it is not velmoria-stats on the PATH.
#SBATCH --job-name=velmoria-stats
#SBATCH --output=velmoria-part-%a.log
set -eu

if [ $# -lt 4 ]; then
  echo "usage: sbatch --array=0-M velmoria-array.sbatch N FIRST_SEED DEALS PARTS_DIR [options]" >&2
  exit 2
fi
count=$1 first=$2 deals=$3 dir=$4
shift 4
# A folder named like an option is given to velmoria-stats inside a path that is none.
case $dir in
  -*) dir=./$dir ;;
esac
task=${SLURM_ARRAY_TASK_ID:?not run as an array task}
stats=${VELMORIA_STATS:-velmoria-stats}

mkdir -p -- "$dir"
part=$dir/part-$task.json
# What a task of this part that was killed left.
for stale in "$part".writing.*; do
  if [ -e "$stale" ]; then rm -f -- "$stale"; fi
done
if [ -e "$part" ] && "$stats" --seed "$first" --deals "$deals" --part "$task/$count" "$@" \
  --done "$part" 2> /dev/null; then
  printf '%s\n' "velmoria-array: part $task of $count is done already; kept" >&2
  exit 0
fi
# Written under a name of its own and renamed once whole, so that a merge never reads half a
# report; a task killed meanwhile leaves only that name, part-i.json.writing.XXXXXX, which the
# part's next task clears away (above).
writing=$(mktemp -- "$part.writing.XXXXXX")
status=0
"$stats" --seed "$first" --deals "$deals" --part "$task/$count" "$@" --json > "$writing" ||
  status=$?
if [ "$status" -ne 0 ]; then
  rm -f -- "$writing"
  exit "$status"
fi
chmod 0644 -- "$writing"
mv -fT -- "$writing" "$part"
