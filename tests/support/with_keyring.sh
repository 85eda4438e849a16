#!/bin/sh
# Inside a D-Bus session: runs a command with a fresh, unlocked GNOME keyring as the session's Secret
# Service, and stops the keyring afterwards. The command starts only once the keyring owns the service's
# name; a request sent earlier would make the bus start a second keyring of its own, which can outlive
# the session and hold the caller's output open.
set -eu
printf %s pw | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
keyring=$!
stop_keyring() {
  kill "$keyring" 2>/dev/null || true
  wait "$keyring" 2>/dev/null || true
}
trap stop_keyring EXIT
gdbus wait --session --timeout 30 org.freedesktop.secrets || { echo "the keyring did not start" >&2; exit 1; }
status=0
"$@" || status=$?
exit "$status"
