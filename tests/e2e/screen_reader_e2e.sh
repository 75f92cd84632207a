#!/usr/bin/env bash
# The real program on Xvfb with the accessibility bus: what a screen reader is told of the menu's
# greyed items, the help boxes and the picked-up card (screen_reader_e2e.py).
# Usage: screen_reader_e2e.sh VELMORIA
set -uo pipefail

app=$1
here=$(dirname "$0")
source "$here/../../scripts/xvfb_session.sh"

trap session_cleanup EXIT

fail() { session_fail "$@"; }

session_start_xvfb || fail "no X server"
session_start_accessibility || fail "no session bus"
session_start_app "$app" --seed 1
session_find_window >/dev/null || fail "no window"

/usr/bin/python3 "$here/screen_reader_e2e.py" || fail "what the screen reader is told"
kill -0 "$app_pid" 2>/dev/null || fail "the program ended"
echo "PASS"
