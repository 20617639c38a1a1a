#!/usr/bin/env bash
# Sets up Tovalin and builds what the demo needs (the app and the demo school service, with the
# build flags of tools/test.sh, in the same folder), starts the demo school service on
# 127.0.0.1 and the app against it. The run keeps everything in its own folder, build/demo (or
# $TOVALIN_DEMO_DIR): the app's profile and a home of its own with its own XDG folders, so
# documents, pictures, caches and the store's key stay there. The service's output, with every
# SMS it sends, goes to the console and to build/demo-server.log. Options: --update (the demo
# advertises a newer version of the app), --keep-profile (go on with the last demo's folder).
# The demo service stops with the app.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${TOVALIN_BUILD_DIR:-$root/build}"
server_args=(--new-post-every 90 --no-update)
keep=0
for a in "$@"; do
  case "$a" in
    --update) server_args=(--new-post-every 90) ;;
    --no-update) ;; # the default
    --keep-profile) keep=1 ;;
    *) echo "unknown option: $a" >&2; exit 2 ;;
  esac
done

TOVALIN_BUILD_DIR="$build" "$root/tools/setup.sh" --target tovalin --target tovalin-demo-server

demo="${TOVALIN_DEMO_DIR:-$build/demo}"
[ "$keep" -eq 1 ] || rm -rf "$demo"
mkdir -p "$demo/profile" "$demo/home"

log="$build/demo-server.log"
# A kept profile has the last demo's school address in its store: listen there again.
first_port=0
[ "$keep" -eq 1 ] && [ -f "$demo/port" ] && first_port="$(cat "$demo/port")"
server=""
trap '[ -z "$server" ] || kill "$server" 2>/dev/null || true' EXIT
port=""
for try_port in "$first_port" 0; do
  : >"$log"
  "$build/bin/tovalin-demo-server" --port "$try_port" "${server_args[@]}" > >(tee -a "$log") 2>&1 &
  server=$!
  for _ in $(seq 1 100); do
    port="$(sed -n 's#.*listening on http://127.0.0.1:\([0-9]*\).*#\1#p' "$log" | head -n1)"
    [ -n "$port" ] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
  done
  [ -n "$port" ] && break
  [ "$try_port" -eq 0 ] && break
  echo "Port $try_port is taken: the kept profile's school address must be entered anew (切换学校)." >&2
done
[ -n "$port" ] || { echo "the demo school service did not start:" >&2; cat "$log" >&2; exit 1; }
echo "$port" >"$demo/port"
echo "Demo school service on http://127.0.0.1:$port — sign in as parent01 / 123456"
echo "Its SMS codes (password reset) show here and in $log"

# The window still needs the display's cookie from the real home.
if [ -z "${XAUTHORITY:-}" ] && [ -f "${HOME:-}/.Xauthority" ]; then
  export XAUTHORITY="$HOME/.Xauthority"
fi
home="$demo/home"
unset XDG_DOCUMENTS_DIR XDG_PICTURES_DIR XDG_DOWNLOAD_DIR
HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
  XDG_CACHE_HOME="$home/.cache" XDG_STATE_HOME="$home/.local/state" TOVALIN_KEYCHAIN=0 \
  "$build/bin/tovalin" --profile "$demo/profile" --school-host 127.0.0.1 --school-port "$port"
