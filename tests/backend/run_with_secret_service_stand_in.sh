#!/bin/sh
# Runs a command in a private D-Bus session whose Secret Service is the stand-in of
# secret_service_stand_in.py (a python3-dbusmock template), which tests can make answer late or never.
set -eu
unset DISPLAY WAYLAND_DISPLAY
template="$(cd "$(dirname "$0")" && pwd)/secret_service_stand_in.py"
exec dbus-run-session -- sh -c '
  /usr/bin/python3 -m dbusmock --session --template "$0" >/dev/null &
  for attempt in $(seq 100); do
    if dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
         org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q "boolean true"; then
      exec "$@"
    fi
    sleep 0.1
  done
  echo "the stand-in Secret Service did not start" >&2
  exit 1' "$template" "$@"
