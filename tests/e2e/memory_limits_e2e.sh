#!/usr/bin/env bash
# The real program under address-space limits (ulimit -v), with and without --winnable: at each
# limit of the table it either shows its window or ends with status 1 and one line of its own
# on standard error that says memory ran out; it never aborts and never hangs. (A limit too low
# for the program's libraries to load is the dynamic loader's to report.) Each case waits for the window or for the
# end; a case that sees neither within a generous bound fails as a hang, and one that shows the
# exception box instead of the window fails too.
# Usage: memory_limits_e2e.sh VELMORIA
set -uo pipefail

app=$1
source "$(dirname "$0")/../../scripts/xvfb_session.sh"
trap session_cleanup EXIT

fail() { session_fail "$@"; }

# In kB: from where Qt cannot start its threads to where the solver of --winnable has room.
readonly limits=(80000 85000 90000 100000 105000 110000 115000 130000 150000 200000 250000 300000 400000)
readonly bound_tenths=600

session_start_xvfb || fail "no X server"

for options in "" "--winnable"; do
  for limit in "${limits[@]}"; do
    what="ulimit -v $limit velmoria --seed 5 $options"
    # shellcheck disable=SC2086
    (ulimit -v "$limit" && exec "$app" --seed 5 $options) >"$session_dir/app.log" 2>&1 &
    app_pid=$!
    outcome=""
    for ((tenth = 0; tenth < bound_tenths; ++tenth)); do
      if ! kill -0 "$app_pid" 2>/dev/null; then
        wait "$app_pid"
        status=$?
        outcome="status $status"
        break
      fi
      shown=$(xdotool search --onlyvisible --name "^${VELMORIA_TITLE}\$" 2>/dev/null | head -n1)
      if [[ -n $shown ]]; then
        # Without a window manager the window is its own outer size; a box is smaller.
        if xdotool getwindowgeometry "$shown" | grep -q 'Geometry: 777x555$'; then
          outcome=window
        else
          outcome=box
        fi
        break
      fi
      sleep 0.1
    done
    [[ -n $outcome ]] ||
      fail "$what hangs: neither a window nor an end in $((bound_tenths / 10)) s: $(cat "$session_dir/app.log")"
    if [[ $outcome == window || $outcome == box ]]; then
      kill "$app_pid" 2>/dev/null
      wait "$app_pid" 2>/dev/null
      [[ $outcome == window ]] || fail "$what: a box instead of the window"
      echo "$what: the window"
    else
      lines=$(wc -l <"$session_dir/app.log")
      if [[ $status -eq 127 ]] && grep -q "error while loading shared libraries" "$session_dir/app.log"; then
        echo "$what: the libraries do not load"
      elif [[ $status -ne 1 || $lines -ne 1 ]] || ! grep -q '^velmoria: .*out of memory' "$session_dir/app.log"; then
        fail "$what: $outcome, $lines lines: $(cat "$session_dir/app.log")"
      else
        echo "$what: $(cat "$session_dir/app.log")"
      fi
    fi
    app_pid=""
  done
done
echo "PASS"
