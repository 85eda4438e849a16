"""The program's panel as a person with a screen reader and a keyboard meets it.

Controls are found through the accessibility tree (AT-SPI) by role and accessible name, buttons are
pressed through their accessible action, and text is typed with xdotool into the focused field, so the
walk goes through the same paths as a user and fails where a control is missing, unnamed or dead.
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
        """The showing control with this accessible name (and role), or None."""
        for node in self._all():
            try:
                if node.get_name() == name and _showing(node) and (role is None or node.get_role() == role):
                    return node
            except gi.repository.GLib.Error:
                continue
        return None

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
        return wait_until(f'"{name}"', lambda: self.find(name, role), timeout)

    def wait_shown(self, timeout=30.0):
        return wait_until("the panel", self._window, timeout)

    def press(self, name, role=Atspi.Role.PUSH_BUTTON):
        self._press(self.wait_for(name, role), name)

    @staticmethod
    def _press(control, name):
        for index in range(control.get_n_actions()):
            if control.get_action_name(index) in ("Press", "press", "click"):
                control.do_action(index)
                return
        raise StepFailed(f'"{name}" offers no press action')

    def press_after(self, anchor, name):
        """Presses the first control called `name` that follows the control called `anchor`."""
        def following():
            seen = False
            for node in self._all():
                try:
                    if node.get_name() == anchor and _showing(node):
                        seen = True
                    elif seen and node.get_name() == name and _showing(node):
                        return node
                except gi.repository.GLib.Error:
                    continue
            return None
        self._press(wait_until(f'"{name}" after "{anchor}"', following), name)

    def type_into(self, name, text, role=None):
        field = self.wait_for(name, role)
        field.grab_focus()
        wait_until(f'the focus in "{name}"',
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
