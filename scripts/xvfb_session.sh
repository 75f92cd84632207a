# Shell functions for running the real program on a private X server, for the end-to-end tests,
# the start-up figures (bench/startup.sh) and the screenshot (docs/make_screenshot.sh). Source
# this file; it sets DISPLAY for the caller. `session_cleanup` must run on every way out (trap
# it).
#
# Xvfb picks a free display itself. On a machine shared with other X servers that take fixed
# numbers, VELMORIA_XVFB_DISPLAYS="81 82 ..." names the displays it may take instead, tried in
# turn.

readonly VELMORIA_TITLE='Пасьянс "Velmoria"'
session_dir=""
xvfb_pid=""
wm_pid=""
app_pid=""
bus_pid=""
atspi_pid=""
root_watch_pid=""
root_marks=0

# Starts Xvfb once on `$1` (a display number, or empty to let it choose); true once it serves.
session_try_xvfb() {
  local display=()
  [[ -n $1 ]] && display=(":$1")
  : >"$session_dir/display"
  Xvfb "${display[@]}" -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset \
    3>"$session_dir/display" >"$session_dir/xvfb.log" 2>&1 &
  xvfb_pid=$!
  local tries=0
  until [[ -s "$session_dir/display" ]] && grep -q $'\n' "$session_dir/display"; do
    if ! kill -0 "$xvfb_pid" 2>/dev/null || ((++tries > 100)); then
      kill "$xvfb_pid" 2>/dev/null
      wait "$xvfb_pid" 2>/dev/null
      xvfb_pid=""
      return 1
    fi
    sleep 0.1
  done
}

# Starts Xvfb on a display of its own (-displayfd), so that parallel runs never meet.
session_start_xvfb() {
  session_dir=$(mktemp -d "${TMPDIR:-/tmp}/velmoria-e2e.XXXXXX")
  local started=false
  if [[ -n ${VELMORIA_XVFB_DISPLAYS:-} ]]; then
    for display in $VELMORIA_XVFB_DISPLAYS; do
      session_try_xvfb "$display" && { started=true; break; }
    done
  else
    session_try_xvfb "" && started=true
  fi
  if ! $started; then
    echo "Xvfb did not start:" >&2
    cat "$session_dir/xvfb.log" >&2
    return 1
  fi
  export DISPLAY=":$(head -n1 "$session_dir/display")"
  # The window's title is Cyrillic: xdotool must read and match it as UTF-8.
  export LANG=C.UTF-8 LC_ALL=C.UTF-8
  export XDG_RUNTIME_DIR="$session_dir"
  export QT_QPA_PLATFORM=xcb
  unset QT_SCALE_FACTOR WAYLAND_DISPLAY
}

# Starts the openbox window manager on the session's display and waits until it has taken the
# screen (it names itself on the root window then).
session_start_wm() {
  openbox --sm-disable >"$session_dir/wm.log" 2>&1 &
  wm_pid=$!
  local tries=0
  until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
    if ! kill -0 "$wm_pid" 2>/dev/null || ((++tries > 100)); then
      echo "openbox did not start:" >&2
      cat "$session_dir/wm.log" >&2
      return 1
    fi
    sleep 0.1
  done
}

# Starts the program given as $1, with the arguments after it, in the background.
session_start_app() {
  "$@" >"$session_dir/app.log" 2>&1 &
  app_pid=$!
}

# Prints the id of the program's visible window once it is there.
session_find_window() {
  local tries=0 found=""
  until found=$(xdotool search --onlyvisible --name "^${VELMORIA_TITLE}\$" 2>/dev/null) &&
    [[ -n "$found" ]]; do
    if ! kill -0 "$app_pid" 2>/dev/null || ((++tries > 100)); then
      echo "the window \"$VELMORIA_TITLE\" did not appear" >&2
      cat "$session_dir/app.log" >&2
      return 1
    fi
    sleep 0.1
  done
  echo "$found" | head -n1
}

# Clicks at `$2`, `$3` in window `$1` (an item of its menu bar) and waits, up to `$4` seconds,
# for a menu to open: a window of its own that no window manager frames (override-redirect),
# mapped on the root after the click. Keys sent then reach the menu. False when none opens.
session_open_menu() {
  local window=$1 x=$2 y=$3 seconds=$4 before tries=0
  [[ -n $root_watch_pid ]] || session_watch_root || return 1
  session_root_events_now || return 1
  before=$(grep -c '^MapNotify event' "$session_dir/root_events")
  xdotool mousemove --window "$window" "$x" "$y" click 1
  until (($(session_popups_mapped_after "$before") > 0)); do
    ((++tries > seconds * 20)) && return 1
    sleep 0.05
  done
}

