#!/usr/bin/env bash
# The real program under a window manager (openbox on Xvfb) that is slow to answer: the window
# appears once, framed at the outer size 777 x 555 and centred on the screen, and neither moves
# nor changes size after it has appeared, up to its end; "Выход" ends it with status 0.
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

# What the root window's watch saw of the frame `$1` until it was unmapped, one a line: "map"
# as it was mapped, "X Y WIDTH HEIGHT" as it was placed or sized.
frame_history() {
  awk -v frame="$1," '/^(ConfigureNotify|MapNotify|UnmapNotify|DestroyNotify) event/ {kind = $1
      getline
      if ($3 != "window" || $4 != frame) next
      if (kind == "UnmapNotify" || kind == "DestroyNotify") exit
      if (kind == "MapNotify") {print "map"; next}
      sub(/.*window [^ ]* \(/, ""); gsub(/[(),]/, " "); print $1, $2, $4, $6}' \
    "$session_dir/root_events"
}

session_start_xvfb || fail "no X server"
session_start_wm || fail "no window manager"
session_watch_root || fail "cannot watch the root window"
# A busy window manager: openbox is held still from before the program starts until after it
# has made its window and asked about the frame, so that the answer comes late.
kill -STOP "$wm_pid"
session_start_app "$app"
for _ in $(seq 1000); do
  xdotool search --name "^${VELMORIA_TITLE}\$" >/dev/null 2>&1 && break
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.01
done
# How long the window manager stays busy: the program must not depend on it.
sleep 0.3
kill -CONT "$wm_pid"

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

frame=$(xwininfo -children -id "$window" | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')

# The menu bar is some 20 pixels high with the fonts here.
session_exit_through_menu "$window" 10 10 3 30 ||
  fail "the program is still running after \"Выход\""
wait "$app_pid"
status=$?
app_pid=""
[[ $status -eq 0 ]] || fail "the program ended with status $status"

# The frame's whole life on the screen, as the X server told it: mapped where and as large as
# it was at the first look, and never moved or sized until the program's end. What the program
# asked for before "Выход" is all there: it had answered those events before the menu's.
session_root_events_now || fail "the root window's events did not all come"
history=$(frame_history "$frame")
grep -qx map <<<"$history" || fail "the root window's watch did not see the frame mapped"
since_map=$(sed -n '/^map$/,$p' <<<"$history" | grep -vx map | grep -vx "$first_frame")
at_map=$(sed '/^map$/q' <<<"$history" | grep -vx map | tail -n1)
[[ $at_map == "$first_frame" ]] || fail "the frame appeared at '$at_map', then moved to '$first_frame'"
[[ -z $since_map ]] || fail "the window moved or changed size after it appeared, to: $since_map"
echo "PASS"
