#!/usr/bin/env bash
# The real program under a screen reader's eyes: on Xvfb with a session bus and the
# accessibility bus, started with --seed, its table read over AT-SPI must name the 18 places as
# the replay driver deals the same seed, and pressing the deck through its accessible action
# must turn a card and rename the deck and the waste. "Выход" then ends it with status 0.
# Usage: accessibility_e2e.sh VELMORIA VELMORIA_REPLAY
set -uo pipefail

app=$1
replay=$2
here=$(dirname "$0")
readonly seed=684
source "$here/../../scripts/xvfb_session.sh"

trap session_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# What the game shows for the seed, dealt and after one click on the deck.
trace=$(printf 'click 655 398 left\n' | "$replay" --seed "$seed") || fail "the replay driver failed"
draws=$(sed -n 's/^draw //p' <<<"$trace")
decks=$(sed -n 's/^panel 1 "Карт в колоде: \([0-9]*\)"$/\1/p' <<<"$trace")
dealt_draw=$(sed -n 1p <<<"$draws")
clicked_draw=$(sed -n 2p <<<"$draws")
dealt_deck=$(sed -n 1p <<<"$decks")
clicked_deck=$(sed -n 2p <<<"$decks")

session_start_xvfb || fail "no X server"
session_start_accessibility || fail "no session bus"
"$app" --seed "$seed" >"$session_dir/app.log" 2>&1 &
app_pid=$!
window=$(session_find_window) || fail "no window"

table_y=$(/usr/bin/python3 "$here/accessibility_e2e.py" "$dealt_draw" "$dealt_deck" \
  "$clicked_draw" "$clicked_deck") || fail "the table as a screen reader reads it"
[[ "$table_y" =~ ^[0-9]+$ ]] || fail "no place for the table: '$table_y'"

session_exit_through_menu "$window" $((table_y / 2)) 10 3 30 ||
  fail "the program is still running after \"Выход\""
wait "$app_pid"
status=$?
app_pid=""
[[ $status -eq 0 ]] || fail "the program ended with status $status: $(cat "$session_dir/app.log")"
echo "PASS"
