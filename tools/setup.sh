#!/usr/bin/env bash
# Usage: tools/setup.sh [--arch arm64] [--target NAME]... [CMAKE_OPTION...]
# Installs the Debian packages of tools/debian-packages.txt that are missing (through sudo
# when not root), then configures and builds Tovalin in build/ (or $TOVALIN_BUILD_DIR).
# With --arch arm64 it also adds Debian's arm64 architecture and installs the list's arm64
# section, and cross-builds for arm64 in a folder of its own, build-arm64/ (or
# $TOVALIN_BUILD_DIR-arm64), without the tests. --target builds that target alone (given more
# than once, those targets). Every command that builds comes here, with the one set of build
# flags below (warnings as errors), so that one command after another in the same folder
# never compiles a file twice.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TOVALIN_BUILD_DIR:-$root/build}"

arch=""
targets=()
while (($#)); do
  case "$1" in
    --arch | --target)
      (($# >= 2)) || { echo "tools/setup.sh: $1 needs a value" >&2; exit 2; }
      if [ "$1" = --arch ]; then arch="$2"; else targets+=(--target "$2"); fi
      shift 2 ;;
    *) break ;;
  esac
done
case "$arch" in
  "" | arm64) ;;
  *) echo "tools/setup.sh: --arch takes arm64, not '$arch'" >&2; exit 2 ;;
esac

as_root=()
[ "$(id -u)" -eq 0 ] || as_root=(sudo)

# The arm64 section runs from its heading to the end of the list; it is installed for the
# arm64 build only.
list="$root/tools/debian-packages.txt"
mapfile -t wanted < <(awk -v all="$arch" '
  /^# *arm64/ { arm = 1 }
  /^[ \t]*#/ { next }
  NF && (!arm || all != "") { print $1 }' "$list")
update=()
if [ -n "$arch" ] && ! dpkg --print-foreign-architectures | grep -qx "$arch"; then
  echo "Adding the Debian architecture $arch"
  "${as_root[@]}" dpkg --add-architecture "$arch"
  update=(yes)
fi
missing=()
for p in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]} + ${#update[@]})); then
  "${as_root[@]}" apt-get update -qq -o DPkg::Lock::Timeout=600
fi
if ((${#missing[@]})); then
  echo "Installing ${#missing[@]} Debian packages: ${missing[*]}"
  # Never removes a package: a multiarch install that would take one away fails instead.
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends \
    --no-remove -o DPkg::Lock::Timeout=600 "${missing[@]}"
fi

jobs="$(nproc)"
options=(-G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVALIN_WERROR=ON)
if [ "$arch" = arm64 ]; then
  build="$build-arm64"
  options+=(-DCMAKE_TOOLCHAIN_FILE="$root/tools/toolchain-arm64.cmake" -DTOVALIN_BUILD_TESTS=OFF)
fi
cmake -S "$root" -B "$build" "${options[@]}" "$@"
cmake --build "$build" -j "$jobs" "${targets[@]}"
