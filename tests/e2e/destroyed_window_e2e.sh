#!/usr/bin/env bash
# The real program on a private X server whose window another client destroys: the program
# ends with status 0 instead of running on without a window; also while a message box of its
# own («Справка» > «Об авторе») is open over the window.
# Usage: destroyed_window_e2e.sh VELMORIA DESTROY_WINDOW
set -uo pipefail

app=$1
destroy=$2
source "$(dirname "$0")/../../scripts/xvfb_session.sh"
trap session_cleanup EXIT

fail() { session_fail "$@"; }

# Destroys the window and waits for the program to end; $1 names the case.
destroy_and_wait() {
  "$destroy" "$window" || fail "$1: cannot destroy the window"
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app_pid" 2>/dev/null && fail "$1: the program runs on without its window"
  wait "$app_pid"
  local status=$?
  app_pid=""
  [[ $status -eq 0 ]] || fail "$1: the program ended with status $status"
  echo "$1: ended with status 0"
}

session_start_xvfb || fail "no X server"

session_start_app "$app"
window=$(session_find_window) || fail "no window"
destroy_and_wait "the table shown"

session_start_app "$app"
window=$(session_find_window) || fail "no window"
# «Справка» stands fourth on the menu bar, some 200 to 250 pixels from its left with the fonts
# here; «Об авторе» is the second item of its menu. The box carries the window's title.
box=""
for _ in 1 2 3; do
  session_open_menu "$window" 225 10 10 || { xdotool key Escape Escape; continue; }
  xdotool key Down Down Return
  for _ in $(seq 20); do
    box=$(xdotool search --onlyvisible --name "^${VELMORIA_TITLE}\$" 2>/dev/null | grep -vx "$window" | head -n1)
    [[ -n $box ]] && break 2
    sleep 0.1
  done
  xdotool key Escape Escape
done
[[ -n $box ]] || fail "the box «Об авторе» did not open"
destroy_and_wait "a message box open"
echo "PASS"
