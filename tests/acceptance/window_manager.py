#!/usr/bin/env python3
"""The editor under a desktop window manager, on a real X display.

Starts a window manager (openbox, metacity as under GNOME, xfwm4 as under Xfce, openbox with its
focusNew setting off, which leaves new windows unfocused, KDE's kwin; by hand also mutter), its
title bars in a font of the run's choice (--title-font), and
then the built editor, works it only through X input (xdotool), and checks what the window
manager itself reports. After each step:
- every open palette stands above every score window shown, and below a dialog
  (_NET_CLIENT_LIST_STACKING), is transient for the active score window (WM_TRANSIENT_FOR), is
  never the active window nor minimised (WM_STATE), offers a move (and a close where its window
  description has a close box), asks for neither minimise nor maximise in its Motif hints and is
  offered neither (_MOTIF_WM_HINTS, _NET_WM_ALLOWED_ACTIONS);
- every window's frame (its content and _NET_FRAME_EXTENTS) lies within the work area;
- every palette has the size its window description gives it;
- no palette's frame covers a menu title of a score window; where the program placed a palette
  (not the user), no other palette's frame covers its title bar nor its frame another's, whichever
  the window manager raises;
- a palette is where its window description puts it (or below menu bars or palettes it would
  cover there, or beside those palettes) until the user drags it, and then where the user put it,
  also when closed and opened again.
The steps: the editor started; File > New (the new score on top and active); the new score
dragged aside and a click in the page of the score behind (that score on top and active); File >
Open as a user works it, Ctrl+O, the path typed and Return (the dialog takes the keys by itself;
the opened score on top and active; the three scores opened each 10 pixels lower and further right
of the one before); palettes opened for the first time; a menu of the score
window opened and closed with Escape; each palette dragged by its title bar (it moves by the
drag); two more palettes opened, then one placed by the program and one the user dragged each
closed with its box and opened again; the front score minimised by the window manager (the
palettes stay shown, with the score on top); the minimised score chosen in the Window menu
(restored, WM_STATE normal, on top and active); the front score moved to the right half of the
screen and each of the program's own dialogs opened from its menus (its frame centred over the
score's, transient for it) and closed with Escape; two changed scores and Quit (each save question
over the score it names, on top).
Screenshots of each check stay in --out/screenshots.

With --wayland-session DESKTOP the run is made in a Wayland session instead: mutter as a headless
Wayland compositor, with Xwayland as its X server, and the editor started as in such a session
(XDG_SESSION_TYPE=wayland, XDG_CURRENT_DESKTOP=DESKTOP, WAYLAND_DISPLAY and DISPLAY set, no
platform chosen): its windows must come up on the X server, where every check above holds. The
test input reaches the editor through X but never reaches mutter, which moves frames only from its
own input: there a palette's move is checked as an allowed action, and windows are moved aside
as a program asks (a configure request) rather than dragged. Then the editor is started with
Wayland chosen (QT_QPA_PLATFORM=wayland, and again with -platform wayland) while Xwayland answers:
it must still come up on the X server, make no window on Wayland, and say why once on standard
error. Last it is started with no X server named (no DISPLAY): it must make its windows on Wayland
itself, the Tools palette a child of the score window (xdg_toplevel.set_parent, read from the
client's Wayland log), none on X, and stay up until asked to end.

usage: window_manager.py --source DIR --build DIR --out DIR [--window-manager NAME]
                         [--wayland-session DESKTOP]
(DISPLAY must name an X server, but for a Wayland session)
"""

import argparse
import faulthandler
import os
import re
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from editor import Editor  # noqa: E402
from xsession import (WINDOW_MANAGERS, StepFailed, WaylandSession, XSession, fresh_folder, poll,  # noqa: E402
                      run_arguments, skip_without, start_window_manager, stop_window_manager)

