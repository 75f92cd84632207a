#!/usr/bin/env bash
# Fails, naming each file and line, when shellcheck finds a fault in a shell script that git
# tracks, or pyflakes one in a Python script. A script is known by its name (.sh, .sbatch, .py)
# or by the interpreter its first line names.
# Usage: check_scripts.sh SOURCE_ROOT shell|python
set -euo pipefail

if [[ $# -ne 2 || ! $2 =~ ^(shell|python)$ ]]; then
  echo "usage: $0 SOURCE_ROOT shell|python" >&2
  exit 2
fi
root=$1
kind=$2
if [[ $kind == shell ]]; then
  checker=(shellcheck --external-sources)
  names='\.(sh|sbatch)$'
  interpreter='^#!.*[/ ](ba)?sh( |$)'
else
  checker=(pyflakes3)
  names='\.py$'
  interpreter='^#!.*[/ ]python3?( |$)'
fi
if ! command -v "${checker[0]}" >/dev/null; then
  echo "$0: ${checker[0]} not found; scripts/deps.sh test installs it" >&2
  exit 2
fi

cd "$root"
if ! tracked=$(git ls-files); then
  echo "$0: $root is not a git checkout; the scripts to check are the ones git tracks" >&2
  exit 2
fi
scripts=()
while IFS= read -r file; do
  [[ -f $file ]] || continue
  if [[ $file =~ $names ]] || head -n1 -- "$file" | grep -qE "$interpreter"; then
    scripts+=("$file")
  fi
done <<<"$tracked"
if [[ ${#scripts[@]} -eq 0 ]]; then
  echo "$0: git tracks no $kind script in $root" >&2
  exit 2
fi
echo "${checker[0]}: ${#scripts[@]} scripts"
"${checker[@]}" "${scripts[@]}"
