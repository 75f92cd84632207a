#!/usr/bin/env bash
# The installed icons: each hicolor size is a PNG of exactly that size, the 32x32 one is the
# game's own icon pixel for pixel (as velmoria-cards exports it, when that tool is built), and
# every larger one is the 32x32 icon with each pixel blown up to a square block, never blurred.
# check_icons.sh ROOT [VELMORIA_CARDS]
set -euo pipefail
root=$1 cards_export=${2:-}
icons="$root/usr/share/icons/hicolor"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

differing_pixels() { compare -metric AE "$1" "$2" null: 2>&1 || true; }

fail=0
base="$icons/32x32/apps/velmoria.png"
for size in 32 64 128 256; do
  png="$icons/${size}x${size}/apps/velmoria.png"
  actual=$(identify -format '%m %wx%h' "$png")
  if [[ "$actual" != "PNG ${size}x${size}" ]]; then
    echo "$png is '$actual', expected 'PNG ${size}x${size}'" >&2
    fail=1
    continue
  fi
  convert "$base" -sample "${size}x${size}" "$work/expected-$size.png"
  diff=$(differing_pixels "$work/expected-$size.png" "$png")
  [[ "$diff" == 0 ]] || { echo "${size}x${size}: $diff pixels differ from the 32x32 icon blown up" >&2; fail=1; }
done

if [[ -n "$cards_export" ]]; then
  "$cards_export" --out "$work/export" >/dev/null
  diff=$(differing_pixels "$work/export/icon.png" "$base")
  [[ "$diff" == 0 ]] || { echo "32x32: $diff pixels differ from the game's icon" >&2; fail=1; }
fi
exit $fail
