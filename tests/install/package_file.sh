# shellcheck shell=bash
# Sourced by the package checks: sets `deb` to the one package that build_package.sh left in $1.
shopt -s nullglob
debs=("$1"/velmoria_*.deb)
[[ ${#debs[@]} -eq 1 ]] || { echo "no package in $1 (did package_build fail?)" >&2; exit 1; }
# shellcheck disable=SC2034  # read by the script that sources this one
deb=${debs[0]}
shopt -u nullglob
