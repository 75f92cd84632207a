#!/usr/bin/env bash
# Start-up and memory of the game's window against the floor of any Qt program: starts each
# under Xvfb RUNS times, in turn, and prints the median time from launch to the first painted
# table and the resident memory then, with their spread, and the game's ratio to the floor.
# Usage: bench/startup.sh [RUNS]   (default 9; BUILD_DIR, default build, holds the programs)
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-9}
build=${BUILD_DIR:-build}
game=$build/ui/velmoria
floor=$build/bench/velmoria-floor
probe=$build/bench/velmoria-startup-probe
for program in "$game" "$floor" "$probe"; do
  if [[ ! -x $program ]]; then
    echo "startup.sh: $program is missing; build with 'make build' (the window needs Qt)" >&2
    exit 2
  fi
done
if ! [[ $runs =~ ^[1-9][0-9]*$ ]]; then
  echo "startup.sh: RUNS must be a positive number, not '$runs'" >&2
  exit 2
fi

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A screen of its own; Xvfb writes the display number it took once it is ready.
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do
  [[ -s $work/display ]] && break
  sleep 0.05
done
[[ -s $work/display ]] || { echo "startup.sh: Xvfb did not start" >&2; exit 1; }
export DISPLAY=:$(cat "$work/display")
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# The game centres its 777 x 555 window on the screen; its deck's back then lies 266 pixels
# right of and 139 below the screen's centre, which the table's green fills.
card=(--card 266 139)

# One start of each first, unmeasured, so that both find the libraries in the page cache.
"$probe" "${card[@]}" "$game" >/dev/null
"$probe" "$floor" >/dev/null
for _ in $(seq "$runs"); do
  "$probe" "${card[@]}" "$game" >>"$work/game"
  "$probe" "$floor" >>"$work/floor"
done

# median, lowest and highest of one column of a file
summary() {
  sort -n -k"$2" "$1" | awk -v column="$2" -v scale="$3" '
    { value[NR] = $column / scale }
    END {
      middle = (NR % 2) ? value[(NR + 1) / 2] : (value[NR / 2] + value[NR / 2 + 1]) / 2
      printf "%s %s %s", middle, value[1], value[NR]
    }'
}

read -r game_ms game_ms_low game_ms_high <<<"$(summary "$work/game" 1 1)"
read -r floor_ms floor_ms_low floor_ms_high <<<"$(summary "$work/floor" 1 1)"
read -r game_mib game_mib_low game_mib_high <<<"$(summary "$work/game" 2 1024)"
read -r floor_mib floor_mib_low floor_mib_high <<<"$(summary "$work/floor" 2 1024)"

echo "Start-up under Xvfb, $runs runs each: median (lowest ... highest)"
printf '%-26s %-28s %s\n' "" "launch to painted table" "resident memory then"
printf '%-26s %6.1f ms (%.1f ... %.1f)%4s %6.1f MiB (%.1f ... %.1f)\n' \
  "velmoria" "$game_ms" "$game_ms_low" "$game_ms_high" "" "$game_mib" "$game_mib_low" "$game_mib_high"
printf '%-26s %6.1f ms (%.1f ... %.1f)%4s %6.1f MiB (%.1f ... %.1f)\n' \
  "floor: bare Qt 6 window" "$floor_ms" "$floor_ms_low" "$floor_ms_high" "" "$floor_mib" "$floor_mib_low" "$floor_mib_high"
awk -v gt="$game_ms" -v ft="$floor_ms" -v gm="$game_mib" -v fm="$floor_mib" 'BEGIN {
  printf "%-26s %6.3f x%23s %6.3f x   (goal: 1.15 x or less)\n", "game / floor", gt / ft, "", gm / fm
}'
