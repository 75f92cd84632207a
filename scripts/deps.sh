#!/usr/bin/env bash
# Installs the Debian packages that building and testing need, and nothing when they are all there.
# Usage: scripts/deps.sh [build|test|run|fuzz|mutants|package|all]   (default: all)
set -euo pipefail

build_packages=(cmake make g++ pkg-config libgtest-dev libbenchmark-dev qt6-base-dev)
# velmoria-stats writes its reports as JSON and its text through a checked formatter.
build_packages+=(nlohmann-json3-dev libfmt-dev)
# The tools without Qt read their arguments with CLI11.
build_packages+=(libcli11-dev)
test_packages=(xvfb xdotool x11-utils imagemagick qt6-qpa-plugins fonts-dejavu-core)
run_packages=(qt6-qpa-plugins fonts-dejavu-core)
# The window asks an X11 window manager for its frame through libxcb; it runs natively under a
# Wayland compositor through Qt's Wayland plugin. The window is checked under the openbox window
# manager and the weston compositor.
build_packages+=(libxcb1-dev)
# A held key's repeats come as presses alone once XKB's detectable auto-repeat is on.
build_packages+=(libxcb-xkb-dev)
run_packages+=(qt6-wayland)
test_packages+=(openbox qt6-wayland weston)
# Under Wayland the window is driven through the accessibility bus, in a session bus of its own.
test_packages+=(dbus at-spi2-core python3-gi gir1.2-atspi-2.0)
# The keyboard's end-to-end check switches the X server to the Russian layout.
test_packages+=(x11-xkb-utils)
# A held key is tried on a busy machine (stress-ng keeps the cores busy for a bounded time),
# with the X server's auto-repeat set by xset.
test_packages+=(stress-ng x11-xserver-utils)
# A split statistics run is tried on a one-node Slurm cluster (its daemons and munge's) and with
# GNU parallel.
test_packages+=(slurm-wlm munge parallel)
# valgrind checks a long replay and the window; clang with its runtime builds the libFuzzer target.
test_packages+=(valgrind)
# The format check lays every C++ file out with this one version.
test_packages+=(clang-format-14)
fuzz_packages=(clang-14 libclang-rt-14-dev)
# make mutants: the mutation run is a Python script.
mutants_packages=(python3)
# make package: cpack's scan of library dependencies runs dpkg-shlibdeps (dpkg-dev), which
# finds the binaries with file.
package_packages=(dpkg-dev file)
# The install and package checks: the freedesktop and AppStream validators, lintian, and man to
# render the manual pages.
test_packages+=("${package_packages[@]}" desktop-file-utils appstream lintian man-db)

wanted=()
case "${1:-all}" in
  build) wanted=("${build_packages[@]}") ;;
  test) wanted=("${build_packages[@]}" "${test_packages[@]}") ;;
  run) wanted=("${build_packages[@]}" "${run_packages[@]}") ;;
  fuzz) wanted=("${build_packages[@]}" "${fuzz_packages[@]}") ;;
  mutants) wanted=("${build_packages[@]}" "${mutants_packages[@]}") ;;
  package) wanted=("${build_packages[@]}" "${package_packages[@]}") ;;
  all) wanted=("${build_packages[@]}" "${test_packages[@]}" "${run_packages[@]}" "${fuzz_packages[@]}" "${mutants_packages[@]}") ;;
  *) echo "usage: $0 [build|test|run|fuzz|mutants|package|all]" >&2; exit 2 ;;
esac

missing=()
for package in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

# Only one copy of each name, in case two lists share it.
mapfile -t missing < <(printf '%s\n' "${missing[@]}" | sort -u)
echo "Installing missing packages: ${missing[*]}"
sudo=()
[[ $(id -u) -eq 0 ]] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
