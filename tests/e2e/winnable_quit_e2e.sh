#!/usr/bin/env bash
# The real program with --winnable ends with status 0 when "Выход" is chosen, whatever the
# worker searching the next deals is doing: at once after the window appears, while it still
# searches, and after a few new games, each of which restarts it. A worker left running would
# end the program through std::terminate instead.
# Usage: winnable_quit_e2e.sh VELMORIA
set -uo pipefail

app=$1
source "$(dirname "$0")/../../scripts/xvfb_session.sh"
trap session_cleanup EXIT

fail() { session_fail "$@"; }

session_start_xvfb || fail "no X server"
# No window manager: the menu bar's middle row is 10 pixels below the window's top.
bar_y=10

for new_games in 0 3; do
  session_start_app "$app" --winnable --seed 684
  window=$(session_find_window) || fail "no window"
  for _ in $(seq "$new_games"); do
    # "Игра" > "Новая игра", the first item of its menu.
    # The keys go once the menu is open; the next menu opens once they are done with.
    session_open_menu "$window" 15 "$bar_y" 10 || fail "«Игра» did not open"
    xdotool key Down Return
  done
  session_exit_through_menu "$window" "$bar_y" 10 3 30 ||
    fail "the program is still running after \"Выход\" ($new_games new games)"
  wait "$app_pid"
  status=$?
  app_pid=""
  [[ $status -eq 0 ]] || fail "the program ended with status $status after $new_games new games"
  grep -iE 'terminate|abort' "$session_dir/app.log" && fail "the program complained"
  echo "ended with 0 after $new_games new games"
done
echo "PASS"
