"""A few Xlib calls through ctypes: the top-level windows with their titles and places, the window
manager's properties, and the pixels of a part of the screen. Starting a program for each look (xdotool, ImageMagick) costs
a large part of a second; these answer in a few milliseconds."""

import ctypes
import ctypes.util

_Display = ctypes.c_void_p
_Window = ctypes.c_ulong


class _XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int),
                ("height", ctypes.c_int), ("border_width", ctypes.c_int), ("depth", ctypes.c_int),
                ("visual", ctypes.c_void_p), ("root", _Window), ("c_class", ctypes.c_int),
                ("bit_gravity", ctypes.c_int), ("win_gravity", ctypes.c_int),
                ("backing_store", ctypes.c_int), ("backing_planes", ctypes.c_ulong),
                ("backing_pixel", ctypes.c_ulong), ("save_under", ctypes.c_int),
                ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


class _XClassHint(ctypes.Structure):
    _fields_ = [("res_name", ctypes.c_void_p), ("res_class", ctypes.c_void_p)]


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int),
                ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong),
                ("blue_mask", ctypes.c_ulong), ("obdata", ctypes.c_void_p),
                ("create_image", ctypes.c_void_p), ("destroy_image", ctypes.c_void_p)]


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", _Window), ("message_type", ctypes.c_ulong),
                ("format", ctypes.c_int), ("data", ctypes.c_long * 5)]


class _XCreateWindowEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("parent", _Window), ("window", _Window)]


class _XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("client", _XClientMessageEvent), ("create", _XCreateWindowEvent),
                ("pad", ctypes.c_long * 24)]


_IS_VIEWABLE = 2
_Z_PIXMAP = 2
_CLIENT_MESSAGE = 33
_CREATE_NOTIFY = 16
_SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
_STRUCTURE_NOTIFY_MASK = 1 << 17  # what Qt answers a ping with, sent to the root window
_SUBSTRUCTURE_MASKS = (1 << 19) | (1 << 20)  # redirect and notify: a request to the window manager


# The bits of an X resource id a client numbers its resources with (an X server of 256 clients);
# the bits above them name the client's slot, which the server gives the next client once it is free.
RESOURCE_ID_MASK = (1 << 21) - 1

_IGNORE_ERRORS = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda d, e: 0)


