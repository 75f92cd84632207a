#!/bin/sh
# The same split run with GNU parallel instead of a scheduler: N parts, JOBS at a time on this
# machine (or on others through parallel's own options in $PARALLEL; see docs/cluster.md),
# then the merge; prints the whole report and writes it to PARTS_DIR/report.json.
#
#   velmoria-parallel.sh [--replace] N JOBS FIRST_SEED DEALS PARTS_DIR [velmoria-stats options]
#
# N, FIRST_SEED, DEALS and the options are read as velmoria-stats reads them, and a folder
# holding another run's parts is refused (--replace removes them) before any part is started;
# the parts the folder holds already are kept.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
# The parts run in their folder: a program named by a relative path is named from here.
case ${VELMORIA_STATS:-} in
  /* | '') ;;
  */*) VELMORIA_STATS=$PWD/$VELMORIA_STATS ;;
esac
[ -z "${VELMORIA_STATS:-}" ] || export VELMORIA_STATS
replace=
if [ "${1:-}" = --replace ]; then
  replace=--replace
  shift
fi
if [ $# -lt 5 ]; then
  echo "usage: velmoria-parallel.sh [--replace] N JOBS FIRST_SEED DEALS PARTS_DIR [options]" >&2
  exit 2
fi
count=$1 jobs=$2 first=$3 deals=$4 dir=$5
shift 5
case $jobs in
  '' | *[!0-9]* | 0*)
    printf '%s\n' "velmoria-parallel: bad job count '$(printf '%s' "$jobs" | tr '[:cntrl:]' '?')': use a whole number from 1 on" >&2
    exit 2
    ;;
esac
plan=$("$here/velmoria-prepare.sh" velmoria-parallel $replace "$count" "$first" "$deals" "$dir" "$@")
count=$(printf '%s\n' "$plan" | head -n 1)

# GNU parallel reads replacement strings ({}, {=...=}) in every word of the command it runs,
# so no name goes there: the parts start in the parts folder, given to them as ".", and the
# other words (the numbers and the options velmoria-stats took) must hold no brace.
for word in "$here" "$@"; do
  case $word in
    *'{'* | *'}'*)
      printf '%s\n' "velmoria-parallel: '$(printf '%s' "$word" | tr '[:cntrl:]' '?')' holds a brace, which GNU parallel would read as its own" >&2
      exit 2
      ;;
  esac
done
cd -- "$dir"
# Each part is a task of the array script, given its index by hand; after the first failure no
# part is started, those running are finished (their reports kept for the next run), and the
# status is parallel's. -q keeps each argument whole, spaces and all.
# Each of the JOBS parts at a time takes its share of the CPUs this machine lets the recipe use,
# as a Slurm task takes the CPUs it was given; velmoria-stats reads it from SLURM_CPUS_PER_TASK
# (a --threads among the options still decides), and a share set already is kept.
if [ -z "${SLURM_CPUS_PER_TASK:-}" ]; then
  share=$(($(nproc) / jobs))
  [ "$share" -ge 1 ] || share=1
  SLURM_CPUS_PER_TASK=$share
  export SLURM_CPUS_PER_TASK
fi
# Only the parts not done yet are played.
printf '%s\n' "$plan" | tail -n +2 | parallel --will-cite --halt soon,fail=1 -j "$jobs" -q \
  env SLURM_ARRAY_TASK_ID={} sh "$here/velmoria-array.sbatch" "$count" "$first" "$deals" . "$@"
"$here/velmoria-merge.sh" "$count" "$first" "$deals" . "$@"
