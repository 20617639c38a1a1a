#!/usr/bin/env bash
# Usage: check-package.sh BUILD_DIR APP_ID [PICTURES_ROAD_TEST]
# Builds the Debian packages from BUILD_DIR into a scratch folder, runs lintian on them,
# unpacks them into a scratch root, validates the desktop entry and the metainfo there,
# checks the icons, and starts the unpacked app offscreen until it writes its window's PNG.
# The unpacked app sees only the QML modules of the packages that the app's package brings
# in: it loads every page there, and the picture viewer's road test saves a picture there.
set -euo pipefail
build="$1"
id="$2"
road="${3:-}"
for tool in cpack lintian desktop-file-validate appstreamcli dpkg-deb dpkg-query file qtpaths6; do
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

# The QML modules that installing the package brings: those of its dependencies, and of
# theirs. A page that imports a module of any other package fails here as on a stock system.
arch="$(dpkg-deb -f "$app_deb" Architecture)"
qml_root="$(qtpaths6 --query QT_INSTALL_QML)"
names() { sed 's/([^)]*)//g' | tr ',|' '\n\n' | sed 's/:[a-z0-9]*$//' | awk 'NF {print $1}'; }
installed() { # the installed instances of these packages, of this architecture or of all
  { dpkg-query -W -f='${db:Status-Abbrev} ${Architecture} ${binary:Package}\n' "$@" 2>/dev/null || true; } \
    | awk -v a="$arch" '$1 == "ii" && ($2 == a || $2 == "all") {print $3}'
}
declare -A seen=() brought=()
round=($(dpkg-deb -f "$app_deb" Depends Pre-Depends | sed 's/^[A-Za-z-]*: //' | names))
while [ "${#round[@]}" -gt 0 ]; do
  fresh=()
  for name in "${round[@]}"; do
    [ -n "${seen[$name]:-}" ] || { seen[$name]=1; fresh+=("$name"); }
  done
  [ "${#fresh[@]}" -gt 0 ] || break
  pkgs=($(installed "${fresh[@]}"))
  [ "${#pkgs[@]}" -gt 0 ] || break
  for pkg in "${pkgs[@]}"; do brought[$pkg]=1; done
  round=($(dpkg-query -W -f='${Depends}, ${Pre-Depends}\n' "${pkgs[@]}" | names))
done
mkdir -p "$tmp/qml"
dpkg-query -L "${!brought[@]}" | grep "^$qml_root/" \
  | while read -r path; do if [ -f "$path" ]; then printf '%s\n' "$path"; fi; done \
  | xargs -r -d '\n' cp -s --parents -t "$tmp/qml"
mirror="$tmp/qml$qml_root"
[ -f "$mirror/QtQuick/qmldir" ] || fail "the package brings no QtQuick module"
# Read by Qt beside the executable: its QML modules come from the mirror alone.
qt_conf() {
  cat >"$1/qt.conf" <<CONF
[Paths]
Prefix=/usr
Libraries=$(qtpaths6 --query QT_INSTALL_LIBS)
Plugins=$(qtpaths6 --query QT_INSTALL_PLUGINS)
QmlImports=$mirror
CONF
}
qt_conf "$root/usr/bin"
unset QML_IMPORT_PATH QML2_IMPORT_PATH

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
timeout 60 "$root/usr/bin/tovalin" --profile "$tmp/profile" --check-pages --school-port 9 \
  || fail "a page does not load with the QML modules that the package brings"
if [ -n "$road" ]; then
  # The viewer's save, tapped in the real window, writes the picture into the pictures folder
  # with these modules: a page that needed another module on the way would fail it.
  mkdir -p "$tmp/road"
  cp "$road" "$tmp/road/"
  qt_conf "$tmp/road"
  QT_QUICK_CONTROLS_STYLE=Material timeout 120 "$tmp/road/$(basename "$road")" \
    aTapOnAPictureOpensIt aTapOnSaveWritesThePictureIntoThePicturesFolder >"$tmp/road.log" 2>&1 \
    || { cat "$tmp/road.log" >&2; fail "the picture viewer's save with the QML modules that the package brings"; }
fi
echo "packages, validators, icons and the unpacked app are fine: $(basename "$app_deb") $(basename "$tools_deb")"
