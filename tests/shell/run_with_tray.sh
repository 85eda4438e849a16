#!/bin/sh
# Runs a command as a client of a private Xvfb server with a system tray (trayer) and no window manager,
# inside a private D-Bus session whose Secret Service is a fresh, unlocked GNOME keyring. Everything it
# starts ends with it. Xvfb picks a free display itself, so that several of these can start at once.
set -eu
unset WAYLAND_DISPLAY DBUS_SESSION_BUS_ADDRESS
export QT_QPA_PLATFORM=xcb
home=$(mktemp -d)
xvfb=
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  rm -rf "$home"
}
trap cleanup EXIT
export XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run" XDG_CONFIG_HOME="$home/config"
mkdir -m 700 "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR" "$XDG_CONFIG_HOME"

Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp 3>"$home/display" 2>/dev/null &
xvfb=$!
tries=0
until [ -s "$home/display" ]; do
  tries=$((tries + 1))
  [ "$tries" -lt 300 ] || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
DISPLAY=":$(cat "$home/display")"
export DISPLAY

status=0
dbus-run-session -- "$(dirname "$0")/../support/with_keyring.sh" sh -c '
  start_tray() {
    trayer --edge top --align right --widthtype pixel --width 120 --heighttype pixel --height 28 \
      >/dev/null 2>&1 &
    tray=$!
  }
  # On a busy machine trayer now and then gives up while starting: it gets two more chances.
  start_tray
  starts=1
  tries=0
  until xwininfo -root -tree | grep -q "\"panel\""; do
    if ! kill -0 "$tray" 2>/dev/null; then
      starts=$((starts + 1))
      [ "$starts" -le 3 ] || { echo "trayer did not start" >&2; exit 1; }
      start_tray
    fi
    tries=$((tries + 1))
    [ "$tries" -lt 600 ] || { echo "trayer did not start" >&2; exit 1; }
    sleep 0.1
  done
  status=0
  "$@" || status=$?
  kill "$tray" 2>/dev/null || true
  exit "$status"
' tray "$@" || status=$?
exit "$status"