PALETTES = {"Directions": 601, "Pins": 605, "Manipulate": 616}
# Palettes opened once those were dragged (by their buttons on the Tools palette).
LATER_PALETTES = {"Paths": 602, "Bows": 604}
# The window description of each palette, which places its content and gives its size (no
# preferences are stored).
DESCRIPTIONS = {"Tools": 600, "Directions": 5000, "Pins": 5600, "Manipulate": 1200, "Paths": 5500, "Bows": 5800}
PALETTE_TYPES = ("_NET_WM_WINDOW_TYPE_UTILITY", "_NET_WM_WINDOW_TYPE_TOOLBAR")
NORMAL = "_NET_WM_WINDOW_TYPE_NORMAL"
DIALOG = "_NET_WM_WINDOW_TYPE_DIALOG"
KNOWN_TYPES = PALETTE_TYPES + (NORMAL, DIALOG)
BOXES = ("_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ", "_NET_WM_ACTION_MAXIMIZE_VERT")
# The Motif hints' flags, and the functions and decorations of minimising and maximising (with
# "all", which would name them too).
MOTIF_FUNCTIONS, MOTIF_DECORATIONS = 1, 2
MOTIF_ALL, MOTIF_MINIMIZE_FUNCTION, MOTIF_MAXIMIZE_FUNCTION = 1, 8, 16
MOTIF_MINIMIZE_DECORATION, MOTIF_MAXIMIZE_DECORATION = 32, 64
# The window managers that offer to minimise a dialog whatever its Motif hints say (openbox heeds
# them for no box; kwin for none but the close box): there the program must bring a minimised
# dialog back at once. The others offer it neither minimise nor maximise.
MINIMISE_DIALOGS_ANYWAY = {"openbox", "openbox-no-focus-new", "kwin"}
# The narrowest window each window manager moves by its title bar, where it has a limit: kwin keeps
# 100 pixels of a title bar on the screen through a move, and put a narrower one (the Tools palette's
# 94) back at each step. A palette is made that wide there, its content drawn across it.
NARROWEST_MOVED = {"kwin": 100}
NORMAL_STATE, ICONIC_STATE = 1, 3
# How far each palette is dragged by its title bar: right, off the column of places the program
# gives, and down, below the menu bars of the scores to come, still on the screen.
DRAG = (640, 200)
# The width of the last title ("Help") of a menu bar, beyond the left edge of its menu.
LAST_TITLE_WIDTH = 44
# How far each further score window opens lower and further right of the one before.
CASCADE_STEP = 10
# How far a dialog's centre may lie from its score's: the frame a window manager gives a dialog may
# differ by a border's width from the one it announced before the dialog was mapped.
DIALOG_CENTRE_SLACK = 3
# The program's own dialogs, each as (mode letter or None, menu, item, the dialog's title), shown
# over a score on the right half of the screen.
OWN_DIALOGS = [(None, "Edit", "Preferences…", "Preferences"),
               (None, "Score", "Insert Page…", "Insert Page"),
               (None, "Score", "Headers and Page Numbers…", "Headers"),
               (None, "File", "Export…", "Export"),
               ("s", "Staff", "Add Staves…", "Add Staves"),
               ("f", "Floor Plan", "Add Floor Plans…", "Add Floor Plans")]


# What the editor says on standard error when Wayland was chosen but it runs on X (its start).
WAYLAND_SET_ASIDE = "kinescriber: runs on the X server at DISPLAY "


def wayland_windows(log):
    """The toplevel windows a Wayland client's log (WAYLAND_DEBUG=client) leaves made, each as
    {id: (title, parent id or None)}."""
    windows = {}
    for line in log.splitlines():
        made = re.search(r"-> xdg_surface@\d+\.get_toplevel\(new id xdg_toplevel@(\d+)\)", line)
        request = re.search(r"-> xdg_toplevel@(\d+)\.(\w+)\((.*)\)", line)
        if made:
            windows[int(made.group(1))] = ["", None]
        elif request and int(request.group(1)) in windows:
            window, name, what = windows[int(request.group(1))], request.group(2), request.group(3)
            if name == "set_title":
                window[0] = what.strip('"')
            elif name == "set_parent":
                parent = re.search(r"xdg_toplevel@(\d+)", what)
                window[1] = int(parent.group(1)) if parent else None
            elif name == "destroy":
                del windows[int(request.group(1))]
    return {w: tuple(v) for w, v in windows.items()}


def overlap(a, b):
    """Whether two (left, top, right, bottom) rectangles share a pixel."""
    return a[0] < b[2] and b[0] < a[2] and a[1] < b[3] and b[1] < a[3]


