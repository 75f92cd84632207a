#!/usr/bin/env bash
# The real program's one line when its display cannot be opened: each case of the table below
# ends with status 1 and exactly that line on standard error, naming the display or the variable
# that stood in the way, none of Qt's own lines, no abort. @OUT@ stands for a folder of the
# test's own, @X@ for a display that works.
# Usage: display_messages_e2e.sh VELMORIA
set -uo pipefail

app=$1
source "$(dirname "$0")/../../scripts/xvfb_session.sh"

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

out=$(mktemp -d)
trap 'session_cleanup; rm -rf "$out"' EXIT
session_start_xvfb || fail "no X server"
x=$DISPLAY

# A display number no X server serves, neither through a socket file nor an abstract one.
n=2000
while [[ -e /tmp/.X11-unix/X$n ]] || grep -q "@/tmp/.X11-unix/X$n\$" /proc/net/unix; do ((n++)); done
nox=":$n"
nowl="no-such-wayland"
# The environment (besides XDG_RUNTIME_DIR), the arguments, the line.
cases=(
  "DISPLAY=$nox" ""
  "velmoria: cannot open the display \"$nox\" (DISPLAY): no X server there took the connection"
  "DISPLAY=bad:name" ""
  "velmoria: cannot open the display \"bad:name\" (DISPLAY): that is not the name of an X display"
  "" "-display $nox"
  "velmoria: cannot open the display \"$nox\" (-display): no X server there took the connection"
  "" "-platform xcb -display $nox"
  "velmoria: cannot open the display \"$nox\" (-display): no X server there took the connection"
  "" "-platform xcb"
  "velmoria: cannot open the display: DISPLAY is not set"
  "" "-platform xcb:x=1"
  "velmoria: cannot open the display: DISPLAY is not set"
  "" "-platform nosuch;xcb"
  "velmoria: cannot open the display: DISPLAY is not set"
  "WAYLAND_DISPLAY=$nowl" "-platform xcb"
  "velmoria: cannot open the display: DISPLAY is not set"
  "" "-platform wayland;xcb"
  "velmoria: cannot open the display: neither DISPLAY nor WAYLAND_DISPLAY is set"
  "" ""
  "velmoria: cannot open the display: neither DISPLAY nor WAYLAND_DISPLAY is set"
  "DISPLAY=@X@" "-platform wayland"
  "velmoria: cannot open the display: WAYLAND_DISPLAY is not set"
  "DISPLAY=@X@ WAYLAND_DISPLAY=$nowl" "-platform wayland"
  "velmoria: cannot open the display: \"$nowl\" (WAYLAND_DISPLAY) cannot be reached: \"@OUT@/$nowl\": No such file or directory"
  "WAYLAND_DISPLAY=$nowl" ""
  "velmoria: cannot open the display: \"$nowl\" (WAYLAND_DISPLAY) cannot be reached: \"@OUT@/$nowl\": No such file or directory"
  "WAYLAND_DISPLAY=$nowl DISPLAY=$nox" ""
  "velmoria: cannot open the display: \"$nowl\" (WAYLAND_DISPLAY) cannot be reached: \"@OUT@/$nowl\": No such file or directory; nor \"$nox\" (DISPLAY): no X server there took the connection"
  "DISPLAY=$nox" "-platform wayland;xcb"
  "velmoria: cannot open the display: WAYLAND_DISPLAY is not set; nor \"$nox\" (DISPLAY): no X server there took the connection"
  "" "-platform linuxfb:fb=@OUT@/no-such-fb"
  "velmoria: cannot open the frame buffer: \"@OUT@/no-such-fb\": No such file or directory"
  "" "-platform linuxfb:fb=/dev/null"
  "velmoria: the platform \"linuxfb:fb=/dev/null\" gives no screen"
)
if [[ ! -e /dev/fb0 && ! -e /dev/graphics/fb0 ]]; then
  cases+=("" "-platform linuxfb"
    "velmoria: cannot open the frame buffer: there is no /dev/fb0 (name one with -platform linuxfb:fb=DEVICE)")
fi

fill() {
  local text=${1//@OUT@/$out}
  echo "${text//@X@/$x}"
}

for ((i = 0; i < ${#cases[@]}; i += 3)); do
  read -r -a environment <<<"$(fill "${cases[i]}")"
  read -r -a arguments <<<"$(fill "${cases[i + 1]}")"
  want=$(fill "${cases[i + 2]}")
  env -u DISPLAY -u WAYLAND_DISPLAY -u WAYLAND_SOCKET -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$out" \
    "${environment[@]}" "$app" "${arguments[@]}" >"$out/stdout" 2>"$out/stderr"
  status=$?
  got=$(cat "$out/stderr")
  [[ $status -eq 1 && "$got" == "$want" ]] ||
    fail "'${environment[*]}' velmoria ${arguments[*]}: status $status, said:
$got
instead of:
$want"
  echo "'${environment[*]}' velmoria ${arguments[*]}: $got"
done

# A platform that cannot start for a cause of its own says so in one line with Qt's reason.
if [[ ! -e /dev/dri ]]; then
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$out" "$app" -platform eglfs \
    >"$out/stdout" 2>"$out/stderr"
  status=$?
  if [[ $status -ne 1 || $(wc -l <"$out/stderr") -ne 1 ]] ||
    ! grep -q '^velmoria: cannot start the platform "eglfs": .' "$out/stderr"; then
    fail "-platform eglfs without a DRM device: status $status, said: $(cat "$out/stderr")"
  fi
  echo "velmoria -platform eglfs: $(cat "$out/stderr")"
fi
echo "PASS"
