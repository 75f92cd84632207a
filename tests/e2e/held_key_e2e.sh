#!/usr/bin/env bash
# A held key is one press, on a real X server's auto-repeat while the machine is busy
# (stress-ng), under openbox: Space held down as the note before the second pass comes leaves
# the note open through its repeats and its release, Space pressed again then closes it, and
# Space held on the table deals one card. Each hold is 5 s of real key-down, the length of the player's
# action; what the program did is judged by the table it shows afterwards, against the replay
# driver's for the same clicks.
# Usage: held_key_e2e.sh VELMORIA VELMORIA_REPLAY TABLE_PROBE GREEDY_CLICKS [STRESS_WORKERS]
set -uo pipefail

app=$1
replay=$2
probe=$3
greedy=$4
workers=${5:-8}
readonly seed=127 clicks=164 hold_seconds=5
readonly deck_click='click 655 398 left'
source "$(dirname "$0")/../../scripts/xvfb_session.sh"
stress_pid=""
cleanup() {
  [[ -n $stress_pid ]] && kill "$stress_pid" 2>/dev/null
  session_cleanup
}
trap cleanup EXIT

fail() { session_fail "$@"; }

box_open() {
  xdotool search --onlyvisible --name "^${VELMORIA_TITLE}\$" 2>/dev/null | grep -vqx "$window"
}

# The places the replay driver shows after the greedy clicks and then `$1` clicks on the deck.
after_deck_clicks() {
  { printf '%s\n' "$script"; for _ in $(seq "$1"); do echo "$deck_click"; done; } |
    "$replay" --seed "$seed" | sed -n 's/^draw //p' | tail -n1
}

# Space down for the length of a player's hold, then up.
hold_space() {
  xdotool keydown space || fail "cannot press Space"
  sleep "$hold_seconds"
  xdotool keyup space || fail "cannot release Space"
}

script=$("$greedy" "$seed" "$clicks") || fail "no greedy clicks"
played=$(after_deck_clicks 0)
answered=$(after_deck_clicks 1)
held_once=$(after_deck_clicks 2)
marked=$(after_deck_clicks 3)
[[ $held_once != "$answered" && $marked != "$held_once" ]] ||
  fail "the replay driver's deck clicks change nothing"

session_start_xvfb || fail "no X server"
session_start_wm || fail "no window manager"
# A held key repeats after 0.3 s, 30 times a second: some 140 repeats in a hold.
xset r on r rate 300 30 || fail "cannot set the X server's auto-repeat"
xset q | grep -q 'auto repeat:  on' || fail "the X server does not repeat a held key"
session_start_app "$app" --seed "$seed"
window=$(session_find_window) || fail "no window"
import -window "$window" "$session_dir/shot.png" || fail "no screenshot"
table_top=$("$probe" "$session_dir/shot.png" | sed -n 's/^origin [0-9]* //p')
[[ $table_top =~ ^[0-9]+$ ]] || fail "the table is not on the screenshot"

moves=()
while read -r _ x y _; do
  moves+=(mousemove --window "$window" "$x" $((y + table_top)) click 1)
done <<<"$script"
xdotool "${moves[@]}" || fail "cannot click"
got=$(session_places_become "$probe" "$window" "$played")
[[ "$got" == "$played" ]] || fail "after $clicks clicks the table shows '$got', the replay '$played'"
xdotool windowfocus --sync "$window" || fail "the window takes no focus"

# Bounded both ways: a few busy workers, and gone by themselves should the test be killed.
stress-ng --cpu "$workers" --timeout 60s --quiet &
stress_pid=$!

# The press deals the card that brings the note; the repeats and the release come to the box.
hold_space
box_open || fail "Space held since before the note closed it"
# A new press of Space closes the note; had the hold or its release closed it, this one would
# deal a card.
xdotool key space
for _ in $(seq 100); do
  box_open || break
  sleep 0.1
done
box_open && fail "Space pressed after the note's half second did not close it"
got=$(session_places_become "$probe" "$window" "$answered")
[[ "$got" == "$answered" ]] ||
  fail "after the note the table shows '$got', the replay '$answered': the held Space dealt more"
echo "the note stayed open through a ${hold_seconds} s hold of Space, and a new press closed it"

# A click on the deck after the hold comes after all its repeats: the table then shows two
# cards dealt, or more if the hold dealt more than one.
hold_space
xdotool mousemove --window "$window" 655 $((398 + table_top)) click 1 || fail "cannot click"
got=$(session_places_become "$probe" "$window" "$marked")
[[ "$got" == "$marked" ]] ||
  fail "a ${hold_seconds} s hold of Space and a click on the deck show '$got', one card and the click '$marked'"
echo "a ${hold_seconds} s hold of Space dealt one card; the table: $got"
echo "PASS"
