#!/usr/bin/env bash
# velmoria-cards where writing goes wrong: a folder named by bytes that are not UTF-8, a disk
# that fills up halfway through a file, a file that cannot be renamed into place, a folder that
# cannot be made, help that cannot be printed; and arguments a terminal would obey. A file is
# written whole or not at all, and each failure is one line on standard error and status 1.
# cards_export_faults.sh VELMORIA_CARDS
set -uo pipefail
cards=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
complain() { echo "$*" >&2; fail=1; }

# expect NAME STATUS MESSAGE: checks the status and the standard error of the run just made.
expect() {
  [[ "$status" == "$2" ]] || complain "$1: status $status, expected $2"
  [[ "$(cat "$work/err")" == "$3" ]] || complain "$1: standard error is '$(cat "$work/err")', expected '$3'"
}
# No partial file may be left behind.
no_partial_files() {
  local left
  left=$(find "$1" -name '*.part')
  [[ -z "$left" ]] || complain "$2: partial files left: $left"
}

# The folder's name is kept byte for byte, not read as text and replaced.
"$cards" --out "$work/"$'\xff\xfe' 2>"$work/err"
status=$?
expect "a folder named FF FE" 0 ""
for name in cards.png icon.png contact_sheet.png; do
  [[ -f "$work/"$'\xff\xfe'"/$name" ]] || complain "FF FE: $name is not in the folder named by those bytes"
done
[[ ! -e "$work/"$'\xef\xbf\xbd\xef\xbf\xbd' ]] || complain "FF FE: a folder named U+FFFD U+FFFD was made"

# A disk that fills up: the first file outgrows an 8 KiB limit on the size of files. The
# program, not the shell, keeps the signal from ending it, and reports the write that failed
# with EFBIG. The old file stays as it was.
mkdir "$work/full"
echo "the old picture" >"$work/full/cards.png"
(trap - XFSZ && ulimit -f 8 && exec "$cards" --out "$work/full" 2>"$work/err")
status=$?
expect "a full disk" 1 "velmoria-cards: cannot write '$work/full/cards.png': File too large"
cmp -s "$work/full/cards.png" <(echo "the old picture") || complain "a full disk: the old cards.png was destroyed"
no_partial_files "$work/full" "a full disk"

# A replaced file keeps its mode; a new one takes the umask's.
mkdir "$work/modes"
echo "the old picture" >"$work/modes/cards.png"
chmod 600 "$work/modes/cards.png"
(umask 027 && exec "$cards" --out "$work/modes" 2>"$work/err")
status=$?
expect "files replaced and made" 0 ""
[[ "$(stat -c %a "$work/modes/cards.png")" == 600 ]] || complain "a replaced file: mode $(stat -c %a "$work/modes/cards.png"), expected 600"
[[ "$(stat -c %a "$work/modes/icon.png")" == 640 ]] || complain "a new file under umask 027: mode $(stat -c %a "$work/modes/icon.png"), expected 640"

# A partial file that a run of the same process number left stands in no one's way.
mkdir "$work/stale"
(touch "$work/stale/cards.png.$BASHPID.part" && exec "$cards" --out "$work/stale" 2>"$work/err")
status=$?
expect "a stale partial file" 0 ""
[[ -s "$work/stale/cards.png" ]] || complain "a stale partial file: no cards.png"

# A run that fails takes away the folders it made and left empty, and only those.
mkdir "$work/kept"
(ulimit -f 8 && exec "$cards" --out "$work/kept/made/deeper" 2>"$work/err")
status=$?
expect "a full disk in new folders" 1 "velmoria-cards: cannot write '$work/kept/made/deeper/cards.png': File too large"
[[ -d "$work/kept" && ! -e "$work/kept/made" ]] || complain "a full disk in new folders: $(find "$work/kept")"

# The new file cannot take the old one's place.
mkdir -p "$work/taken/cards.png/inside"
"$cards" --out "$work/taken" 2>"$work/err"
status=$?
expect "a folder in the file's place" 1 "velmoria-cards: cannot write '$work/taken/cards.png': Is a directory"
no_partial_files "$work/taken" "a folder in the file's place"

# Under limits on its address space the program writes every file or says in one line that
# memory ran out; a limit too low for the program's libraries to load is not its to report.
for limit in 80000 90000 100000 120000 150000 200000; do
  rm -rf "$work/limited"
  (ulimit -v "$limit" && exec "$cards" --out "$work/limited" --hicolor "$work/limited/theme" 2>"$work/err")
  status=$?
  if [[ $status -eq 127 ]] && grep -q "error while loading shared libraries" "$work/err"; then
    echo "ulimit -v $limit: the libraries do not load" >&2
  elif [[ $status -ne 0 ]]; then
    expect "ulimit -v $limit" 1 "velmoria-cards: out of memory"
  else
    expect "ulimit -v $limit" 0 ""
  fi
done

"$cards" --hicolor $'/dev/null/a\nb' 2>"$work/err"
status=$?
expect "a folder that cannot be made" 1 \
  "velmoria-cards: cannot write '/dev/null/a\\nb/32x32/apps': Not a directory"

# A path in a file's place that is not a regular file is never replaced, and every path is
# checked before the first file is written: nothing of the run is left.
mkdir "$work/standing"
mknod "$work/standing/null" c 1 3
mkfifo "$work/standing/fifo"
echo "someone else's file" >"$work/standing/target"
for kind in null fifo link; do
  rm -rf "$work/into" && mkdir "$work/into"
  case $kind in
    link) ln -s "$work/standing/target" "$work/into/icon.png"; reason="a symbolic link, which is never replaced or written through" ;;
    *) ln "$work/standing/$kind" "$work/into/icon.png"; reason="not a regular file, which is never replaced" ;;
  esac
  "$cards" --out "$work/into" 2>"$work/err"
  status=$?
  expect "a $kind in a file's place" 1 "velmoria-cards: cannot write '$work/into/icon.png': $reason"
  [[ "$(ls "$work/into")" == icon.png ]] || complain "a $kind in a file's place: the folder holds $(ls "$work/into")"
done
[[ -c "$work/standing/null" && -p "$work/standing/fifo" && "$(cat "$work/standing/target")" == "someone else's file" ]] ||
  complain "a path in a file's place was replaced or written through"
# A theme folder that cannot be made fails the run before the review files are written.
rm -rf "$work/into" && mkdir "$work/into"
"$cards" --out "$work/into" --hicolor "$work/standing/null/theme" 2>"$work/err"
status=$?
expect "a theme under a device" 1 "velmoria-cards: cannot write '$work/standing/null/theme/32x32/apps': Not a directory"
[[ -z "$(ls "$work/into")" ]] || complain "a theme under a device: the review files were written: $(ls "$work/into")"

"$cards" --help >/dev/full 2>"$work/err"
status=$?
expect "--help to a full disk" 1 "velmoria-cards: cannot write the help: No space left on device"

"$cards" $'--o\e[2Jt' "$work/x" 2>"$work/err"
status=$?
expect "an option with an escape sequence" 2 "velmoria-cards: unknown argument '--o\\x1B[2Jt' (try --help)"
"$cards" --out $'\xff' --out x 2>"$work/err"
status=$?
expect "an option given twice" 2 "velmoria-cards: --out given more than once (try --help)"
exit $fail
