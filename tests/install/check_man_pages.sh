#!/usr/bin/env bash
# The installed manual pages: each renders without a warning from man and has a NAME line that
# apropos can index; each program's page (the tools' and the game's) has the sections a reader looks for, names the same
# options as the tool's --help, shows its usage line, and every example in it that shows its
# output prints exactly that output when run with the tools as built.
# check_man_pages.sh ROOT NAME=PATH...
set -euo pipefail
root=$1
shift
export LC_ALL=C.UTF-8
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
complain() { echo "$*" >&2; fail=1; }

for page in "$root"/usr/share/man/man*/*; do
  warnings=$(man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null) || true
  [[ -z "$warnings" ]] || complain "${page##*/}: man warns: $warnings"
  lexgrog "$page" >/dev/null || complain "${page##*/}: no NAME line that apropos can read"
done

# The page as plain text, wide enough that no example line is folded.
render() { zcat "$1" | groff -k -man -Tutf8 -P-cbou -rLL=250n 2>/dev/null; }
# --help need not name itself in its own output.
options_in() { grep -oE -- '--[a-z][a-z-]*' "$1" | grep -vx -- --help | sort -u; }

# Prints each example's command line, then its shown output, as "$ COMMAND" / "  LINE", with a
# blank line after each example; examples that show no output are left out.
examples_with_output() {
  awk '
    function flush() { if (command != "" && lines != "") printf "$ %s\n%s\n", command, lines
                       command = ""; lines = "" }
    /^ *\$ / { flush(); match($0, /^ */); indent = RLENGTH; command = substr($0, indent + 3); next }
    command != "" && /^ *$/ { flush(); next }
    command != "" { match($0, /^ */)
                    if (RLENGTH < indent) { flush(); next }
                    lines = lines "  " substr($0, indent + 1) "\n" }
    END { flush() }' "$1"
}

# Examples may pipe one tool into another: all of them are on the examples' path.
mkdir -p "$work/bin"
for tool in "$@"; do ln -sf "${tool#*=}" "$work/bin/${tool%%=*}"; done

for tool in "$@"; do
  name=${tool%%=*} binary=${tool#*=}
  # The tools' pages are in section 1, the game's in section 6.
  page=$(compgen -G "$root/usr/share/man/man[16]/$name.[16].gz" | head -n1) || true
  [[ -n "$page" && -f "$page" ]] || { complain "$name: no manual page in $root/usr/share/man"; continue; }
  render "$page" >"$work/$name.txt"
  "$binary" --help >"$work/$name.help"

  for section in NAME SYNOPSIS DESCRIPTION OPTIONS 'EXIT STATUS' EXAMPLES 'SEE ALSO'; do
    grep -qx "$section" "$work/$name.txt" || complain "$name: the page has no $section section"
  done
  if ! diff <(options_in "$work/$name.help") <(options_in "$work/$name.txt") >"$work/$name.diff"; then
    complain "$name: --help (<) and the page (>) name different options:
$(cat "$work/$name.diff")"
  fi
  usage=$(head -n1 "$work/$name.help")
  usage=${usage#usage: }
  grep -qF -- "$usage" "$work/$name.txt" || complain "$name: the page does not show the usage '$usage'"

  examples_with_output "$work/$name.txt" >"$work/$name.examples"
  while IFS= read -r line; do
    if [[ "$line" == '$ '* ]]; then
      command=${line#\$ }
      : >"$work/expected"
    elif [[ -n "$line" ]]; then
      printf '%s\n' "${line#  }" >>"$work/expected"
    else
      (cd "$work" && PATH="$work/bin:$PATH" bash -c "$command") >"$work/actual" 2>&1 || true
      diff "$work/expected" "$work/actual" >"$work/example.diff" ||
        complain "$name: the example '$command' prints otherwise than its page shows (< page, > actual):
$(cat "$work/example.diff")"
    fi
  done <"$work/$name.examples"
done
exit $fail
