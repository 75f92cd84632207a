#!/usr/bin/env bash
# The real program under a window manager (openbox on Xvfb): the window appears once, framed
# at the outer size 777 x 555 and centred on the screen, and neither moves nor changes size
# after it has appeared; "Выход" ends it with status 0.
# Usage: window_manager_e2e.sh VELMORIA
set -uo pipefail

app=$1
source "$(dirname "$0")/../../scripts/xvfb_session.sh"
trap session_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# "X Y WIDTH HEIGHT" of a window on the screen, and of the frame the window manager put
# around it.
client_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}'
}
frame_geometry() {
  local parent
  parent=$(xwininfo -children -id "$1" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')
  xwininfo -id "$parent" | awk '/Absolute upper-left X/ {x = $NF} /Absolute upper-left Y/ {y = $NF}
    /^ *Width:/ {w = $NF} /^ *Height:/ {h = $NF} END {print x, y, w, h}'
}

session_start_xvfb || fail "no X server"
session_start_wm || fail "no window manager"
session_start_app "$app"

# Looked at as soon as it is visible: a window that is shown first and fitted to its frame
# afterwards is caught at its first size or place.
window=""
for _ in $(seq 2000); do
  window=$(xdotool search --onlyvisible --name "^${VELMORIA_TITLE}\$" 2>/dev/null | head -n1)
  [[ -n $window ]] && break
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended: $(cat "$session_dir/app.log")"
  sleep 0.005
done
[[ -n $window ]] || fail "no window"
first_client=$(client_geometry "$window")
first_frame=$(frame_geometry "$window")

read -r left right top bottom <<<"$(xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')"
((top > 0)) || fail "openbox put no frame around the window (extents $left $right $top $bottom)"
wanted_frame="$(((1024 - 777) / 2)) $(((768 - 555) / 2)) 777 555"
wanted_client="$(((1024 - 777) / 2 + left)) $(((768 - 555) / 2 + top)) $((777 - left - right)) $((555 - top - bottom))"
[[ $first_frame == "$wanted_frame" ]] ||
  fail "the frame appeared at '$first_frame' (x y width height), want '$wanted_frame'"
[[ $first_client == "$wanted_client" ]] ||
  fail "the window appeared at '$first_client', want '$wanted_client'"
echo "frame $first_frame, window $first_client, extents $left $right $top $bottom"

sleep 1.5
[[ $(client_geometry "$window") == "$first_client" && $(frame_geometry "$window") == "$first_frame" ]] ||
  fail "the window moved or changed size after it appeared: $(client_geometry "$window")"

# The menu bar is some 20 pixels high with the fonts here.
session_exit_through_menu "$window" 10 0.5 3 30 ||
  fail "the program is still running after \"Выход\""
wait "$app_pid"
status=$?
app_pid=""
[[ $status -eq 0 ]] || fail "the program ended with status $status"
echo "PASS"
