"""Works a program on an X display only as a person would: xdotool for keys and the mouse,
ImageMagick's import for screenshots. Everything waits by polling with a deadline."""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from xlib import XDisplay


class StepFailed(Exception):
    """A check of the acceptance run failed; the message names the step and what differed."""


def fresh_folder(path):
    """The folder at path, emptied of an earlier run's files; its absolute path."""
    path = os.path.abspath(path)
    shutil.rmtree(path, ignore_errors=True)
    os.makedirs(path)
    return path


def start_mutter(arguments, env, home, runtime, log):
    """mutter with the given arguments in a D-Bus session of its own, its home and XDG folders
    under home and its run-time folder (where its Wayland socket goes) runtime, writing to log. A
    process group of its own: mutter, its D-Bus session and any Xwayland end together."""
    env = dict(env)
    env.pop("WAYLAND_DISPLAY", None)
    env.update({"HOME": home, "XDG_RUNTIME_DIR": runtime,
                "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                "XDG_CACHE_HOME": os.path.join(home, ".cache"),
                "XDG_DATA_HOME": os.path.join(home, ".local", "share")})
    return subprocess.Popen(["dbus-run-session", "--", "mutter", *arguments], env=env, stdout=log,
                            stderr=subprocess.STDOUT, start_new_session=True)


def mutter_log_so_far(process, log_path):
    """What mutter has logged; fails when it has ended, as it does at once on a bad start."""
    if process.poll() is not None:
        raise StepFailed(f"mutter ended at once (exit {process.returncode}); see {log_path}")
    with open(log_path, errors="replace") as f:
        return f.read()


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


