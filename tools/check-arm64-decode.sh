#!/usr/bin/env bash
# Usage: tools/check-arm64-decode.sh X86_PROBE ARM64_PROBE
# Decodes every saved reply in tests/replies with the x86 probe and with the arm64 probe under
# qemu-user, and fails unless both print the same, byte for byte, with the same exit code.
# qemu runs the target's loader directly, so no binfmt set-up is needed. qemu-user can hang at
# a program's first thread: every run has a time limit, and qemu's log of the arm64 probe's
# system calls must show that it started none.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
x86="$(realpath "$1")"
arm="$(realpath "$2")"
loader=/lib/ld-linux-aarch64.so.1
for f in "$x86" "$arm" "$loader"; do
  [ -e "$f" ] || { echo "$f not found" >&2; exit 1; }
done
command -v qemu-aarch64-static >/dev/null \
  || { echo "qemu-aarch64-static not found: run tools/setup.sh --arch arm64" >&2; exit 1; }

tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
# The same printout everywhere: dates print in local time too.
export TZ=UTC LC_ALL=C.UTF-8
cd "$root/tests/replies"
replies=(*.amf)
failed=0
for reply in "${replies[@]}"; do
  n="${reply%.amf}"
  set +e
  timeout -k 5 30 "$x86" --decode "$reply" >"$tmp/$n.x86.out" 2>"$tmp/$n.x86.err"
  x86_code=$?
  timeout -k 5 30 qemu-aarch64-static -strace -D "$tmp/$n.syscalls" \
    "$loader" "$arm" --decode "$reply" >"$tmp/$n.arm.out" 2>"$tmp/$n.arm.err"
  arm_code=$?
  set -e
  why=""
  if [ "$arm_code" -eq 124 ]; then
    why="the arm64 probe did not finish within 30 s (did it start a thread?)"
  elif grep -q CLONE_THREAD "$tmp/$n.syscalls"; then
    why="the arm64 probe started a thread"
  elif [ "$arm_code" -ne "$x86_code" ]; then
    why="exit code $arm_code on arm64, $x86_code on x86"
  elif ! cmp -s "$tmp/$n.x86.out" "$tmp/$n.arm.out" || ! cmp -s "$tmp/$n.x86.err" "$tmp/$n.arm.err"; then
    why="printouts differ"
    diff -u --label x86 --label arm64 "$tmp/$n.x86.out" "$tmp/$n.arm.out" >&2 || true
    diff -u --label x86 --label arm64 "$tmp/$n.x86.err" "$tmp/$n.arm.err" >&2 || true
  elif [ ! -s "$tmp/$n.x86.out" ] && [ ! -s "$tmp/$n.x86.err" ]; then
    why="nothing printed"
  fi
  if [ -n "$why" ]; then
    echo "FAIL: $reply: $why" >&2
    failed=$((failed + 1))
    # A hang would come back at every reply: one time limit is enough.
    [ "$arm_code" -ne 124 ] || { echo "stopped at the first hang" >&2; break; }
  fi
done
if ((failed)); then
  echo "arm64 decode check: $failed of ${#replies[@]} saved replies failed" >&2
  exit 1
fi
echo "arm64 decode check: the arm64 probe under qemu-user prints all ${#replies[@]} saved replies as the x86 probe does"
