#!/usr/bin/env bash
# lintian finds no error and no warning in the package; its notes (I:) are printed for the
# reader. The one tag the package overrides, and why, is in packaging/lintian-overrides.
set -euo pipefail
source "$(dirname "$0")/package_file.sh" "$1"
# lintian warns when run as root, which CI is; the warning is about lintian, not the package.
lintian --info --fail-on error,warning "$deb" 2> >(grep -v 'running with root privileges' >&2)
