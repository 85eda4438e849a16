"""The panel as the screen shows it, read from the X server at a low cost to the program.

Reading pixels is work for the X server alone: the program draws nothing more and is not asked anything,
unlike a walk of its accessibility tree, which runs on its main thread.
"""
import ctypes
import subprocess
import time

_ZPIXMAP = 2
_ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)


class _Image(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int),
                ("bits_per_pixel", ctypes.c_int)]


_xlib = ctypes.cdll.LoadLibrary("libX11.so.6")
_xlib.XOpenDisplay.restype = ctypes.c_void_p
_xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
_xlib.XDefaultRootWindow.restype = ctypes.c_ulong
_xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
_xlib.XGetImage.restype = ctypes.POINTER(_Image)
_xlib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                            ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
_xlib.XFree.argtypes = [ctypes.c_void_p]


class Frame:
    """Pixels of a rectangle of the screen as (r, g, b) rows, and when they were read."""

    def __init__(self, data, width, height, stride, taken):
        self.data, self.width, self.height, self.stride, self.taken = data, width, height, stride, taken

    def pixel(self, x, y):
        offset = y * self.stride + x * 4
        blue, green, red = self.data[offset], self.data[offset + 1], self.data[offset + 2]
        return red, green, blue

    def rows_where(self, test, least):
        """The rows that have at least `least` pixels passing test((r, g, b))."""
        return [y for y in range(self.height)
                if sum(1 for x in range(self.width) if test(self.pixel(x, y))) >= least]


class Screen:
    def __init__(self):
        self._display = _xlib.XOpenDisplay(None)
        if not self._display:
            raise RuntimeError("no X display")
        self._root = _xlib.XDefaultRootWindow(self._display)

    def read(self, x, y, width, height):
        image = _xlib.XGetImage(self._display, self._root, x, y, width, height, _ALL_PLANES, _ZPIXMAP)
        taken = time.time()
        if not image:
            raise RuntimeError("the screen could not be read")
        try:
            if image.contents.bits_per_pixel != 32:
                raise RuntimeError("a screen of 32 bits per pixel is expected")
            stride = image.contents.bytes_per_line
            data = ctypes.string_at(image.contents.data, stride * height)
        finally:
            _xlib.XFree(image.contents.data)
            _xlib.XFree(image)
        return Frame(data, width, height, stride, taken)


def window_geometry(name, timeout):
    """(x, y, width, height) of the shown top-level window called `name`, waited for up to `timeout` s."""
    search = subprocess.run(["timeout", str(timeout), "xdotool", "search", "--sync", "--onlyvisible",
                             "--name", f"^{name}$"], capture_output=True, text=True)
    if search.returncode != 0 or not search.stdout.split():
        raise RuntimeError(f'no window "{name}" within {timeout} s')
    window = search.stdout.split()[0]
    shell = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window], capture_output=True,
                           text=True, check=True).stdout
    values = dict(line.split("=", 1) for line in shell.split())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])
