#!/usr/bin/env bash
# The installed AppStream file passes the validator offline, and the menu entry it launches is
# installed beside it under the same id.
set -euo pipefail
root=$1
metainfo="$root/usr/share/metainfo/org.velmoria.Velmoria.metainfo.xml"
[[ -f "$metainfo" ]] || { echo "no metainfo at $metainfo" >&2; exit 1; }

appstreamcli validate --no-net --no-color "$metainfo"

launchable=$(sed -n 's:.*<launchable type="desktop-id">\(.*\)</launchable>.*:\1:p' "$metainfo")
if [[ ! -f "$root/usr/share/applications/$launchable" ]]; then
  echo "the metainfo launches '$launchable', which is not installed" >&2
  exit 1
fi
grep -q '<image type="source">https://[^<]*/screenshot\.png</image>' "$metainfo" || {
  echo "the metainfo shows no screenshot" >&2
  exit 1
}
# The Russian text calls the waste as the game does (its status bar: «Карт в складе»).
if grep -q 'сброс' "$metainfo" || ! grep -q 'склад' "$metainfo"; then
  echo "the metainfo's Russian text does not call the waste «склад», as the game does" >&2
  exit 1
fi
