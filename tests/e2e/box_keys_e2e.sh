#!/usr/bin/env bash
# The real program on a private X server, dealt by quick presses of Space as the note before
# the second pass comes: the greedy player's first 164 clicks of seed 127 by mouse, then Space
# three times 0.1 s apart. The first brings the note; the other two must leave it open and the
# table as it was, and Space closes it once it has settled: the table is then the replay
# driver's for the same clicks. The one run of the note's half second in real time.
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
  local -a got=($1) want=($2)
  ((${#got[@]} == 18 && ${#want[@]} == 18)) || return 1
  [[ ${got[16]} != -1 && ${got[17]} != -1 ]] || return 1
  for i in $(seq 0 17); do
    [[ ${got[i]} == -1 || ${got[i]} == "${want[i]}" ]] || return 1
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
# The presses' own stamps are what the note goes by: 0.1 and 0.2 s after the first, which
# brought it, however late a busy machine handles them.
xdotool key --delay 100 space space space
for _ in $(seq 100); do
  box_open && break
  sleep 0.1
done
box_open || fail "no note open after the quick presses: none came, or a quick press closed it"
import -window "$window" "$session_dir/shot.png" || fail "no screenshot"
got=$("$probe" "$session_dir/shot.png" | sed -n 's/^places //p')
shows_beside_box "$got" "$under_box" ||
  fail "under the note the table shows '$got', the replay '$under_box'"

# The player waits a little longer than the half second, then presses Space once more: it
# closes the note. Had a quick press closed it, a later Space would have dealt a card.
sleep 0.6
xdotool key space
for _ in $(seq 100); do
  box_open || break
  sleep 0.1
done
box_open && fail "Space did not close the settled note"
got=$(session_places_become "$probe" "$window" "$answered")
[[ "$got" == "$answered" ]] ||
  fail "after the note the table shows '$got', the replay '$answered': a quick press closed it"
echo "the quick presses left the note open and a settled Space closed it; the table: $got"
echo "PASS"
