#!/usr/bin/env bash
# Usage: check-package.sh BUILD_DIR APP_ID
# Builds the Debian packages from BUILD_DIR into a scratch folder, runs lintian on them,
# unpacks them into a scratch root, validates the desktop entry and the metainfo there,
# checks the icons, and starts the unpacked app offscreen until it writes its window's PNG.
set -euo pipefail
build="$1"
id="$2"
for tool in cpack lintian desktop-file-validate appstreamcli dpkg-deb file; do
  command -v "$tool" >/dev/null || { echo "$tool not found: run tools/setup.sh" >&2; exit 1; }
done
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$tmp/debs" >"$tmp/cpack.log" 2>&1 \
  || { cat "$tmp/cpack.log" >&2; fail "cpack"; }
app_deb="$(ls "$tmp"/debs/tovalin_*.deb)"
tools_deb="$(ls "$tmp"/debs/tovalin-tools_*.deb)"
# Errors and warnings fail; a justified warning is suppressed here by name.
lintian --fail-on error,warning "$app_deb" "$tools_deb" || fail "lintian"

root="$tmp/root"
dpkg-deb -x "$app_deb" "$root"
dpkg-deb -x "$tools_deb" "$root"
share="$root/usr/share"
desktop="$share/applications/$id.desktop"
metainfo="$share/metainfo/$id.metainfo.xml"
desktop-file-validate "$desktop" || fail "desktop entry"
appstreamcli validate --no-net "$metainfo" || fail "metainfo"

# One id names the entry, the metainfo's launchable and the icon, at every size.
grep -qx "Icon=$id" "$desktop" || fail "the desktop entry's icon is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" \
  || fail "the metainfo does not launch $id.desktop"
[ -f "$share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no scalable icon"
for size in 16 22 24 32 48 64 128 256 512; do
  png="$share/icons/hicolor/${size}x${size}/apps/$id.png"
  file -b "$png" | grep -q "PNG image data, $size x $size," || fail "icon $png"
done
# Phone shells list the app for phones too, and software centres offer it there.
grep -qx "X-Purism-FormFactor=Workstation;Mobile;" "$desktop" || fail "no X-Purism-FormFactor for phones"
grep -qx "X-KDE-FormFactor=desktop;tablet;handset;" "$desktop" || fail "no X-KDE-FormFactor for phones"
grep -q '<display_length compare="ge">360</display_length>' "$metainfo" \
  || fail "the metainfo does not require a display length of at least 360"
for control in touch keyboard pointing; do
  grep -q "<control>$control</control>" "$metainfo" || fail "the metainfo does not support $control"
done
# The desktop starts the app by D-Bus activation: the entry says so, and the bus finds the
# app's executable under its id.
grep -qx "DBusActivatable=true" "$desktop" || fail "the desktop entry is not D-Bus activatable"
service="$share/dbus-1/services/$id.service"
[ -f "$service" ] || fail "no D-Bus service file $id.service"
grep -qx "Name=$id" "$service" || fail "the D-Bus service is not named $id"
exec_path="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$service")"
[ -x "$root$exec_path" ] || fail "the D-Bus service starts $exec_path, which the package lacks"
version="$(dpkg-deb -f "$app_deb" Version)"
release="$(sed -n 's/.*<release version="\([^"]*\)".*/\1/p' "$metainfo" | head -n1)"
[ "$release" = "$version" ] || fail "the metainfo's newest release is $release, the package $version"

# The unpacked executables run on the system's libraries and QML modules alone, in a home
# of their own.
mkdir -p "$tmp/home" "$tmp/run"
chmod 700 "$tmp/run"
export HOME="$tmp/home" XDG_RUNTIME_DIR="$tmp/run"
"$root/usr/bin/tovalin-probe" --help >/dev/null || fail "tovalin-probe does not start"
"$root/usr/bin/tovalin-demo-server" --help >/dev/null || fail "tovalin-demo-server does not start"
shot="$tmp/window.png"
# Nothing listens on port 9: the silent update check fails quietly.
timeout 60 "$root/usr/bin/tovalin" \
  --profile "$tmp/profile" --screenshot "$shot" --school-port 9 || fail "the app did not start"
file -b "$shot" | grep -q "PNG image data, 480 x 800," || fail "no window picture: $(file -b "$shot")"
echo "packages, validators, icons and the unpacked app are fine: $(basename "$app_deb") $(basename "$tools_deb")"
