#!/usr/bin/env python3
"""The program's own dialogs on Wayland itself, with real input.

mutter runs as a Wayland compositor nested in an X server (DISPLAY, a virtual screen): its
monitor is a window on that server, and X input sent there with xdotool reaches the Wayland
clients through mutter as a user's does. The editor runs on that compositor
(QT_QPA_PLATFORM=wayland, no X server named). A Wayland client learns nothing of where its windows
are on the screen, so the run reads the client's own Wayland log (WAYLAND_DEBUG=client): the
windows it made and their titles, the menus it opened (their place against the window they
belong to) and where the pointer entered a window (which gives the window's place on the screen).

Each of the program's own dialogs is opened from the score window's menus and ended each way a
user ends it: its OK button (Return), its Cancel button (a click), Escape and the close box of the
title bar Qt draws (which must cancel it). Keys go to a dialog only once the compositor has given
it the keyboard (wl_keyboard.enter in the log), as a user types once its title shows it active:
mutter gives the keyboard back to the score as a dialog goes and to the next dialog (the file
dialog Export's OK opens) only later. The file name of the export is typed at 20 ms a key and the
file must be written under exactly that name. After each the editor must still run and its score
window take the next menu. Then a sign is taken from the Directions palette and the pointer moved
over a blank part of the page: the pointer must show there (drawn by the compositor from the
picture the editor gives it), and a click places the sign. Screenshots stay in --out/screenshots.

The editor runs on Wayland itself only where no X server answers (it runs on X otherwise, even
when Wayland is asked for); the run names none.

usage: xvfb-run -a -s "-screen 0 1600x1200x24" wayland_dialogs.py --source DIR --build DIR --out DIR
"""

import argparse
import faulthandler
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from editor import MENU_BAR, MENU_IDS, Editor, item_centre  # noqa: E402
from xsession import (StepFailed, XSession, fresh_folder, mutter_log_so_far, poll, run_arguments,  # noqa: E402
                      start_mutter, stop_window_manager)

# Each dialog as (the key typed to the score first: a mode's letter, or None; the menu, item, the
# dialog's title, its window description).
DIALOGS = [(None, "Edit", "Preferences…", "Preferences", 8200),
           (None, "Score", "Insert Page…", "Insert Page", 2700),
           (None, "Score", "Headers and Page Numbers…", "Headers", 2500),
           (None, "Score", "Delete Pages…", "Delete Pages", 2000),
           (None, "File", "Export…", "Export", 9100),
           ("s", "Staff", "Add Staves…", "Add Staves", 800),
           ("f", "Floor Plan", "Add Floor Plans…", "Add Floor Plans", 1100)]
MODES = ("Staff", "Floor Plan")
# The score the editor opens (pages to number and delete), under a name of the run's.
SCORE = ("direction-sheet.kscore", "sheet.ks")
ENDINGS = ("OK", "Cancel", "Escape", "close box")
# The window a dialog's OK goes on to: a file dialog, into which a name is typed.
AFTER_OK = {"Export": ("Export Score", "wl-export.png")}
TYPING_DELAY_MS = 20
# The sign palette's button on the Tools palette (window description 600), and a sign's button on it.
DIRECTIONS = ("Directions", 601, 5400, 5401)
# A blank part of the page of the score the run opens (below its signs), from the page's corner.
BLANK = (300, 640)
CANCEL_BUTTON = 901
# The size of the nested compositor's monitor, and of a new score window's content there (a page).
MONITOR = (1600, 1200)
PAGE = (612, 792)
# A line of the client's Wayland log (WAYLAND_DEBUG) rather than one the editor wrote itself.
PROTOCOL_LINE = re.compile(r"^\[\s*\d+\.\d+\]")
# How far above the page a click meets the menu titles: the menu bar is as high as the system
# font's titles need (19 pixels with DejaVu Sans, 22 with Noto Sans), and this is inside either.
TITLES_ABOVE_PAGE = 8


