#!/usr/bin/env bash
# Builds the .deb exactly as `make package` does, into a folder of its own so the package a
# person made in the build folder is left alone: build_package.sh BUILD_DIR OUT_DIR.
# cpack's first step only checks that everything is built, so the binaries are the ones the
# build already made.
set -euo pipefail
build_dir=$1 out=$2
rm -rf "$out"
mkdir -p "$out"
if ! cpack --config "$build_dir/CPackConfig.cmake" -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log" >&2
  exit 1
fi
shopt -s nullglob
debs=("$out"/velmoria_*.deb)
[[ ${#debs[@]} -eq 1 ]] || { echo "expected one velmoria_*.deb in $out, found ${#debs[@]}" >&2; exit 1; }
echo "${debs[0]}"
