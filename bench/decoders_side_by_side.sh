#!/usr/bin/env bash
# Decodes one 1000-post findAll reply with this tree's codec (amf_bench) and with an
# independent AMF decoder for Node (the amfjs package, installed from npm into the work
# folder), rounds alternating, and prints both medians and their ratio. Needs node and npm
# (Debian: nodejs, npm), which nothing else here needs.
#
#   bench/decoders_side_by_side.sh [rounds, default 5]
#
# $TOVALIN_BENCH_DIR sets the work folder (default build-decoders); TOVALIN_NEW_BUILD reuses a
# build configured with -DTOVALIN_BUILD_BENCH=ON; TOVALIN_OLD_BUILD, a build of an earlier
# revision made by amf_side_by_side.sh, is timed in the same rounds as well.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
rounds="${1:-5}"
work="${TOVALIN_BENCH_DIR:-$root/build-decoders}"
build="${TOVALIN_NEW_BUILD:-$work/build}"
jobs="$(( $(nproc) < 6 ? $(nproc) : 6 ))"
for tool in node npm python3; do
  command -v "$tool" >/dev/null || { echo "$tool is needed (Debian: nodejs npm python3)" >&2; exit 1; }
done
mkdir -p "$work"
if [ -z "${TOVALIN_NEW_BUILD:-}" ]; then
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DTOVALIN_BUILD_BENCH=ON >/dev/null
fi
cmake --build "$build" -j "$jobs" --target amf_bench >/dev/null
if [ ! -d "$work/node/node_modules/amfjs" ]; then
  npm install --prefix "$work/node" --no-save --no-audit --no-fund amfjs@1.3.1 >/dev/null
fi
QT_QPA_PLATFORM=offscreen "$build/bin/amf_bench" --write-reply="$work/reply.bin"

old="${TOVALIN_OLD_BUILD:-}"
[ -n "$old" ] && cmake --build "$old" -j "$jobs" --target amf_bench >/dev/null
for ((i = 1; i <= rounds; ++i)); do
  QT_QPA_PLATFORM=offscreen "$build/bin/amf_bench" --benchmark_filter='decodeFindAll/1000$' \
    --benchmark_format=json --benchmark_min_time=0.5 >"$work/ours-$i.json"
  if [ -n "$old" ]; then
    QT_QPA_PLATFORM=offscreen "$old/bin/amf_bench" --benchmark_filter='decodeFindAll/1000$' \
      --benchmark_format=json --benchmark_min_time=0.5 >"$work/old-$i.json"
  fi
  NODE_PATH="$work/node/node_modules" node "$root/bench/node_decoder.js" "$work/reply.bin" 15 \
    >"$work/node-$i.json"
done

python3 - "$work" "$rounds" "$old" <<'PY'
import json, statistics, sys
work, rounds, old = sys.argv[1], int(sys.argv[2]), sys.argv[3]
ours, earlier, node = [], [], []
def decode_ms(path):
    with open(path) as f:
        return json.load(f)["benchmarks"][0]["decode_us"] / 1e3
for i in range(1, rounds + 1):
    ours.append(decode_ms(f"{work}/ours-{i}.json"))
    if old:
        earlier.append(decode_ms(f"{work}/old-{i}.json"))
    with open(f"{work}/node-{i}.json") as f:
        result = json.load(f)
    if result["posts"] != 1000:
        sys.exit(f"the Node decoder read {result['posts']} posts, not 1000")
    node.append(result["median_ms"])
o, n = statistics.median(ours), statistics.median(node)
print(f"medians of {rounds} alternating rounds, the same {result['bytes']} bytes")
print(f"{'decoder':<44}{'ms':>10}")
print(f"{'amfjs 1.3.1 on Node (the AMF 3 body)':<44}{n:>10.2f}")
print(f"{'this tree (envelope into records)':<44}{o:>10.2f}   {n / o:.1f}x faster than Node")
if old:
    e = statistics.median(earlier)
    print(f"{'the earlier build (' + old + ')':<44}{e:>10.2f}   {n / e:.1f}x faster than Node")
    print(f"{'this tree against the earlier build':<44}{'':>10}   {e / o:.2f}x faster")
PY