class NestedCompositor:
    """mutter as a Wayland compositor whose monitor is a window on the X server of env, in a
    D-Bus session and a run-time folder of its own; wayland_display is its socket's path."""

    def __init__(self, env, home):
        os.makedirs(home, exist_ok=True)
        self.log_path = os.path.join(home, "mutter.log")
        self.runtime = tempfile.mkdtemp(prefix="ks-nested-")
        mutter_env = dict(env, MUTTER_DEBUG_DUMMY_MODE_SPECS=f"{MONITOR[0]}x{MONITOR[1]}")
        self.log = open(self.log_path, "a")
        self.process = start_mutter(["--nested", "--wayland", "--no-x11", "--wayland-display", "wayland-ks"],
                                    mutter_env, home, self.runtime, self.log)
        self.wayland_display = os.path.join(self.runtime, "wayland-ks")
        try:
            poll("mutter to take Wayland clients", self._started, timeout=30)
        except StepFailed:
            self.stop()
            raise

    def _started(self):
        return ("Using Wayland display name" in mutter_log_so_far(self.process, self.log_path)
                and os.path.exists(self.wayland_display))

    def stop(self):
        stop_window_manager(self.process)
        shutil.rmtree(self.runtime, ignore_errors=True)


class ClientLog:
    """What a Wayland client's log (WAYLAND_DEBUG=client) tells of its windows: the toplevel
    windows with their titles, the menus (popups) with their places against their windows, and
    where the pointer last entered a surface."""

    def __init__(self, path):
        self.path = path
        self.offset = 0
        self.toplevels = {}   # xdg_toplevel id: [title, xdg_surface id]
        self.xdg_surfaces = {}  # xdg_surface id: wl_surface id
        self.popups = {}      # number: [xdg_surface id, parent xdg_surface id, (x, y, w, h) or None]
        self.popup_ids = {}   # xdg_popup id: number
        self.popups_made = 0
        self.geometry = {}    # xdg_surface id: (x, y, width, height) of the window within its surface
        self.positioner_parent = {}
        self.pointer = None   # (wl_surface id, x, y): where the client last heard the pointer is
        self.pointer_news = 0  # how many times it heard of it
        self.keyboard = None  # the wl_surface id that has the keyboard

    def read(self):
        with open(self.path, errors="replace") as f:
            f.seek(self.offset)
            text = f.read()
        end = text.rfind("\n") + 1
        self.offset += len(text[:end].encode(errors="replace"))
        for line in text[:end].splitlines():
            self._line(line)

    def _line(self, line):
        m = re.search(r"-> xdg_wm_base@\d+\.get_xdg_surface\(new id xdg_surface@(\d+), wl_surface@(\d+)\)", line)
        if m:
            self.xdg_surfaces[int(m.group(1))] = int(m.group(2))
            return
        m = re.search(r"-> xdg_surface@(\d+)\.get_toplevel\(new id xdg_toplevel@(\d+)\)", line)
        if m:
            self.toplevels[int(m.group(2))] = ["", int(m.group(1))]
            return
        m = re.search(r"-> xdg_toplevel@(\d+)\.set_title\(\"(.*)\"\)", line)
        if m and int(m.group(1)) in self.toplevels:
            self.toplevels[int(m.group(1))][0] = m.group(2)
            return
        m = re.search(r"-> xdg_toplevel@(\d+)\.destroy\(\)", line)
        if m:
            self.toplevels.pop(int(m.group(1)), None)
            return
        m = re.search(r"-> xdg_surface@(\d+)\.get_popup\(new id xdg_popup@(\d+), xdg_surface@(\d+)", line)
        if m:
            # Numbered in the order made: a destroyed object's id is given to the next one made.
            self.popups_made += 1
            self.popup_ids[int(m.group(2))] = self.popups_made
            self.popups[self.popups_made] = [int(m.group(1)), int(m.group(3)), None]
            return
        m = re.search(r"xdg_popup@(\d+)\.configure\((-?\d+), (-?\d+), (\d+), (\d+)\)", line)
        if m and int(m.group(1)) in self.popup_ids:
            self.popups[self.popup_ids[int(m.group(1))]][2] = tuple(int(g) for g in m.groups()[1:])
            return
        m = re.search(r"-> xdg_popup@(\d+)\.destroy\(\)", line)
        if m:
            self.popups.pop(self.popup_ids.pop(int(m.group(1)), None), None)
            return
        m = re.search(r"-> xdg_surface@(\d+)\.set_window_geometry\((-?\d+), (-?\d+), (\d+), (\d+)\)", line)
        if m:
            self.geometry[int(m.group(1))] = tuple(int(g) for g in m.groups()[1:])
            return
        m = re.search(r"wl_pointer@\d+\.enter\(\d+, wl_surface@(\d+), ([-\d.]+), ([-\d.]+)\)", line)
        if m:
            self.pointer = (int(m.group(1)), float(m.group(2)), float(m.group(3)))
            self.pointer_news += 1
            return
        m = re.search(r"wl_pointer@\d+\.motion\(\d+, ([-\d.]+), ([-\d.]+)\)", line)
        if m and self.pointer is not None:
            self.pointer = (self.pointer[0], float(m.group(1)), float(m.group(2)))
            self.pointer_news += 1
            return
        if re.search(r"wl_pointer@\d+\.leave\(", line):
            self.pointer = None
            self.pointer_news += 1
            return
        m = re.search(r"wl_keyboard@\d+\.enter\(\d+, wl_surface@(\d+)", line)
        if m:
            self.keyboard = int(m.group(1))
            return
        if re.search(r"wl_keyboard@\d+\.leave\(", line):
            self.keyboard = None

    def has_keyboard(self, xdg_surface):
        self.read()
        return self.keyboard is not None and self.xdg_surfaces.get(xdg_surface) == self.keyboard

    def toplevel(self, title):
        """The xdg_surface of the toplevel window with the title, or None."""
        self.read()
        for name, surface in self.toplevels.values():
            if name == title:
                return surface
        return None



