# shellcheck shell=bash
# Sourced by the end-to-end scripts: leave_by_exit_command chooses "Игра" > "Выход" through
# the accessibility bus and requires the program to end within 10 s with status 0. It uses
# the caller's `fail`, `here` (this folder) and `app_pid`, which it clears once the program
# has ended.
# shellcheck disable=SC2154  # here and app_pid are the caller's
leave_by_exit_command() {
  /usr/bin/python3 "$here/press_menu_item.py" Velmoria "Выход" 20 || fail "cannot choose \"Выход\""
  for _ in $(seq 100); do
    kill -0 "$app_pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$app_pid" 2>/dev/null && fail "the program is still running after \"Выход\""
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [[ $status -eq 0 ]] || fail "the program ended with status $status"
}
