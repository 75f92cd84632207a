#!/usr/bin/env bash
# The real program as a Wayland client of weston (its X11 back end, on a private X server): a
# burst of the compositor's maximise and fullscreen keys (Super+Shift+M, Super+Shift+F), faster
# than the window answers, so that configures come in twos and threes, must leave the window at
# its own size, 777 x 555, as must a single maximise after it; the table stays as the game
# left it and "Игра" > "Выход" ends the program with status 0. After each burst a Space goes
# the same way as the keys: once the window has seen it, weston has sent every configure of the
# burst, and the window's last answer, after the last configure, must be its own size.
# Usage: wayland_burst_e2e.sh VELMORIA VELMORIA_REPLAY TABLE_PROBE
set -uo pipefail

app=$1
replay=$2
probe=$3
here=$(cd "$(dirname "$0")" && pwd)
readonly seed=684 socket=velmoria-burst-e2e pairs=30
# One pixel bigger than the window each way: a maximised or fullscreen window is a size the
# program's own is not.
readonly desktop_width=778 desktop_height=556
# A place on the status bar, the desktop's corner, and a place of the X screen outside
# weston's window.
readonly status_x=400 status_y=545 aside_x=777 aside_y=555 outside_x=1000 outside_y=700
# Space's evdev code, as the window's keyboard reports it.
readonly space_code=57
source "$here/../../scripts/xvfb_session.sh"
source "$here/exit_command.sh"
source "$here/weston_socket.sh"
weston_pid=""
cleanup() {
  if [[ -n $app_pid ]] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid" 2>/dev/null; fi
  app_pid=""
  if [[ -n $weston_pid ]]; then
    kill "$weston_pid" 2>/dev/null
    wait "$weston_pid" 2>/dev/null
  fi
  session_cleanup
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [[ -f $session_dir/weston.log ]] && sed 's/^/weston: /' "$session_dir/weston.log" >&2
  [[ -f $session_dir/app.log ]] && grep -E 'configure\(|set_window_geometry|(unset|set)_(maximized|fullscreen)' "$session_dir/app.log" |
    tail -n 24 | sed 's/^/wayland: /' >&2
  exit 1
}

# Weston's pointer follows the X pointer only as it comes into weston's window: it comes in
# from outside every time.
point_at() {
  xdotool mousemove "$outside_x" "$outside_y"
  sleep 0.1
  xdotool mousemove "$1" "$2"
  sleep 0.3
}

spaces_seen() {
  grep -cE "wl_keyboard@[0-9]+\.key\([0-9]+, [0-9]+, $space_code, 1\)" "$session_dir/app.log"
}

# True once the window's last size, told after the compositor's last configure, is its own.
settled_at_own_size() {
  awk '/xdg_toplevel@[0-9]+\.configure\(/ { answer = "" }
       /set_window_geometry\(0, 0, / { answer = $0 }
       END { exit !(answer ~ /set_window_geometry\(0, 0, 777, 555\)/) }' "$session_dir/app.log"
}

# Sends the keys `$@`, then a Space, and waits for the window to see that Space and to come
# back to its own size.
keys_then_settle() {
  local what=$1 seen
  shift
  seen=$(spaces_seen)
  xdotool key --delay 0 "$@" space
  for _ in $(seq 300); do
    (($(spaces_seen) > seen)) && break
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended during $what"
    sleep 0.1
  done
  (($(spaces_seen) > seen)) || fail "the window never saw the Space after $what"
  for _ in $(seq 300); do
    settled_at_own_size && break
    sleep 0.1
  done
  settled_at_own_size || fail "after $what the window is not back at 777 x 555"
  grep -qE 'wl_display@[0-9]+\.error' "$session_dir/app.log" && fail "a protocol error after $what"
  echo "back at 777 x 555 after $what"
}

session_start_xvfb || fail "no X server"
session_start_accessibility || fail "no session bus"
printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nbackground-color=0xff404040\n' \
  >"$session_dir/weston.ini"
weston --config="$session_dir/weston.ini" --backend=x11-backend.so --use-pixman --socket="$socket" \
  --width="$desktop_width" --height="$desktop_height" >"$session_dir/weston.log" 2>&1 &
weston_pid=$!
wait_for_weston_socket "$XDG_RUNTIME_DIR/$socket"

export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client
session_start_app "$app" --seed "$seed"
unset WAYLAND_DEBUG
for _ in $(seq 200); do
  grep -qE '^\[[0-9. ]+\] wl_surface@[0-9]+\.enter\(wl_output@' "$session_dir/app.log" && break
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended before it mapped its window"
  sleep 0.1
done
grep -qE '^\[[0-9. ]+\] wl_surface@[0-9]+\.enter\(wl_output@' "$session_dir/app.log" ||
  fail "the compositor never showed the window"

# A click on the window gives it the compositor's keyboard focus.
point_at "$status_x" "$status_y"
xdotool click 1
point_at "$aside_x" "$aside_y"

burst=()
for _ in $(seq "$pairs"); do burst+=(super+shift+m super+shift+f); done
keys_then_settle "$pairs maximise and fullscreen pairs at once" "${burst[@]}"
keys_then_settle "a single maximise after them" super+shift+m

# Each Space turned a card.
want=$(printf 'click 655 398 left\nclick 655 398 left\n' | "$replay" --seed "$seed" |
  sed -n 's/^draw //p' | tail -n1)
shown=""
for _ in $(seq 50); do
  import -window root -crop 771x522+3+30 "$session_dir/shot.png" 2>/dev/null &&
    shown=$("$probe" "$session_dir/shot.png" 2>/dev/null | sed -n 's/^places //p')
  [[ $shown == "$want" ]] && break
  sleep 0.1
done
[[ $shown == "$want" ]] || fail "the table shows '$shown', want '$want'"

leave_by_exit_command
echo "PASS"
