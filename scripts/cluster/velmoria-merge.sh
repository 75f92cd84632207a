#!/bin/sh
# Adds up the N parts of a split run into one report, once every part has been written:
#
#   velmoria-merge.sh PARTS_DIR N [--json]
#
# refuses to merge while a part is missing, so that a run with a failed task is never taken for
# the whole. Also runs as the Slurm job that follows the array (velmoria-cluster.sh).
set -eu

if [ $# -lt 2 ]; then
  echo "usage: velmoria-merge.sh PARTS_DIR N [--json]" >&2
  exit 2
fi
dir=$1 count=$2
shift 2
stats=${VELMORIA_STATS:-velmoria-stats}

set --  "$@" --merge
i=0
while [ "$i" -lt "$count" ]; do
  if [ ! -f "$dir/part-$i.json" ]; then
    echo "velmoria-merge: part $i of $count is missing: $dir/part-$i.json" >&2
    exit 1
  fi
  set -- "$@" "$dir/part-$i.json"
  i=$((i + 1))
done
exec "$stats" "$@"
