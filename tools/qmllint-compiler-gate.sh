#!/usr/bin/env bash
# Counts the bindings and functions of the pages that qmlcachegen cannot compile to C++ (they
# run in the interpreter instead) and fails when there are more than GATE of them.
#   qmllint-compiler-gate.sh GATE QMLLINT [QMLLINT ARGUMENTS AND FILES...]
# The lint's other categories are checked by the lint itself; here only the compiler's count.
set -euo pipefail
gate="$1"
shift
out="$("$@" --compiler info --unused-imports disable --multiline-strings disable 2>&1 || true)"
found="$(grep -c '^Info: ' <<<"$out" || true)"
if ((found > gate)); then
  grep '^Info: ' <<<"$out"
  echo "qmllint: $found bindings or functions that cannot be compiled, more than the $gate allowed" >&2
  exit 1
fi
echo "qmllint: $found bindings or functions that cannot be compiled (at most $gate)"