class XDisplay:
    def __init__(self, name):
        path = ctypes.util.find_library("X11") or "libX11.so.6"
        x = ctypes.CDLL(path)
        x.XOpenDisplay.restype = _Display
        x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x.XDefaultRootWindow.restype = _Window
        x.XDefaultRootWindow.argtypes = [_Display]
        x.XQueryTree.argtypes = [_Display, _Window, ctypes.POINTER(_Window), ctypes.POINTER(_Window),
                                 ctypes.POINTER(ctypes.POINTER(_Window)), ctypes.POINTER(ctypes.c_uint)]
        x.XGetWindowAttributes.argtypes = [_Display, _Window, ctypes.POINTER(_XWindowAttributes)]
        x.XFetchName.argtypes = [_Display, _Window, ctypes.POINTER(ctypes.c_void_p)]
        x.XGetClassHint.argtypes = [_Display, _Window, ctypes.POINTER(_XClassHint)]
        x.XFree.argtypes = [ctypes.c_void_p]
        x.XGetImage.restype = ctypes.POINTER(_XImage)
        x.XGetImage.argtypes = [_Display, _Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x.XSync.argtypes = [_Display, ctypes.c_int]
        x.XSetErrorHandler.restype = ctypes.c_void_p
        x.XInternAtom.restype = ctypes.c_ulong
        x.XInternAtom.argtypes = [_Display, ctypes.c_char_p, ctypes.c_int]
        x.XSendEvent.argtypes = [_Display, _Window, ctypes.c_int, ctypes.c_long, ctypes.POINTER(_XEvent)]
        x.XSelectInput.argtypes = [_Display, _Window, ctypes.c_long]
        x.XPending.argtypes = [_Display]
        x.XNextEvent.argtypes = [_Display, ctypes.POINTER(_XEvent)]
        x.XFlush.argtypes = [_Display]
        x.XTranslateCoordinates.argtypes = [_Display, _Window, _Window, ctypes.c_int, ctypes.c_int,
                                            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int),
                                            ctypes.POINTER(_Window)]
        x.XGetWindowProperty.argtypes = [_Display, _Window, ctypes.c_ulong, ctypes.c_long, ctypes.c_long,
                                         ctypes.c_int, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                         ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_ulong),
                                         ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.c_void_p)]
        x.XConnectionNumber.argtypes = [_Display]
        x.XCloseDisplay.argtypes = [_Display]
        x.XCreateSimpleWindow.restype = _Window
        x.XCreateSimpleWindow.argtypes = [_Display, _Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                          ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
        self._x = x
        self._name = name.encode() if name else None
        self._display = x.XOpenDisplay(self._name)
        if not self._display:
            raise OSError(f"cannot open the X display {name!r}")
        # A window that goes away between two calls is no error of the run. The handler is the
        # process's, not the connection's: it must outlive every XDisplay made.
        x.XSetErrorHandler(_IGNORE_ERRORS)
        self._root = x.XDefaultRootWindow(self._display)
        # A rootless server's root window shows nothing: pictures are made from the windows.
        self.rootless = False
        attributes = _XWindowAttributes()
        x.XGetWindowAttributes(self._display, self._root, ctypes.byref(attributes))
        self.width, self.height = attributes.width, attributes.height

    def _children(self, window):
        """The children of a window, bottom to top."""
        x = self._x
        root, parent = _Window(), _Window()
        children = ctypes.POINTER(_Window)()
        count = ctypes.c_uint()
        if not x.XQueryTree(self._display, window, ctypes.byref(root), ctypes.byref(parent),
                            ctypes.byref(children), ctypes.byref(count)):
            return []
        ids = [children[i] for i in range(count.value)]
        if children:
            x.XFree(children)
        return ids

    def _class_name(self, window):
        """The program name of a window's class hint, or None when it has none."""
        x = self._x
        hint = _XClassHint()
        if not x.XGetClassHint(self._display, window, ctypes.byref(hint)):
            return None
        program = ctypes.string_at(hint.res_name).decode("latin-1") if hint.res_name else ""
        for text in (hint.res_name, hint.res_class):
            if text:
                x.XFree(text)
        return program

    def _client(self, window, depth=3):
        """The program's window at a child of the root: itself, or, under a window manager that
        frames windows, the window with a class hint inside the frame."""
        if self._class_name(window) is not None:
            return window
        if depth == 0:
            return None
        for child in reversed(self._children(window)):
            client = self._client(child, depth - 1)
            if client is not None:
                return client
        return None

    def windows(self, class_name):
        """The shown top-level windows of a program, bottom to top, each as
        (id, title, x, y, width, height): the content of each on the screen, also where a window
        manager has put it in a frame of its own."""
        x = self._x
        x.XSync(self._display, 0)
        shown = []
        for top in self._children(self._root):
            window = self._client(top)
            if window is None or self._class_name(window) != class_name:
                continue
            attributes = _XWindowAttributes()
            if not x.XGetWindowAttributes(self._display, window, ctypes.byref(attributes)):
                continue
            if attributes.map_state != _IS_VIEWABLE:
                continue
            name = ctypes.c_void_p()
            title = ""
            if x.XFetchName(self._display, window, ctypes.byref(name)) and name.value:
                title = ctypes.string_at(name.value).decode("utf-8", "replace")
                x.XFree(name.value)
            left, top_edge, child = ctypes.c_int(), ctypes.c_int(), _Window()
            if not x.XTranslateCoordinates(self._display, window, self._root, 0, 0, ctypes.byref(left),
                                           ctypes.byref(top_edge), ctypes.byref(child)):
                continue
            shown.append((window, title, left.value, top_edge.value, attributes.width, attributes.height))
        return shown

    def atom(self, name):
        return self._x.XInternAtom(self._display, name.encode(), 0)

    def property(self, window, name, kind="CARDINAL"):
        """A property of 32-bit items (CARDINAL, WINDOW, ATOM) as a list, or None when the window
        has none of that type."""
        x = self._x
        actual, fmt = ctypes.c_ulong(), ctypes.c_int()
        count, after = ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_void_p()
        if x.XGetWindowProperty(self._display, window, self.atom(name), 0, 4096, 0, self.atom(kind),
                                ctypes.byref(actual), ctypes.byref(fmt), ctypes.byref(count),
                                ctypes.byref(after), ctypes.byref(data)) != 0:
            return None
        try:
            if actual.value != self.atom(kind) or fmt.value != 32:
                return None
            # Xlib hands 32-bit items over as C longs.
            items = ctypes.cast(data, ctypes.POINTER(ctypes.c_ulong))
            return [items[i] & 0xFFFFFFFF for i in range(count.value)]
        finally:
            if data.value:
                x.XFree(data)

    def window_manager(self):
        """The window of the window manager that runs (its check window), or None."""
        check = self.property(self._root, "_NET_SUPPORTING_WM_CHECK", "WINDOW")
        if not check:
            return None
        itself = self.property(check[0], "_NET_SUPPORTING_WM_CHECK", "WINDOW")
        return check[0] if itself == check else None

    def supports(self, name):
        """Whether the window manager that runs names a hint among those it follows (_NET_SUPPORTED)."""
        return self.window_manager() is not None and \
            self.atom(name) in (self.property(self._root, "_NET_SUPPORTED", "ATOM") or [])

    def stacking(self):
        """The windows the window manager manages, bottom to top (_NET_CLIENT_LIST_STACKING)."""
        return self.property(self._root, "_NET_CLIENT_LIST_STACKING", "WINDOW") or []

    def frame_extents(self, window):
        """(left, right, top, bottom) of the frame the window manager put around a window."""
        extents = self.property(window, "_NET_FRAME_EXTENTS")
        return tuple(extents) if extents and len(extents) == 4 else (0, 0, 0, 0)

    def work_area(self):
        """(x, y, width, height) of the screen's part for windows, as the window manager tells it."""
        area = self.property(self._root, "_NET_WORKAREA")
        return tuple(area[:4]) if area and len(area) >= 4 else (0, 0, self.width, self.height)

    def ping(self, window, timeout):
        """Asks a window's program whether it is still answering (the window manager's ping,
        which Qt answers from its event loop). True when the answer came within timeout seconds.
        The answer goes to the root window, so this looks there on a connection of its own."""
        import select
        import time
        x = self._x
        if not hasattr(self, "_ping_display"):
            self._ping_display = x.XOpenDisplay(self._name)
            x.XSelectInput(self._ping_display, self._root, _STRUCTURE_NOTIFY_MASK)
            self._protocols = x.XInternAtom(self._ping_display, b"WM_PROTOCOLS", 0)
            self._ping_atom = x.XInternAtom(self._ping_display, b"_NET_WM_PING", 0)
            self._ping_count = 0
        display = self._ping_display
        self._ping_count += 1
        stamp = self._ping_count
        event = _XEvent()
        event.client.type = _CLIENT_MESSAGE
        event.client.window = window
        event.client.message_type = self._protocols
        event.client.format = 32
        event.client.data[0] = self._ping_atom
        event.client.data[1] = stamp
        event.client.data[2] = window
        x.XSendEvent(display, window, 0, 0, ctypes.byref(event))
        x.XFlush(display)
        deadline = time.monotonic() + timeout
        fd = x.XConnectionNumber(display)
        while True:
            while x.XPending(display):
                reply = _XEvent()
                x.XNextEvent(display, ctypes.byref(reply))
                if (reply.type == _CLIENT_MESSAGE and reply.client.message_type == self._protocols
                        and reply.client.data[0] == self._ping_atom and reply.client.data[1] == stamp):
                    return True
            left = deadline - time.monotonic()
            if left <= 0:
                return False
            select.select([fd], [], [], min(left, 0.5))

    def watch_children(self, window):
        """Notes from now on each window made inside a window (its children's CreateNotify), on a
        connection of its own: children_made tells them."""
        x = self._x
        if not hasattr(self, "_watch_display"):
            self._watch_display = x.XOpenDisplay(self._name)
        x.XSelectInput(self._watch_display, window, _SUBSTRUCTURE_NOTIFY_MASK)
        x.XSync(self._watch_display, 0)  # watched before anything the caller does next

    def children_made(self):
        """The windows made inside the watched windows since they were watched, as (parent, child)."""
        return [(event.create.parent, event.create.window) for event in self._pending(self._watch_display)
                if event.type == _CREATE_NOTIFY]

    def _pending(self, display):
        """The events waiting on a connection of its own, once the server has sent all it has."""
        x = self._x
        x.XSync(display, 0)
        while x.XPending(display):
            event = _XEvent()
            x.XNextEvent(display, ctypes.byref(event))
            yield event

    def watch_activations(self):
        """Notes from now on each request to the window manager to activate a window
        (_NET_ACTIVE_WINDOW, sent to the root window for the window manager and, by the masks a
        program sends it with, seen by whoever looks there), on a connection of its own:
        activations tells them."""
        x = self._x
        if not hasattr(self, "_activation_display"):
            self._activation_display = x.XOpenDisplay(self._name)
            x.XSelectInput(self._activation_display, self._root, _STRUCTURE_NOTIFY_MASK | _SUBSTRUCTURE_NOTIFY_MASK)
            self._active_window = x.XInternAtom(self._activation_display, b"_NET_ACTIVE_WINDOW", 0)
        self.activations()  # those before are no news
        return self

    def activations(self):
        """The activation requests seen since the last look, each as (window, source, time): source
        1 for a program's own request, 2 for a pager's or task bar's; time 0 for none."""
        seen = []
        for event in self._pending(self._activation_display):
            if event.type == _CLIENT_MESSAGE and event.client.message_type == self._active_window:
                seen.append((event.client.window, event.client.data[0] & 0xFFFFFFFF,
                             event.client.data[1] & 0xFFFFFFFF))
        return seen

    def motif_hints(self, window):
        """A window's _MOTIF_WM_HINTS as (flags, functions, decorations), or None without them."""
        hints = self.property(window, "_MOTIF_WM_HINTS", "_MOTIF_WM_HINTS")
        return tuple(hints[:3]) if hints and len(hints) >= 3 else None

    def disconnect(self):
        self._x.XCloseDisplay(self._display)
        self._display = None

    def resource_base(self):
        """The part of every X resource id of this connection that the server gave it with its slot
        (of one window made for it, never shown)."""
        window = self._x.XCreateSimpleWindow(self._display, self._root, 0, 0, 1, 1, 0, 0, 0)
        self._x.XFlush(self._display)
        return window & ~RESOURCE_ID_MASK

    def close(self, window):
        """Asks the window manager to close a window, as a task bar does (_NET_CLOSE_WINDOW): it
        sends the window's program the close request its close box sends."""
        x = self._x
        event = _XEvent()
        event.client.type = _CLIENT_MESSAGE
        event.client.window = window
        event.client.message_type = self.atom("_NET_CLOSE_WINDOW")
        event.client.format = 32
        event.client.data[0] = 0  # no time
        event.client.data[1] = 2  # from a pager or task bar
        x.XSendEvent(self._display, self._root, 0, _SUBSTRUCTURE_MASKS, ctypes.byref(event))
        x.XFlush(self._display)

    def grab(self, left, top, width, height):
        """The pixels of a part of the screen as bytes (four a pixel), clipped to the screen."""
        right, bottom = min(left + width, self.width), min(top + height, self.height)
        left, top = max(left, 0), max(top, 0)
        if right <= left or bottom <= top:
            return b""
        if self.rootless:
            return self._composed(left, top, right - left, bottom - top)
        return self._image(self._root, left, top, right - left, bottom - top) or b""

    def _image(self, window, left, top, width, height):
        """The pixels of a part of a window, four bytes a pixel, or None."""
        x = self._x
        image = x.XGetImage(self._display, window, left, top, width, height, 0xFFFFFFFF, _Z_PIXMAP)
        if not image:
            return None
        try:
            if image.contents.bits_per_pixel != 32:
                return None
            if image.contents.bytes_per_line == width * 4:
                return ctypes.string_at(image.contents.data, width * 4 * height)
            line = image.contents.bytes_per_line
            data = ctypes.string_at(image.contents.data, line * height)
            return b"".join(data[row * line:row * line + width * 4] for row in range(height))
        finally:
            ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p)(image.contents.destroy_image)(image)

    def _composed(self, left, top, width, height):
        """A part of the screen of a rootless X server (Xwayland in a Wayland session), whose root
        window holds no picture: the shown top-level windows (frames included) laid over a black
        ground, bottom to top."""
        x = self._x
        x.XSync(self._display, 0)
        picture = bytearray(width * height * 4)
        for window in self._children(self._root):
            a = _XWindowAttributes()
            if not x.XGetWindowAttributes(self._display, window, ctypes.byref(a)) or a.map_state != _IS_VIEWABLE:
                continue
            l, t = max(left, a.x), max(top, a.y)
            r, b = min(left + width, a.x + a.width), min(top + height, a.y + a.height)
            if r <= l or b <= t:
                continue
            pixels = self._image(window, l - a.x, t - a.y, r - l, b - t)
            if pixels is None:
                continue
            run = (r - l) * 4
            for row in range(b - t):
                at = ((t - top + row) * width + (l - left)) * 4
                picture[at:at + run] = pixels[row * run:(row + 1) * run]
        return bytes(picture)
