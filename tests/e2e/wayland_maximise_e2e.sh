#!/usr/bin/env bash
# The real program as a Wayland client of weston, whose X11 back end shows the desktop in a
# window of a private X server, where xdotool clicks and types as a user would. Every way to
# ask for a bigger window is tried on a game in progress: a click where Qt's own title bar has
# its maximise button, a double click on the title, and the compositor's own maximise and
# fullscreen keys (Super+Shift+M, Super+Shift+F), of the window and of a box over it. The
# program must answer each without a protocol error, come back to its size (777 x 555, and the
# box's), keep the table as it was, and end with status 0 on "Игра" > "Выход". Its title bar
# must show a minimise and a close button, and no maximise; a drag on it moves the window and
# a right click opens the window's menu; the box's has a close button that answers it.
# Usage: wayland_maximise_e2e.sh VELMORIA VELMORIA_REPLAY TABLE_PROBE
set -uo pipefail

app=$1
replay=$2
probe=$3
here=$(cd "$(dirname "$0")" && pwd)
readonly seed=684 socket=velmoria-maximise-e2e
# One pixel bigger than the window each way: the shell places the window at the desktop's
# top-left corner (it has no room to place it anywhere else), and a maximised or fullscreen
# window is a size the program's own is not.
readonly desktop_width=778 desktop_height=556
# Where Qt's own title bar draws its maximise button, a place on the title and one on the
# status bar, in the window; and the desktop's corner, outside the window, where the pointer
# hides from the screenshots.
readonly maximise_x=737 maximise_y=15 title_x=300 title_y=15 status_x=400 status_y=545
readonly aside_x=777 aside_y=555
# A place of the X screen (1024 x 768) outside weston's window.
readonly outside_x=1000 outside_y=700
source "$here/../../scripts/xvfb_session.sh"
source "$here/exit_command.sh"
source "$here/weston_socket.sh"
weston_pid=""
rules_pid=""
cleanup() {
  [[ -n $rules_pid ]] && kill "$rules_pid" 2>/dev/null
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
  [[ -f $session_dir/app.log ]] && grep -vE '^\[[0-9. ]+\]' "$session_dir/app.log" | sed 's/^/velmoria: /' >&2
  [[ -f $session_dir/app.log ]] && grep -E 'configure\(|set_window_geometry|maximized|fullscreen' \
    "$session_dir/app.log" | tail -n 20 | sed 's/^/wayland: /' >&2
  exit 1
}

# The pointer events the program has had (WAYLAND_DEBUG), one a line.
pointer_events() {
  grep -E 'wl_pointer@[0-9]+\.(enter|leave|motion|button)\(' "$session_dir/app.log"
}

# Waits until the program's pointer events after its first `$1` match `$2`: the pointer has
# come where a click is meant to land before the click goes.
pointer_event_after() {
  local seen=$1 pattern=$2
  for _ in $(seq 200); do
    pointer_events | tail -n +$((seen + 1)) | grep -qE "$pattern" && return 0
    kill -0 "$app_pid" 2>/dev/null || fail "the program ended"
    sleep 0.05
  done
  fail "the program's pointer never had '$pattern'; its last: $(pointer_events | tail -n 3)"
}

# Whether the program's pointer is on its window now: its last enter has had no leave since.
pointer_inside() {
  pointer_events | grep -E '\.(enter|leave)\(' | tail -n1 | grep -q '\.enter('
}

