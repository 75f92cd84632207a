#!/usr/bin/env bash
# Makes docs/screenshot.png: the program's window on a private X server, as it starts, after a
# few cards have been turned from the deck.
# Usage: docs/make_screenshot.sh [BUILD_DIR]   (default: build)
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
source "$root/scripts/xvfb_session.sh"
trap session_cleanup EXIT

session_start_xvfb
session_start_app "$build/ui/velmoria"
window=$(session_find_window)
top=$("$build/tests/e2e/velmoria-table-probe" <(import -window "$window" png:-) | sed -n 's/^origin 0 //p')
for _ in 1 2 3; do
  xdotool mousemove --window "$window" 656 $((top + 398)) click 1
  sleep 0.2
done
xdotool mousemove --window "$window" 760 $((top + 20))
sleep 0.3
import -window "$window" "$root/docs/screenshot.png"
echo "wrote $root/docs/screenshot.png"
