#!/usr/bin/env bash
# Submits a split statistics run to Slurm: the array of parts, then the merge, which runs only
# when every part has succeeded and writes the whole report to PARTS_DIR/report.json.
#
#   velmoria-cluster.sh [--wait] [--replace] N FIRST_SEED DEALS PARTS_DIR [velmoria-stats options]
#                       [-- sbatch options]
#
# The sbatch options after -- go to both jobs: a partition, an account, and --cpus-per-task,
# whose CPUs each task's velmoria-stats takes as its threads. N, FIRST_SEED, DEALS and the
# options are read as velmoria-stats reads them, and a folder holding another run's parts is
# refused (--replace removes them), all before anything is submitted. The parts the folder
# holds already (this run's whole reports) are kept, and only the others are submitted. With
# --wait it returns once the merge has ended and prints the report; a failed part or merge is
# reported, with status 1.
set -eu

here=$(cd "$(dirname "$0")" && pwd)
# The parts run in their folder: a program named by a relative path is named from here.
case ${VELMORIA_STATS:-} in
  /* | '') ;;
  */*) VELMORIA_STATS=$PWD/$VELMORIA_STATS ;;
esac
[ -z "${VELMORIA_STATS:-}" ] || export VELMORIA_STATS
wait=''
replace=()
while :; do
  case ${1:-} in
    --wait) wait=yes ;;
    --replace) replace=(--replace) ;;
    *) break ;;
  esac
  shift
done
if [[ $# -lt 4 ]]; then
  echo "usage: velmoria-cluster.sh [--wait] [--replace] N FIRST_SEED DEALS PARTS_DIR [options] [-- sbatch options]" >&2
  exit 2
fi
count=$1 first=$2 deals=$3 dir=$4
shift 4
options=() sbatch_options=()
while [[ $# -gt 0 && $1 != -- ]]; do
  options+=("$1")
  shift
done
[[ $# -gt 0 ]] && shift
sbatch_options=("$@")
for option in "${sbatch_options[@]}"; do
  case $option in
    -a | -a?* | --array | --array=* | -D | -D?* | --chdir | --chdir=* | -o | -o?* | --output | \
      --output=* | -d | -d?* | --dependency | --dependency=* | -W | --wait | --wrap | --wrap=* | \
      --parsable)
      printf '%s\n' "velmoria-cluster: sbatch's ${option%%=*} is the recipe's own; leave it out" >&2
      exit 2
      ;;
  esac
done

plan=$("$here/velmoria-prepare.sh" velmoria-cluster "${replace[@]}" "$count" "$first" "$deals" \
  "$dir" "${options[@]}")
count=${plan%%$'\n'*}
# The parts still to play as an array of their indices, runs of them as ranges (0-9,12,15-20):
# the parts done are not submitted at all.
tasks=$(tail -n +2 <<< "$plan" | awk '
  NR == 1 { first = last = $1; next }
  $1 == last + 1 { last = $1; next }
  { printf "%s%s,", first, (last > first ? "-" last : ""); first = last = $1 }
  END { if (NR > 0) printf "%s%s", first, (last > first ? "-" last : "") }')
# sbatch is given no path of the folder: the jobs start in it, as the folder sbatch was called
# from, and their scripts get it as ".", so that no name reaches sbatch as text to read.
cd -- "$dir"
parts() {
  sbatch --parsable --array="$tasks" --output=part-%a.log "${sbatch_options[@]}" "$@" \
    "$here/velmoria-array.sbatch" "$count" "$first" "$deals" . "${options[@]}"
}
merge() {
  sbatch --output=merge.log --job-name=velmoria-merge "${sbatch_options[@]}" "$@" \
    "$here/velmoria-merge.sh" "$count" "$first" "$deals" . "${options[@]}"
}

if [[ -z $tasks ]]; then
  echo "velmoria-cluster: every part is done already; only the merge is submitted"
  if [[ -n $wait ]]; then
    merge --wait --quiet || {
      echo "velmoria-cluster: the merge failed (see merge.log in the parts folder)" >&2
      exit 1
    }
    cat report.json
  else
    merge
  fi
elif [[ -n $wait ]]; then
  # Waiting on the array gives the worst status of its tasks; the merge runs only after it.
  if ! parts --wait > /dev/null; then
    echo "velmoria-cluster: a part failed (see part-*.log in the parts folder); nothing was merged" >&2
    exit 1
  fi
  if ! merge --wait --quiet; then
    echo "velmoria-cluster: the merge failed (see merge.log in the parts folder)" >&2
    exit 1
  fi
  cat report.json
else
  array=$(parts)
  array=${array%%;*}
  printf '%s\n' "velmoria-cluster: parts submitted as job $array"
  # The merge job reads the parts only after every task has ended well (afterok).
  merge --dependency=afterok:"$array" --kill-on-invalid-dep=yes
fi