class Run:
    def __init__(self, args):
        self.out = fresh_folder(args.out)
        self.env = dict(os.environ)
        self.x = XSession(self.env, os.path.join(self.out, "screenshots"))
        self.source = args.source
        self.dialogs = [d for d in DIALOGS if not args.only or d[3] in args.only]
        self.app = os.path.join(args.build, "kinescriber")
        self.compositor = None
        self.editor = None
        self.log = None
        self.places = {}  # xdg_surface id: (x, y) of its surface's corner on the screen
        self.near = None  # where the next window is looked for first
        self.title_lefts = {}  # each menu title's left edge in its window, as its menu showed it
        self.shots = 0

    # Where things are ---------------------------------------------------------------------

    def shot(self, name):
        """A screenshot of the X server's screen, which shows the compositor's monitor (import may
        take a while on a busy machine while mutter draws)."""
        self.shots += 1
        path = os.path.join(self.x.shots_dir, f"{self.shots:02d}-{name.replace(' ', '-')}.png")
        subprocess.run(["import", "-window", "root", path], env=self.env, capture_output=True, timeout=90)
        return path

    def locate(self, xdg_surface, near=None):
        """The screen place of an xdg_surface's corner: the pointer is moved over the screen
        (nearest near first) until the client hears it is over that surface, and where on it."""
        surface = self.log.xdg_surfaces[xdg_surface]
        near = near or (MONITOR[0] // 2, MONITOR[1] // 2)
        spots = sorted(((x, y) for y in range(20, MONITOR[1], 60) for x in range(20, MONITOR[0], 60)),
                       key=lambda p: abs(p[0] - near[0]) + abs(p[1] - near[1]))
        for x, y in spots:
            self.point(x, y, tries=2)
            # Where the client heard the pointer is over the surface, and again a few pixels on: a
            # move told late would give a place that the next one does not agree with.
            for step in range(4):
                if self.log.pointer is None or self.log.pointer[0] != surface:
                    break
                place = (round(x - self.log.pointer[1]), round(y - self.log.pointer[2]))
                x, y = x + 3, y + 2
                self.point(x, y, tries=4)
                if (self.log.pointer is not None and self.log.pointer[0] == surface
                        and (round(x - self.log.pointer[1]), round(y - self.log.pointer[2])) == place):
                    self.places[xdg_surface] = place
                    return place
        raise StepFailed(f"the pointer was over no part of surface {surface}; see {self.shot('unlocated')}")

    def content(self, xdg_surface, size):
        """The screen place of the part of a toplevel window of the given size (width, height)
        at its bottom: Qt draws the window's title bar above it and a border as thick at the sides
        as at the bottom around it. A dialog's content is its description's size; the page of a
        new score window (612 by 792) lies below its menu bar, whose height follows the font."""
        left, top = self.places.get(xdg_surface) or self.locate(xdg_surface, self.near)
        gx, gy, width, height = poll("the window's geometry",
                                     lambda: (self.log.read(), self.log.geometry.get(xdg_surface))[1])
        side = (width - size[0]) // 2
        return left + gx + side, top + gy + height - side - size[1]

    def point(self, x, y, tries=10):
        """Moves the pointer there until the client hears of the move: mutter now and then leaves
        a move untold until the pointer moves again (then it is nudged there and back). A move
        over none of the client's windows is never heard: tries bounds the wait."""
        for attempt in range(tries):
            self.log.read()
            heard = self.log.pointer_news
            if attempt == 0:
                self.x.move(x, y)
            else:
                self.x.run("xdotool", "mousemove_relative", "--", "1", "0", "sleep", "0.1",
                           "mousemove", str(int(x)), str(int(y)))
            try:
                poll("the client to hear of the pointer's move",
                     lambda: (self.log.read(), self.log.pointer_news > heard)[1], timeout=0.5)
                return
            except StepFailed:
                continue

    def click(self, x, y):
        """A click where the client knows the pointer is: mutter passes a click on at the place
        it last told the client."""
        self.point(x, y)
        self.x.run("xdotool", "click", "1")

    # Menus -------------------------------------------------------------------------------

    def choose(self, score, menu, item):
        """Chooses menu > item from the score window's menu bar: a click on the menu's title where
        an earlier menu showed it to be (the File title at first), else on the nearest title before
        it and the Right key on to it, or on the File title and the Left key round the bar's end
        where that is the shorter way (it passes none of the menus in the middle: the Font menu
        lists every family installed, and with hundreds Qt on Wayland opens it by no key); then a
        click on the item where the menu's place puts it.
        Where a menu opened by the key closes again at once (Qt on Wayland now and then takes down
        the menu it has just made, while the compositor still ends the one before), its title is
        clicked instead."""
        left, top = self.content(score, PAGE)
        corner = self.places[score]
        gx, gy, _, _ = self.log.geometry.get(score, (0, 0, 0, 0))
        bar = MENU_BAR + self.editor.mode_menus
        index = bar.index(menu)
        popup = None
        for _ in range(len(bar)):
            known_index = max(i for i in range(index + 1) if i == 0 or bar[i] in self.title_lefts)
            step, key = 1, "Right"
            if len(bar) - index < index - known_index:
                known_index, step, key = 0, -1, "Left"
            title_x = corner[0] + gx + self.title_lefts.get(bar[known_index], 12) + 6
            self.log.read()
            known = set(self.log.popups)
            self.click(title_x, top - TITLES_ABOVE_PAGE)
            popup = poll(f"the {bar[known_index]} menu", lambda: self._new_popup(known))
            self.title_lefts[bar[known_index]] = self.log.popups[popup][2][0]
            walked = known_index
            while walked != index:
                known = set(self.log.popups)
                self.x.key(key)
                try:
                    popup = poll(f"the next menu towards {menu}", lambda: self._new_popup(known), timeout=3)
                except StepFailed:
                    break
                walked = (walked + step) % len(bar)
                self.title_lefts[bar[walked]] = self.log.popups[popup][2][0]
            if walked == index:
                break
            self.x.key("Escape")
            poll("the menus to close", lambda: (self.log.read(), not self.log.popups)[1], timeout=5)
        px, py, pw, ph = self.log.popups[popup][2]
        rect = (corner[0] + gx + px, corner[1] + gy + py, pw, ph)
        x, y = item_centre(rect, self.editor.menu_items(MENU_IDS[menu]), item)
        self.click(x, y)
        poll("the menus to close", lambda: (self.log.read(), not self.log.popups)[1], timeout=5)

    def _new_popup(self, known):
        self.editor.check_alive("opening a menu")
        self.log.read()
        new = [p for p, (_, _, rect) in self.log.popups.items() if p not in known and rect is not None]
        return new[-1] if new else None

    def type_to_score(self, score, key, menu):
        """A key typed to the score window, clicked first where it shows its page number (the
        compositor need not give it the keyboard back after a file dialog); a mode's letter brings
        the mode's menu into the menu bar."""
        left, top = self.content(score, PAGE)
        self.click(left + 20, top + PAGE[1] - 7)
        self.x.key(key)
        if menu in MODES:
            self.editor.mode_menus = [menu]
        time.sleep(0.5)

    # The run -----------------------------------------------------------------------------

    def focus_monitor(self):
        """The compositor's monitor window takes the X keyboard (no window manager runs on the X
        server)."""
        def monitor():
            found = re.search(r"^\s*(0x[0-9a-f]+) \"mutter\"", self.x.run("xwininfo", "-root", "-children"), re.M)
            return found.group(1) if found else None
        window = poll("the nested compositor's monitor window on the X server", monitor, timeout=20)
        self.x.run("xdotool", "windowfocus", str(int(window, 16)), check=False)

    def keyboard_to(self, xdg_surface, title):
        """Waits until the compositor has given the window the keyboard, as a user waits for its
        title to show it active before typing."""
        poll(f"the compositor to give {title} the keyboard", lambda: self.log.has_keyboard(xdg_surface),
             timeout=15)

    def dialog_corner(self, score, dialog, ppob):
        """The screen place of a dialog's content (its description's size), looked for first over
        its score."""
        corner = self.places.get(score) or self.locate(score)
        _, _, width, height = self.log.geometry.get(score, (0, 0, 0, 0))
        self.near = (corner[0] + width // 2, corner[1] + height // 2)  # dialogs come over their window
        return self.content(dialog, self.editor.pane_frame_of_window(ppob)[2:4])

    def close_box(self, dialog, ppob):
        """The middle of the close box (x) at the right of the title bar Qt draws: 18 pixels square,
        centred in the title bar, at the border's width from the window's right edge."""
        left, top = self.places[dialog]
        gx, gy, width, height = self.log.geometry.get(dialog, (0, 0, 0, 0))
        size = self.editor.pane_frame_of_window(ppob)[2:4]
        side = (width - size[0]) // 2
        title_bar = height - side - size[1]
        return left + gx + width - side - 9, top + gy + title_bar // 2

    def type_file_name(self, title, name):
        """Types a path into the file dialog of the title at TYPING_DELAY_MS a key, with Return; the
        file must be written under exactly that name."""
        file_dialog = poll(f"the {title} dialog", lambda: self.log.toplevel(title), timeout=15)
        self.keyboard_to(file_dialog, title)
        path = os.path.join(self.out, name)
        before = set(os.listdir(self.out))
        self.x.key("ctrl+a")
        self.x.run("xdotool", "type", "--delay", str(TYPING_DELAY_MS), path)
        self.x.key("Return")
        poll(f"the {title} dialog to close", lambda: self.log.toplevel(title) is None, timeout=10)
        try:
            poll(f"{name} to be written", lambda: os.path.exists(path), timeout=15)
        except StepFailed:
            raise StepFailed(f"typed at {TYPING_DELAY_MS} ms a key, {name} was not written, but "
                             f"{sorted(set(os.listdir(self.out)) - before)}") from None
        os.remove(path)

    def end_dialog(self, score, title, ppob, ending):
        dialog = poll(f"the dialog {title}", lambda: self.log.toplevel(title), timeout=15)
        self.shot(f"{title}-{ending}")
        if ending in ("OK", "Escape"):
            self.keyboard_to(dialog, title)
            self.x.key("Return" if ending == "OK" else "Escape")
        elif ending == "Cancel":
            left, top = self.dialog_corner(score, dialog, ppob)
            bx, by, bw, bh = self.editor.pane_frame(ppob, CANCEL_BUTTON)
            self.click(left + bx + bw // 2, top + by + bh // 2)
        else:
            self.dialog_corner(score, dialog, ppob)
            self.click(*self.close_box(dialog, ppob))
        try:
            poll(f"the dialog {title} to close", lambda: self.log.toplevel(title) is None, timeout=10)
        except StepFailed:
            raise StepFailed(f"the dialog {title} stayed open after its {ending}; see "
                             f"{self.shot(f'{title}-{ending}-stayed')}") from None
        self.places.pop(dialog, None)
        if ending == "OK" and title in AFTER_OK:
            self.type_file_name(*AFTER_OK[title])
        time.sleep(1)  # the activations the compositor sends after the dialog closed
        self.editor.check_alive(f"the dialog {title} ended with {ending}")

    def pointer_picture(self, x, y):
        """The screen's pixels where the pointer's picture shows when it is at (x, y)."""
        return self.x.grab(x - 16, y - 16, 40, 40)

    def place_sign(self, score):
        """A sign taken from the Directions palette waits to be placed: over a blank part of the
        page the pointer must show, as a picture of its own (neither nothing nor the arrow), and
        a click there places the sign."""
        name, tools_button, ppob, button = DIRECTIONS
        left, top = self.content(score, PAGE)
        x, y = left + BLANK[0], top + BLANK[1]
        away = (MONITOR[0] - 40, MONITOR[1] - 40)
        self.point(*away, tries=2)
        blank = poll("the pointer to leave the page", lambda: (time.sleep(0.3), self.pointer_picture(x, y))[1])
        self.point(x, y)
        arrow = poll("the arrow pointer over the page",
                     lambda: (lambda p: p if p != blank else None)(self.pointer_picture(x, y)), timeout=10)
        self.near = (60, 120)  # the compositor puts new windows at the top left
        tools = poll("the Tools palette", lambda: self.log.toplevel("Tools"))
        tl, tt = self.content(tools, self.editor.pane_frame_of_window(600)[2:4])
        bx, by, bw, bh = self.editor.pane_frame(600, tools_button)
        self.click(tl + bx + bw // 2, tt + by + bh // 2)
        palette = poll(f"the {name} palette", lambda: self.log.toplevel(name), timeout=15)
        time.sleep(1)
        pl, pt = self.content(palette, self.editor.pane_frame_of_window(ppob)[2:4])
        bx, by, bw, bh = self.editor.pane_frame(ppob, button)
        self.click(pl + bx + bw // 2, pt + by + bh // 2)
        time.sleep(0.5)
        self.point(x, y)
        try:
            poll("the pointer to show the sign waiting to be placed",
                 lambda: self.pointer_picture(x, y) not in (blank, arrow), timeout=10)
        except StepFailed:
            shown = "nothing" if self.pointer_picture(x, y) == blank else "the arrow"
            raise StepFailed(f"with a sign waiting to be placed the pointer over the page shows {shown}; "
                             f"see {self.shot('sign-pointer')}") from None
        self.shot("sign-pointer")
        self.x.run("xdotool", "click", "1")
        time.sleep(0.5)
        self.point(*away, tries=2)
        poll("the sign to show on the page", lambda: self.pointer_picture(x, y) != blank, timeout=10)
        with open(self.editor.log_path, errors="replace") as f:
            refused = f.read().count("mmap failed")
        if refused:
            raise StepFailed(f"the compositor could not map the pointer's picture {refused} times; see "
                             f"{self.editor.log_path}")
        self.places.pop(palette, None)
        self.shot("sign-placed")
        print("a sign placed with its picture as the pointer", flush=True)

    def state_at_failure(self):
        """Lines telling what the editor had open and what it said itself (its log without the
        protocol's lines) when the run failed, for a failure seen only where the log is not kept."""
        if self.editor is None or self.log is None:
            return []
        self.log.read()
        lines = ["windows open: " + ", ".join(repr(title) for title, _ in self.log.toplevels.values()),
                 f"menus open: {len(self.log.popups)}"]
        with open(self.editor.log_path, errors="replace") as f:
            said = [line.rstrip() for line in f if not PROTOCOL_LINE.match(line) and line.strip()]
        return lines + ["the editor's last own lines:"] + ["  " + line for line in said[-15:]]

    def run(self):
        try:
            self.compositor = NestedCompositor(self.env, os.path.join(self.out, "mutter"))
            self.focus_monitor()
            self.editor = Editor(self.x, self.source, self.app, self.out)
            self.editor.environment = {"QT_QPA_PLATFORM": "wayland", "DISPLAY": None,
                                       "WAYLAND_DISPLAY": self.compositor.wayland_display,
                                       "WAYLAND_DEBUG": "client"}
            path = os.path.join(self.out, SCORE[1])
            shutil.copyfile(os.path.join(self.source, "tests", "data", "scores", SCORE[0]), path)
            self.editor.start(path)
            self.log = ClientLog(self.editor.log_path)
            score = poll("the score window on Wayland", lambda: (self.editor.check_alive("starting"),
                                                                  self.log.toplevel(SCORE[1]))[1], timeout=60)
            time.sleep(1)
            self.shot("started")
            self.place_sign(score)
            for key, menu, item, title, ppob in self.dialogs:
                if key is not None:
                    self.type_to_score(score, key, menu)
                for ending in ENDINGS:
                    self.choose(score, menu, item)
                    self.end_dialog(score, title, ppob, ending)
                    print(f"{title}: ended with {ending}; the editor runs", flush=True)
        except (StepFailed, OSError, subprocess.SubprocessError) as failure:
            self.x.report_failure("wayland dialogs", failure,
                                  f"editor log: {self.editor.log_path if self.editor else '-'}",
                                  *self.state_at_failure())
            return 1
        finally:
            if self.editor is not None:
                self.editor.stop()
            if self.compositor is not None:
                self.compositor.stop()
        print(f"wayland dialogs: every dialog ended every way, the editor still running; screenshots in "
              f"{self.x.shots_dir}")
        return 0


def main():
    faulthandler.enable()
    parser = argparse.ArgumentParser()
    parser.add_argument("--only", action="append", metavar="TITLE", help="only the dialog of that title (repeatable)")
    args = run_arguments(parser, "wayland_dialogs")
    return Run(args).run() if args else 2


if __name__ == "__main__":
    sys.exit(main())
