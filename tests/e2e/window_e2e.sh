#!/usr/bin/env bash
# The real program on a real X server: its window by title, size and place; the strict rows and
# the deck as painted; a click on the deck that turns a new card; "Выход" ends it with status 0.
# Usage: window_e2e.sh VELMORIA TABLE_PROBE
set -uo pipefail

app=$1
probe=$2
source "$(dirname "$0")/../../scripts/xvfb_session.sh"
trap session_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# The fives lie in the suit columns clubs, diamonds, spades, hearts, twice; the sixes under them.
readonly strict_rows="4 17 43 30 4 17 43 30 5 18 44 31 5 18 44 31"
readonly back=52

shot() { import -window "$window" "$session_dir/$1.png" || fail "no screenshot"; }

# Sets origin_y and places (an array of 18 picture indices) from a screenshot; false when the
# shot shows no table.
read_table() {
  local out
  out=$("$probe" "$session_dir/$1.png" 2>"$session_dir/probe.log") || return 1
  origin_y=$(sed -n 's/^origin 0 //p' <<<"$out")
  read -r -a places <<<"$(sed -n 's/^places //p' <<<"$out")"
  [[ ${#places[@]} -eq 18 ]] || fail "the probe saw ${#places[@]} places"
}

check_rows_and_deck() {
  [[ "${places[*]:0:16}" == "$strict_rows" ]] ||
    fail "$1: rows show '${places[*]:0:16}', want '$strict_rows'"
  [[ ${places[17]} -eq $back ]] || fail "$1: the deck shows ${places[17]}, want the back"
  # The waste shows a face, and never a five or a six: those all lie in the rows.
  local waste=${places[16]}
  ((waste >= 0 && waste < 52 && waste % 13 != 4 && waste % 13 != 5)) ||
    fail "$1: the waste shows picture $waste"
}

session_start_xvfb || fail "no X server"
session_start_app "$app"
window=$(session_find_window) || fail "no window"

[[ "$(xdotool getwindowname "$window")" == "$VELMORIA_TITLE" ]] || fail "wrong title"
geometry=$(xwininfo -id "$window")
width=$(sed -n 's/^ *Width: //p' <<<"$geometry")
height=$(sed -n 's/^ *Height: //p' <<<"$geometry")
left=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$geometry")
top=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$geometry")
# No window manager runs here, so there is no frame: the window itself is 777 x 555, in the
# middle of the 1024 x 768 screen.
[[ "$width" == 777 && "$height" == 555 ]] || fail "the window is ${width}x${height}"
[[ "$left" == $(((1024 - 777) / 2)) && "$top" == $(((768 - 555) / 2)) ]] ||
  fail "the window is at ($left, $top), not centred"

# The window may be mapped a moment before its first paint.
for _ in $(seq 50); do
  shot start
  read_table start && [[ ${places[17]} -eq $back ]] && break
  sleep 0.1
done
read_table start || fail "no table in the window: $(cat "$session_dir/probe.log")"
check_rows_and_deck "at the start"
first_waste=${places[16]}
echo "table origin at y $origin_y; first waste card $first_waste"

# Two decks hold every card twice, so a click may turn up the same picture: a few clicks may be
# needed before the waste changes.
changed=false
for click in 1 2 3 4; do
  xdotool mousemove --window "$window" 656 $((origin_y + 398)) click 1
  for _ in $(seq 20); do
    sleep 0.1
    shot "click$click"
    read_table "click$click" || fail "no table after click $click"
    [[ ${places[16]} -ne $first_waste ]] && break
  done
  check_rows_and_deck "after click $click"
  if [[ ${places[16]} -ne $first_waste ]]; then
    changed=true
    break
  fi
done
$changed || fail "the waste still shows $first_waste after four clicks on the deck"
echo "after $click click(s) the waste shows ${places[16]}"

session_exit_through_menu "$window" $((origin_y / 2)) 10 3 30 ||
  fail "the program is still running after \"Выход\""
wait "$app_pid"
status=$?
app_pid=""
[[ $status -eq 0 ]] || fail "the program ended with status $status"
echo "PASS"