# The override-redirect windows mapped on the root after its first `$1` maps.
session_popups_mapped_after() {
  awk -v skip="$1" '/^MapNotify event/ {n++; getline; if (n > skip && /override YES/) popups++}
    END {print popups + 0}' "$session_dir/root_events"
}

# Chooses "Игра" > "Выход" (the first item of the menu bar, the second of its menu) and waits
# for the program to end. The keys go once the menu has opened; should it not, the menu is
# shut and the choice made again. Arguments: the window, the menu bar's middle row, the
# seconds the menu gets to open, the number of tries, the tenths of a second to wait for the
# end. Fails when the program still runs.
session_exit_through_menu() {
  local window=$1 menu_y=$2 settle=$3 tries=$4 wait_tenths=$5
  for _ in $(seq "$tries"); do
    session_open_menu "$window" 15 "$menu_y" "$settle" || { xdotool key Escape Escape; continue; }
    xdotool key Down Down Return
    for _ in $(seq "$wait_tenths"); do
      kill -0 "$app_pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -0 "$app_pid" 2>/dev/null || break
    xdotool key Escape Escape
  done
  ! kill -0 "$app_pid" 2>/dev/null
}

# A session bus of the session's own with the accessibility bus on it, and the program told to
# put its tree there (after session_start_xvfb, before session_start_app); false when the bus
# does not start. The bus is one no other program finds: dbus-launch would note its address in
# ~/.dbus and on the X server for later programs on the same display number.
session_start_accessibility() {
  { read -r DBUS_SESSION_BUS_ADDRESS && read -r bus_pid; } < <(dbus-daemon --session --fork \
    --print-address=1 --print-pid=1) || return 1
  export DBUS_SESSION_BUS_ADDRESS
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$session_dir/atspi.log" 2>&1 &
  atspi_pid=$!
  # Qt speaks to the accessibility bus without waiting for a screen reader to switch it on.
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

# Ends an end-to-end test as failed with `$*`, and what the program wrote, if it was started.
session_fail() {
  echo "FAIL: $*" >&2
  [[ -n $session_dir && -f $session_dir/app.log ]] && sed 's/^/velmoria: /' "$session_dir/app.log" >&2
  exit 1
}

# Prints the places that window `$2` shows, as table probe `$1` reads them from a screenshot,
# once they are `$3` (or what they are after some 200 looks, 20 s or more).
session_places_become() {
  local probe=$1 window=$2 want=$3 got=""
  for _ in $(seq 200); do
    import -window "$window" "$session_dir/shot.png" 2>/dev/null &&
      got=$("$probe" "$session_dir/shot.png" 2>/dev/null | sed -n 's/^places //p')
    [[ "$got" == "$want" ]] && break
    sleep 0.1
  done
  echo "$got"
}

# Notes the root window's events from now on (windows made, mapped, moved and resized on the
# screen, and the root's properties) in $session_dir/root_events, as xev prints them; false
# when xev does not start.
session_watch_root() {
  stdbuf -oL xev -root -event substructure -event property >"$session_dir/root_events" 2>&1 &
  root_watch_pid=$!
  session_root_events_now
}

# Returns once every event of the root window before now is in $session_dir/root_events: a
# mark set on the root now comes after them. It is set again until it comes, as a watch just
# started may not yet listen. False when the mark does not come.
session_root_events_now() {
  local mark="_VELMORIA_MARK_$((++root_marks))" tries=0
  until xprop -root -f "$mark" 8s -set "$mark" 1 && grep -q "($mark)" "$session_dir/root_events" 2>/dev/null; do
    if ! kill -0 "$root_watch_pid" 2>/dev/null || ((++tries > 200)); then
      echo "the root window's watch did not see its mark $mark" >&2
      return 1
    fi
    sleep 0.05
  done
}

session_cleanup() {
  [[ -n "$root_watch_pid" ]] && kill "$root_watch_pid" 2>/dev/null
  if [[ -n "$app_pid" ]] && kill -0 "$app_pid" 2>/dev/null; then kill "$app_pid" 2>/dev/null; fi
  [[ -n "$atspi_pid" ]] && kill "$atspi_pid" 2>/dev/null
  [[ -n "$bus_pid" ]] && kill "$bus_pid" 2>/dev/null
  if [[ -n "$wm_pid" ]]; then
    kill "$wm_pid" 2>/dev/null
    wait "$wm_pid" 2>/dev/null
  fi
  if [[ -n "$xvfb_pid" ]]; then
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
  fi
  [[ -n "$session_dir" ]] && rm -rf "$session_dir"
  return 0
}