def run_arguments(parser, name, needs_display=lambda args: True):
    """Adds --source, --build and --out to a script's own arguments and parses the command line
    (the folders made absolute); None, after saying so, when DISPLAY names no X server and the
    run needs one."""
    parser.add_argument("--source", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    args.source = os.path.abspath(args.source)
    args.build = os.path.abspath(args.build)
    if needs_display(args) and not os.environ.get("DISPLAY"):
        print(f"{name}: DISPLAY names no X server (run it under xvfb-run)", file=sys.stderr)
        return None
    return args


# The window managers the runs start, each as its own command line (mutter, GNOME's, is slow to
# start: the window-manager checks run under it by hand, the remembered palettes' starts and the
# closing runs in ctest; KDE's kwin is large to install, and its runs are skipped where it is not). xfwm4, metacity, mutter and kwin want a D-Bus
# session of their own; compositing is left off where it can be, as a virtual screen has no graphics
# card for it. "openbox-no-focus-new" is openbox with its focusNew setting off ({home} is the window
# manager's home): it leaves a new window unfocused unless the program asks.
WINDOW_MANAGERS = {
    "openbox": ["openbox", "--sm-disable"],
    "openbox-no-focus-new": ["openbox", "--sm-disable", "--config-file", "{home}/rc.xml"],
    "metacity": ["dbus-run-session", "--", "metacity", "--sm-disable", "--no-composite"],
    "xfwm4": ["dbus-run-session", "--", "xfwm4", "--compositor=off"],
    "mutter": ["dbus-run-session", "--", "mutter", "--x11", "--replace"],
    "kwin": ["env", "KWIN_COMPOSE=N", "dbus-run-session", "--", "kwin_x11", "--replace"],
}


def window_manager_missing(name):
    """The program of a window manager of WINDOW_MANAGERS that is not installed, or None."""
    program = next(part for part in WINDOW_MANAGERS[name]
                   if part not in ("env", "dbus-run-session", "--") and "=" not in part)
    return None if shutil.which(program) else program


# What a run says, and exits with, when the window manager it is to run under is not installed: a
# skipped test to ctest (SKIP_RETURN_CODE), not a failed one.
SKIPPED = 77
WINDOW_MANAGER_PACKAGES = {"kwin": "kwin-x11 kwin-style-breeze", "xfwm4": "xfwm4", "mutter": "mutter",
                           "metacity": "metacity"}


def skip_without(name, run):
    """SKIPPED, after saying so, when the window manager name is not installed; None otherwise."""
    missing = window_manager_missing(name)
    if missing is None:
        return None
    print(f"{run}: skipped: {missing} is not installed (packages: "
          f"{WINDOW_MANAGER_PACKAGES.get(name, name)})", flush=True)
    return SKIPPED


def title_font_config(home, family, font_dirs=()):
    """A fontconfig file under home that gives every family asked for as family first (where
    installed), with the machine's fonts and those in font_dirs besides: a window manager started
    with it (FONTCONFIG_FILE) draws its title bars in family, as on a desktop whose default font it
    is. Fails when family is not to be had."""
    path = os.path.join(home, "fonts.conf")
    dirs = "".join(f"  <dir>{os.path.abspath(d)}</dir>\n" for d in font_dirs)
    with open(path, "w") as f:
        f.write(f"""<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
{dirs}  <cachedir>{os.path.join(home, "fontconfig-cache")}</cachedir>
  <match target="pattern">
    <edit name="family" mode="prepend" binding="strong"><string>{family}</string></edit>
  </match>
</fontconfig>
""")
    found = subprocess.run(["fc-match", "-f", "%{family[0]}", "sans:bold"], capture_output=True, text=True,
                           env=dict(os.environ, FONTCONFIG_FILE=path), timeout=60).stdout
    if found != family:
        raise StepFailed(f"the title font {family} is not installed (fc-match gives {found!r}; "
                         f"Noto Sans comes with the package fonts-noto-core)")
    return path


def start_window_manager(env, home, name="openbox", title_font=None, font_dirs=()):
    """Starts a window manager of WINDOW_MANAGERS (they follow the freedesktop window-manager
    hints) on the display of env, with a home of its own under home, and waits until it manages
    the screen; with title_font, its title bars drawn in that family. Returns the process, to be
    ended with stop_window_manager()."""
    os.makedirs(home, exist_ok=True)
    if name == "openbox-no-focus-new":
        with open("/etc/xdg/openbox/rc.xml") as f:
            config = f.read()
        if "<focusNew>yes</focusNew>" not in config:
            raise StepFailed("openbox's rc.xml has no focusNew setting to turn off")
        with open(os.path.join(home, "rc.xml"), "w") as f:
            f.write(config.replace("<focusNew>yes</focusNew>", "<focusNew>no</focusNew>"))
    command = [part.replace("{home}", home) for part in WINDOW_MANAGERS[name]]
    wm_env = dict(env)
    wm_env.update({"HOME": home, "XDG_CONFIG_HOME": os.path.join(home, ".config"),
                   "XDG_CACHE_HOME": os.path.join(home, ".cache"),
                   "XDG_DATA_HOME": os.path.join(home, ".local", "share")})
    if title_font:
        wm_env["FONTCONFIG_FILE"] = title_font_config(home, title_font, font_dirs)
    log = open(os.path.join(home, f"{name}.log"), "a")
    # A process group of its own: the window manager under dbus-run-session ends with it.
    process = subprocess.Popen(command, env=wm_env, stdout=log, stderr=subprocess.STDOUT,
                               start_new_session=True)
    display = XDisplay(env.get("DISPLAY"))
    try:
        poll(f"{name} to manage the screen", lambda: display.window_manager() is not None
             or process.poll() is not None, timeout=20)
    except StepFailed:
        stop_window_manager(process)
        raise
    if process.poll() is not None:
        raise StepFailed(f"{name} ended at once (exit {process.returncode}); see {home}/{name}.log")
    return process


# What a window manager's log says of a client's windows when something is wrong (mutter's own
# "Clutter-WARNING" drawing notes are none of these).
WINDOW_MANAGER_COMPLAINTS = re.compile(r"Window manager warning|ERROR|CRITICAL|Bail out")


def window_manager_complaints(log_path):
    """The lines of a window manager's log that complain of a client's windows."""
    with open(log_path, errors="replace") as f:
        return [line.rstrip() for line in f if WINDOW_MANAGER_COMPLAINTS.search(line)]


def stop_window_manager(process):
    try:
        os.killpg(process.pid, signal.SIGTERM)
    except ProcessLookupError:
        return
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()


class WaylandSession:
    """A Wayland session as GNOME starts one: mutter as a headless Wayland compositor (one virtual
    monitor of the given size) that starts Xwayland, its X server, and is that server's window
    manager. Its run-time folder (the Wayland socket, Xwayland's authority file) is a new one under
    /tmp, as short paths a socket needs; its home and log go under home. environment() gives what a
    program started in the session finds: WAYLAND_DISPLAY, DISPLAY and XAUTHORITY."""

    def __init__(self, home, size="1600x1200"):
        os.makedirs(home, exist_ok=True)
        self.home = home
        self.log_path = os.path.join(home, "mutter.log")
        self.runtime = tempfile.mkdtemp(prefix="ks-wayland-")  # mode 0700, as a session's is
        # mutter wants the X servers' socket folder writable by all (1777, as a system makes it);
        # made by mutter itself under a umask of 022 it would not be.
        os.makedirs(X11_SOCKETS, exist_ok=True)
        if os.stat(X11_SOCKETS).st_uid == os.getuid():
            os.chmod(X11_SOCKETS, 0o1777)
        env = dict(os.environ)
        for name in ("DISPLAY", "XAUTHORITY"):
            env.pop(name, None)
        self.log = open(self.log_path, "a")
        self.process = start_mutter(["--wayland", "--headless", "--virtual-monitor", size], env, home,
                                    self.runtime, self.log)
        try:
            said = poll("mutter to start Xwayland", self._started, timeout=30)
        except StepFailed:
            self.stop()
            raise
        self.display, wayland = said
        self.wayland_display = os.path.join(self.runtime, wayland)
        self.xauthority = None
        try:
            poll("Xwayland to take clients", self._x_answers, timeout=20)
        except StepFailed:
            self.stop()
            raise

    def _started(self):
        text = mutter_log_so_far(self.process, self.log_path)
        x = re.search(r"Using public X11 display (:\d+)", text)
        wayland = re.search(r"Using Wayland display name '([^']+)'", text)
        return (x.group(1), wayland.group(1)) if x and wayland else None

    def _x_answers(self):
        auth = [f for f in os.listdir(self.runtime) if f.startswith(".mutter-Xwaylandauth")]
        self.xauthority = os.path.join(self.runtime, auth[0]) if auth else None
        env = dict(os.environ, **self.environment())
        result = subprocess.run(["xdpyinfo"], env=env, capture_output=True, timeout=10)
        return result.returncode == 0

    def environment(self):
        env = {"WAYLAND_DISPLAY": self.wayland_display, "DISPLAY": self.display}
        if self.xauthority:
            env["XAUTHORITY"] = self.xauthority
        return env

    def alive(self):
        return self.process.poll() is None

    def stop(self):
        # mutter itself first: asked to end, it takes its X server's lock files and sockets away
        # (killed with its D-Bus session it leaves them), and the D-Bus session ends after it.
        for pid in children(self.process.pid, "mutter"):
            os.kill(pid, signal.SIGTERM)
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            pass
        stop_window_manager(self.process)
        shutil.rmtree(self.runtime, ignore_errors=True)


X11_SOCKETS = "/tmp/.X11-unix"


def children(parent, name):
    """The processes of a program name that a process started."""
    found = []
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                stat = f.read()
        except OSError:
            continue
        # pid (command) state ppid …: the command may hold spaces and parentheses.
        command = stat[stat.index("(") + 1:stat.rindex(")")]
        fields = stat[stat.rindex(")") + 2:].split()
        if command == name and int(fields[1]) == parent:
            found.append(int(entry))
    return found


class XSession:
    def __init__(self, env, shots_dir):
        self.env = env
        self.shots_dir = shots_dir
        os.makedirs(shots_dir, exist_ok=True)
        self.display = XDisplay(env.get("DISPLAY"))

    def run(self, *args, check=True):
        result = subprocess.run(
            list(args), env=self.env, capture_output=True, text=True, timeout=20
        )
        if check and result.returncode != 0:
            raise StepFailed(f"{' '.join(args)} failed: {result.stderr.strip()}")
        return result.stdout

    # Windows -------------------------------------------------------------------------------

    def shown(self):
        """The program's windows on the screen, bottom to top, each as
        (id, title, x, y, width, height)."""
        return self.display.windows("kinescriber")

    def windows(self, name):
        """Shown windows whose title matches the regular expression name."""
        pattern = re.compile(name)
        return [w[0] for w in self.shown() if pattern.search(w[1])]

    def wait_window(self, name, timeout=10.0):
        try:
            return poll(f"a window titled /{name}/", lambda: (self.windows(name) or [None])[-1], timeout)
        except StepFailed as failure:
            shown = [w[1] for w in self.shown()]
            raise StepFailed(f"{failure}; the windows shown are {shown}") from None

    def wait_no_window(self, name, timeout=10.0):
        poll(f"the window titled /{name}/ to close", lambda: not self.windows(name), timeout)

    def geometry(self, window):
        """(x, y, width, height) of a window's content on the screen."""
        for w in self.shown():
            if w[0] == window:
                return w[2:]
        raise StepFailed(f"window {window} is not on the screen")

    def activate(self, window):
        if self.display.window_manager() is None:
            # Without a window manager the focus is given straight to the window.
            self.run("xdotool", "windowfocus", str(window), check=False)
            return
        # A window manager is asked, as a pager or task bar asks it, and gives the focus itself.
        self.run("xdotool", "windowactivate", str(window), check=False)
        try:
            poll(f"the window manager to activate window {window}", lambda: self.active() == window,
                 timeout=3)
        except StepFailed:
            pass  # a window that takes no focus (a palette) stays inactive; so does a blocked one

    def active(self):
        """The window the window manager calls active (_NET_ACTIVE_WINDOW), or None."""
        active = self.display.property(self.display._root, "_NET_ACTIVE_WINDOW", "WINDOW")
        return active[0] if active else None

    # Input -------------------------------------------------------------------------------

    def move(self, x, y):
        self.run("xdotool", "mousemove", str(int(x)), str(int(y)))

    def click(self, x, y, button=1, modifiers=()):
        args = ["xdotool"]
        for key in modifiers:
            args += ["keydown", key]
        args += ["mousemove", str(int(x)), str(int(y)), "click", str(button)]
        for key in reversed(modifiers):
            args += ["keyup", key]
        self.run(*args)

    def click_in(self, window, h, v, **kw):
        x, y, _, _ = self.geometry(window)
        self.click(x + h, y + v, **kw)

    def drag(self, start, end, steps=8, modifiers=()):
        """Presses at start, moves in steps to end and releases there, as a person does: the
        mouse rests at the end until the program shows its feedback there (a tracking loop
        takes the place it saw last, not the place of the release)."""
        args = ["xdotool", "mousemove", str(int(start[0])), str(int(start[1]))]
        for key in modifiers:
            args += ["keydown", key]
        args += ["mousedown", "1", "sleep", "0.05"]
        for i in range(1, steps):
            x = start[0] + (end[0] - start[0]) * i / steps
            y = start[1] + (end[1] - start[1]) * i / steps
            args += ["mousemove", str(int(x)), str(int(y)), "sleep", "0.03"]
        self.run(*args)
        box = (int(end[0]) - 8, int(end[1]) - 8, 17, 17)
        before = self.grab(*box)
        self.move(*end)
        try:
            poll("feedback at the end of the drag", lambda: self.grab(*box) != before, timeout=1.5)
        except StepFailed:
            pass  # some drags show nothing there; the rest is still a person's pause
        args = ["xdotool", "sleep", "0.05", "mouseup", "1"]
        for key in reversed(modifiers):
            args += ["keyup", key]
        self.run(*args)

    def key(self, *keys):
        self.run("xdotool", "key", "--clearmodifiers", *keys)

    def type(self, text):
        self.run("xdotool", "type", "--delay", "15", text)

    def keys_and_text(self, *parts):
        """Keys and typed text in one go: ("key", "ctrl+a"), ("type", "2"), …"""
        args = ["xdotool"]
        for kind, value in parts:
            if kind == "key":
                args += ["key", "--clearmodifiers", value]
            else:
                # xdotool takes every word after "type" as text: typing ends a call.
                self.run(*args, "type", "--delay", "15", value)
                args = ["xdotool"]
        if len(args) > 1:
            self.run(*args)

    def report_failure(self, run, failure, *more):
        """Says on stderr that a run failed and why, with a screenshot of the moment and where
        the screenshots (and more, lines of their own) are to be found."""
        try:
            self.screenshot("failure")
        except StepFailed:
            pass
        print(f"FAILED ({run}) {failure}", file=sys.stderr)
        print(f"screenshots: {self.shots_dir}", *more, sep="\n", file=sys.stderr)

    # Pictures -----------------------------------------------------------------------------

    def screenshot(self, name):
        path = os.path.join(self.shots_dir, name + ".png")
        if self.display.rootless:
            # The screen's pixels as the server keeps them (blue, green, red and a spare byte).
            d = self.display
            subprocess.run(["convert", "-size", f"{d.width}x{d.height}", "-depth", "8", "bgra:-",
                            "-alpha", "off", path], input=d.grab(0, 0, d.width, d.height), check=True,
                           env=self.env, capture_output=True, timeout=20)
        else:
            self.run("import", "-window", "root", path)
        return path

    def grab(self, x, y, w, h):
        """The raw pixels of a part of the screen, to tell whether it changed."""
        return self.display.grab(int(x), int(y), int(w), int(h))

    def pixel_count(self, path, crop=None, colour="black", fuzz="30%"):
        """How many pixels of a picture (or of a crop "WxH+X+Y" of it) are near colour."""
        args = ["convert", path]
        if crop:
            args += ["-crop", crop, "+repage"]
        args += ["-fuzz", fuzz, "-fill", "white", "+opaque", colour, "-fill", "black",
                 "-opaque", colour, "-format", "%[fx:int(w*h*(1-mean)+0.5)]", "info:"]
        out = self.run(*args)
        return int(re.sub(r"[^0-9]", "", out) or "0")
