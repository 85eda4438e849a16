"""The program's panel as a person with a screen reader and a keyboard meets it.

Controls are found through the accessibility tree (AT-SPI) by role and accessible name; xdotool clicks
them where the tree says they are and types into the field that has the focus. So the walk goes the
user's way and fails where a control is missing, unnamed, misplaced or dead.
"""
import subprocess
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


class StepFailed(Exception):
    pass


def wait_until(what, probe, timeout=30.0):
    """Returns the first true value of probe(), or fails naming `what` after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise StepFailed(f"{what}: not reached within {timeout:.0f} s")
        time.sleep(0.1)


def _children(node):
    try:
        return [node.get_child_at_index(i) for i in range(node.get_child_count())]
    except gi.repository.GLib.Error:
        return []


def _showing(node):
    try:
        return node.get_state_set().contains(Atspi.StateType.SHOWING)
    except gi.repository.GLib.Error:
        return False


class Panel:
    def __init__(self, application_name):
        Atspi.init()
        self.application_name = application_name

    def _application(self):
        desktop = Atspi.get_desktop(0)
        for application in _children(desktop):
            if application is not None and application.get_name() == self.application_name:
                return application
        return None

    def _window(self):
        application = self._application()
        if application is None:
            return None
        for window in _children(application):
            if window is not None and _showing(window):
                return window
        return None

    def _all(self):
        window = self._window()
        found = []
        stack = [window] if window is not None else []
        while stack:
            node = stack.pop()
            if node is None:
                continue
            found.append(node)
            stack.extend(reversed(_children(node)))
        return found

    def find(self, name, role=None):
        """The showing control with this accessible name (any name when None) and role, or None."""
        for node in self._all():
            try:
                if ((name is None or node.get_name() == name) and _showing(node)
                        and (role is None or node.get_role() == role)):
                    return node
            except gi.repository.GLib.Error:
                continue
        return None

    def describe(self):
        """One line per showing control: its role and accessible name."""
        lines = []
        for node in self._all():
            try:
                if _showing(node):
                    lines.append(f"{node.get_role_name()} {node.get_name()!r}")
            except gi.repository.GLib.Error:
                continue
        return "\n".join(lines)

    def names(self, role):
        """The accessible names of the showing controls of `role`, in tree order."""
        result = []
        for node in self._all():
            try:
                if node.get_role() == role and _showing(node):
                    result.append(node.get_name())
            except gi.repository.GLib.Error:
                continue
        return result

    def wait_for(self, name, role=None, timeout=30.0):
        what = f'"{name}"' if name is not None else role.value_nick
        return wait_until(what, lambda: self.find(name, role), timeout)

    def wait_shown(self, timeout=30.0):
        return wait_until("the panel", self._window, timeout)

    def press(self, name, role=Atspi.Role.PUSH_BUTTON):
        self._press(self.wait_for(name, role), name)

    @staticmethod
    def _press(control, name):
        """Clicks the middle of the control, as a pointer user would, once it stays in one place: a
        screen made a moment ago gets its layout with its first frame."""
        def place():
            extents = control.get_extents(Atspi.CoordType.SCREEN)
            return extents.x, extents.y, extents.width, extents.height

        def settled():
            before = place()
            time.sleep(0.05)
            return before == place() and before

        x, y, width, height = wait_until(f'"{name}" in one place', settled, timeout=5.0)
        if width <= 0 or height <= 0:
            raise StepFailed(f'"{name}" has no place on the screen')
        centre = [str(x + width // 2), str(y + height // 2)]
        subprocess.run(["xdotool", "mousemove", "--sync", *centre, "click", "1"], check=True)

    def type_into(self, name, text, role=Atspi.Role.TEXT):
        field = self.wait_for(name, role)
        self._press(field, name or role.value_nick)
        wait_until(f'the focus in {name or role.value_nick}',
                   lambda: field.get_state_set().contains(Atspi.StateType.FOCUSED), 10)
        subprocess.run(["xdotool", "type", "--delay", "15", text], check=True)

    @staticmethod
    def key(keys):
        subprocess.run(["xdotool", "key", keys], check=True)

    def screenshot(self, path):
        """A picture of the panel window alone."""
        window = self.wait_shown()
        extents = window.get_extents(Atspi.CoordType.SCREEN)
        geometry = f"{extents.width}x{extents.height}+{extents.x}+{extents.y}"
        subprocess.run(["import", "-window", "root", "-crop", geometry, "+repage", path], check=True)
