#!/usr/bin/env bash
# The installed menu entry passes desktop-file-validate, and what it names is installed with it:
# the command on the path and the icon in the hicolor theme.
set -euo pipefail
root=$1
entry="$root/usr/share/applications/org.velmoria.Velmoria.desktop"
[[ -f "$entry" ]] || { echo "no desktop entry at $entry" >&2; exit 1; }

desktop-file-validate "$entry"

value() { sed -n "s/^$1=//p" "$entry"; }
fail=0
expect() {
  if [[ "$(value "$1")" != "$2" ]]; then
    echo "$1 is '$(value "$1")', expected '$2'" >&2
    fail=1
  fi
}
expect 'Name' 'Velmoria'
expect 'Name\[ru\]' 'Пасьянс "Velmoria"'
expect 'Categories' 'Game;CardGame;'
expect 'Exec' 'velmoria'
expect 'Icon' 'velmoria'

command=$(value Exec)
[[ -x "$root/usr/bin/${command%% *}" ]] || { echo "Exec names '$command', not installed" >&2; fail=1; }
icon=$(value Icon)
for size in 32 64 128 256; do
  png="$root/usr/share/icons/hicolor/${size}x${size}/apps/$icon.png"
  [[ -f "$png" ]] || { echo "Icon '$icon' has no ${size}x${size} picture" >&2; fail=1; }
done
exit $fail
