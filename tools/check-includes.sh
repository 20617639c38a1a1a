#!/usr/bin/env bash
# Every quoted include of the project's own code names one file only: the app's headers are
# written from src/ ("platform/amf/AmfReader.h"), so a prefix always names one folder; the flat
# support libraries (tests/support, tools/demo-server, fuzz) are included by their bare names,
# and a test's or a tool's own neighbours beside the file. Prints each include that breaks this
# and fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$root"
roots=(src tests/support tools/demo-server fuzz)
bad=0
while IFS= read -r -d '' file; do
  dir="$(dirname "$file")"
  while IFS= read -r inc; do
    case "$inc" in *.moc) continue ;; esac
    found=()
    for r in "$dir" "${roots[@]}"; do
      [ -f "$r/$inc" ] && found+=("$(realpath --relative-to="$root" "$r/$inc")")
    done
    mapfile -t found < <(printf '%s\n' "${found[@]}" | awk 'NF' | sort -u)
    if ((${#found[@]} == 0)); then
      echo "$file: \"$inc\" names no file of the project"; bad=1
    elif ((${#found[@]} > 1)); then
      echo "$file: \"$inc\" names ${found[*]}"; bad=1
    elif [[ "${found[0]}" == src/* && "${found[0]}" != "src/$inc" ]]; then
      echo "$file: \"$inc\" is not written from src/ (src/${found[0]#src/})"; bad=1
    fi
  done < <(sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]+"([^"]+)".*/\1/p' "$file")
done < <(find src tests tools app bench fuzz \( -name '*.h' -o -name '*.cpp' \) -print0)
exit "$bad"
