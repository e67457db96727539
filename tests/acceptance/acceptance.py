#!/usr/bin/env python3
"""A score built from the palettes, end to end, on a real X display.

Starts the built editor and works it only through X input (xdotool) and the files it writes:
1. a new score; the staff tool adds two staves; measures are inserted on one;
2. signs from the sign palettes and the drawing tools;
3. marquee selection, copy, paste, a drag to another column, a flip by key, a deletion;
4. undo and redo;
5. in a new score, a text typed, finished, double-clicked with the text tool, saved as, typed
   into again and closed answering the save question;
6. Save As, close, Open, print to PDF, export a page as PNG (after each of these two dialogs,
   keys reach the score with the pointer off every window), a page added from the Score menu,
   staves added and a sign placed on one, Ctrl+Z (which must take neither away: placing leaves
   nothing to undo), quit answering the save question.
After each step it checks what a person would see or get, and keeps screenshots in --out.

usage: acceptance.py --source DIR --build DIR --out DIR [--window-manager]
(DISPLAY must name an X server; --window-manager [openbox|metacity|xfwm4] starts that window
manager on it first, openbox when none is named, as users run the editor under a window manager)
"""

import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import scorefile  # noqa: E402
from editor import Editor  # noqa: E402
from xsession import (WINDOW_MANAGERS, StepFailed, XSession, fresh_folder, poll, run_arguments,  # noqa: E402
                      start_window_manager, stop_window_manager)


