#!/bin/sh
# Runs a command as a Wayland client of a private, headless sway (a compositor with a seat, as every
# desktop session has, but with no input devices until a test adds a virtual keyboard with wtype), inside
# a private D-Bus session whose Secret Service is a fresh, unlocked GNOME keyring. Everything it starts
# ends with it. The command finds the compositor in WAYLAND_DISPLAY (a full path) and sway's control
# socket in SWAYSOCK; X11 is out of reach.
#
# sway refuses to run as root: started by root, it runs as the unprivileged user nobody, in a runtime folder
# of its own, and root's clients reach its socket all the same.
set -eu
unset DISPLAY WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS SWAYSOCK
home=$(mktemp -d)
chmod 711 "$home"
compositor=
cleanup() {
  [ -z "$compositor" ] || kill "$compositor" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
export XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run" XDG_CONFIG_HOME="$home/config"
mkdir -m 700 "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"

# A window that asks for the focus with a valid activation token gets it, as on the common desktops (sway
# would only mark it urgent).
sway_home="$home/sway"
mkdir -m 700 "$sway_home"
cat >"$sway_home/config" <<'EOF'
xwayland disable
output HEADLESS-1 resolution 1280x800
focus_on_window_activation focus
EOF
as_user=
if [ "$(id -u)" -eq 0 ]; then
  chown -R nobody:nogroup "$sway_home"
  as_user="setpriv --reuid=nobody --regid=nogroup --clear-groups"
fi
env -i PATH="$PATH" HOME="$sway_home" XDG_RUNTIME_DIR="$sway_home" WLR_BACKENDS=headless \
  WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
  $as_user sway --config "$sway_home/config" >"$home/sway.log" 2>&1 &
compositor=$!
tries=0
until [ -S "$sway_home/wayland-1" ] && ls "$sway_home"/sway-ipc.*.sock >/dev/null 2>&1; do
  tries=$((tries + 1))
  if [ "$tries" -ge 300 ] || ! kill -0 "$compositor" 2>/dev/null; then
    cat "$home/sway.log" >&2
    echo "sway did not start" >&2
    exit 1
  fi
  sleep 0.1
done
export WAYLAND_DISPLAY="$sway_home/wayland-1" QT_QPA_PLATFORM=wayland
SWAYSOCK=$(ls "$sway_home"/sway-ipc.*.sock)
export SWAYSOCK

status=0
dbus-run-session -- "$(dirname "$0")/../support/with_keyring.sh" "$@" || status=$?
exit "$status"
