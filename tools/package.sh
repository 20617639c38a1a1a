#!/usr/bin/env bash
# Usage: tools/package.sh [--arch arm64] [CMAKE_OPTION...]
# Sets up and builds Tovalin (tools/setup.sh), then makes its Debian packages in
# build/packages (or $TOVALIN_BUILD_DIR/packages) and checks them with lintian: tovalin, the
# app, and tovalin-tools, the demo school service and the probe. With --arch arm64 it
# cross-builds them for arm64 (Linux phones) in build-arm64/ and makes the packages in
# build-arm64/packages.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TOVALIN_BUILD_DIR:-$root/build}"

arch=()
if [ "${1:-}" = --arch ]; then
  (($# >= 2)) || { echo "tools/package.sh: --arch needs a value" >&2; exit 2; }
  arch=(--arch "$2")
  build="$build-$2"
  shift 2
fi
TOVALIN_BUILD_DIR="${TOVALIN_BUILD_DIR:-$root/build}" "$root/tools/setup.sh" "${arch[@]}" "$@"
out="$build/packages"
rm -f "$out"/*.deb
cpack --config "$build/CPackConfig.cmake" -B "$out"
lintian --fail-on error,warning "$out"/*.deb
echo "Packages:"
ls -1 "$out"/*.deb
