#!/usr/bin/env bash
# Takes the metainfo's screenshots (packaging/screenshots/) from the real window under Xvfb,
# against the demo school service: the sign-in page, the feed and a post, and the feed at a
# phone's size. Needs a build
# (tools/setup.sh); xdotool types and clicks as a person would.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TOVALIN_BUILD_DIR:-$root/build}"
out="$root/packaging/screenshots"
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool not found: run tools/setup.sh" >&2; exit 1; }
done
tmp="$(mktemp -d)"
server=""
trap '[ -z "$server" ] || kill "$server" 2>/dev/null || true; rm -rf "$tmp"' EXIT

# Only the seeded posts, so that every run shows the same feed.
"$build/bin/tovalin-demo-server" --port 0 --seed-only --no-update >"$tmp/server.log" 2>&1 &
server=$!
port=""
for _ in $(seq 1 100); do
  port="$(sed -n 's#.*listening on http://127.0.0.1:\([0-9]*\).*#\1#p' "$tmp/server.log" | head -n1)"
  [ -n "$port" ] && break
  sleep 0.1
done
[ -n "$port" ] || { echo "the demo school service did not start" >&2; cat "$tmp/server.log" >&2; exit 1; }

mkdir -p "$out"
export TOVALIN_APP="$build/bin/tovalin" TOVALIN_PORT="$port" TOVALIN_TMP="$tmp" TOVALIN_OUT="$out"
# The splash stays 4 s; each step waits past it, acts, and lets the app take its picture.
xvfb-run -a -s "-screen 0 800x900x24" bash -euo pipefail -c '
  export TOVALIN_KEYCHAIN=0 QT_QPA_PLATFORM=xcb
  # The metainfo shows the app as written, in Chinese, whatever this machine speaks.
  app() { "$TOVALIN_APP" --profile "$TOVALIN_TMP/profile" --school-host 127.0.0.1 \
            --school-port "$TOVALIN_PORT" --language zh "$@"; }
  click() { xdotool mousemove --window "$win" "$1" "$2" click 1; sleep 0.5; }
  window() { win="$(xdotool search --sync --name "^Tovalin$" | head -n1)"; }

  # The pointer rests off the window, so that no control shows its hover colour.
  xdotool mousemove 799 899
  app --screenshot "$TOVALIN_OUT/signin.png"

  # Sign in (remembered in the profile), then the feed.
  app --screenshot "$TOVALIN_OUT/feed.png" --screenshot-delay 7000 &
  pid=$!
  window; sleep 5
  click 240 305; xdotool type parent01
  click 240 393; xdotool type 123456
  click 240 466
  wait "$pid"

  # The first post of the remembered user'"'"'s feed.
  app --screenshot "$TOVALIN_OUT/detail.png" --screenshot-delay 3000 &
  pid=$!
  window; sleep 5.5
  click 260 110
  wait "$pid"

  # The feed as a phone of 360 x 720 shows it.
  app --screenshot "$TOVALIN_OUT/feed-phone.png" --window-size 360x720 --screenshot-delay 3000
'
echo "wrote $out/signin.png, feed.png, detail.png and feed-phone.png"
