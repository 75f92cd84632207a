#!/usr/bin/env bash
# The real program on a private X server, dealt by quick presses of Space as the note before
# the second pass comes: the greedy player's first 164 clicks of seed 127 by mouse, then Space
# three times 0.15 s apart. The first brings the note; the other two must leave it open and the
# table as it was, and Enter closes it once it has settled: the table is then the replay
# driver's for the same clicks.
# Usage: box_keys_e2e.sh VELMORIA VELMORIA_REPLAY TABLE_PROBE GREEDY_CLICKS
set -uo pipefail

app=$1
replay=$2
probe=$3
greedy=$4
readonly seed=127 clicks=164
source "$(dirname "$0")/../../scripts/xvfb_session.sh"
trap session_cleanup EXIT

fail() { session_fail "$@"; }

# Whether the places a screenshot shows, `$1`, are those of `$2` where the box leaves them to
# be seen (the probe gives -1 under it); the waste and the deck, the last two, must be seen.
shows_beside_box() {
  local -a shown wanted
  read -ra shown <<<"$1"
  read -ra wanted <<<"$2"
  ((${#shown[@]} == 18 && ${#wanted[@]} == 18)) || return 1
  [[ ${shown[16]} != -1 && ${shown[17]} != -1 ]] || return 1
  for i in $(seq 0 17); do
    [[ ${shown[i]} == -1 || ${shown[i]} == "${wanted[i]}" ]] || return 1
  done
}

box_open() {
  xdotool search --onlyvisible --name "^${VELMORIA_TITLE}\$" 2>/dev/null | grep -vqx "$window"
}

script=$("$greedy" "$seed" "$clicks") || fail "no greedy clicks"
played=$("$replay" --seed "$seed" <<<"$script" | sed -n 's/^draw //p' | tail -n1)
# The deck's click that brings the note: the table as it stands under the note, and after it.
trace=$(printf '%s\nclick 655 398 left\n' "$script" | "$replay" --seed "$seed")
grep -q '^box ' <<<"$trace" || fail "the replay driver shows no note after the deck's click"
under_box=$(sed -n '/^box /q; s/^draw //p' <<<"$trace" | tail -n1)
answered=$(sed -n 's/^draw //p' <<<"$trace" | tail -n1)

session_start_xvfb || fail "no X server"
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
echo "after $clicks greedy clicks: $got"

xdotool windowfocus --sync "$window" || fail "the window takes no focus"
xdotool key --delay 150 space space space
sleep 0.1
box_open || fail "the quick presses closed the note"
import -window "$window" "$session_dir/shot.png" || fail "no screenshot"
got=$("$probe" "$session_dir/shot.png" | sed -n 's/^places //p')
shows_beside_box "$got" "$under_box" ||
  fail "under the note the table shows '$got', the replay '$under_box'"
echo "the note stays after three quick presses; under it: $got"

sleep 0.6
xdotool key Return
for _ in $(seq 30); do
  box_open || break
  sleep 0.1
done
box_open && fail "Enter did not close the settled note"
got=$(session_places_become "$probe" "$window" "$answered")
[[ "$got" == "$answered" ]] || fail "after the note the table shows '$got', the replay '$answered'"
echo "Enter closed the note; the table: $got"
echo "PASS"
