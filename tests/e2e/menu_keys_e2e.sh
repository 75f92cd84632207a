#!/usr/bin/env bash
# The menus by keyboard in the real window on Xvfb, watched over AT-SPI
# (menu_keys_e2e.py): F10 and Down open «Игра» and Esc shuts it; after one card dealt F10,
# Right, Down and Enter choose «Отмена», and the table is then the replay driver's for a click
# on the deck and "menu undo".
# Usage: menu_keys_e2e.sh VELMORIA VELMORIA_REPLAY
set -uo pipefail

app=$1
replay=$2
here=$(dirname "$0")
readonly seed=684
source "$here/../../scripts/xvfb_session.sh"

trap session_cleanup EXIT

fail() { session_fail "$@"; }

trace=$(printf 'click 655 398 left\nmenu undo\n' | "$replay" --seed "$seed") ||
  fail "the replay driver failed"
draw=$(sed -n 's/^draw //p' <<<"$trace" | tail -n1)
deck=$(sed -n 's/^panel 1 "Карт в колоде: \([0-9]*\)"$/\1/p' <<<"$trace" | tail -n1)

session_start_xvfb || fail "no X server"
session_start_accessibility || fail "no session bus"
session_start_app "$app" --seed "$seed"
window=$(session_find_window) || fail "no window"
xdotool windowfocus --sync "$window" || fail "the window takes no focus"

/usr/bin/python3 "$here/menu_keys_e2e.py" "$draw" "$deck" || fail "the menus by keyboard"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended"
echo "PASS"