class Run:
    def __init__(self, args):
        self.out = fresh_folder(args.out)
        self.env = dict(os.environ)
        self.wm_name = args.window_manager
        self.session = None
        if args.wayland_session:
            self.wm_name = "mutter"
            self.session = WaylandSession(os.path.join(self.out, "wm"))
            self.env.update(self.session.environment())
            os.environ.update(self.session.environment())  # for this process's own look at X
        self.x = XSession(self.env, os.path.join(self.out, "screenshots"))
        self.display = self.x.display
        self.display.rootless = self.session is not None
        self.editor = Editor(self.x, args.source, os.path.join(args.build, "kinescriber"), self.out)
        if self.session:
            # As a Wayland session's launcher starts a program: no platform chosen.
            self.editor.environment = {"QT_QPA_PLATFORM": None, "XDG_SESSION_TYPE": "wayland",
                                       "XDG_CURRENT_DESKTOP": args.wayland_session}
        self.source = args.source
        self.palette_places = {}
        self.open_palettes = ["Tools"]
        self.dragged = set()
        # The title each window of the editor was last seen with, to name it once hidden.
        self.titles = {}
        self.titles_width = None
        self.checks = 0
        self.title_font = args.title_font
        self.font_dirs = args.font_dir

    # What the window manager reports ------------------------------------------------------

    def kind(self, window):
        """The window's type as a window manager takes it: the first of its types it knows."""
        atoms = self.display.property(window, "_NET_WM_WINDOW_TYPE", "ATOM") or []
        for atom in atoms:
            for name in KNOWN_TYPES:
                if self.display.atom(name) == atom:
                    return name
        return NORMAL

    def is_palette(self, window):
        return self.kind(window) in PALETTE_TYPES

    def wm_state(self, window):
        state = self.display.property(window, "WM_STATE", "WM_STATE")
        return state[0] if state else None

    def managed_state(self):
        """What the window manager holds of each window it manages, shown or not, and the active
        window: to tell, when a check fails, whether a window was withdrawn, minimised or left
        transient for another."""
        name = lambda w: self.titles.get(w, hex(w)) if w else None
        windows = [f"{name(w)}: WM_STATE {self.wm_state(w)}, transient for {name(self.transient_for(w))}"
                   for w in self.display.stacking()]
        return f"the active window {name(self.x.active())}; {'; '.join(windows)}"

    def transient_for(self, window):
        parent = self.display.property(window, "WM_TRANSIENT_FOR", "WINDOW")
        return parent[0] if parent else None

    def frame(self, window):
        """(left, top, right, bottom) of a shown window's frame on the screen."""
        _, _, x, y, w, h = next(s for s in self.x.shown() if s[0] == window)
        fl, fr, ft, fb = self.display.frame_extents(window)
        return (x - fl, y - ft, x + w + fr, y + h + fb)

    def title_bar(self, window):
        """(left, top, right, bottom) of a shown window's title bar: its frame above its content."""
        left, top, right, _ = self.frame(window)
        return (left, top, right, self.x.geometry(window)[1])

    def menu_titles(self, window):
        """(left, top, right, bottom) of the titles of a score window's menu bar on the screen."""
        x, y, _, _ = self.x.geometry(window)
        return (x, y, x + self.titles_width, y + self.editor.menu_bar_height(window))

    def top_score(self):
        scores = [w for w in self.display.stacking() if self.kind(w) == NORMAL and self.wm_state(w) == NORMAL_STATE]
        return scores[-1] if scores else None

    def settled(self):
        """Waits until the window manager's stacking, the active window and the windows' places
        stay the same for half a second: what is checked then is what the user is left with, not a
        passing state."""
        last = [None, time.monotonic()]

        def still():
            now = (self.display.stacking(), self.x.shown(), self.x.active())
            if now != last[0]:
                last[0], last[1] = now, time.monotonic()
                return False
            return time.monotonic() - last[1] >= 0.5
        poll("the windows to settle", still, timeout=10, interval=0.1)

    def check(self, after, scores_at_least=1, front=None):
        """Everything the module's description lists; front, when given, is the score window that
        must be the top score window and the active one."""
        self.settled()
        shot = self.x.screenshot(f"{self.checks:02d}-{after.replace(' ', '-').replace('>', '')}")
        self.checks += 1
        shown = {w[0]: w for w in self.x.shown()}
        stacking = [w for w in self.display.stacking() if w in shown]
        palettes = [w for w in stacking if self.is_palette(w)]
        scores = [w for w in stacking if self.kind(w) == NORMAL]
        title = lambda w: shown[w][1] if w in shown else hex(w)
        order = f"(stacking, bottom to top: {[title(w) for w in stacking]}); see {shot}"
        self.titles.update((w, shown[w][1]) for w in shown)
        if sorted(title(w) for w in palettes) != sorted(self.open_palettes) or len(scores) < scores_at_least:
            raise StepFailed(f"after {after}: the window manager shows the palettes "
                             f"{[title(w) for w in palettes]} and the scores {[title(w) for w in scores]}; "
                             f"expected the palettes {sorted(self.open_palettes)} and {scores_at_least} scores "
                             f"({self.managed_state()}); see {shot}")
        active = self.x.active()
        if front is not None:
            if scores[-1] != front:
                raise StepFailed(f"after {after}: {title(front)} is not the top score window {order}")
            if active != front:
                raise StepFailed(f"after {after}: {title(front)} is not the active window; "
                                 f"{title(active) if active else 'none'} is; see {shot}")
        for palette in palettes:
            below = [title(s) for s in scores if stacking.index(s) > stacking.index(palette)]
            if below:
                raise StepFailed(f"after {after}: the palette {title(palette)} is below the score windows "
                                 f"{below} {order}")
            if active in scores and self.transient_for(palette) != active:
                raise StepFailed(f"after {after}: the palette {title(palette)} is transient for "
                                 f"{title(self.transient_for(palette))}, not for the active score "
                                 f"{title(active)}")
        for dialog in (w for w in stacking if self.kind(w) == DIALOG):
            above = [title(p) for p in palettes if stacking.index(p) > stacking.index(dialog)]
            if above:
                raise StepFailed(f"after {after}: the palettes {above} are above the dialog {title(dialog)}")
        left, top, width, height = self.display.work_area()
        for window in stacking:
            frame = self.frame(window)
            if frame[0] < left or frame[1] < top or frame[2] > left + width or frame[3] > top + height:
                raise StepFailed(f"after {after}: the frame of {title(window)} (left, top, right, bottom "
                                 f"{frame}) reaches off the work area {(left, top, left + width, top + height)}; "
                                 f"see {shot}")
        for palette in palettes:
            name = title(palette)
            actions = self.display.property(palette, "_NET_WM_ALLOWED_ACTIONS", "ATOM") or []
            offered = lambda action: self.display.atom(action) in actions
            if not offered("_NET_WM_ACTION_MOVE"):
                raise StepFailed(f"after {after}: the palette {name} cannot be moved (_NET_WM_ALLOWED_ACTIONS)")
            if self.editor.description(DESCRIPTIONS[name]).get("closeBox", True) and \
                    not offered("_NET_WM_ACTION_CLOSE"):
                raise StepFailed(f"after {after}: the palette {name} cannot be closed")
            self.check_no_boxes(palette, f"after {after}: the palette {name}", offered_anyway=False)
            if palette == active:
                raise StepFailed(f"after {after}: the palette {name} is the active window")
            if self.wm_state(palette) != NORMAL_STATE:
                raise StepFailed(f"after {after}: the palette {name} is minimised (WM_STATE {self.wm_state(palette)})")
            size = shown[palette][4:6]
            described_width, described_height = self.editor.pane_frame_of_window(DESCRIPTIONS[name])[2:4]
            described_size = (max(described_width, NARROWEST_MOVED.get(self.wm_name, 0)), described_height)
            if size != described_size:
                raise StepFailed(f"after {after}: the palette {name} is {size[0]} × {size[1]}, not the "
                                 f"{described_size[0]} × {described_size[1]} of its window description; see {shot}")
            frame = self.frame(palette)
            for score in scores:
                t = self.menu_titles(score)
                if overlap(frame, t):
                    raise StepFailed(f"after {after}: the frame of the palette {name} {frame} covers menu titles "
                                     f"of {title(score)} {t}; see {shot}")
            # Where the program placed it (not the user), whichever the window manager raises: it
            # covers no other palette's title bar, and none covers its own.
            if name not in self.dragged:
                for other in (p for p in palettes if p != palette):
                    for upper, lower in ((palette, other), (other, palette)):
                        bar = self.title_bar(lower)
                        if overlap(self.frame(upper), bar):
                            raise StepFailed(f"after {after}: the frame of the palette {title(upper)} "
                                             f"{self.frame(upper)} covers the title bar of the palette "
                                             f"{title(lower)} {bar}; see {shot}")
            place = shown[palette][2:4]
            if name not in self.dragged:
                described = tuple(self.editor.pane_frame_of_window(DESCRIPTIONS[name])[:2])
                if place[0] < described[0] or place[1] < described[1]:
                    raise StepFailed(f"after {after}: the content of the palette {name} is at {place}, not at "
                                     f"{described} where its window description puts it, nor below or right "
                                     f"of that")
            if self.palette_places.setdefault(name, place) != place:
                raise StepFailed(f"after {after}: the palette {name} moved from "
                                 f"{self.palette_places[name]} to {place}")
        print(f"after {after}: {len(palettes)} palettes above {len(scores)} scores, frames on the screen, "
              f"menu titles free", flush=True)

    def check_no_boxes(self, window, what, offered_anyway):
        """The window asks for neither a minimise nor a maximise box (its Motif hints' functions
        and decorations), and the window manager offers neither (_NET_WM_ALLOWED_ACTIONS), unless
        offered_anyway (a window manager that heeds the hints for no such box)."""
        hints = self.display.motif_hints(window)
        if hints is None or not hints[0] & MOTIF_FUNCTIONS:
            raise StepFailed(f"{what} states no functions in its Motif hints {hints}: window managers give it "
                             f"every box")
        flags, functions, decorations = hints
        asked = [n for n, bit in (("all functions", MOTIF_ALL), ("minimise", MOTIF_MINIMIZE_FUNCTION),
                                  ("maximise", MOTIF_MAXIMIZE_FUNCTION)) if functions & bit]
        if flags & MOTIF_DECORATIONS:
            asked += [f"the {n} box" for n, bit in (("whole", MOTIF_ALL), ("minimise", MOTIF_MINIMIZE_DECORATION),
                                                     ("maximise", MOTIF_MAXIMIZE_DECORATION)) if decorations & bit]
        if asked:
            raise StepFailed(f"{what} asks for {asked} in its Motif hints {[hex(h) for h in hints]}")
        actions = self.display.property(window, "_NET_WM_ALLOWED_ACTIONS", "ATOM") or []
        boxes = [a for a in BOXES if self.display.atom(a) in actions]
        if boxes and not offered_anyway:
            raise StepFailed(f"{what} is offered {boxes} by {self.wm_name} (_NET_WM_ALLOWED_ACTIONS)")
        return boxes

    # Steps --------------------------------------------------------------------------------

    def free_spot(self, doc):
        """A point of the score window's page that no other window covers."""
        x, y, w, h = self.x.geometry(doc)
        stacking = self.display.stacking()
        shown = {win for win, *_ in self.x.shown()}
        others = [self.frame(win) for win in stacking[stacking.index(doc) + 1:] if win in shown]
        for v in range(h - 40, 60, -40):
            for hh in range(40, w - 40, 40):
                px, py = x + hh, y + v
                # Well clear of the other frames: some window managers grab the edges around a frame.
                if not any(fl - 20 <= px < fr + 20 and ft - 20 <= py < fb + 20 for fl, ft, fr, fb in others):
                    return px, py
        raise StepFailed("the score window is covered everywhere")

    def title_bar_spot(self, window):
        """A point of a window's title bar that no window above it covers, nearest its middle
        (away from the boxes and the window menu at its ends: kwin's first 35 pixels do not move
        the window)."""
        stacking = self.display.stacking()
        above = [self.frame(w) for w in stacking[stacking.index(window) + 1:] if w in {s[0] for s in self.x.shown()}]
        left, top, right, _ = self.frame(window)
        x, y, _, _ = self.x.geometry(window)
        v = (top + y) // 2
        free = [h for h in range(left + 40, right - 50, 4)
                if not any(a[0] - 4 <= h < a[2] + 4 and a[1] <= v < a[3] for a in above)]
        return (min(free, key=lambda h: abs(h - (left + right) // 2)), v) if free else None

    def measure_menu_titles(self, doc):
        """The width of a score window's menu titles: from its left edge to the end of the last
        title, whose menu opens at that title's left edge."""
        before = self.editor.popups()
        self.editor._open_file_menu(doc, before)
        shown = self.editor.popups()
        self.x.key("Left")  # from File round to the last title
        popup = next(iter(poll("the last menu", lambda: (self.editor.popups() - shown) or None)))
        self.titles_width = self.x.geometry(popup)[0] - self.x.geometry(doc)[0] + LAST_TITLE_WIDTH
        self.x.key("Escape")
        poll("the menu to close", lambda: not (self.editor.popups() - before))

    def drag_palettes(self):
        """Drags each palette by its title bar, the top one first, and checks it moved so."""
        for _ in range(len(DESCRIPTIONS) + 1):
            shown = {w[0]: w for w in self.x.shown()}
            waiting = [w for w in self.display.stacking() if w in shown and self.is_palette(w)
                       and shown[w][1] not in self.dragged]
            spots = [(w, self.title_bar_spot(w)) for w in reversed(waiting)]
            window, spot = next(((w, s) for w, s in spots if s is not None), (None, None))
            if window is None:
                if waiting:
                    raise StepFailed(f"no title bar of {[shown[w][1] for w in waiting]} can be reached")
                break
            name = shown[window][1]
            before = shown[window][2:4]
            self.x.drag(spot, (spot[0] + DRAG[0], spot[1] + DRAG[1]), steps=10)
            try:
                poll(f"the palette {name} to move", lambda: self.x.geometry(window)[:2] != before, timeout=3)
            except StepFailed:
                raise StepFailed(f"a drag of the title bar of the palette {name} from {spot} did not move it "
                                 f"(it stays at {before})") from None
            self.settled()
            after = self.x.geometry(window)[:2]
            moved = (after[0] - before[0], after[1] - before[1])
            # Window managers may snap a window to an edge near where it is dropped.
            if abs(moved[0] - DRAG[0]) > 16 or abs(moved[1] - DRAG[1]) > 16:
                raise StepFailed(f"a drag of the title bar of the palette {name} by {DRAG} moved it by {moved}")
            self.dragged.add(name)
            self.palette_places[name] = after
            print(f"the palette {name} dragged by its title bar by {moved}", flush=True)

    def open_palette(self, tools, name):
        """Opens a palette by its button on the Tools palette, as the user clicks it."""
        button = {**PALETTES, **LATER_PALETTES}[name]
        left, top, width, height = self.editor.pane_frame(DESCRIPTIONS["Tools"], button)
        x, y, _, _ = self.x.geometry(tools)
        spot = (x + left + width // 2, y + top + height // 2)
        if self.editor._covered(tools, *spot):
            raise StepFailed(f"the button of the palette {name} on the Tools palette is covered by another window")
        self.x.click(*spot)
        self.editor.check_alive(f"opening the {name} palette")
        palette = self.x.wait_window(f"^{name}$")
        self.open_palettes.append(name)
        return palette

    def close_palette(self, name):
        """Closes a palette as its close box does (the window manager asks the program to close it)."""
        palette = self.x.wait_window(f"^{name}$")
        self.display.close(palette)
        self.x.wait_no_window(f"^{name}$")
        self.open_palettes.remove(name)
        if name not in self.dragged:
            # Placed by the program, it may be placed anew when it opens again.
            self.palette_places.pop(name, None)

    def ask_open(self):
        """File > Open by its key, to the active score; the dialog takes the keys itself (nobody
        asks the window manager to activate it). Returns the dialog."""
        self.x.key("ctrl+o")
        dialog = self.x.wait_window("^Open Score$")
        try:
            poll("the Open dialog to take the keys", lambda: self.x.active() == dialog, timeout=5)
        except StepFailed:
            raise StepFailed("the Open dialog did not become the active window") from None
        return dialog

    def type_path(self, path):
        """The path typed into the Open dialog, then Return."""
        self.x.keys_and_text(("key", "ctrl+a"), ("type", path), ("key", "Return"))

    def choose_window(self, window, score, names):
        """Chooses a score from the Window menu of a score window."""
        self.editor.choose(window, "Window", score, items=names)

    def quit_with_changed_scores(self):
        """Quit (its key) with changed scores (a title marked *): each save question comes over
        the score it names, which is the top score window then; answered Save (a score never
        saved is saved into the run's folder), the next follows. Returns the scores saved."""
        names = {w: t for w, t, *_ in self.x.shown() if self.kind(w) == NORMAL}
        changed = [w for w, t in names.items() if t.endswith("*")]
        self.x.key("ctrl+q")
        owners = []
        for _ in changed:
            def question():
                dialogs = [w for w in self.display.stacking() if self.kind(w) == DIALOG
                           and w in {s[0] for s in self.x.shown()} and w not in [d for d, _ in owners]]
                return dialogs[-1] if dialogs else None
            dialog = poll("the save question", question)
            self.settled()
            shot = self.x.screenshot(f"{self.checks:02d}-quit-question-{len(owners) + 1}")
            self.checks += 1
            owner = self.transient_for(dialog)
            top = self.top_score()
            if owner not in changed:
                raise StepFailed(f"at Quit the save question is over {names.get(owner, owner)}, not over a changed "
                                 f"score {[names[w] for w in changed]}; see {shot}")
            if top != owner:
                raise StepFailed(f"at Quit the save question is over {names[owner]}, but {names.get(top, top)} "
                                 f"is the top score window; see {shot}")
            owners.append((dialog, owner))
            print(f"at Quit: the save question over {names[owner]}, the top score window", flush=True)
            self.x.activate(dialog)
            self.x.key("Return")  # Save
            poll("the save question to close", lambda: dialog not in {s[0] for s in self.x.shown()})
            if names[owner].startswith("Untitled"):
                save = self.editor.wait_dialog("Save Kinescriber Score")
                path = os.path.join(self.out, names[owner].rstrip("*").replace(" ", "-") + ".ks")
                self.x.keys_and_text(("key", "ctrl+a"), ("type", path), ("key", "Return"))
                self.x.wait_no_window("^Save Kinescriber Score$")
        if sorted(o for _, o in owners) != sorted(changed):
            raise StepFailed(f"at Quit the questions came over {[names[o] for _, o in owners]}, "
                             f"not over each of {[names[w] for w in changed]}")
        if self.editor.wait_exit() != 0:
            raise StepFailed("the editor did not quit cleanly")
        return [names[w].rstrip("*") for w in changed]

    def check_cascade(self, scores):
        """Each further score window (by the order they opened) stands CASCADE_STEP pixels lower
        and further right of the one before, where the window manager put it."""
        places = [(title, place) for title, place in scores]
        for (before, a), (after, b) in zip(places, places[1:]):
            if (b[0] - a[0], b[1] - a[1]) != (CASCADE_STEP, CASCADE_STEP):
                raise StepFailed(f"the score windows do not cascade: {after} opened at {b}, {before} at {a} "
                                 f"(each further one {CASCADE_STEP} pixels lower and further right); all: {places}")
        print(f"the score windows opened at {[p for _, p in places]}, each {CASCADE_STEP} pixels lower and "
              f"further right of the one before", flush=True)

    def check_own_dialogs(self, score):
        """The score moved to the right half of the screen; each of the program's own dialogs then
        opens with its frame centred over the score's frame, transient for it and on the screen, and
        closes with Escape, the editor still running."""
        x, _, _, _ = self.x.geometry(score)
        left, _, width, _ = self.display.work_area()
        self.move_aside(score, (left + width // 2 - x, 0))
        for letter, menu, item, title in OWN_DIALOGS:
            if letter is not None:
                self.editor.key_mode(score, letter, menu)
            self.editor.choose(score, menu, item)
            dialog = self.x.wait_window(f"^{title}$")
            self.settled()
            shot = self.x.screenshot(f"{self.checks:02d}-dialog-{title.replace(' ', '-')}")
            self.checks += 1
            over, frame = self.frame(score), self.frame(dialog)
            centre = lambda r: ((r[0] + r[2]) / 2, (r[1] + r[3]) / 2)
            off = [abs(a - b) for a, b in zip(centre(frame), centre(over))]
            if max(off) > DIALOG_CENTRE_SLACK:
                raise StepFailed(f"the dialog {title} opened with its frame at {frame}, not centred over the frame "
                                 f"of the score {over} (off by {off}); see {shot}")
            if self.transient_for(dialog) != score:
                raise StepFailed(f"the dialog {title} is not transient for its score; see {shot}")
            boxes = self.check_no_boxes(dialog, f"the dialog {title}",
                                        offered_anyway=self.wm_name in MINIMISE_DIALOGS_ANYWAY)
            if "_NET_WM_ACTION_MINIMIZE" in boxes:
                # Minimised by the window manager's box, the dialog comes back at once, with the keys.
                self.x.run("xdotool", "windowminimize", str(dialog))
                try:
                    poll(f"the minimised dialog {title} to come back",
                         lambda: self.wm_state(dialog) == NORMAL_STATE and self.x.active() == dialog
                         and dialog in {w[0] for w in self.x.shown()}, timeout=5)
                except StepFailed:
                    shot = self.x.screenshot(f"{self.checks:02d}-dialog-{title.replace(' ', '-')}-minimised")
                    raise StepFailed(f"the dialog {title}, minimised by {self.wm_name}, did not come back (WM_STATE "
                                     f"{self.wm_state(dialog)}, active {self.x.active()}); see {shot}") from None
                self.settled()
                print(f"the dialog {title}, minimised by {self.wm_name}'s box, came back at once", flush=True)
            self.x.activate(dialog)
            self.x.key("Escape")
            self.x.wait_no_window(f"^{title}$")
            self.editor.check_alive(f"the dialog {title} closed with Escape")
            print(f"the dialog {title} opened centred over its score on the right half", flush=True)

    def on_wayland(self, what, environment):
        """Starts the editor in the Wayland session with the given environment and checks that its
        windows are made on Wayland, the Tools palette a child of the new score's, and none on X;
        that it stays up; and that it ends when asked to (SIGTERM)."""
        editor = Editor(self.x, self.source, self.editor.app, os.path.join(self.out, what.replace(" ", "-")))
        editor.environment = dict(self.editor.environment, WAYLAND_DEBUG="client", **environment)
        editor.start()
        try:
            def windows():
                editor.check_alive(f"the editor {what}")
                with open(editor.log_path, errors="replace") as f:
                    shown = wayland_windows(f.read())
                titles = {title: parent for title, parent in shown.values()}
                if "Untitled 1" in titles and titles.get("Tools") is not None:
                    return shown
                return None
            try:
                shown = poll(f"the editor {what} to show its windows on Wayland", windows, timeout=30)
            except StepFailed:
                raise StepFailed(f"the editor {what}: no score window with the Tools palette its child on "
                                 f"Wayland; see {editor.log_path}") from None
            score = next(t for t, (title, _) in shown.items() if title == "Untitled 1")
            tools = next(parent for title, parent in shown.values() if title == "Tools")
            if tools != score:
                raise StepFailed(f"the editor {what}: the Tools palette is a child of "
                                 f"{shown.get(tools, ('xdg_toplevel@' + str(tools),))[0]}, not of the score")
            if self.x.shown():
                raise StepFailed(f"the editor {what} showed windows on X: {[w[1] for w in self.x.shown()]}")
            time.sleep(2)
            editor.check_alive(f"the editor {what}, two seconds after its windows showed")
            editor.stop()
            if editor.process.returncode is None or editor.process.returncode == -9:
                raise StepFailed(f"the editor {what} did not end when asked to")
            print(f"the editor {what}: on Wayland, the Tools palette a child of the score window, "
                  f"up until asked to end", flush=True)
        finally:
            editor.stop()

    def wayland_set_aside(self, what, environment, arguments=()):
        """Starts the editor in the Wayland session with Wayland chosen while Xwayland answers, and
        checks that it comes up on the X server all the same, makes no window on Wayland and says
        so once on standard error."""
        editor = Editor(self.x, self.source, self.editor.app, os.path.join(self.out, what.replace(" ", "-")))
        editor.environment = dict(self.editor.environment, WAYLAND_DEBUG="client", **environment)
        editor.start(*arguments)
        try:
            try:
                window = self.x.wait_window("^Untitled 1$", timeout=30)
            except StepFailed:
                editor.check_alive(f"the editor {what}")
                with open(editor.log_path, errors="replace") as f:
                    made = [title for title, _ in wayland_windows(f.read()).values()]
                raise StepFailed(f"the editor {what} did not come up on the X server although it answers "
                                 f"(its windows on Wayland: {made}); see {editor.log_path}") from None
            editor.check_alive(f"the editor {what}")
            time.sleep(1)
            with open(editor.log_path, errors="replace") as f:
                log = f.read()
            if wayland_windows(log):
                raise StepFailed(f"the editor {what} made windows on Wayland: {wayland_windows(log)}")
            told = log.count(WAYLAND_SET_ASIDE)
            if told != 1:
                raise StepFailed(f"the editor {what} said {told} times, not once, that it runs on X: "
                                 f"{WAYLAND_SET_ASIDE!r}; see {editor.log_path}")
            editor.stop()
            self.x.wait_no_window("^Untitled 1$")
            print(f"the editor {what}: on the X server (window {window}), told once why", flush=True)
        finally:
            editor.stop()

    def move_aside(self, window, by):
        """Moves a score window aside: by its title bar, or where the test's input cannot reach the
        window manager, as a program asks it to."""
        if self.session is None:
            spot = self.title_bar_spot(window)
            self.x.drag(spot, (spot[0] + by[0], spot[1] + by[1]), steps=10)
        else:
            x, y, _, _ = self.x.geometry(window)
            self.x.run("xdotool", "windowmove", str(window), str(x + by[0]), str(y + by[1]))
        self.settled()

    def run(self):
        wm = (start_window_manager(self.env, os.path.join(self.out, "wm"), self.wm_name, self.title_font,
                                   self.font_dirs) if self.session is None else None)
        try:
            self.editor.start()
            doc = self.editor.wait_new_score("^Untitled 1", timeout=30)
            tools = self.x.wait_window("^Tools$")
            self.editor.wait_drawn(doc, "the new score")
            self.measure_menu_titles(doc)
            self.check("the editor started", front=doc)

            self.editor.choose(doc, "File", "New")
            second = self.x.wait_window("^Untitled 2")
            self.editor.wait_drawn(second, "the second score")
            self.check("File > New", scores_at_least=2, front=second)
            opened_at = [("Untitled 1", self.x.geometry(doc)[:2]), ("Untitled 2", self.x.geometry(second)[:2])]

            # The second score moved aside, then a click in the page of the first.
            self.move_aside(second, (420, 60))
            self.x.click(*self.free_spot(doc))
            self.check("a click in the page of the score behind", scores_at_least=2, front=doc)

            score = os.path.join(self.out, "sheet.ks")
            shutil.copyfile(os.path.join(self.source, "tests", "data", "scores", "direction-sheet.kscore"), score)
            self.ask_open()
            self.check("File > Open showed its dialog", scores_at_least=2)
            self.type_path(score)
            opened = self.x.wait_window("^sheet.ks$")
            self.editor.wait_drawn(opened, "the opened score")
            self.check("File > Open", scores_at_least=3, front=opened)
            self.check_cascade(opened_at + [("sheet.ks", self.x.geometry(opened)[:2])])

            # The palettes, shown for the first time after New and Open.
            for title in PALETTES:
                self.open_palette(tools, title)
            self.check("the palettes opened", scores_at_least=3, front=opened)

            # A menu of the score window, opened by a click on its title and closed with Escape.
            before = self.editor.popups()
            self.editor._open_file_menu(opened, before)
            self.x.key("Escape")
            poll("the File menu to close", lambda: not (self.editor.popups() - before))
            self.check("a menu of the score window", scores_at_least=3, front=opened)

            if self.session is None:
                self.drag_palettes()
                self.check("the palettes dragged by their title bars", scores_at_least=3, front=opened)

            # More palettes, placed by the program among those the user placed; then one placed by
            # the program and one the user dragged, each closed with its box and opened again.
            for title in LATER_PALETTES:
                self.open_palette(tools, title)
            self.check("more palettes opened", scores_at_least=3, front=opened)
            for title in ("Paths", "Pins"):
                self.close_palette(title)
                self.open_palette(tools, title)
            self.check("palettes closed and opened again", scores_at_least=3, front=opened)
            if self.session is None:
                self.drag_palettes()
                self.check("the later palettes dragged by their title bars", scores_at_least=3, front=opened)

            names = ["Untitled 1", "Untitled 2", "sheet.ks"]
            self.x.run("xdotool", "windowminimize", str(opened))
            poll("the window manager to minimise sheet.ks", lambda: self.wm_state(opened) == ICONIC_STATE, timeout=5)
            self.check("sheet.ks minimised", scores_at_least=2)
            self.choose_window(self.top_score(), "sheet.ks", names)
            poll("sheet.ks to be restored", lambda: self.wm_state(opened) == NORMAL_STATE, timeout=5)
            self.check("Window > sheet.ks", scores_at_least=3, front=opened)

            self.choose_window(opened, "Untitled 1", names)
            self.check("Window > Untitled 1", scores_at_least=3, front=doc)
            self.check_own_dialogs(doc)
            self.check("the own dialogs closed", scores_at_least=3, front=doc)

            # Two changed scores: sheet.ks and a second copy of it, each with a page added.
            other = os.path.join(self.out, "sheet-2.ks")
            shutil.copyfile(score, other)
            self.ask_open()
            self.type_path(other)
            opened2 = self.x.wait_window("^sheet-2.ks$")
            self.editor.wait_drawn(opened2, "the second opened score")
            self.check("File > Open of a second file", scores_at_least=4, front=opened2)
            sizes = {}
            for window, path in ((opened2, other), (opened, score)):
                self.choose_window(self.top_score(), os.path.basename(path), names + ["sheet-2.ks"])
                poll(f"{os.path.basename(path)} to be the active window", lambda: self.x.active() == window, timeout=5)
                self.editor.choose(window, "Score", "Add Page")
                poll(f"{os.path.basename(path)} to show it changed",
                     lambda: self.x.shown() and any(w == window and t.endswith("*") for w, t, *_ in self.x.shown()))
                sizes[path] = os.path.getsize(path)
            self.check("two scores changed", scores_at_least=4, front=opened)
            saved = self.quit_with_changed_scores()
            if not {"sheet.ks", "sheet-2.ks"} <= set(saved):
                raise StepFailed(f"at Quit only {saved} were changed")
            for path, size in sizes.items():
                if os.path.getsize(path) == size:
                    raise StepFailed(f"{os.path.basename(path)} was not saved at Quit")
            if self.session is not None:
                self.wayland_set_aside("with Wayland chosen", {"QT_QPA_PLATFORM": "wayland"})
                self.wayland_set_aside("with -platform wayland", {}, ("-platform", "wayland"))
                self.on_wayland("with no X server", {"DISPLAY": None})
        except (StepFailed, OSError, subprocess.SubprocessError) as failure:
            self.x.report_failure(self.wm_name, failure)
            return 1
        finally:
            self.editor.stop()
            if wm is not None:
                stop_window_manager(wm)
            if self.session is not None:
                self.session.stop()
        print(f"window manager {self.wm_name}: all checks passed; screenshots in {self.x.shots_dir}")
        return 0


def main():
    faulthandler.enable()
    parser = argparse.ArgumentParser()
    parser.add_argument("--window-manager", default="openbox", choices=sorted(WINDOW_MANAGERS))
    parser.add_argument("--wayland-session", metavar="DESKTOP",
                        help="in a Wayland session of mutter with Xwayland, as on that desktop (GNOME, KDE)")
    parser.add_argument("--title-font", metavar="FAMILY",
                        help="the window manager's title bars drawn in this family (as where it is the "
                             "desktop's font), e.g. \"Noto Sans\"")
    parser.add_argument("--font-dir", action="append", default=[], metavar="DIR",
                        help="a folder of fonts the window manager has besides the machine's")
    args = run_arguments(parser, "window_manager", needs_display=lambda a: not a.wayland_session)
    if args and not args.wayland_session:
        skipped = skip_without(args.window_manager, f"window manager {args.window_manager}")
        if skipped:
            return skipped
    return Run(args).run() if args else 2


if __name__ == "__main__":
    sys.exit(main())
