#!/usr/bin/env bash
# valgrind memcheck over the real program on a private X server: its start-up, a few clicks on
# the deck and the waste, a repaint, and "Выход" from the menu. Passes only when memcheck finds
# no error and no leak, apart from the Qt and system library faults that window_memcheck.supp
# lists with their reasons.
# Usage: window_memcheck.sh VELMORIA
set -uo pipefail

app=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../../scripts/xvfb_session.sh"
trap session_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [[ -n "$session_dir" && -f "$session_dir/memcheck.log" ]] && cat "$session_dir/memcheck.log" >&2
  exit 1
}

session_start_xvfb || fail "no X server"
# No session bus here: without this the D-Bus library would try to start one.
export DBUS_SESSION_BUS_ADDRESS=disabled:
chmod 700 "$session_dir"

valgrind --tool=memcheck --error-exitcode=99 --leak-check=full \
  --errors-for-leak-kinds=definite,indirect,possible --show-leak-kinds=definite,indirect,possible \
  --num-callers=40 \
  --suppressions="$here/window_memcheck.supp" --gen-suppressions=all \
  --log-file="$session_dir/memcheck.log" "$app" >"$session_dir/app.log" 2>&1 &
app_pid=$!

# Under memcheck the window takes many seconds to come up.
window=""
for _ in $(seq 600); do
  window=$(xdotool search --onlyvisible --name "^${VELMORIA_TITLE}\$" 2>/dev/null | head -n1)
  [[ -n "$window" ]] && break
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended before its window came up"
  sleep 0.1
done
[[ -n "$window" ]] || fail "no window after a minute"

# The menu bar is some 20 pixels high with the fonts here; the clicks aim at the middle of the
# deck and the waste, which stay hit whatever a few pixels more or less of menu bar move them.
# The program takes them in turn, and the menu's click after them.
menu_height=20
for point in "656 398" "656 398" "580 400" "656 398"; do
  read -r x y <<<"$point"
  xdotool mousemove --window "$window" "$x" $((menu_height + y)) click 1
done
xdotool mousemove --window "$window" 300 $((menu_height + 300)) click 3

# Under valgrind the menu takes seconds to open.
session_exit_through_menu "$window" $((menu_height / 2)) 60 5 100 ||
  fail "the program is still running after \"Выход\""
wait "$app_pid"
status=$?
app_pid=""

grep -E 'ERROR SUMMARY|definitely lost|indirectly lost|possibly lost|suppressed:' "$session_dir/memcheck.log" |
  sed 's/^==[0-9]*== */memcheck: /'
[[ $status -eq 0 ]] || fail "the program under memcheck ended with status $status"
echo "PASS"
