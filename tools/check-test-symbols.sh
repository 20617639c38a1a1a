#!/usr/bin/env bash
# Usage: check-test-symbols.sh SHARED_LIBRARY EXECUTABLE
# Fails when the executable defines a symbol that the shared library defines too (besides the
# weak ones of inline functions and templates, which both may hold). Linked statically, such a
# second definition would fail the link; against a shared library it would quietly replace the
# library's own for every caller.
set -euo pipefail
strong() { nm "$@" --defined-only --extern-only --format=posix 2>/dev/null \
  | awk '$2 ~ /^[BDGRST]$/ { print $1 }' | sort -u; }
# Every executable defines these, beside the library's own.
own='^(_init|_fini|_start|main|_edata|_end|__bss_start|__data_start|data_start|_IO_stdin_used|__dso_handle)$'
twice="$(comm -12 <(strong -D "$1") <(strong "$2") | grep -Ev "$own" || true)"
if [ -n "$twice" ]; then
  echo "$(basename "$2") defines again what $(basename "$1") defines:" >&2
  c++filt <<<"$twice" | sed 's/^/  /' >&2
  exit 1
fi
