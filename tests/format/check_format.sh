#!/usr/bin/env bash
# Fails, naming each file and line, when a C++ file in the checkout is not laid out as
# .clang-format says. Usage: check_format.sh SOURCE_ROOT CLANG_FORMAT
set -euo pipefail

if [[ $# -ne 2 ]]; then
  echo "usage: $0 SOURCE_ROOT CLANG_FORMAT" >&2
  exit 2
fi
root=$1
clang_format=$2

if ! command -v "$clang_format" >/dev/null; then
  echo "$0: $clang_format not found; scripts/deps.sh test installs clang-format-14" >&2
  exit 2
fi

cd "$root"
if ! files=$(git ls-files -- '*.cpp' '*.h'); then
  echo "$0: $root is not a git checkout; the files to check are the ones git tracks" >&2
  exit 2
fi
if [[ -z "$files" ]]; then
  echo "$0: git tracks no C++ file in $root" >&2
  exit 2
fi
mapfile -t listed <<<"$files"
if ! "$clang_format" --dry-run --Werror "${listed[@]}"; then
  echo "Not formatted; run: $clang_format -i FILE..." >&2
  exit 1
fi