# Moves the pointer to `$1`, `$2` on the desktop and then, when asked, clicks there with the
# xdotool arguments after them. Weston's X11 back end moves its own pointer by the X pointer's
# steps, and takes the X pointer's place only as it comes into weston's window: the pointer
# comes in from outside every time, so that the two cannot part. (Weston's pointer stays where
# it was while the X pointer is outside.) The move is done with once the program has had its
# pointer's arrival: on the window (`$1`, `$2` inside 777 x 555, where the window stands at
# the desktop's corner, or `window_down` pixels lower after a drag) an enter or a motion at
# that place, off it a leave, should the pointer have been on it.
point_at() {
  local x=$1 y=$2 seen
  local on_x=$x on_y=$((y - window_down))
  shift 2
  xdotool mousemove "$outside_x" "$outside_y"
  seen=$(pointer_events | wc -l)
  xdotool mousemove "$x" "$y"
  local here_pattern="\\.(enter|motion)\\(.* $on_x\\.0+, $on_y\\.0+\\)\$"
  if ((on_y >= 0 && on_x < 777 && on_y < 555)); then
    # Already there (as a drag leaves it): weston's pointer does not move, and tells nothing.
    pointer_events | grep -vE '\.button\(' | tail -n1 | grep -qE "$here_pattern" ||
      pointer_event_after "$seen" "$here_pattern"
  elif pointer_inside; then
    pointer_event_after "$seen" '\.leave\('
  fi
  (($# == 0)) || xdotool "$@"
}

# Drags with the left button from `$1`, `$2` to `$3`, `$4` on the desktop, in five steps, the
# player's own pace, once the program has had the press.
drag() {
  local seen
  seen=$(pointer_events | wc -l)
  point_at "$1" "$2" mousedown 1
  pointer_event_after "$seen" '\.button\([0-9]+, [0-9]+, 272, 1\)'
  for step in 1 2 3 4 5; do
    xdotool mousemove $(($1 + ($3 - $1) * step / 5)) $(($2 + ($4 - $2) * step / 5))
    sleep 0.05
  done
  xdotool mouseup 1
  sleep 0.3
  window_down=$((window_down + $4 - $2))
}
window_down=0

# The places the table shows now, read from the desktop's screenshot inside the window's frame
# (the table probe wants the table's cloth at its left edge).
places() {
  import -window root -crop 771x522+3+30 "$session_dir/shot.png" 2>/dev/null &&
    "$probe" "$session_dir/shot.png" 2>/dev/null | sed -n 's/^places //p'
}

# Fails unless the program still runs, a second after `$1`, at its own size, and with `$2`
# (when the window is to be seen) the table as it was.
still_playing_after() {
  sleep 1
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended after $1"
  grep -qE 'wl_display@[0-9]+\.error' "$session_dir/app.log" && fail "a protocol error after $1"
  grep -qE -- '-> xdg_toplevel@[0-9]+\.set_(maximized|fullscreen)\(' "$session_dir/app.log" &&
    fail "after $1 the program itself asked to be maximised or fullscreen"
  # Each window's sizes, as it tells them to the compositor, are its first one or the desktop's,
  # and it ends at its first one. A window the compositor set at the desktop's size tells that
  # size back before anything else, even before it next shows a frame, when the compositor
  # would check it. (Wayland numbers its objects anew as they go: a box's numbers come back
  # for a menu.)
  local wrong
  wrong=$(sed -nE 's/.*get_xdg_surface\(new id xdg_surface@([0-9]+),.*/N \1/p
      s/.*xdg_surface@([0-9]+)\.get_toplevel\(new id xdg_toplevel@([0-9]+)\).*/T \1 \2/p
      s/.*xdg_surface@([0-9]+)\.destroy\(\).*/D \1/p
      s/.*xdg_toplevel@([0-9]+)\.configure\(([0-9]+), ([0-9]+),.*/C \1 \2x\3/p
      s/.*xdg_surface@([0-9]+)\.set_window_geometry\(0, 0, ([0-9]+), ([0-9]+)\).*/G \1 \2x\3/p' \
    "$session_dir/app.log" | awk -v big="${desktop_width}x${desktop_height}" '
    function ended(s) { if (s in last && last[s] != first[s]) print "surface " s " ends at " last[s] ", not " first[s] }
    $1 == "N" { delete window[$2]; delete first[$2]; delete last[$2]; delete owed[$2] }
    $1 == "T" { window[$2] = 1; surface[$3] = $2 }
    $1 == "D" { ended($2); delete window[$2]; delete first[$2]; delete last[$2] }
    $1 == "C" && $3 == big { owed[surface[$2]] = 1 }
    $1 == "G" && ($2 in window) {
      if (owed[$2] && $3 != big) print "surface " $2 " answered " big " with " $3
      owed[$2] = 0
      if (!($2 in first)) first[$2] = $3
      else if ($3 != first[$2] && $3 != big) print "surface " $2 " took " $3
      last[$2] = $3
    }
    END { for (s in last) ended(s) }')
  [[ -z $wrong ]] || fail "after $1: $wrong"
  grep -m1 -oE 'set_window_geometry\(0, 0, [0-9]+, [0-9]+\)' "$session_dir/app.log" |
    grep -q '777, 555' || fail "the window's first size is not 777 x 555"
  if [[ ${2:-} == seen ]]; then
    local shown
    shown=$(places)
    [[ $shown == "$want" ]] || fail "after $1 the table shows '$shown', want '$want'"
  fi
  echo "still playing after $1"
}

# The compositor's configures at the desktop's whole size, maximised or fullscreen, so far: of
# any window, or of window `$1` (its xdg_toplevel's number).
big_configures() {
  grep -cE "xdg_toplevel@${1:-[0-9]+}\.configure\($desktop_width, $desktop_height," "$session_dir/app.log"
}

# Three cards turned from the deck, by Space: the game is under way.
want=$(printf 'click 655 398 left\nclick 655 398 left\nclick 655 398 left\n' |
  "$replay" --seed "$seed" | sed -n 's/^draw //p' | tail -n1)

session_start_xvfb || fail "no X server"
session_start_accessibility || fail "no session bus"
# No panel: the whole desktop is the window's room, and the maximised size is the desktop's.
printf '[core]\nidle-time=0\n[shell]\npanel-position=none\nbackground-color=0xff404040\n' \
  >"$session_dir/weston.ini"
weston --config="$session_dir/weston.ini" --backend=x11-backend.so --use-pixman --socket="$socket" \
  --width="$desktop_width" --height="$desktop_height" >"$session_dir/weston.log" 2>&1 &
weston_pid=$!
wait_for_weston_socket "$XDG_RUNTIME_DIR/$socket"

export WAYLAND_DISPLAY=$socket QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=client
session_start_app "$app" --seed "$seed"
unset WAYLAND_DEBUG
mapped=false
for _ in $(seq 200); do
  grep -qE '^\[[0-9. ]+\] wl_surface@[0-9]+\.enter\(wl_output@' "$session_dir/app.log" && {
    mapped=true
    break
  }
  kill -0 "$app_pid" 2>/dev/null || fail "the program ended before it mapped its window"
  sleep 0.1
done
$mapped || fail "the compositor never showed the window"

buttons=$(/usr/bin/python3 "$here/frame_buttons.py" Velmoria "Заголовок окна" 20) ||
  fail "no title bar of the window's own on the accessibility bus"
[[ $buttons == $'Свернуть\nЗакрыть' ]] ||
  fail "the title bar's buttons are '${buttons//$'\n'/, }', want Свернуть, Закрыть"

# A click on the window gives it the compositor's keyboard focus, which the program is told.
point_at "$status_x" "$status_y" click 1
point_at "$aside_x" "$aside_y"
for _ in $(seq 200); do
  grep -qE 'wl_keyboard@[0-9]+\.enter\(' "$session_dir/app.log" && break
  sleep 0.05
done
grep -qE 'wl_keyboard@[0-9]+\.enter\(' "$session_dir/app.log" || fail "the window never had the keyboard"
xdotool key --delay 150 space space space
shown=""
for _ in $(seq 50); do
  shown=$(places)
  [[ $shown == "$want" ]] && break
  sleep 0.1
done
[[ $shown == "$want" ]] || fail "after three Spaces the table shows '$shown', want '$want'"

moves=$(grep -cE 'xdg_toplevel@[0-9]+\.move\(' "$session_dir/app.log")
point_at "$title_x" "$title_y" click --repeat 2 --delay 80 1
point_at "$aside_x" "$aside_y"
still_playing_after "a double click on the title" seen
# Only a drag on the title moves the window.
(($(grep -cE 'xdg_toplevel@[0-9]+\.move\(' "$session_dir/app.log") == moves)) ||
  fail "the double click on the title asked to move the window"

before=$(big_configures)
xdotool key super+shift+m
still_playing_after "the compositor's maximise" seen
(($(big_configures) > before)) || fail "the compositor never maximised the window"
before=$(big_configures)
xdotool key super+shift+f
still_playing_after "the compositor's fullscreen" seen
(($(big_configures) > before)) || fail "the compositor never made the window fullscreen"

# A box that the compositor maximises goes back to its size too, and its own close button
# answers it. The press on "Правила" returns at once, with the box open.
/usr/bin/python3 "$here/press_menu_item.py" Velmoria "Правила" 20 >"$session_dir/rules.log" 2>&1 &
rules_pid=$!
box_up=false
for _ in $(seq 100); do
  if [[ $(/usr/bin/python3 "$here/frame_buttons.py" Velmoria "Заголовок окна" 1 2>/dev/null) == Закрыть ]]; then
    box_up=true
    break
  fi
  sleep 0.1
done
$box_up || fail "the rules box did not come with a title bar of its own"
# The compositor's keys go to the window it has made active: the box, once it says so.
box=$(grep -oE 'get_toplevel\(new id xdg_toplevel@[0-9]+' "$session_dir/app.log" | sed -n '2s/.*@//p')
[[ -n $box ]] || fail "the box is no window of its own"
for _ in $(seq 100); do
  grep -qE "xdg_toplevel@$box\.configure\([0-9]+, [0-9]+, array\[[1-9]" "$session_dir/app.log" && break
  sleep 0.1
done
before=$(big_configures "$box")
xdotool key super+shift+m
still_playing_after "the compositor's maximise of a box"
(($(big_configures "$box") > before)) || fail "the compositor never maximised the box"
/usr/bin/python3 "$here/frame_buttons.py" Velmoria "Заголовок окна" --press Закрыть 5 ||
  fail "cannot press the box's close button"
wait "$rules_pid" || fail "the press on \"Правила\" failed: $(cat "$session_dir/rules.log")"
rules_pid=""
# The box's title bar, with its close button alone, goes from the bus with the box.
box_gone=false
for _ in $(seq 50); do
  if [[ $(/usr/bin/python3 "$here/frame_buttons.py" Velmoria "Заголовок окна" 1 2>/dev/null) == $'Свернуть\nЗакрыть' ]]; then
    box_gone=true
    break
  fi
  sleep 0.1
done
$box_gone || fail "the box's close button did not answer it"
still_playing_after "the box's close button" seen

# A drag on the title moves the window, down and back up again.
moves=$(grep -cE 'xdg_toplevel@[0-9]+\.move\(' "$session_dir/app.log")
drag "$title_x" "$title_y" "$title_x" $((title_y + 100))
drag "$title_x" $((title_y + 100)) "$title_x" "$title_y"
point_at "$aside_x" "$aside_y"
(($(grep -cE 'xdg_toplevel@[0-9]+\.move\(' "$session_dir/app.log") == moves + 2)) ||
  fail "two drags on the title did not ask twice to move the window"
still_playing_after "a drag of the title there and back" seen

# The window's menu opens by a right click on the title, as a popup the compositor shows, and
# Esc shuts it. (A popup is no part of the program's tree on the accessibility bus.)
popups=$(grep -cE 'xdg_popup@[0-9]+\.configure\(' "$session_dir/app.log")
point_at "$title_x" "$title_y" click 3
for _ in $(seq 50); do
  (($(grep -cE 'xdg_popup@[0-9]+\.configure\(' "$session_dir/app.log") > popups)) && break
  sleep 0.1
done
(($(grep -cE 'xdg_popup@[0-9]+\.configure\(' "$session_dir/app.log") > popups)) ||
  fail "a right click on the title opened no window's menu"
sleep 0.3
xdotool key Escape
point_at "$aside_x" "$aside_y"
still_playing_after "the window's menu" seen

# The window's own minimise button stands there: the window may go from the desktop, with
# nothing left to bring it back, but the game goes on at its size.
before=$(big_configures)
point_at "$maximise_x" "$maximise_y" click 1
point_at "$aside_x" "$aside_y"
still_playing_after "a click where Qt's maximise button stands"
grep -qE 'xdg_toplevel@[0-9]+\.set_minimized\(' "$session_dir/app.log" ||
  fail "the click where Qt's maximise button stands did not reach the minimise button"
(($(big_configures) == before)) || fail "a click on the title bar maximised the window"

leave_by_exit_command
grep -vE '^\[[0-9. ]+\]' "$session_dir/app.log" | grep -iE 'warning|error|critical' &&
  fail "the program complained"
echo "PASS"
