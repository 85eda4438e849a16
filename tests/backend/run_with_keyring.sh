#!/bin/sh
# Runs a command in a private D-Bus session with a fresh, unlocked GNOME keyring as its Secret Service,
# so that tests never touch the user's own keyring. Everything it creates is removed afterwards.
set -eu
unset DISPLAY WAYLAND_DISPLAY
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
mkdir -m 700 "$XDG_DATA_HOME" "$XDG_RUNTIME_DIR"
dbus-run-session -- "$(dirname "$0")/../support/with_keyring.sh" "$@"

