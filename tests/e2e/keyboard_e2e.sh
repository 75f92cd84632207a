#!/usr/bin/env bash
# The keys on a real X server in the Russian layout: Space three times turns three cards,
# Enter picks up the waste's card and У, the third key of the row below the digits, lays it on
# the third pile of the bottom row; the table painted must be the one the replay driver gives
# for the same clicks.
# Usage: keyboard_e2e.sh VELMORIA VELMORIA_REPLAY TABLE_PROBE
set -uo pipefail

app=$1
replay=$2
probe=$3
readonly seed=684
source "$(dirname "$0")/../../scripts/xvfb_session.sh"
trap session_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The same turn as clicks: the deck three times, the waste, the third bottom-row pile, where
# the seven laid fits (the first lay of the deal's winning line).
want=$(printf 'click 655 398 left\nclick 655 398 left\nclick 655 398 left\nclick 579 398 left\nclick 275 237 left\n' |
  "$replay" --seed "$seed" | sed -n 's/^draw //p' | tail -n1)

session_start_xvfb || fail "no X server"
setxkbmap -display "$DISPLAY" -layout ru || fail "no Russian layout"
"$app" --seed "$seed" >"$session_dir/app.log" 2>&1 &
app_pid=$!
window=$(session_find_window) || fail "no window"
xdotool windowfocus --sync "$window" || fail "the window takes no focus"
xdotool key --delay 100 space space space Return Cyrillic_u

got=$(session_places_become "$probe" "$window" "$want")
[[ "$got" == "$want" ]] || fail "after the keys the table shows '$got', the clicks give '$want'"
echo "the keys gave the clicks' table: $got"
echo "PASS"
