#!/usr/bin/env bash
# Sets up and builds Tovalin (tools/setup.sh), then makes its Debian packages in
# build/packages (or $TOVALIN_BUILD_DIR/packages) and checks them with lintian: tovalin, the
# app, and tovalin-tools, the demo school service and the probe.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TOVALIN_BUILD_DIR:-$root/build}"

TOVALIN_BUILD_DIR="$build" "$root/tools/setup.sh" "$@"
out="$build/packages"
rm -f "$out"/*.deb
cpack --config "$build/CPackConfig.cmake" -B "$out"
lintian --fail-on error,warning "$out"/*.deb
echo "Packages:"
ls -1 "$out"/*.deb
