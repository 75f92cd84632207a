#!/usr/bin/env bash
# The GNU parallel recipe run for real: 5 parts, 3 at a time, merged; the report must be the
# one an unbroken run gives, and a failing part must fail the run without a report.
# Usage: parallel_e2e.sh VELMORIA_STATS SCRIPTS_DIR
set -euo pipefail
stats=$1 scripts=$2
here=$(cd "$(dirname "$0")" && pwd)
command -v parallel > /dev/null || { echo "GNU parallel is not installed (scripts/deps.sh test)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export VELMORIA_STATS=$stats

"$stats" --seed 7 --deals 1501 --player both --json > "$work/whole.json"
"$scripts/velmoria-parallel.sh" 5 3 7 1501 "$work/parts" --player both > "$work/shown.json"
python3 "$here/same_report.py" "$work/whole.json" "$work/parts/report.json"
cmp "$work/shown.json" "$work/parts/report.json"

if "$scripts/velmoria-parallel.sh" 5 3 7 1501 "$work/bad" --player nobody > /dev/null 2>&1; then
  echo "a failed part was reported as success" >&2
  exit 1
fi
[[ ! -e $work/bad/report.json ]] || { echo "a report was merged from failed parts" >&2; exit 1; }
echo "parallel: 5 parts merged to the unbroken run's report; a failed part merges nothing"
