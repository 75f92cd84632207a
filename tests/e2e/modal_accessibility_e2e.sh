#!/usr/bin/env bash
# The real program on Xvfb with the accessibility bus: presses over AT-SPI while each kind of
# message box is open do nothing (modal_accessibility_e2e.py), and the table is then the one
# the replay driver gives.
# Usage: modal_accessibility_e2e.sh VELMORIA VELMORIA_REPLAY
set -uo pipefail

app=$1
replay=$2
here=$(dirname "$0")
# Dealt with the deck alone, this seed's note comes with the 87th card, its verdict with the
# 175th.
readonly seed=1 note_at=87 verdict_at=175
source "$here/../../scripts/xvfb_session.sh"

trap session_cleanup EXIT

fail() { session_fail "$@"; }

trace=$(printf 'click 655 398 left\n%.0s' $(seq "$verdict_at") | "$replay" --seed "$seed") ||
  fail "the replay driver failed"
final_draw=$(sed -n 's/^draw //p' <<<"$trace" | tail -n1)
final_deck=$(sed -n 's/^panel 1 "Карт в колоде: \([0-9]*\)"$/\1/p' <<<"$trace" | tail -n1)

session_start_xvfb || fail "no X server"
session_start_accessibility || fail "no session bus"
session_start_app "$app" --seed "$seed"
window=$(session_find_window) || fail "no window"

/usr/bin/python3 "$here/modal_accessibility_e2e.py" "$window" "$note_at" "$verdict_at" \
  "$final_draw" "$final_deck" || fail "presses behind the boxes"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended"
echo "PASS"