class Run:
    def __init__(self, args):
        self.out = fresh_folder(args.out)
        env = dict(os.environ)
        self.x = XSession(env, os.path.join(self.out, "screenshots"))
        self.editor = Editor(self.x, args.source, os.path.join(args.build, "kinescriber"), self.out)
        self.tools = scorefile.Tools(args.build, self.out, env)
        self.step = "start"
        self.started = time.monotonic()
        self.doc = None
        self.front_palette = None
        self.aside_top = 40  # where the next palette put aside goes (its frame's top)
        self.steps = args.steps
        self.no_texts = args.no_texts
        self.checks = concurrent.futures.ThreadPoolExecutor(max_workers=2)
        self.pending = []
        self.window_manager = (start_window_manager(env, self.path("wm"), args.window_manager)
                               if args.window_manager else None)

    def path(self, name):
        return os.path.join(self.out, name)

    def fail(self, what):
        raise StepFailed(f"{self.step}: {what}")

    def expect(self, condition, what):
        if not condition:
            self.fail(what)

    def shot(self, name):
        return self.x.screenshot(f"{self.step.split(':')[0].replace(' ', '')}-{name}")

    # Files through the dialogs ---------------------------------------------------------------

    def wait_saved(self, path, since):
        def written():
            try:
                st = os.stat(path)
            except FileNotFoundError:
                return False
            return st.st_mtime_ns >= since and st.st_size > 0
        poll(f"{path} to be written", written)
        # The file is replaced whole (written aside, then renamed), so once there it is complete.
        return path

    def save(self, name):
        """File > Save (its key) into the score's file, then a copy of it kept as name."""
        since = time.time_ns() - 1
        self.x.activate(self.doc)
        self.x.key("ctrl+s")
        try:
            self.wait_saved(self.file, since)
        except StepFailed:
            self.fail(f"File > Save wrote nothing for {name}: the score shows no change since it was "
                      "last saved (Save is disabled then)")
        path = self.path(name)
        shutil.copyfile(self.file, path)
        self.log(f"saved {name}")
        return path

    def keys_reach_score(self, dialog):
        """With no window manager only the editor hands the keyboard back to the score after a
        dialog: with the pointer off every window and no window activated by hand, mode keys must
        still reach the score (a mode's menu joins or leaves its menu bar)."""
        self.x.move(self.x.display.width - 5, self.x.display.height - 5)
        keys = [("s", ["Staff"]), ("a", [])]
        if self.editor.mode_menus == ["Staff"]:
            keys.reverse()
        for letter, menus in keys:
            picture = self.editor.menu_bar_picture(self.doc)
            self.x.key(letter)
            try:
                poll(f"the key {letter} to reach the score",
                     lambda: self.editor.menu_bar_picture(self.doc) != picture, timeout=5)
            except StepFailed:
                self.shot(f"key-{letter}-after-{dialog.lower()}")
                self.fail(f"after the {dialog} dialog closed, the key {letter} did not reach the score "
                          "window (the pointer off every window)")
            self.editor.mode_menus = menus

    def log(self, what):
        print(f"{time.monotonic() - self.started:6.1f} s  {self.step.split(':')[0]}: {what}", flush=True)

    def save_as(self, name):
        """File > Save As… (its key), the name typed into the file dialog."""
        path = self.path(name)
        since = time.time_ns() - 1
        self.x.activate(self.doc)
        self.x.key("ctrl+shift+s")
        dialog = self.editor.wait_dialog("Save Kinescriber Score")
        self.type_file_name(dialog, path)
        self.x.wait_no_window("^Save Kinescriber Score$")
        self.wait_saved(path, since)
        self.doc = self.x.wait_window(f"^{name}$")
        self.editor.check_alive(self.step)
        self.file = path
        self.log(f"saved as {name}")
        return path

    def type_file_name(self, dialog, path):
        self.x.activate(dialog)
        self.fill(path)

    def fill(self, *values):
        """Types each value over the text of a dialog's fields in turn, from the one that has
        the keyboard, and presses Return (the default button)."""
        parts = []
        for i, value in enumerate(values):
            if i:
                parts.append(("key", "Tab"))
            parts += [("key", "ctrl+a"), ("type", value)]
        parts.append(("key", "Return"))
        self.x.keys_and_text(*parts)

    def check_file(self, path, name):
        """Reads the file back with resave-score and draws it with render-score, beside the
        editor (the answer, the drawn pages, is a future); run() waits for every check."""
        step = self.step

        def check():
            self.tools.resave_round_trip(step, path)
            return self.tools.render(step, path, name)
        future = self.checks.submit(check)
        self.pending.append(future)
        return future

    # Steps ------------------------------------------------------------------------------

    def step1_staves_and_measures(self):
        self.step = "step 1: new score, two staves, measures inserted"
        self.editor.start()
        self.doc = self.editor.wait_new_score("^Untitled 1", timeout=30)
        self.tools_palette = self.x.wait_window("^Tools$")
        self.shot("new-score")
        empty = self.path("empty.ks")
        shutil.copyfile(self.save_as("work.ks"), empty)
        self.check_file(empty, "empty")
        self.expect(scorefile.staves(empty) == [], "a new score holds staves")

        # Staff mode by its key; Staff > Add Staves…; two staves of two measures (of 4 beats at 6
        # squares a beat: a staff of three still fits a page with a floor plan below it).
        self.editor.key_mode(self.doc, "s", "Staff")
        self.editor.choose(self.doc, "Staff", "Add Staves…")
        dialog = self.editor.wait_dialog("Add Staves")
        self.fill("2", "2")
        self.x.wait_no_window("^Add Staves$")
        self.shot("two-staves")
        staves = scorefile.staves(self.save("staves.ks"))
        self.expect(len(staves) == 2 and all(s[4] == 2 for s in staves),
                    f"expected two staves of two measures, the file has {staves}")
        self.staves = staves

        # Measure mode by its key; a click on the first staff's bottom measure selects it;
        # Measure > Insert Measures After… with one measure.
        self.editor.key_mode(self.doc, "m", "Measure")
        h, v, height, width, _ = staves[0]
        self.x.click(*self.editor.image_to_screen(self.doc, h + width // 2 + 30, v + height - 60))
        self.editor.choose(self.doc, "Measure", "Insert Measures After…")
        self.editor.wait_dialog("Insert Measures")
        self.fill("1")
        self.x.wait_no_window("^Insert Measures$")
        self.editor.key_mode(self.doc, "a")
        self.shot("measures-inserted")
        path = self.save("step1.ks")
        staves = scorefile.staves(path)
        counts = sorted(s[4] for s in staves)
        self.expect(counts == [2, 3], f"expected staves of 2 and 3 measures, the file has {staves}")
        self.staves = staves
        self.check_file(path, "step1")

    def staff_point(self, staff, dx, above_bottom):
        """A point of a staff on the screen: dx from its left edge, above_bottom up from its
        bottom edge (the staff's first measure is at its bottom)."""
        h, v, height, _, _ = staff
        return self.editor.image_to_screen(self.doc, h + dx, v + height - above_bottom)

    def floorplans(self):
        """The floor plans of the score as (h, v, height, width), from a save."""
        path = self.save("floorplans.ks")
        return [tuple(int(n) for n in r[1:5]) for r in scorefile.records(path) if r[0] == "3"]

    PALETTES = {"Directions": (601, 5400), "Paths": (602, 5500), "Pins": (605, 5600),
                "Surfaces": (606, 5900), "Bows": (604, 5800)}

    def palette_in_front(self, palette):
        """Brings a palette into reach by its button on the main palette and waits until it shows.
        With no window manager the palettes open at one spot, over each other, and the button
        brings the one asked for to the front. A window manager gives them title bars, and the
        program opens them side by side then, over the score: each, once open, is dragged by its
        title bar beside the score window, out of the score's way, as a user puts palettes aside."""
        tools_button, _ = self.PALETTES[palette]
        if self.front_palette == palette:
            return self.x.wait_window(f"^{palette}$")
        windows = self.x.windows(f"^{palette}$")
        if not windows:
            window = self.editor.open_palette(self.tools_palette, tools_button, palette)
            if self.window_manager is not None:
                self.put_aside(window, palette)
        elif self.covered(windows[-1]):
            # Raised over the palette in front; the place it covers shows its buttons then.
            x, y, w, h = self.x.geometry(windows[-1])
            covered = self.x.grab(x, y, w, h)
            self.editor.click_pane(self.tools_palette, 600, tools_button)
            poll(f"the {palette} palette to come to the front",
                 lambda: self.x.grab(x, y, w, h) != covered, timeout=5, interval=0.1)
            window = windows[-1]
        else:
            window = windows[-1]
        self.front_palette = palette
        return window

    def covered(self, window):
        """Whether a window above the given one covers part of it."""
        shown = self.x.shown()
        ids = [w[0] for w in shown]
        x, y, w, h = self.x.geometry(window)
        return any(ox < x + w and x < ox + ow and oy < y + h and y < oy + oh
                   for _, _, ox, oy, ow, oh in shown[ids.index(window) + 1:])

    def put_aside(self, window, name):
        """Drags a palette by its title bar into a column right of the score window's frame."""
        x, y, w, _ = self.x.geometry(window)
        left, right, top, bottom = self.x.display.frame_extents(window)
        dx, dy, dw, _ = self.x.geometry(self.doc)
        doc_right = self.x.display.frame_extents(self.doc)[1]
        target = (dx + dw + doc_right + 20 + left, self.aside_top + top)
        spot = (x + w // 2, y - top // 2)
        self.x.drag(spot, (spot[0] + target[0] - x, spot[1] + target[1] - y), steps=10)
        poll(f"the {name} palette to be dragged aside", lambda: self.x.geometry(window)[:2] != (x, y), timeout=3)
        self.aside_top = self.x.geometry(window)[1] + self.x.geometry(window)[3] + bottom + 10

    def place(self, what, palette, button, start, end=None):
        """A sign chosen on a palette (brought to the front by its button on the main palette,
        since palettes open over each other), then placed by a click or dragged out to its
        size. The score must show a change around the place."""
        tools_button, ppob = self.PALETTES[palette]
        window = self.palette_in_front(palette)
        self.editor.click_pane(window, ppob, button)
        end_point = end or start
        left, top = min(start[0], end_point[0]) - 12, min(start[1], end_point[1]) - 12
        width, height = abs(end_point[0] - start[0]) + 24, abs(end_point[1] - start[1]) + 24
        before = self.x.grab(left, top, width, height)
        if end is None:
            self.x.click(*start)
        else:
            self.x.drag(start, end)
        self.editor.check_alive(self.step)
        poll(f"the {what} to show in the score", lambda: self.x.grab(left, top, width, height) != before,
             timeout=5)

    def step2_signs(self):
        self.step = "step 2: signs from the palettes"
        long_staff = max(self.staves, key=lambda s: s[4])
        at = lambda dx, up: self.staff_point(long_staff, dx, up)
        # Direction signs, each given its level from Score > Level while it is selected.
        for dx, top, bottom, level in ((84, 60, 20, "High"), (64, 60, 20, "Middle"),
                                       (84, 130, 80, "Low")):
            self.place(f"direction sign ({level})", "Directions", 5401, at(dx, top), at(dx + 16, bottom))
            self.editor.choose(self.doc, "Score", "Level", level)
        # A turn from the same palette.
        self.place("turn", "Directions", 5002, at(64, 130), at(80, 90))
        # A path beside the staff, a pin, a body-area sign.
        self.place("path", "Paths", 5501, at(122, 150), at(134, 20))
        self.place("pin", "Pins", 5601, at(112, 170))
        self.place("body-area sign", "Surfaces", 5907, at(40, 40))
        # A bow beside the two right-hand directions, from the one to the other.
        self.place("bow", "Bows", 5801, at(104, 125), at(112, 25))
        # A text typed with the text tool (its key), dragged out to its width, bold chosen from
        # the Style menu before typing.
        self.editor.key_mode(self.doc, "t")
        self.x.drag(self.editor.image_to_screen(self.doc, 470, 80),
                    self.editor.image_to_screen(self.doc, 560, 80))
        self.editor.choose(self.doc, "Style", "Bold")
        self.x.type("Solo")
        self.x.key("Escape")
        # A floor plan (floor-plan mode, its key; Floor Plan > Add Floor Plans…) with a pin in it.
        self.editor.key_mode(self.doc, "f", "Floor Plan")
        self.editor.choose(self.doc, "Floor Plan", "Add Floor Plans…")
        self.editor.wait_dialog("Add Floor Plans")
        self.fill("1")
        self.x.wait_no_window("^Add Floor Plans$")
        self.editor.key_mode(self.doc, "a")
        plan = self.floorplans()
        self.expect(len(plan) == 1, "Add Floor Plans made no floor plan")
        h, v, height, width = plan[0]
        self.place("pin in the floor plan", "Pins", 5601,
                   self.editor.image_to_screen(self.doc, h + width // 2, v + height // 2))
        self.shot("signs")
        path = self.save("step2.ks")
        # Room for the floor plan was made by moving the staves up.
        self.staves = scorefile.staves(path)
        self.check_signs(path)
        self.check_file(path, "step2")

    def check_signs(self, path):
        """What step 2 placed, as the saved file tells it."""
        records = scorefile.records(path)
        kinds = [int(r[0]) for r in records]
        wanted = {6: "direction sign", 22: "turn", 14: "path", 15: "pin", 5: "body-area sign",
                  23: "bow", 21: "text", 3: "floor plan"}
        for kind, name in wanted.items():
            self.expect(kind in kinds, f"the saved score has no {name} (record {kind}); it has {kinds}")
        # The middle level of each direction, in the order they were placed: high (1), middle
        # (2) and low (4) as chosen from Score > Level.
        levels = [int(r[11]) for r in records if r[0] == "6"]
        self.expect(levels == [1, 2, 4],
                    f"expected direction signs of the levels high, middle, low (1, 2, 4); the file has {levels}")
        # Each as high as its drag reached up the staff, in whole squares (of 7 pixels) less a
        # pixel: the drags of 40 pixels make 41, that of 50 makes 48, whatever font the menu bar
        # above the page is drawn with.
        heights = [int(r[3]) for r in records if r[0] == "6"]
        self.expect(heights == [41, 41, 48],
                    f"expected direction signs 41, 41 and 48 pixels high from their drags; the file has {heights}")
        plan = kinds.index(3)
        self.expect(15 in kinds[plan:kinds.index(27, plan)], "the floor plan holds no pin")
        text = records[kinds.index(21)]
        self.expect(text[-1] == "Solo", f"the text sign holds {text[13:]}, not Solo")
        style = records[kinds.index(21) + 1]
        self.expect(style[0] == "30", "the text sign has no style run")
        name_length = int(style[2])
        face = " ".join(style[3:])[name_length:].split()[0]
        self.expect(int(face) & 1, f"the text's style run is not bold (face {face})")

    def sign_records(self, path, kind):
        return [r for r in scorefile.records(path) if r[0] == str(kind)]

    def step3_edit(self):
        self.step = "step 3: marquee, copy, paste, drag, flip, delete"
        long_staff = max(self.staves, key=lambda s: s[4])
        other_staff = min(self.staves, key=lambda s: s[4])
        at = lambda dx, up: self.staff_point(long_staff, dx, up)
        before = self.path("step2.ks")
        # A marquee from the page beside the staff around the signs of its first measure's
        # columns: the directions, the turn, the body-area sign and the bow (not the pin above,
        # nor the path that reaches beyond it).
        self.x.activate(self.doc)
        self.x.drag(at(-20, 140), at(118, -8), steps=10)
        self.shot("marquee")
        self.x.key("ctrl+c")
        self.x.key("ctrl+v")
        pasted = self.save("step3-pasted.ks")
        grown = {kind: len(self.sign_records(pasted, kind)) - len(self.sign_records(before, kind))
                 for kind in (6, 22, 5, 23, 15, 14)}
        self.expect(grown == {6: 3, 22: 1, 5: 1, 23: 1, 15: 0, 14: 0},
                    f"the paste added {grown} signs by record kind, not the six framed by the marquee")
        # The turn (left support column) dragged to the same column of the other staff.
        turn = self.sign_records(pasted, 22)[0]
        start = at(72, 110)
        h, v, height, width, _ = other_staff
        end = (start[0] + other_staff[0] - long_staff[0], start[1])
        self.x.drag(start, end, steps=12)
        # Flipped from the Score menu while it is selected (the flips have no key of their own).
        self.editor.choose(self.doc, "Score", "Flip Horizontal")
        self.shot("dragged-and-flipped")
        moved = self.save("step3-moved.ks")
        turns = self.sign_records(moved, 22)
        self.expect(turn not in turns, "the dragged turn is where it was")
        # The pasted copy lies elsewhere; the dragged turn kept its height.
        moved_turn = [t for t in turns if abs(int(t[2]) - int(turn[2])) < 12]
        self.expect(len(moved_turn) == 1 and abs(int(moved_turn[0][1]) - int(turn[1]) - (end[0] - start[0])) < 12,
                    f"the turn at {turn[1:3]} was not moved by {end[0] - start[0]} pixels: turns {[t[1:3] for t in turns]}")
        self.expect(moved_turn[0][5:] != turn[5:], "the flip left the turn as it was")
        # The pin above the staff's first measure selected by a click and deleted by its key.
        self.x.click(*at(114, 168))
        self.x.key("BackSpace")
        self.shot("deleted")
        self.before_delete = moved
        self.after_delete = self.save("step3.ks")
        self.expect(len(self.sign_records(self.after_delete, 15)) == len(self.sign_records(moved, 15)) - 1,
                    "the Delete key did not delete the selected pin")
        self.check_file(self.after_delete, "step3")

    def step4_undo_redo(self):
        self.step = "step 4: undo and redo"
        # The program keeps one action to undo (Edit > Undo turns into Redo): undoing the
        # deletion gives the score of before it, redoing it the score of after it.
        self.x.activate(self.doc)
        self.x.key("ctrl+z")
        undone = self.save("step4-undone.ks")
        self.expect(open(undone, "rb").read() == open(self.before_delete, "rb").read(),
                    f"after Undo the saved score ({undone}) differs from the one before the deletion "
                    f"({self.before_delete})")
        self.shot("undone")
        self.x.key("ctrl+z")
        redone = self.save("step4-redone.ks")
        self.expect(open(redone, "rb").read() == open(self.after_delete, "rb").read(),
                    f"after Redo the saved score ({redone}) differs from the one after the deletion "
                    f"({self.after_delete})")
        self.check_file(redone, "step4")

    def step5_text(self):
        self.step = "step 5: a text typed, finished, double-clicked, saved, typed into, closed"
        # A score of its own, so that the score of the other steps stays as it is.
        self.x.activate(self.doc)
        self.x.key("ctrl+n")
        # A new score nobody has changed shows no modified mark.
        doc = self.x.wait_window(r"^Untitled [0-9]+$")
        self.editor.wait_drawn(doc, "the new score")
        # The selection tool first (no staff or measure mode of the steps before), then the text
        # tool by its key; a text box dragged out low on the page, clear of the palettes the
        # steps before opened, typed into, and finished by Escape (the selection tool is back).
        self.editor.key_mode(doc, "a")
        self.editor.key_mode(doc, "t")
        start = self.editor.image_to_screen(doc, 300, 520)
        end = self.editor.image_to_screen(doc, 500, 520)
        self.x.drag(start, end, steps=6)
        self.x.type("First words")
        self.x.key("Escape")
        self.shot("finished")
        # The text tool again, and a double-click on its first word: the text is edited again.
        self.editor.key_mode(doc, "t")
        word = (start[0] + 14, start[1] + 8)
        self.x.run("xdotool", "mousemove", str(word[0]), str(word[1]), "click", "--repeat", "2",
                   "--delay", "80", "1")
        self.shot("double-clicked")
        self.doc, main, main_file = doc, self.doc, self.file
        try:
            path = self.save_as("text.ks")
            saved = open(path, "rb").read()
            self.expect(b"First words" in saved, f"{path} does not hold the text typed")
            # More typed (into the text, or a text of its own where a click on a finished text
            # starts one), and the score is changed again.
            self.x.type("More")
            self.x.key("ctrl+w")
            question = next(iter(poll("the save question on Close", self.editor.popups)))
            self.shot("save-question")
            self.x.activate(question)
            since = time.time_ns() - 1
            self.x.key("Return")
            self.x.wait_no_window("^text.ks")
            self.wait_saved(path, since)
            self.editor.check_alive(self.step)
            saved = open(path, "rb").read()
            self.expect(b"words" in saved and b"More" in saved,
                        f"{path} saved on Close does not hold the texts typed before and after Save As")
        finally:
            self.doc, self.file = main, main_file
        self.check_file(path, "text")

    def step6_files(self):
        self.step = "step 6: save as, close, open, print, export, quit"
        saved = self.save_as("final.ks")
        before = self.check_file(saved, "before-close")
        self.shot("saved")
        # Close (its key); the score was just saved, so no question.
        self.x.activate(self.doc)
        self.x.key("ctrl+w")
        self.x.wait_no_window("^final.ks$")
        # Open from the Open dialog: with no score open, the main palette takes the keys (it has
        # no menu bar of its own).
        self.x.activate(self.tools_palette)
        self.x.key("ctrl+o")
        dialog = self.editor.wait_dialog("Open Score")
        self.type_file_name(dialog, saved)
        self.doc = self.x.wait_window("^final.ks$")
        self.editor.check_alive(self.step)
        self.shot("reopened")
        reopened = self.save_as("reopened.ks")
        after = self.check_file(reopened, "after-reopen")
        self.expect(open(saved, "rb").read() == open(reopened, "rb").read(),
                    "the reopened score saved again differs from the file it was opened from")

        # Print to a PDF file: the print dialog's printer is the PDF writer (no printers here). The
        # dialog proposes the score's name with ".pdf" beside the score's file.
        pdf = self.path("reopened.pdf")
        self.x.activate(self.doc)
        self.x.key("ctrl+p")
        dialog = self.editor.wait_dialog("Print")
        self.shot("print-dialog")
        since = time.time_ns() - 1
        self.x.key("Return")
        self.x.wait_no_window("^Print$")
        self.wait_saved(pdf, since)
        self.log("printed")
        self.keys_reach_score("Print")
        pages = self.pdf_pages(pdf)
        title = self.pdf_info(pdf).get("Title", "")
        self.expect(title == "reopened", f"the PDF's title is {title!r}, not the score's name 'reopened'")

        # Export the page as PNG: File > Export…, its options (PNG, all pages), then the file.
        self.editor.choose(self.doc, "File", "Export…")
        self.editor.wait_dialog("Export")
        self.shot("export-dialog")
        self.x.key("Return")
        self.x.wait_no_window("^Export$")
        dialog = self.editor.wait_dialog("Export Score")
        png = self.path("export.png")
        since = time.time_ns() - 1
        self.type_file_name(dialog, png)
        self.x.wait_no_window("^Export Score$")
        self.wait_saved(png, since)
        self.log("exported")
        self.keys_reach_score("Export Score")
        compared = self.checks.submit(self.compare_pdf_with_png, pdf, png)
        self.pending.append(compared)

        # A page added from the Score menu: the score saved has two pages where it had one. The
        # checks of reopened.ks read it, and it is saved over from here on.
        after.result()
        count = scorefile.page_count(reopened)
        self.expect(count == 1, f"the reopened score has {count} pages, not 1")
        self.editor.choose(self.doc, "Score", "Add Page")
        self.shot("page-added")
        count = scorefile.page_count(self.save("two-pages.ks"))
        self.expect(count == 2, f"after Score > Add Page the saved score has {count} pages, not 2")

        # A change, then Quit: the save question is answered Save.
        self.x.activate(self.doc)
        self.editor.key_mode(self.doc, "s", "Staff")
        self.editor.choose(self.doc, "Staff", "Add Staves…")
        self.editor.wait_dialog("Add Staves")
        self.fill("1")
        self.x.wait_no_window("^Add Staves$")
        self.doc = self.x.wait_window(r"^reopened.ks\*?$")
        directions = self.undo_after_placing()
        since = time.time_ns() - 1
        self.x.activate(self.doc)
        self.x.key("ctrl+q")
        # The question is a window without a title of its own.
        question = next(iter(poll("the save question", self.editor.popups)))
        self.shot("save-question")
        self.x.activate(question)
        self.x.key("Return")
        code = self.editor.wait_exit()
        self.expect(code == 0, f"the editor quit with exit code {code}; see {self.editor.log_path}")
        self.wait_saved(reopened, since)
        staves = scorefile.staves(reopened)
        self.expect(len(staves) == len(self.staves) + 1,
                    f"the score saved on quitting has {len(staves)} staves, not {len(self.staves) + 1}")
        placed = len(self.sign_records(reopened, 6))
        self.expect(placed == directions + 1,
                    f"the score saved on quitting has {placed} direction signs, not {directions + 1}")

        # What was drawn of the score before closing and after opening it again.
        before, after = before.result(), after.result()
        self.expect(len(before) == len(after), f"{len(before)} pages drawn before closing, {len(after)} after")
        for a, b in zip(before, after):
            self.expect(open(a, "rb").read() == open(b, "rb").read() or self.same_pixels(a, b),
                        f"the reopened score draws {b}, not the pixels of {a}")
        self.expect(pages == len(after), f"the PDF has {pages} pages, the score {len(after)}")
        compared.result()

    # Pictures -------------------------------------------------------------------------------

    def same_pixels(self, a, b):
        result = subprocess.run(["compare", "-metric", "AE", a, b, "null:"], capture_output=True,
                                text=True)
        return result.stderr.strip() == "0"

    def undo_after_placing(self):
        """Right after Add Staves, Edit > Undo offers to take the staves away; a direction sign
        placed on the new staff leaves nothing to undo, so Edit > Undo is disabled and Ctrl+Z
        takes neither the sign nor the staves away (the file saved on quitting holds them).
        Returns how many direction signs the score held before the sign was placed."""
        self.expect(self.editor.item_ink(self.doc, "Edit", "Undo") > 0,
                    "Edit > Undo is disabled right after Add Staves")
        added = self.save("staff-added.ks")
        staves = scorefile.staves(added)
        self.expect(len(staves) == len(self.staves) + 1,
                    f"after Add Staves the saved score has {len(staves)} staves, not {len(self.staves) + 1}")
        # The new staff is the score's last.
        new = staves[-1]
        directions = len(self.sign_records(added, 6))
        # A sign palette's button leaves the staff mode, as a user picking a sign expects.
        self.place("direction sign on the new staff", "Directions", 5401,
                   self.staff_point(new, new[3] // 2, 40))
        self.editor.mode_menus = []
        self.shot("placed-on-new-staff")
        self.expect(self.editor.item_ink(self.doc, "Edit", "Undo") == 0,
                    "Edit > Undo is enabled after a sign was placed on the new staff: Ctrl+Z would take "
                    "the staves away from under it")
        self.x.activate(self.doc)
        self.x.key("ctrl+z")
        self.shot("undo-after-placing")
        return directions

    def pdf_info(self, pdf):
        """What pdfinfo tells of the PDF, by its names ("Title", "Pages")."""
        out = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True)
        if out.returncode != 0:
            self.fail(f"pdfinfo cannot read {pdf}: {out.stderr.strip()}")
        return {name.strip(): value.strip() for name, _, value in
                (line.partition(":") for line in out.stdout.splitlines())}

    def pdf_pages(self, pdf):
        pages = self.pdf_info(pdf).get("Pages")
        if pages is None:
            self.fail(f"pdfinfo tells no page count for {pdf}")
        return int(pages)

    def compare_pdf_with_png(self, pdf, png):
        """The PDF's first page, rasterised at the export's size, is close to the exported PNG."""
        size = subprocess.run(["identify", "-format", "%w %h", png], capture_output=True, text=True)
        w, h = (int(n) for n in size.stdout.split())
        base = self.path("print-page")
        subprocess.run(["pdftoppm", "-png", "-r", "72", "-f", "1", "-l", "1", "-scale-to-x", str(w),
                        "-scale-to-y", str(h), pdf, base], check=True)
        page = base + "-1.png"
        if not os.path.exists(page):
            page = base + "-01.png"
        # Both as grey ink on white, slightly blurred so that antialiasing and a pixel of rounding
        # don't count; the share of pixels that still differ clearly is the distance.
        soft = []
        for source in (png, page):
            target = source[:-4] + "-soft.png"
            subprocess.run(["convert", source, "-flatten", "-colorspace", "gray", "-blur", "0x1.2",
                            target], check=True)
            ink = self.x.pixel_count(source, colour="black", fuzz="60%")
            self.expect(ink > 500, f"{source} is blank ({ink} dark pixels)")
            soft.append(target)
        result = subprocess.run(["compare", "-metric", "AE", "-fuzz", "25%", *soft,
                                 self.path("print-vs-export.png")], capture_output=True, text=True)
        try:
            differing = float(result.stderr.split()[0])
        except (IndexError, ValueError):
            self.fail(f"cannot compare the printed page with the export: {result.stderr.strip()}")
        share = differing / (w * h)
        self.expect(share < 0.01, f"the printed first page differs from the PNG export in "
                    f"{share:.2%} of its pixels (see {self.path('print-vs-export.png')})")
        self.log(f"printed page and export differ in {share:.3%} of the pixels")

    def text_records(self, path):
        """Each text of a score file as (h, v, height, width, [size of each style run])."""
        texts = []
        for r in scorefile.records(path):
            if r[0] == "21":
                texts.append((int(r[1]), int(r[2]), int(r[3]), int(r[4]), []))
            elif r[0] == "30" and texts:
                texts[-1][4].append(int(r[-5]))  # size, then the colour's three and the shift
        return texts

    def step_texts(self):
        self.step = "step T: texts made, edited by a click, a word dragged, sized, resized, aligned, turned, reopened"
        # A score of its own, so that the score of the other steps stays as it is.
        self.x.activate(self.doc)
        self.x.key("ctrl+n")
        doc = self.x.wait_window(r"^Untitled [0-9]+")
        # Out from under the tool palette, whose menu bar would take the clicks meant for its own.
        self.x.run("xdotool", "windowmove", str(doc), "240", "40")
        poll("the new score to move", lambda: self.x.geometry(doc)[0] >= 200)
        self.editor.wait_drawn(doc, "the new score")
        main, main_file = self.doc, self.file
        self.doc = doc
        try:
            self.texts_in(doc, main)
        finally:
            self.doc, self.file = main, main_file

    def texts_in(self, doc, main):
        at = lambda h, v: self.editor.image_to_screen(doc, h, v)
        # A title typed into a text made by a click: it stays on one line, as wide as it needs.
        self.editor.key_mode(doc, "t")
        self.x.click(*at(100, 150))
        self.x.type("Title of the dance")
        self.x.key("Escape")
        self.shot("title")
        path = self.save_as("texts.ks")
        texts = self.text_records(path)
        self.expect(len(texts) == 1 and b"Title of the dance" in open(path, "rb").read(),
                    f"the file does not hold the one title typed: {texts}")
        h, v, height, width, sizes = texts[0]
        self.expect(width > 100 and height < 30,
                    f"the title made by a click is {width} x {height}, not one line as wide as its text")

        # A click with the text tool at its start edits it: what is typed joins it.
        self.editor.key_mode(doc, "t")
        self.x.click(*at(h + 5, v + 8))
        self.x.type("The ")
        self.x.key("Escape")
        path = self.save("texts-edited.ks")
        self.expect(b"The Title of the dance" in open(path, "rb").read() and len(self.text_records(path)) == 1,
                    "a click with the text tool in the title did not edit it")

        # A word dragged to another place of its text: "Title", selected by a double-click with the
        # text tool, dragged with the mouse to just past the end of the line, lands there.
        h, v, height, width, _ = self.text_records(path)[0]
        self.editor.key_mode(doc, "t")
        word = at(h + 4 + (width - 8) * 6.5 / 22, v + height // 2)
        self.x.run("xdotool", "mousemove", str(int(word[0])), str(int(word[1])),
                   "click", "--repeat", "2", "--delay", "80", "1")
        self.x.drag(word, at(h + width + 12, v + height // 2), steps=10)
        self.shot("word-dragged")
        self.x.key("Escape")
        path = self.save("texts-word-dragged.ks")
        self.expect(b"The  of the danceTitle" in open(path, "rb").read() and len(self.text_records(path)) == 1,
                    "the word \"Title\" dragged past the end of the title did not move there: "
                    f"{[t for t in scorefile.records(path) if t[0] == '21']}")

        # Selected with the selection tool, the title takes Size > 24 Point.
        self.x.click(*at(h + 30, v + 8))
        self.editor.choose(doc, "Size", "24 Point")
        self.shot("sized")
        path = self.save("texts-sized.ks")
        h, v, height, width, sizes = self.text_records(path)[0]
        self.expect(sizes and all(s == 24 for s in sizes), f"Size > 24 Point left the title's runs at {sizes}")

        # Its right band dragged 31 pixels to the right: any width will do.
        grab = at(h + width - 2, v + height // 2)
        self.x.drag(grab, (grab[0] + 31, grab[1]), steps=6)
        self.shot("resized")
        path = self.save("texts-resized.ks")
        h, v, height, new_width, _ = self.text_records(path)[0]
        self.expect(new_width == width + 31, f"the title dragged 31 pixels wider is {new_width} wide, was {width}")

        # A second text of two lines, dragged out lower down; both selected, Align Bottoms puts
        # the bottoms of their first lines together.
        self.editor.key_mode(doc, "t")
        self.x.drag(at(340, 320), at(500, 320), steps=6)
        self.x.type("two")
        self.x.key("Return")
        self.x.type("lines")
        self.x.key("Escape")
        self.x.click(*at(h + 30, v + 10))
        second = self.text_records(self.save("texts-two.ks"))[1]
        self.x.click(*at(second[0] + 10, second[1] + 10), modifiers=("shift",))
        self.editor.choose(doc, "Arrange", "Align Bottoms")
        self.shot("aligned")
        path = self.save("texts-aligned.ks")
        first, second = self.text_records(path)
        self.expect(first[1] == second[1] and second[2] > first[2],
                    f"Align Bottoms left the title at {first[:4]} and the two lines at {second[:4]}")

        # The title alone, turned into a rotated text.
        self.x.click(*at(500, 500))
        self.x.click(*at(first[0] + 30, first[1] + 10))
        self.editor.choose(doc, "Score", "Rotate Text")
        self.shot("turned")
        path = self.save("texts-turned.ks")
        kinds = scorefile.kinds(path)
        left = self.text_records(path)
        self.expect(kinds.count(31) == 1 and len(left) == 1 and left[0][0] == second[0],
                    f"after Rotate Text on the title the score holds {kinds.count(31)} rotated texts and the "
                    f"texts {left}, not the two lines alone")

        # Closed and opened again: the same score.
        self.x.activate(doc)
        self.x.key("ctrl+w")
        self.x.wait_no_window("^texts.ks$")
        self.editor.choose(main, "File", "Open…")
        dialog = self.editor.wait_dialog("Open Score")
        self.type_file_name(dialog, self.file)
        reopened = self.x.wait_window("^texts.ks$")
        self.editor.wait_drawn(reopened, "the reopened texts")
        self.shot("reopened")
        self.doc = reopened
        again = self.save_as("texts-reopened.ks")
        self.expect(open(again, "rb").read() == open(path, "rb").read(),
                    "the reopened texts saved again differ from the file they were opened from")
        self.x.key("ctrl+w")
        self.x.wait_no_window("^texts-reopened.ks$")
        self.check_file(again, "texts")

    def run(self):
        try:
            self.step1_staves_and_measures()
            if not self.no_texts:
                self.step_texts()
            if "2" in self.steps:
                self.step2_signs()
            if "3" in self.steps:
                self.step3_edit()
            if "4" in self.steps:
                self.step4_undo_redo()
            if "5" in self.steps:
                self.step5_text()
            if "6" in self.steps:
                self.step6_files()
            for future in self.pending:
                future.result()
        except (StepFailed, OSError, subprocess.SubprocessError) as failure:
            try:
                self.x.screenshot("failure")
            except StepFailed:
                pass
            message = str(failure)
            if not message.startswith("step") and not message.startswith(self.step):
                message = f"{self.step}: {message}"
            print(f"FAILED {message}", file=sys.stderr)
            print(f"screenshots: {self.x.shots_dir}", file=sys.stderr)
            return 1
        finally:
            self.editor.stop()
            self.checks.shutdown(cancel_futures=True)
            if self.window_manager is not None:
                stop_window_manager(self.window_manager)
        print(f"acceptance: all steps passed; screenshots in {self.x.shots_dir}")
        return 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--no-texts", action="store_true",
                        help="leave out the texts' step (texts made, edited, sized, aligned, turned)")
    parser.add_argument("--steps", default="123456", help="the steps after step 1 to run")
    parser.add_argument("--window-manager", nargs="?", const="openbox", choices=sorted(WINDOW_MANAGERS),
                        help="start a window manager (openbox when none is named) on the display before "
                             "the editor")
    args = run_arguments(parser, "acceptance")
    if args is None:
        return 2
    return Run(args).run()


if __name__ == "__main__":
    sys.exit(main())
