#!/usr/bin/env bash
# The real program as a native Wayland client of the weston compositor (headless, on a private
# runtime folder): it maps its window at the outer size 777 x 555, its own title bar included, and
# "Игра" > "Выход", pressed through the accessibility bus, ends it with status 0. Runs inside
# its own session bus (dbus-run-session), which carries the accessibility bus.
# Usage: wayland_e2e.sh VELMORIA
set -uo pipefail

app=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/exit_command.sh"
source "$here/weston_socket.sh"
readonly socket=velmoria-window-e2e
work=""
weston_pid=""
app_pid=""
cleanup() {
  [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null
  if [[ -n $weston_pid ]]; then
    kill "$weston_pid" 2>/dev/null
    wait "$weston_pid" 2>/dev/null
  fi
  [[ -n $work ]] && rm -rf "$work"
  return 0
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  [[ -n $work && -f $work/weston.log ]] && sed 's/^/weston: /' "$work/weston.log" >&2
  [[ -n $work && -f $work/app.log ]] && grep -v '^\[' "$work/app.log" | sed 's/^/velmoria: /' >&2
  exit 1
}

[[ -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] || fail "run me under dbus-run-session"
work=$(mktemp -d "${TMPDIR:-/tmp}/velmoria-wayland.XXXXXX")
chmod 700 "$work"
export XDG_RUNTIME_DIR=$work
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset DISPLAY QT_SCALE_FACTOR

weston --backend=headless-backend.so --socket="$socket" --width=1024 --height=768 \
  --idle-time=0 >"$work/weston.log" 2>&1 &
weston_pid=$!
wait_for_weston_socket "$work/$socket"

# WAYLAND_DEBUG logs every message between the program and the compositor: the compositor's
# wl_surface.enter says that it shows the window's surface on its output.
WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 \
  WAYLAND_DEBUG=client "$app" >"$work/app.log" 2>&1 &
app_pid=$!
mapped=false
for _ in $(seq 200); do
  grep -qE '^\[[0-9. ]+\] wl_surface@[0-9]+\.enter\(wl_output@' "$work/app.log" && { mapped=true; break; }
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended before it mapped its window"
  sleep 0.1
done
$mapped || fail "the compositor never showed the window"

# The outer size is what the program declares as its window's geometry (the window draws its
# title bar and borders itself, inside it), and the buffer it first shows is that size too.
geometry=$(grep -oE 'xdg_surface@[0-9]+\.set_window_geometry\([0-9, -]+\)' "$work/app.log" | head -n1)
[[ $geometry =~ \(0,\ 0,\ 777,\ 555\)$ ]] || fail "the window's geometry is '$geometry', want 777 x 555"
buffer=$(grep -oE 'create_buffer\(new id wl_buffer@[0-9]+, [0-9]+, [0-9]+, [0-9]+' "$work/app.log" | head -n1)
[[ $buffer =~ ,\ 777,\ 555$ ]] || fail "the first buffer is '$buffer', want 777 x 555"
echo "mapped: $geometry"

leave_by_exit_command
grep -v '^\[' "$work/app.log" | grep -iE 'warning|error|critical' && fail "the program complained"
echo "PASS"
