#!/usr/bin/env bash
# The real program on a private X server, each kind of its message boxes destroyed from outside
# by another client: «Правила», «Об авторе», the note before the second pass and the verdict.
# A box that goes so counts as answered with OK: the program runs on, takes keys again, and
# after the deck has been dealt through the table is the one the replay driver gives for the
# same clicks.
# Usage: destroyed_box_e2e.sh VELMORIA DESTROY_WINDOW VELMORIA_REPLAY TABLE_PROBE
set -uo pipefail

app=$1
destroy=$2
replay=$3
probe=$4
# Dealt with the deck alone, this seed's note comes with the 87th card, its verdict with the
# 175th.
readonly seed=1 note_at=87 verdict_at=175
source "$(dirname "$0")/../../scripts/xvfb_session.sh"
trap session_cleanup EXIT

fail() { session_fail "$@"; }

# Prints the first visible window other than the game's own, once there is one (a busy
# machine may take seconds to deal its way there).
find_box() {
  local box=""
  for _ in $(seq 300); do
    box=$(xdotool search --onlyvisible --name '.' 2>/dev/null | grep -vx "$window" | head -n1)
    [[ -n $box ]] && { echo "$box"; return 0; }
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended"
    sleep 0.1
  done
  return 1
}

# Returns once the program takes input again after a box went: «Игра» opens on a click. The
# program answers the box once it has seen the window go, from its event queue, and a click
# that comes while the box still holds the game is dropped: then it is clicked again. A
# second click shuts the menu (keys would leave the keyboard with the menu bar), and the keys
# after it come to the table.
wait_for_input() {
  for _ in 1 2 3 4 5; do
    kill -0 "$app_pid" 2>/dev/null || return 1
    if session_open_menu "$window" 15 10 5; then
      xdotool mousemove --window "$window" 15 10 click 1
      return 0
    fi
  done
  return 1
}

# Destroys the box named $1, checks that it is gone, and waits until the program takes input
# again.
destroy_box() {
  local box
  box=$(find_box) || fail "$1: no box opened"
  "$destroy" "$box" || fail "$1: cannot destroy the box"
  wait_for_input || fail "$1: the program takes no input after the box went"
  xdotool search --onlyvisible --name '.' 2>/dev/null | grep -vx "$window" | grep -qx "$box" &&
    fail "$1: the box is still there"
  echo "$1: destroyed, the program runs on"
}

# Opens item $1 (1 or 2) of «Справка», the fourth menu of the bar, by keys once the menu is
# open; should it not open, it is tried again.
open_help_item() {
  local downs
  downs=$(printf 'Down %.0s' $(seq "$1"))
  for _ in 1 2 3; do
    session_open_menu "$window" 225 10 10 || { xdotool key Escape Escape; continue; }
    # shellcheck disable=SC2086
    xdotool key $downs Return
    find_box >/dev/null && return 0
    xdotool key Escape Escape
  done
  return 1
}

deal() {
  xdotool windowfocus --sync "$window" || fail "the window takes no focus"
  # shellcheck disable=SC2046
  xdotool key --delay 20 $(printf 'space %.0s' $(seq "$1"))
}

want=$(printf 'click 655 398 left\n%.0s' $(seq $((verdict_at + 1))) |
  "$replay" --seed "$seed" | sed -n 's/^draw //p' | tail -n1)

session_start_xvfb || fail "no X server"
session_start_app "$app" --seed "$seed"
window=$(session_find_window) || fail "no window"

open_help_item 1 || fail "«Правила» did not open"
destroy_box "«Правила»"
open_help_item 2 || fail "«Об авторе» did not open"
destroy_box "«Об авторе»"
deal "$note_at"
destroy_box "the note before the second pass"
deal $((verdict_at - note_at))
destroy_box "the verdict"
# The first card of the next deal.
deal 1

got=$(session_places_become "$probe" "$window" "$want")
[[ "$got" == "$want" ]] || fail "the table shows '$got', the replay gives '$want'"
echo "the table after the four boxes: $got"
echo "PASS"
