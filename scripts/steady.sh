#!/usr/bin/env bash
# Shows that the suite passes however fast or loaded the machine is: runs the tests of the
# normal, the sanitizer and the ThreadSanitizer tree (as `make test` builds them) in three
# conditions, each round:
#   alone  every test by itself, one after another (ctest -j1), as on a fast idle machine;
#   load   under twice as many busy processes as cores (stress-ng --cpu 2N), ctest -j N;
#   two    pinned to the first two cores (taskset -c 0,1), ctest -j2.
# Prints every failure with its round, condition and tree, and ends with status 1 if any.
# Usage: scripts/steady.sh [--rounds N] [--conditions alone,load,two] [--no-build]
# Each run's ctest log is kept in build-steady/.
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=3
conditions=alone,load,two
build=yes
while [[ $# -gt 0 ]]; do
  case $1 in
    --rounds) rounds=${2:?}; shift 2 ;;
    --conditions) conditions=${2:?}; shift 2 ;;
    --no-build) build=no; shift ;;
    *) echo "usage: $0 [--rounds N] [--conditions alone,load,two] [--no-build]" >&2; exit 2 ;;
  esac
done
[[ $rounds =~ ^[1-9][0-9]*$ ]] || { echo "$0: --rounds wants a whole number from 1" >&2; exit 2; }
IFS=, read -ra wanted <<<"$conditions"
for condition in "${wanted[@]}"; do
  [[ $condition =~ ^(alone|load|two)$ ]] || { echo "$0: no condition '$condition'" >&2; exit 2; }
done

cores=$(nproc)
# Each tree's preset and the ctest arguments that choose its tests.
trees=(normal sanitize thread)
if [[ $build == yes ]]; then
  for tree in "${trees[@]}"; do
    cmake --preset "$tree" >/dev/null
    cmake --build --preset "$tree" -j "$cores"
  done
fi

logs="build-steady"
mkdir -p "$logs"
load_pid=
stop_load() {
  if [[ -n $load_pid ]]; then
    kill "$load_pid" 2>/dev/null || true
    wait "$load_pid" 2>/dev/null || true
    load_pid=
  fi
}
trap stop_load EXIT

failures=()
runs=0
# run_tests ROUND CONDITION TREE JOBS [PREFIX...]: one ctest run of TREE's tests.
run_tests() {
  local round=$1 condition=$2 tree=$3 jobs=$4
  shift 4
  local log="$logs/round$round-$condition-$tree.log"
  local failed="build-$tree/Testing/Temporary/LastTestsFailed.log"
  [[ $tree == normal ]] && failed=build/Testing/Temporary/LastTestsFailed.log
  rm -f "$failed"
  local status=0
  "$@" ctest --preset "$tree" -j "$jobs" --output-log "$log" >/dev/null 2>&1 || status=$?
  runs=$((runs + 1))
  if [[ $status -ne 0 ]]; then
    if [[ -s $failed ]]; then
      while IFS= read -r line; do
        failures+=("round $round, $condition, $tree: ${line#*:}")
        echo "FAILED round $round, $condition, $tree: ${line#*:} (log: $log)"
      done <"$failed"
    else
      failures+=("round $round, $condition, $tree: ctest status $status")
      echo "FAILED round $round, $condition, $tree: ctest status $status (log: $log)"
    fi
  fi
}

for ((round = 1; round <= rounds; ++round)); do
  for condition in "${wanted[@]}"; do
    echo "round $round of $rounds: $condition ($(uptime | sed 's/.*load average/load average/'))"
    for tree in "${trees[@]}"; do
      case $condition in
        alone) run_tests "$round" alone "$tree" 1 ;;
        load)
          # Bounded in time too, should this script be killed before it ends the load.
          stress-ng --cpu $((2 * cores)) --timeout 3600s --quiet &
          load_pid=$!
          run_tests "$round" load "$tree" "$cores"
          stop_load
          ;;
        two) run_tests "$round" two "$tree" 2 taskset -c 0,1 ;;
      esac
    done
  done
done

echo "${#failures[@]} failures in $runs runs ($rounds rounds of ${conditions//,/, }; trees ${trees[*]})"
for failure in "${failures[@]}"; do echo "  $failure"; done
[[ ${#failures[@]} -eq 0 ]]
