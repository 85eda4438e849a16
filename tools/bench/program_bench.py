#!/usr/bin/python3
"""Drives one sign-in and unlock of the running program and prints what a member waits for.

Usage: program_bench.py PROGRAM_PID CALLBACK_FILE MASTER_PASSWORD FAILURE_PICTURE

Runs beside a started norvvault (signed out, on a display with a tray) whose sign-in browser answers the
identity page and writes the time it handed the callback to the program into CALLBACK_FILE. Everything is
seen through the screen's pixels (screen.py) and done with xdotool, as a member would: the program's
accessibility bridge stays off. Prints "name value" lines; exits with 1 and a reason when a screen is not
reached, leaving a picture of the screen in FAILURE_PICTURE.
"""
import os
import subprocess
import sys
import time

from screen import Screen, window_geometry

PANEL_TITLE = "NORV Vault"
HEADER_HEIGHT = 58
# Where the list's first row shows, under the search bar; the unlock screen leaves it empty.
FIRST_ROW_TOP, FIRST_ROW_HEIGHT = 120, 50
# The busy indicator turns continuously: a header unchanged this long shows none.
QUIET = 1.0
POLL = 0.005


class NotReached(Exception):
    pass


def accent(pixel):
    red, green, blue = pixel
    return blue > 150 and blue - red > 80


def base(pixel):
    return min(pixel) >= 250


def runs(values):
    """The [first, last] runs of consecutive integers in sorted `values`."""
    found = []
    for value in values:
        if found and value == found[-1][1] + 1:
            found[-1][1] = value
        else:
            found.append([value, value])
    return found


class Panel:
    def __init__(self):
        self.x, self.y, self.width, self.height = window_geometry(PANEL_TITLE, 60)
        self.screen = Screen()

    def frame(self, top=0, height=None):
        return self.screen.read(self.x, self.y + top, self.width, height or self.height - top)

    def click(self, x, y):
        subprocess.run(["xdotool", "mousemove", "--sync", str(self.x + x), str(self.y + y), "click", "1"],
                       check=True)

    def wait(self, what, probe, timeout):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            found = probe(self.frame())
            if found is not None:
                return found
            time.sleep(0.05)
        raise NotReached(f"{what}: not within {timeout:.0f} s")

    def middle_runs(self, frame, test, least_height):
        """Vertical runs of at least `least_height` pixels passing `test` down the panel's middle."""
        column = [y for y in range(frame.height) if test(frame.pixel(frame.width // 2, y))]
        return [run for run in runs(column) if run[1] - run[0] + 1 >= least_height]

    def wait_quiet_header(self, since, timeout):
        """The time of the first header frame after `since` that then stays unchanged for QUIET seconds."""
        deadline = time.time() + timeout
        last, first_seen = None, None
        while time.time() < deadline:
            frame = self.frame(0, HEADER_HEIGHT)
            if frame.data != last:
                last, first_seen = frame.data, frame.taken
            elif first_seen >= since and frame.taken - first_seen >= QUIET:
                return first_seen
            time.sleep(POLL)
        raise NotReached(f"a quiet header: not within {timeout:.0f} s")


def wait_file(path, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if os.path.exists(path) and os.path.getsize(path) > 0:
            with open(path) as file:
                return float(file.read().split()[0])
        time.sleep(0.02)
    raise NotReached(f"the sign-in callback: not within {timeout:.0f} s")


def memory_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise NotReached("the program's resident memory: the program has ended")


def run(pid, callback_file, password):
    panel = Panel()
    # The sign-in button: the one wide control in the accent colour.
    button = panel.wait("the sign-in button", lambda frame: (
        lambda rows: rows[-1] if rows else None)(runs(frame.rows_where(accent, 100))), 60)
    panel.click(panel.width // 2, (button[0] + button[1]) // 2)

    callback = wait_file(callback_file, 120)
    # The master password field: a white run down the middle of the unlock screen.
    field = panel.wait("the unlock screen", lambda frame: (
        lambda found: found[-1] if found else None)(panel.middle_runs(frame, base, 16)), 300)
    usable = panel.wait_quiet_header(callback, 300)
    print(f"callback_to_unlock_ms {1000 * (usable - callback):.0f}")

    panel.click(panel.width // 2, (field[0] + field[1]) // 2)
    subprocess.run(["xdotool", "type", "--delay", "5", password], check=True)
    time.sleep(0.5)
    empty_row = panel.frame(FIRST_ROW_TOP, FIRST_ROW_HEIGHT).data
    subprocess.run(["xdotool", "key", "Return"], check=True)
    pressed = time.time()
    header, header_changed = None, pressed
    while True:
        frame = panel.frame(FIRST_ROW_TOP, FIRST_ROW_HEIGHT)
        if frame.data != empty_row:
            break
        # The busy indicator gone and no list: the unlock ended in a message.
        now = panel.frame(0, HEADER_HEIGHT)
        if now.data != header:
            header, header_changed = now.data, now.taken
        elif now.taken - header_changed > 2 * QUIET and header_changed > pressed:
            raise NotReached("the list: the unlock ended without it")
        if frame.taken > pressed + 300:
            raise NotReached("the list: not within 300 s")
        time.sleep(POLL)
    print(f"return_to_list_ms {1000 * (frame.taken - pressed):.0f}")
    # A large vault lists its first rows while the rest still opens, under the busy indicator.
    whole = panel.wait_quiet_header(pressed, 300)
    print(f"return_to_whole_list_ms {1000 * (whole - pressed):.0f}")
    time.sleep(1)
    print(f"unlocked_rss_mib {memory_kib(pid) / 1024:.0f}")


def main():
    pid, callback_file, password, failure_picture = sys.argv[1:5]
    try:
        run(int(pid), callback_file, password)
    except (NotReached, RuntimeError) as failure:
        print(f"program_bench: {failure}", file=sys.stderr)
        subprocess.run(["import", "-window", "root", failure_picture])
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
