#!/usr/bin/env bash
# Runs the codec benchmark (amf_bench) on an earlier revision's codec and on this tree's,
# side by side on this machine, and prints the medians of both next to each other.
#
#   bench/amf_side_by_side.sh [revision, default main] [rounds, default 5]
#
# The earlier revision is exported into $work/old-src and built with this tree's bench/
# (so both run the same benchmark code against their own codec); both builds are
# RelWithDebInfo. Rounds alternate between the two. $TOVALIN_BENCH_DIR sets the work folder
# (default build-side-by-side); TOVALIN_OLD_BUILD and TOVALIN_NEW_BUILD reuse builds that
# already exist (the old one must have been configured from sources carrying this bench/).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rev="${1:-main}"
rounds="${2:-5}"
work="${TOVALIN_BENCH_DIR:-$root/build-side-by-side}"
jobs="$(( $(nproc) < 6 ? $(nproc) : 6 ))"
old_build="${TOVALIN_OLD_BUILD:-$work/old}"
new_build="${TOVALIN_NEW_BUILD:-$work/new}"
mkdir -p "$work"

if [ -z "${TOVALIN_OLD_BUILD:-}" ]; then
  rm -rf "$work/old-src"
  mkdir -p "$work/old-src"
  git -C "$root" archive "$rev" | tar -x -C "$work/old-src"
  rm -rf "$work/old-src/bench"
  cp -r "$root/bench" "$work/old-src/bench"
  cmake -S "$work/old-src" -B "$old_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTOVALIN_BUILD_BENCH=ON >/dev/null
fi
if [ -z "${TOVALIN_NEW_BUILD:-}" ]; then
  cmake -S "$root" -B "$new_build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTOVALIN_BUILD_BENCH=ON >/dev/null
fi
cmake --build "$old_build" -j "$jobs" --target amf_bench >/dev/null
cmake --build "$new_build" -j "$jobs" --target amf_bench >/dev/null

for ((i = 1; i <= rounds; ++i)); do
  for side in old new; do
    build="$old_build"
    [ "$side" = new ] && build="$new_build"
    QT_QPA_PLATFORM=offscreen "$build/bin/amf_bench" --benchmark_format=json \
      --benchmark_min_time=0.5 >"$work/$side-$i.json"
  done
done

python3 - "$work" "$rounds" "$rev" <<'EOF'
import json, statistics, sys
work, rounds, rev = sys.argv[1], int(sys.argv[2]), sys.argv[3]
rows = [("decodeFindAll/1000", "decode_us", "decode 1000 posts, us"),
        ("decodeFindAll/1000", "decode_MBps", "decode 1000 posts, MB/s"),
        ("decodeFindAll/1000", "x_memcpy", "decode 1000 posts, times a plain copy"),
        ("decodeFindAll/1000", "allocs_per_post", "decode 1000 posts, heap blocks per post"),
        ("decodeFindAll/10", "decode_MBps", "decode 10 posts, MB/s"),
        ("encodeRequest", "encode_us", "encode saveComment, us"),
        ("encodeRequest", "x_memcpy", "encode saveComment, times a plain copy"),
        ("encodeRequest", "allocs", "encode saveComment, heap blocks")]
def values(side, name, key):
    out = []
    for i in range(1, rounds + 1):
        with open(f"{work}/{side}-{i}.json") as f:
            for b in json.load(f)["benchmarks"]:
                if b["name"] == name and key in b:
                    out.append(b[key])
    return out
print(f"medians of {rounds} alternating rounds; old = {rev}, new = this tree")
print(f"{'what':44} {'old':>12} {'new':>12} {'new/old':>9}")
for name, key, label in rows:
    old, new = values("old", name, key), values("new", name, key)
    if not old or not new:
        print(f"{label:44} {'-':>12} {'-':>12}")
        continue
    o, n = statistics.median(old), statistics.median(new)
    print(f"{label:44} {o:12.2f} {n:12.2f} {n / o if o else float('nan'):9.2f}")
EOF
