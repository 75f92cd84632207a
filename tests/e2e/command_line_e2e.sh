#!/usr/bin/env bash
# The real program's command line: --help and --version print and end with 0 without any
# display; a bad option, or a platform Qt has no plugin for, ends with 2 and a message, and
# opens no window; no display ends with 1 and "velmoria: cannot open the display" (the other
# ways a display fails are display_messages_e2e.sh's); an exception from Qt's start ends with
# 1; and --seed N shows the deal the replay driver deals for N, also with --winnable when that
# deal can be won.
# Usage: command_line_e2e.sh VELMORIA VELMORIA_REPLAY TABLE_PROBE VERSION
set -uo pipefail

app=$1
replay=$2
probe=$3
version=$4
source "$(dirname "$0")/../../scripts/xvfb_session.sh"
trap session_cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

out=$(mktemp -d)
trap 'session_cleanup; rm -rf "$out"' EXIT

# Runs the program without a display or a platform chosen; sets status, and stdout and stderr
# in $out.
headless() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$app" "$@" >"$out/stdout" 2>"$out/stderr"
  status=$?
}

headless --help
[[ $status -eq 0 ]] || fail "--help ended with $status"
[[ "$(head -n1 "$out/stdout")" == "usage: velmoria [--seed N] [--winnable]" ]] ||
  fail "--help printed: $(head -n1 "$out/stdout")"
[[ ! -s "$out/stderr" ]] || fail "--help wrote to standard error: $(cat "$out/stderr")"

headless --version
[[ $status -eq 0 && "$(cat "$out/stdout")" == "velmoria $version" ]] ||
  fail "--version ended with $status and printed '$(cat "$out/stdout")'"

for bad in "--seed 4294967296" "--seed" "--colour green" "extra"; do
  # shellcheck disable=SC2086
  headless $bad
  [[ $status -eq 2 ]] || fail "'$bad' ended with $status, not 2"
  grep -q "^velmoria: .*(try --help)$" "$out/stderr" || fail "'$bad' said: $(cat "$out/stderr")"
  [[ ! -s "$out/stdout" ]] || fail "'$bad' printed: $(cat "$out/stdout")"
done

headless
[[ $status -eq 1 ]] || fail "without a display the program ended with $status, not 1"
[[ "$(cat "$out/stderr")" == "velmoria: cannot open the display: neither DISPLAY nor WAYLAND_DISPLAY is set" ]] ||
  fail "without a display it said: $(cat "$out/stderr")"

# Bytes that are not UTF-8 are shown escaped, not as replacement characters.
headless --seed $'\xff\xfe'
[[ $status -eq 2 && "$(cat "$out/stderr")" == "velmoria: bad seed '\\xFF\\xFE': use 0...4294967295 (try --help)" ]] ||
  fail "a seed that is not UTF-8: status $status, $(cat "$out/stderr")"

# A platform Qt has no plugin for is a bad option, named with the ones there are; so is one
# named by the environment.
headless -platform nosuch
[[ $status -eq 2 ]] || fail "-platform nosuch ended with $status, not 2"
grep -q "^velmoria: unknown platform 'nosuch': use .*offscreen.*xcb.* (try --help)$" "$out/stderr" ||
  fail "-platform nosuch said: $(cat "$out/stderr")"
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=nosuch:x=1 "$app" >"$out/stdout" 2>"$out/stderr"
status=$?
[[ $status -eq 2 ]] && grep -q "^velmoria: unknown platform 'nosuch:x=1' in QT_QPA_PLATFORM: use " "$out/stderr" ||
  fail "QT_QPA_PLATFORM=nosuch: status $status, $(cat "$out/stderr")"

# An exception from Qt's start, here a style sheet read until memory runs out, is one line and
# status 1, not an abort.
(ulimit -v 1000000 && exec env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$out" "$app" \
  -platform offscreen -stylesheet /dev/zero >"$out/stdout" 2>"$out/stderr")
status=$?
[[ $status -eq 1 && "$(cat "$out/stderr")" == "velmoria: out of memory" ]] ||
  fail "-stylesheet /dev/zero: status $status, $(cat "$out/stderr")"

# Whether process `$1` has loaded Qt's offscreen plugin and waits in its event loop's poll:
# it has started without a display. False once it has ended.
runs_offscreen() {
  local pid=$1 call
  for _ in $(seq 400); do
    kill -0 "$pid" 2>/dev/null || return 1
    call=$(cut -d' ' -f1 "/proc/$pid/syscall" 2>/dev/null)
    # poll and ppoll
    grep -q libqoffscreen "/proc/$pid/maps" 2>/dev/null && [[ $call == 7 || $call == 271 ]] &&
      return 0
    sleep 0.05
  done
  return 1
}

# Qt takes a platform's name in any case, and the first of a list that it has.
for platform in offscreen OFFSCREEN "nosuch;offscreen"; do
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$out" \
    "$app" -platform "$platform" >"$out/stdout" 2>"$out/stderr" &
  offscreen_pid=$!
  runs_offscreen "$offscreen_pid"
  running=$?
  kill "$offscreen_pid" 2>/dev/null
  wait "$offscreen_pid"
  status=$?
  [[ $running -eq 0 && $status -eq 143 ]] ||
    fail "-platform $platform without a display ended with $status: $(cat "$out/stderr")"
done

# The 18 pictures that a window started with these options shows.
shown_table() {
  "$app" "$@" >"$session_dir/app.log" 2>&1 &
  app_pid=$!
  window=$(session_find_window) || fail "no window for '$*'"
  local places=""
  for _ in $(seq 50); do
    import -window "$window" "$session_dir/shot.png" 2>/dev/null &&
      places=$("$probe" "$session_dir/shot.png" 2>/dev/null | sed -n 's/^places //p')
    [[ "$places" =~ ' 52'$ ]] && break
    sleep 0.1
  done
  kill "$app_pid" 2>/dev/null
  wait "$app_pid" 2>/dev/null
  app_pid=""
  echo "$places"
}

dealt_by_replay() {
  "$replay" --seed "$1" </dev/null | sed -n 's/^draw //p' | head -n1
}

session_start_xvfb || fail "no X server"

# A bad option with a display at hand: no window is ever made on the screen, to the program's
# end (the root window's watch sees every window made on it).
session_watch_root || fail "cannot watch the root window"
"$app" --seed x >"$out/stdout" 2>"$out/stderr"
[[ $? -eq 2 ]] || fail "a bad option with a display did not end with 2"
session_root_events_now || fail "the root window's events did not all come"
grep -q '^CreateNotify event' "$session_dir/root_events" && fail "a bad option made a window"

# 684's first deal can be won, so --winnable keeps it.
for seed in 0 684; do
  want=$(dealt_by_replay "$seed")
  got=$(shown_table --seed "$seed")
  [[ "$got" == "$want" ]] || fail "--seed $seed shows '$got', the replay driver deals '$want'"
  echo "--seed $seed shows the replay driver's deal: $got"
done
got=$(shown_table --winnable --seed 684)
[[ "$got" == "$(dealt_by_replay 684)" ]] || fail "--winnable --seed 684 shows '$got'"
echo "--winnable --seed 684 keeps that deal, which can be won"
echo "PASS"
