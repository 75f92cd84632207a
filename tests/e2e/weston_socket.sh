# shellcheck shell=bash
# Sourced by the Wayland end-to-end scripts: wait_for_weston_socket PATH waits up to 10 s
# for the weston the caller started (its PID in `weston_pid`) to make its socket, and ends the
# script through the caller's `fail` when weston ends or makes none.
# shellcheck disable=SC2154  # weston_pid is the caller's
wait_for_weston_socket() {
  local path=$1
  for _ in $(seq 100); do
    [[ -S $path ]] && return 0
    kill -0 "$weston_pid" 2>/dev/null || fail "weston ended"
    sleep 0.1
  done
  [[ -S $path ]] || fail "weston made no socket"
}
