#!/bin/bash
# Start to first frame: the app with a signed-in profile against an empty Qt Quick window with
# one label, started in turn under the same display, several rounds each. Prints every run,
# the medians and their ratio. Each program quits as soon as its first frame is on screen, so a
# run's wall time is its time to the first frame.
#
# Usage: bench/startup.sh [BUILD_DIR] [ROUNDS]   (defaults: build, 15)
# Without a display it runs itself under xvfb-run (xcb, llvmpipe), as the app is drawn for a
# person; QT_QPA_PLATFORM=offscreen measures the software renderer instead.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
rounds=${2:-15}
app=$build/bin/tovalin
reference=$build/bin/startup_reference
profiler=$build/bin/signed_in_profile
demo=$build/bin/tovalin-demo-server
for exe in "$app" "$reference" "$profiler" "$demo"; do
    [[ -x $exe ]] || { echo "startup.sh: $exe is missing (configure with -DTOVALIN_BUILD_BENCH=ON)" >&2; exit 2; }
done

if [[ -z ${DISPLAY:-} && -z ${WAYLAND_DISPLAY:-} && ${QT_QPA_PLATFORM:-} != offscreen ]]; then
    exec xvfb-run -a -s '-screen 0 1280x1024x24' "$0" "$build" "$rounds"
fi

work=$(mktemp -d)
demo_pid=
cleanup() {
    [[ -n $demo_pid ]] && kill "$demo_pid" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

# The school the profile is signed in to, so that the feed's first page has an answer.
"$demo" --port 0 --seed-only --no-update --exit-after 600 >"$work/demo.log" 2>&1 &
demo_pid=$!
for _ in $(seq 50); do
    grep -q '^listening on' "$work/demo.log" && break
    sleep 0.1
done
port=$(sed -n 's/^listening on http:\/\/127\.0\.0\.1:\([0-9]*\).*/\1/p' "$work/demo.log")
[[ -n $port ]] || { echo "startup.sh: the demo school did not start" >&2; cat "$work/demo.log" >&2; exit 1; }

export TOVALIN_KEYCHAIN=0 HOME=$work/home XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
"$profiler" "$work/profile" "$port"

# Milliseconds from start to exit of one run; the command's output goes to the log.
run_ms() {
    local start end
    start=$(date +%s%N)
    "$@" >>"$work/runs.log" 2>&1 || { echo "startup.sh: $1 failed" >&2; tail -5 "$work/runs.log" >&2; exit 1; }
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

app_cmd=("$app" --profile "$work/profile" --school-port "$port" --quit-after-first-frame)
# One warm-up each: the first start reads the libraries from disk.
run_ms "${app_cmd[@]}" >/dev/null
run_ms "$reference" >/dev/null
: >"$work/app.txt"
: >"$work/ref.txt"
for i in $(seq "$rounds"); do
    a=$(run_ms "${app_cmd[@]}")
    r=$(run_ms "$reference")
    echo "$a" >>"$work/app.txt"
    echo "$r" >>"$work/ref.txt"
    awk -v i="$i" -v a="$a" -v r="$r" 'BEGIN { printf "round %2d   app %7.1f ms   reference %7.1f ms\n", i, a / 1000, r / 1000 }'
done
app_median=$(median <"$work/app.txt")
ref_median=$(median <"$work/ref.txt")
awk -v a="$app_median" -v r="$ref_median" \
    'BEGIN { printf "median     app %7.1f ms   reference %7.1f ms   ratio %.2f\n", a / 1000, r / 1000, a / r }'
