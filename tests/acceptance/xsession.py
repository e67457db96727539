"""Works a program on an X display only as a person would: xdotool for keys and the mouse,
ImageMagick's import for screenshots. Everything waits by polling with a deadline."""

import os
import re
import subprocess
import time


class StepFailed(Exception):
    """A check of the acceptance run failed; the message names the step and what differed."""


def poll(what, probe, timeout=10.0, interval=0.05):
    """Calls probe until it returns something true, or fails after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise StepFailed(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


class XSession:
    def __init__(self, env, shots_dir):
        self.env = env
        self.shots_dir = shots_dir
        os.makedirs(shots_dir, exist_ok=True)

    def run(self, *args, check=True):
        result = subprocess.run(
            list(args), env=self.env, capture_output=True, text=True, timeout=20
        )
        if check and result.returncode != 0:
            raise StepFailed(f"{' '.join(args)} failed: {result.stderr.strip()}")
        return result.stdout

    # Windows -------------------------------------------------------------------------------

    def windows(self, name):
        """Visible windows whose title matches the regular expression name."""
        out = self.run("xdotool", "search", "--onlyvisible", "--name", name, check=False)
        return [int(w) for w in out.split()]

    def title(self, window):
        return self.run("xdotool", "getwindowname", str(window), check=False).strip()

    def wait_window(self, name, timeout=10.0):
        try:
            return poll(f"a window titled /{name}/", lambda: (self.windows(name) or [None])[-1], timeout)
        except StepFailed as failure:
            shown = [self.title(w) for w in self.windows(".")]
            raise StepFailed(f"{failure}; the windows shown are {shown}") from None

    def wait_no_window(self, name, timeout=10.0):
        poll(f"the window titled /{name}/ to close", lambda: not self.windows(name), timeout)

    def geometry(self, window):
        """(x, y, width, height) of a window's content on the screen."""
        out = self.run("xdotool", "getwindowgeometry", "--shell", str(window))
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def active_window(self):
        out = self.run("xdotool", "getactivewindow", check=False).strip()
        return int(out) if out.isdigit() else None

    def activate(self, window):
        # Without a window manager the focus is given straight to the window.
        self.run("xdotool", "windowfocus", "--sync", str(window), check=False)

    # Input -------------------------------------------------------------------------------

    def move(self, x, y):
        self.run("xdotool", "mousemove", "--sync", str(int(x)), str(int(y)))

    def click(self, x, y, button=1, modifiers=()):
        self.move(x, y)
        for key in modifiers:
            self.run("xdotool", "keydown", key)
        self.run("xdotool", "click", str(button))
        for key in reversed(modifiers):
            self.run("xdotool", "keyup", key)

    def click_in(self, window, h, v, **kw):
        x, y, _, _ = self.geometry(window)
        self.click(x + h, y + v, **kw)

    def drag(self, start, end, steps=8, modifiers=()):
        """Presses at start, moves in steps to end and releases there: a person's drag."""
        self.move(*start)
        for key in modifiers:
            self.run("xdotool", "keydown", key)
        self.run("xdotool", "mousedown", "1")
        for i in range(1, steps + 1):
            x = start[0] + (end[0] - start[0]) * i / steps
            y = start[1] + (end[1] - start[1]) * i / steps
            self.move(x, y)
            time.sleep(0.02)
        self.run("xdotool", "mouseup", "1")
        for key in reversed(modifiers):
            self.run("xdotool", "keyup", key)

    def key(self, *keys, window=None):
        args = ["xdotool", "key", "--clearmodifiers"]
        if window is not None:
            args += ["--window", str(window)]
        self.run(*args, *keys)

    def type(self, text):
        self.run("xdotool", "type", "--delay", "20", text)

    # Pictures -----------------------------------------------------------------------------

    def screenshot(self, name):
        path = os.path.join(self.shots_dir, name + ".png")
        self.run("import", "-window", "root", path)
        return path

    def grab(self, x, y, w, h):
        """The raw pixels of a part of the screen, to tell whether it changed."""
        return subprocess.run(["import", "-window", "root", "-crop", f"{w}x{h}+{x}+{y}", "rgb:-"],
                              env=self.env, capture_output=True, timeout=20).stdout

    def pixel_count(self, path, crop=None, colour="black", fuzz="30%"):
        """How many pixels of a picture (or of a crop "WxH+X+Y" of it) are near colour."""
        args = ["convert", path]
        if crop:
            args += ["-crop", crop, "+repage"]
        args += ["-fuzz", fuzz, "-fill", "white", "+opaque", colour, "-fill", "black",
                 "-opaque", colour, "-format", "%[fx:int(w*h*(1-mean)+0.5)]", "info:"]
        out = self.run(*args)
        return int(re.sub(r"[^0-9]", "", out) or "0")
