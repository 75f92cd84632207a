#!/usr/bin/env bash
# Start-up and memory of the game's window against the floor of any Qt program: starts each
# under Xvfb RUNS times, in turn, first on a bare X server and then under the openbox window
# manager, and prints the median time from launch to the first painted table, the time of the
# screen's last change within the first WATCH_MS milliseconds (a window that jumps after it is
# shown changes it late), the resident memory at the first paint, their spread, and the game's
# ratios to the floor.
# Usage: bench/startup.sh [RUNS]   (default 9; BUILD_DIR, default build, holds the programs;
#                                   WATCH_MS, default 1500)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

runs=${1:-9}
watch_ms=${WATCH_MS:-1500}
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
command -v openbox >/dev/null || { echo "startup.sh: openbox is missing (scripts/deps.sh test)" >&2; exit 2; }

source "$root/scripts/xvfb_session.sh"
trap session_cleanup EXIT

# The game centres its 777 x 555 window on the screen; its deck's back then lies about 266
# pixels right of and 139 below the screen's centre, which the table's green fills.
card=(--card "266,139")
watch=(--watch "$watch_ms")

# median, lowest and highest of one column of a file
summary() {
  sort -n -k"$2" "$1" | awk -v column="$2" -v scale="$3" '
    { value[NR] = $column / scale }
    END {
      middle = (NR % 2) ? value[(NR + 1) / 2] : (value[NR / 2] + value[NR / 2 + 1]) / 2
      printf "%s %s %s", middle, value[1], value[NR]
    }'
}

# Times both programs on the session's display and prints the table; $1 names the session.
measure() {
  local out=$session_dir/figures
  mkdir -p "$out"
  # One start of each first, unmeasured, so that both find the libraries in the page cache.
  "$probe" "${card[@]}" "$game" >/dev/null
  "$probe" "$floor" >/dev/null
  for _ in $(seq "$runs"); do
    "$probe" "${card[@]}" "${watch[@]}" "$game" >>"$out/game"
    "$probe" "${watch[@]}" "$floor" >>"$out/floor"
  done

  local game_ms game_ms_low game_ms_high floor_ms floor_ms_low floor_ms_high
  local game_last game_last_low game_last_high floor_last floor_last_low floor_last_high
  local game_mib game_mib_low game_mib_high floor_mib floor_mib_low floor_mib_high
  read -r game_ms game_ms_low game_ms_high <<<"$(summary "$out/game" 1 1)"
  read -r floor_ms floor_ms_low floor_ms_high <<<"$(summary "$out/floor" 1 1)"
  read -r game_last game_last_low game_last_high <<<"$(summary "$out/game" 3 1)"
  read -r floor_last floor_last_low floor_last_high <<<"$(summary "$out/floor" 3 1)"
  read -r game_mib game_mib_low game_mib_high <<<"$(summary "$out/game" 2 1024)"
  read -r floor_mib floor_mib_low floor_mib_high <<<"$(summary "$out/floor" 2 1024)"

  echo "Start-up $1, $runs runs each: median (lowest ... highest)"
  printf '%-24s %-27s %-27s %s\n' "" "launch to painted table" "last change of the screen" \
    "resident memory then"
  row() {
    printf '%-24s %6.1f ms (%.1f ... %.1f)  %6.1f ms (%.1f ... %.1f)  %5.1f MiB (%.1f ... %.1f)\n' "$@"
  }
  row "velmoria" "$game_ms" "$game_ms_low" "$game_ms_high" "$game_last" "$game_last_low" \
    "$game_last_high" "$game_mib" "$game_mib_low" "$game_mib_high"
  row "floor: bare Qt 6 window" "$floor_ms" "$floor_ms_low" "$floor_ms_high" "$floor_last" \
    "$floor_last_low" "$floor_last_high" "$floor_mib" "$floor_mib_low" "$floor_mib_high"
  awk -v gt="$game_ms" -v ft="$floor_ms" -v gl="$game_last" -v fl="$floor_last" \
    -v gm="$game_mib" -v fm="$floor_mib" 'BEGIN {
    printf "%-24s %6.3f x %19s %6.3f x %19s %5.3f x   (goal: 1.15 x or less)\n", "game / floor",
      gt / ft, "", gl / fl, "", gm / fm
  }'
  rm -rf "$out"
}

session_start_xvfb
measure "on a bare X server (Xvfb)"
echo
session_start_wm
measure "under the openbox window manager (Xvfb)"
