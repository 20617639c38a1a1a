#!/bin/sh
# Runs a command on a private X display (Xvfb) of its own, so that tests can drive a real
# window with the mouse and the window manager's messages while other tests run beside them.
# The server picks a free display number itself, and ends with the command.
set -eu
command -v Xvfb >/dev/null 2>&1 || { echo "run-with-display: Xvfb not found" >&2; exit 127; }
[ "$#" -gt 0 ] || { echo "usage: run-with-display.sh COMMAND [ARG...]" >&2; exit 2; }
tmp=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 800x900x24 -nolisten tcp 3>"$tmp/display" >"$tmp/xvfb.log" 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; wait "$xvfb" 2>/dev/null || true; rm -rf "$tmp"' EXIT
# The server writes its display number once it takes connections.
n=0
until grep -q '^[0-9][0-9]*$' "$tmp/display" 2>/dev/null; do
  n=$((n + 1))
  if [ "$n" -gt 200 ] || ! kill -0 "$xvfb" 2>/dev/null; then
    echo "run-with-display: Xvfb did not start" >&2
    cat "$tmp/xvfb.log" >&2
    exit 1
  fi
  sleep 0.05
done
DISPLAY=":$(head -n1 "$tmp/display")"
export DISPLAY
unset WAYLAND_DISPLAY
"$@"
