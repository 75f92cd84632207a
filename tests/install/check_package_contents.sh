#!/usr/bin/env bash
# The package's control fields, and its files with their modes and owners, are exactly the
# expected ones: nothing missing, nothing stray (a test binary, a static library, a build path).
# check_package_contents.sh OUT_DIR EXPECTED_FILES VERSION
set -euo pipefail
source "$(dirname "$0")/package_file.sh" "$1"
expected_files=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0
complain() { echo "$*" >&2; fail=1; }

field() { dpkg-deb -f "$deb" "$1"; }
[[ "$(field Package)" == velmoria ]] || complain "Package is '$(field Package)'"
[[ "$(field Version)" == "$version" ]] || complain "Version is '$(field Version)', expected $version"
[[ "$(field Section)" == games ]] || complain "Section is '$(field Section)'"
[[ "$(field Architecture)" == "$(dpkg --print-architecture)" ]] ||
  complain "Architecture is '$(field Architecture)'"
# dpkg-shlibdeps found the libraries the programs link, and the Qt platform plugins (X11 and
# Wayland) are asked for by name because Qt's own packages only recommend them.
for dependency in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 qt6-qpa-plugins qt6-wayland; do
  [[ ",$(field Depends | tr -d ' ')," == *",$dependency"[\(,]* ]] ||
    complain "Depends lacks $dependency: $(field Depends)"
done

# "MODE OWNER PATH" for every file (directories are implied by their files).
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $1, $2, $6 }' | sort >"$work/actual"
sort "$expected_files" >"$work/expected"
if ! diff "$work/expected" "$work/actual" >"$work/diff"; then
  complain "the package's files differ from the expected ones (< expected, > in the package):
$(cat "$work/diff")"
fi
exit $fail
