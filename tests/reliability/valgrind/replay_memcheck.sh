#!/usr/bin/env bash
# valgrind memcheck over a long replay: a random script of many thousand commands (clicks
# everywhere, all three buttons, every menu command, whole games to their verdict) played by
# velmoria-replay. Passes only with no memcheck error and no leak.
# Usage: replay_memcheck.sh VELMORIA_REPLAY VELMORIA_RANDOM_SCRIPT [COMMANDS] [SEED]
set -euo pipefail

replay=$1
writer=$2
commands=${3:-100000}
seed=${4:-20261218}

work=$(mktemp -d "${TMPDIR:-/tmp}/velmoria-memcheck.XXXXXX")
trap 'rm -rf "$work"' EXIT

"$writer" --seed "$seed" --commands "$commands" >"$work/script"
status=0
valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
  --errors-for-leak-kinds=definite,indirect,possible --track-origins=yes \
  --log-file="$work/memcheck.log" \
  "$replay" --seed "$seed" <"$work/script" >"$work/trace" || status=$?

verdicts=$(grep -c '^note ' "$work/trace" || true)
turnovers=$(grep -c '^box .*Осталось одна раздача' "$work/trace" || true)
echo "replayed $commands commands with seed $seed: $(wc -l <"$work/trace") trace lines," \
  "$verdicts games judged, $turnovers turn-overs"
grep -E 'ERROR SUMMARY|definitely lost|indirectly lost|possibly lost' "$work/memcheck.log" |
  sed 's/^==[0-9]*== */memcheck: /'
if [[ $status -ne 0 ]]; then
  cat "$work/memcheck.log" >&2
  echo "FAIL: velmoria-replay under memcheck ended with status $status" >&2
  exit 1
fi
echo "PASS"
