"""Pointer motion as a pointer device makes it (the XTEST extension): the X
server reports it as device motion, as a mouse's or a tablet's, to whoever
watches raw motion. xdotool's mousemove sets the pointer instead (a warp,
also here as warp()), which only the crossings of window edges reveal.

    with DevicePointer(session.display) as pointer:
        pointer.move(960, 42)
"""
import ctypes


class DevicePointer:
    def __init__(self, display):
        self._x11 = ctypes.CDLL("libX11.so.6")
        self._xtst = ctypes.CDLL("libXtst.so.6")
        self._x11.XOpenDisplay.restype = ctypes.c_void_p
        self._x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self._x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        self._x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self._xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                    ctypes.c_ulong]
        self._x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self._x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self._x11.XWarpPointer.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong] + [ctypes.c_int] * 2 + \
            [ctypes.c_uint] * 2 + [ctypes.c_int] * 2
        self._xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self._display = self._x11.XOpenDisplay(display.encode())
        if not self._display:
            raise RuntimeError(f"cannot open display {display}")

    def move(self, x, y):
        """Moves the pointer to (x, y) on the screen; returns once the server has it."""
        self._xtst.XTestFakeMotionEvent(self._display, -1, x, y, 0)
        self._x11.XSync(self._display, 0)

    def warp(self, x, y):
        """Sets the pointer to (x, y) as a program does (as xdotool's
        mousemove): no device motion, only the crossings of window edges."""
        self._x11.XWarpPointer(self._display, 0, self._x11.XDefaultRootWindow(self._display), 0, 0, 0, 0, x, y)
        self._x11.XSync(self._display, 0)

    def click(self, button=1):
        """Presses and releases the button where the pointer is, right after
        whatever was sent before (no other client runs in between)."""
        self._xtst.XTestFakeButtonEvent(self._display, button, 1, 0)
        self._xtst.XTestFakeButtonEvent(self._display, button, 0, 0)
        self._x11.XSync(self._display, 0)

    def close(self):
        if self._display:
            self._x11.XCloseDisplay(self._display)
            self._display = None

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()
        return False
