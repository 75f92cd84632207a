#!/usr/bin/env bash
# The game as the package carries it (extracted into a scratch root, not the one in the build
# folder) starts on a private X server, shows its window, and ends with status 0 when a player
# chooses "Игра" > "Выход".
# check_packaged_game_starts.sh OUT_DIR
set -euo pipefail
here=$(dirname "$0")
source "$here/package_file.sh" "$1"
# The shared Xvfb helpers: a free display picked by -displayfd, and the cleanup.
source "$here/../../scripts/xvfb_session.sh"
root=""
cleanup() {
  session_cleanup
  [[ -z "$root" ]] || rm -rf "$root"
}
trap cleanup EXIT

root=$(mktemp -d "${TMPDIR:-/tmp}/velmoria-deb.XXXXXX")
dpkg-deb -x "$deb" "$root"
session_start_xvfb
session_start_app "$root/usr/bin/velmoria"
window=$(session_find_window)

# "Игра" is the first item of the menu bar, at the window's top left; in its open menu, Up
# wraps round to the last item, "Выход".
xdotool mousemove --window "$window" 20 10 click 1
# The open menu is a second visible window of the game's.
for _ in $(seq 100); do
  (($(xdotool search --onlyvisible --classname velmoria 2>/dev/null | wc -l) > 1)) && break
  sleep 0.1
done
xdotool key Up Return
for _ in $(seq 100); do
  kill -0 "$app_pid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$app_pid" 2>/dev/null; then
  echo "the game is still running after Игра > Выход" >&2
  exit 1
fi
status=0
wait "$app_pid" || status=$?
app_pid=""
[[ $status -eq 0 ]] || { echo "the game ended with status $status" >&2; cat "$session_dir/app.log" >&2; exit 1; }
