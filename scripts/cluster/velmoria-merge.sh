#!/bin/sh
# Adds up the N parts of a split run into one report, once every part has been written:
#
#   velmoria-merge.sh N FIRST_SEED DEALS PARTS_DIR [velmoria-stats options]
#
# with the arguments the parts were run with. Each part must be the whole report of its own
# slice of the range (velmoria-stats --done checks it), so that a missing part, a part of
# another run or of other options, a stray or a partial report is refused, named, and nothing
# is merged. Writes the report, as JSON, to PARTS_DIR/report.json whole and prints it. Also
# runs as the Slurm job that follows the array (velmoria-cluster.sh).
set -eu

if [ $# -lt 4 ]; then
  echo "usage: velmoria-merge.sh N FIRST_SEED DEALS PARTS_DIR [options]" >&2
  exit 2
fi
count=$1 first=$2 deals=$3 dir=$4
shift 4
# A folder named like an option is given to velmoria-stats inside a path that is none.
case $dir in
  -*) dir=./$dir ;;
esac
stats=${VELMORIA_STATS:-velmoria-stats}

one_line() {
  printf '%s' "$1" | tr '[:cntrl:]' '?'
}

# N as the tool reads it, then in plain decimal digits for the loop below.
if ! error=$("$stats" --check-only --seed "$first" --deals "$deals" --part "0/$count" "$@" 2>&1); then
  printf '%s\n' "velmoria-merge: refused: $(one_line "$error")" >&2
  exit 2
fi
while :; do
  case $count in
    0?*) count=${count#0} ;;
    *) break ;;
  esac
done

i=0
while [ "$i" -lt "$count" ]; do
  part=$dir/part-$i.json
  if [ ! -e "$part" ]; then
    printf '%s\n' "velmoria-merge: part $i of $count is missing: '$(one_line "$part")'; nothing was merged" >&2
    exit 1
  fi
  if ! error=$("$stats" --seed "$first" --deals "$deals" --part "$i/$count" "$@" --done "$part" 2>&1); then
    printf '%s\n' "velmoria-merge: part $i of $count refused: $(one_line "$error"); nothing was merged" >&2
    exit 1
  fi
  i=$((i + 1))
done

# Every part checked: the options are done with, and the parts' names take their place.
set -- --merge
i=0
while [ "$i" -lt "$count" ]; do
  set -- "$@" "$dir/part-$i.json"
  i=$((i + 1))
done
report=$dir/report.json
writing=$(mktemp -- "$report.writing.XXXXXX")
if ! "$stats" "$@" --json > "$writing"; then
  rm -f -- "$writing"
  echo "velmoria-merge: the merge failed; nothing was written" >&2
  exit 1
fi
chmod 0644 -- "$writing"
mv -fT -- "$writing" "$report"
cat -- "$report"
