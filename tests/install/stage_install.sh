#!/usr/bin/env bash
# Installs the build into a fresh staging root, as a distribution's packaging would:
# stage_install.sh BUILD_DIR ROOT  ->  ROOT/usr/...
set -euo pipefail
build_dir=$1 root=$2
rm -rf "$root"
DESTDIR="$root" cmake --install "$build_dir" --prefix /usr >"$root.log" 2>&1 || {
  cat "$root.log" >&2
  exit 1
}
