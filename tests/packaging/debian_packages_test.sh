#!/usr/bin/env bash
# Builds the Debian packages of the build with CPack and checks them with Debian's tools: lintian shows no
# error, and unpacked into a throw-away root the program passes its bundle check, the development backend
# starts, and the desktop entry and the AppStream metainfo validate.
# Arguments: the build folder, the application id.
set -euo pipefail
build=$1
id=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "FAIL: $*" >&2
  exit 1
}

cpack --config "$build/CPackConfig.cmake" -B "$work/packages" >"$work/cpack.log" 2>&1 ||
  { cat "$work/cpack.log" >&2; fail "cpack did not make the packages"; }
program=$(echo "$work"/packages/norvvault_*.deb)
server=$(echo "$work"/packages/norvvault-devserver_*.deb)
[[ -f "$program" && -f "$server" ]] || fail "expected the packages norvvault and norvvault-devserver"

command -v lintian >/dev/null || fail "lintian is not installed"
for package in "$program" "$server"; do
  lintian --tag-display-limit 0 "$package" >"$work/lintian.log" 2>&1 || true
  cat "$work/lintian.log"
  ! grep -q "^E: " "$work/lintian.log" || fail "lintian finds errors in $(basename "$package")"
done

dpkg-deb -f "$program" Depends | grep -q "libqt6core6" || fail "the shared libraries are not among the dependencies"
dpkg-deb -f "$program" Depends | grep -q "qml6-module-qtquick-controls" || fail "the QML modules are not among the dependencies"
dpkg-deb -f "$program" Recommends | grep -q "gnome-keyring | kwalletmanager" || fail "no keyring recommended"
dpkg-deb -f "$program" Recommends | grep -qw "qt6-wayland" || fail "no Wayland platform of Qt recommended"
dpkg-deb -c "$program" | grep -q "usr/bin/norvvault-devserver" && fail "the program's package carries the development backend"

root="$work/root"
dpkg-deb -x "$program" "$root"
dpkg-deb -x "$server" "$root"
QT_QPA_PLATFORM=offscreen "$root/usr/bin/norvvault" --check-bundle || fail "the unpacked program fails its bundle check"
"$root/usr/bin/norvvault-devserver" --help >/dev/null || fail "the unpacked development backend does not run"
desktop-file-validate "$root/usr/share/applications/$id.desktop" || fail "the desktop entry does not validate"
appstreamcli validate --no-net --pedantic "$root/usr/share/metainfo/$id.metainfo.xml" ||
  fail "the AppStream metainfo does not validate"
for icon in scalable/apps/$id.svg symbolic/apps/$id-symbolic.svg; do
  [[ -f "$root/usr/share/icons/hicolor/$icon" ]] || fail "no icon $icon"
done
echo "the Debian packages pass lintian and work unpacked"
