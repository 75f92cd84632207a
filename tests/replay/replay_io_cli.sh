#!/usr/bin/env bash
# The real velmoria-replay against output it cannot write and input it cannot read: a full
# disk (/dev/full), a limit on file sizes, a closed descriptor, a reader that has gone while SIGPIPE is ignored, a
# directory as standard input, a line without end; and arguments a terminal would obey.
# Each must end in its own status with one line on standard error that says why.
# replay_io_cli.sh REPLAY SANITIZED(0|1)
set -uo pipefail
replay=$1 sanitized=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

# expect NAME STATUS MESSAGE: checks the status and the standard error of the run just made.
expect() {
  local name=$1 expected_status=$2 expected_err=$3
  if [[ "$status" != "$expected_status" ]]; then
    echo "$name: status $status, expected $expected_status" >&2
    fail=1
  fi
  if [[ "$(cat "$work/err")" != "$expected_err" ]]; then
    echo "$name: standard error is '$(cat "$work/err")', expected '$expected_err'" >&2
    fail=1
  fi
}

printf 'paint\nclick 655 398 left\n' >"$work/short.script"
"$replay" --seed 0 <"$work/short.script" >"$work/short.trace"
# A trace far larger than a pipe holds, so that writing goes on after the reader has gone.
yes paint | head -n 100000 >"$work/long.script"

"$replay" --seed 0 <"$work/short.script" >/dev/full 2>"$work/err"
status=$?
expect "full disk" 1 "velmoria-replay: cannot write the trace: No space left on device"

"$replay" --seed 0 <"$work/short.script" >&- 2>"$work/err"
status=$?
expect "closed standard output" 1 "velmoria-replay: cannot write the trace: Bad file descriptor"

(trap '' PIPE && exec "$replay" --seed 0 <"$work/long.script" 2>"$work/err") | head -c 1 >/dev/null
status=${PIPESTATUS[0]}
expect "reader gone, SIGPIPE ignored" 1 "velmoria-replay: cannot write the trace: Broken pipe"

# A limit on file sizes: the program keeps the signal from ending it halfway and says so.
(ulimit -f 8 && exec "$replay" --seed 0 <"$work/long.script" >"$work/limited.trace" 2>"$work/err")
status=$?
expect "a limit on file sizes" 1 "velmoria-replay: cannot write the trace: File too large"
# The trace in the file ends after its last whole line: the torn one is taken back.
[[ -s "$work/limited.trace" && "$(tail -c 1 "$work/limited.trace" | od -An -tx1)" == " 0a" ]] ||
  { echo "a limit on file sizes: the trace ends in a torn line" >&2; fail=1; }

"$replay" --help >/dev/full 2>"$work/err"
status=$?
expect "--help to a full disk" 1 "velmoria-replay: cannot write the help: No space left on device"

"$replay" --seed 0 </ >"$work/out" 2>"$work/err"
status=$?
expect "a directory as standard input" 1 "velmoria-replay: cannot read the script: Is a directory"

"$replay" --seed 0 <&- >"$work/out" 2>"$work/err"
status=$?
expect "closed standard input" 1 "velmoria-replay: cannot read the script: Bad file descriptor"

# A megabyte line after two good ones: the trace of those two, then the message.
{ cat "$work/short.script"; head -c 1000000 /dev/zero | tr '\0' x; printf '\npaint\n'; } \
  >"$work/huge-line.script"
"$replay" --seed 0 <"$work/huge-line.script" >"$work/out" 2>"$work/err"
status=$?
expect "a megabyte line" 2 "velmoria-replay: line 3: line too long"
cmp -s "$work/out" "$work/short.trace" || { echo "a megabyte line: the trace before it differs" >&2; fail=1; }

# A line that never ends, in 16 MB of address space: read no further than its limit.
# (AddressSanitizer reserves terabytes of address space, so a sanitized build cannot be capped.)
if [[ "$sanitized" == 0 ]]; then
  (ulimit -v 16384 && exec "$replay" --seed 0 </dev/zero >/dev/null 2>"$work/err")
  status=$?
  expect "/dev/zero in 16 MB" 2 "velmoria-replay: line 1: line too long"
fi

# Arguments and fields are quoted escaped, whole characters only, on one line.
"$replay" $'--x\e[2J\n' >"$work/out" 2>"$work/err"
status=$?
expect "an argument with an escape sequence" 2 \
  "velmoria-replay: unknown argument '--x\\x1B[2J\\n' (try --help)"
"$replay" --seed $'1\xff\xd0\xb9' >"$work/out" 2>"$work/err"
status=$?
expect "a seed that is not UTF-8" 2 \
  "velmoria-replay: bad seed '1\\xFFй': use 0...4294967295 (try --help)"
printf 'menu \e]0;x\a\n' | "$replay" --seed 0 >"$work/out" 2>"$work/err"
status=$?
expect "a field with an escape sequence" 2 "velmoria-replay: line 1: unknown menu item '\\x1B]0;x\\x07'"
exit $fail
