#!/usr/bin/env bash
# Sets up and builds Tovalin with warnings as errors, lints the QML pages and runs every test
# through CTest (headless); cross-builds the probe for arm64 ($build-arm64) and checks that it
# decodes the saved replies under emulation as the x86 one does; then builds everything again
# with AddressSanitizer and UndefinedBehaviorSanitizer in a folder of its own
# ($build-sanitize) and runs the whole suite there once more.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TOVALIN_BUILD_DIR:-$root/build}"
jobs="$(nproc)"

TOVALIN_BUILD_DIR="$build" "$root/tools/setup.sh" -DTOVALIN_WERROR=ON

# Every include of the project's own code names one file: the app's headers from src/.
"$root/tools/check-includes.sh"

# The pages are linted: any qmllint warning fails the run.
cmake --build "$build" --target all_qmllint

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j "$jobs" --timeout 300

# Linux phones: neither the window nor Qt Test runs under qemu-user, the probe's decoding does.
# Only the probe is cross-built here; tools/package.sh --arch arm64 builds the packages.
TOVALIN_BUILD_DIR="$build" "$root/tools/setup.sh" --arch arm64 --target tovalin-probe -DTOVALIN_WERROR=ON
"$root/tools/check-arm64-decode.sh" "$build/bin/tovalin-probe" "$build-arm64/bin/tovalin-probe"

# Each test brings its sanitizer options and the suppressions of Qt's and OpenSSL's own
# leaks at exit (tests/CMakeLists.txt, tests/sanitizers/lsan.supp).
san="$build-sanitize"
cmake -S "$root" -B "$san" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTOVALIN_WERROR=ON -DTOVALIN_SANITIZE=ON
cmake --build "$san" -j "$jobs"
ctest --test-dir "$san" --output-on-failure -j "$jobs" --timeout 300
