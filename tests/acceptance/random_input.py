#!/usr/bin/env python3
"""Seeded random input to the editor on a real X display, as a restless user gives it.

Starts the built editor (the sanitised debug build in `make test`) and, until the time is up,
sends it random input through xdotool: buttons of the main palette and the sign palettes, then
clicks and drags in the score to place what they made; clicks, drags and marquees in the score;
menu commands from the menu bars, with the dialogs they open answered at random; tool letters,
arrow and delete keys and command keys; texts typed with the text tool; saves, closes, reopenings
and now and then a quit and a new start.

Every action is written to actions.log (what it was, and every X input it sent), so that a finding
replays from its seed, or exactly from the log (--replay). After each action it looks for:
- a sanitizer report (or any other death) in the editor's output;
- a hang: the editor no longer answers the window manager's ping within --hang seconds (a
  backtrace of every thread is kept then);
- a saved score that does not read back: each score file written is copied aside and read back and
  saved again by resave-score, which must give the same bytes;
- a dialog that does not go away after many answers.
A finding stops the run (exit 1) unless --keep-going, which starts the editor afresh and goes on.

usage: random_input.py --source DIR --build DIR --out DIR [--seconds N] [--seed S] [--skip text]
                       [--keep-going] [--replay ACTIONS_LOG]
"""

import argparse
import concurrent.futures
import filecmp
import glob
import json
import os
import random
import re
import shutil
import subprocess
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from editor import Editor  # noqa: E402
from xsession import StepFailed, XSession  # noqa: E402

SANITIZER_REPORT = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|"
                              r"UndefinedBehaviorSanitizer|AddressSanitizer:DEADLYSIGNAL")
DOCUMENT_TITLE = re.compile(r"^(Untitled \d+|.+\.ks)\*?$")
FILE_DIALOGS = {"Save Kinescriber Score": "save", "Open Score": "open", "Export Score": "export"}
# Windows that are neither asked questions nor modal: left alone, now and then closed.
MODELESS = {"Kinescriber Help", "Copying"}
LETTERS = "atlcprosmf"


class Finding(Exception):
    def __init__(self, kind, message):
        super().__init__(f"{kind}: {message}")
        self.kind = kind


class Run:
    def __init__(self, args):
        self.args = args
        self.out = os.path.abspath(args.out)
        shutil.rmtree(self.out, ignore_errors=True)
        self.files = os.path.join(self.out, "files")
        self.checked = os.path.join(self.out, "checked")
        for folder in (self.files, self.checked):
            os.makedirs(folder)
        env = dict(os.environ)
        self.x = XSession(env, os.path.join(self.out, "screenshots"))
        self.editor = Editor(self.x, args.source, os.path.join(args.build, "kinescriber"), self.out)
        self.resave = os.path.join(args.build, "resave_score")
        self.tools_env = dict(env, QT_QPA_PLATFORM="offscreen", ASAN_OPTIONS="detect_leaks=0")
        self.rng = random.Random(args.seed)
        self.skip = set(filter(None, args.skip.split(",")))
        self.log_file = open(os.path.join(self.out, "actions.log"), "w")
        self.started = time.monotonic()
        self.actions = 0
        self.sent = []          # the X input of the current action
        self.recent = []        # the last actions, for a finding's story
        self.findings = []
        self.log_seen = 0       # how much of the editor's output was looked at
        self.seen_files = {}    # path -> (mtime, size) of the saved scores looked at
        self.checks = concurrent.futures.ThreadPoolExecutor(max_workers=2)
        self.pending = []
        self.quitting = False
        # The action was a menu walked blind with the arrow keys: it may have ended on Quit.
        self.menu_walk = False
        # The last action that asked for a quit (or may have): the editor may end in the next.
        self.quit_asked = None
        self.starts = 0
        self.saves_checked = 0
        self.descriptions = self.window_descriptions()
        self.palettes = {title for title, d in self.descriptions.items() if d.get("kind") == "floating"}

    # The program's window descriptions, by title ---------------------------------------------

    def window_descriptions(self):
        found = {}
        for path in glob.glob(os.path.join(self.args.source, "resources", "PPob", "*.json")):
            with open(path) as f:
                description = json.load(f)
            if description.get("title"):
                found[description["title"]] = description
        return found

    # The story --------------------------------------------------------------------------------

    def log(self, what):
        line = f"{self.actions:5d} {time.monotonic() - self.started:7.1f}s  {what}"
        self.log_file.write(line + "\n")
        self.log_file.flush()
        self.recent = (self.recent + [line])[-40:]
        if self.args.verbose:
            print(line, flush=True)

    def send(self, *args):
        """X input through xdotool, written to the log so that it replays."""
        self.log_file.write("      " + json.dumps(list(args)) + "\n")
        self.x.run("xdotool", *args, check=False)

    def focus(self, window):
        """The keyboard to a window (no window manager: given straight to it), logged by title."""
        title = self.title_of(window)
        self.log_file.write("      " + json.dumps(["focus", title]) + "\n")
        self.x.run("xdotool", "windowfocus", str(window), check=False)

    # Windows -----------------------------------------------------------------------------

    def shown(self):
        return self.x.shown()

    def title_of(self, window):
        for w in self.shown():
            if w[0] == window:
                return w[1]
        return None

    def documents(self):
        return [w for w in self.shown() if DOCUMENT_TITLE.match(w[1])]

    def palette_windows(self):
        return [w for w in self.shown() if w[1] in self.palettes]

    def asking(self):
        """Windows that want an answer: dialogs, alerts, questions, file dialogs, open menus."""
        return [w for w in self.shown()
                if not DOCUMENT_TITLE.match(w[1]) and w[1] not in self.palettes and w[1] not in MODELESS]

    def settle(self, timeout=None):
        """Waits until the editor has handled what it was sent: it answers a ping only from its
        event loop. A hang is a finding."""
        deadline = time.monotonic() + (timeout or self.args.hang)
        while self.editor.alive():
            windows = self.shown()
            if not windows or self.x.display.ping(windows[-1][0], 1.0):
                return
            if time.monotonic() > deadline:
                self.hang()

    # Input ------------------------------------------------------------------------------

    def point_in(self, window, top=0, margin=4):
        _, _, x, y, w, h = window
        return (x + self.rng.randint(margin, max(margin, w - margin)),
                y + top + self.rng.randint(margin, max(margin, h - top - margin)))

    def score_point(self, doc):
        return self.point_in(doc, top=self.editor.menu_bar_height(doc[0]))

    def modifiers(self, percent):
        if self.rng.randrange(100) >= percent:
            return []
        return self.rng.choice([["shift"], ["ctrl"], ["alt"], ["shift", "alt"], ["ctrl", "shift"]])

    def text_tool_button(self):
        """The text tool's button on the screen (left, top, right, bottom), or None."""
        for w in self.palette_windows():
            if w[1] == "Tools":
                left, top, width, height = self.pane_frame("Tools", 618)
                x, y = w[2] + left, w[3] + top
                return (x, y, x + width, y + height)
        return None

    def pane_frame(self, title, pane_id):
        for pane in self.descriptions.get(title, {}).get("panes", []):
            if pane.get("id") == pane_id:
                return pane["frame"]
        return (0, 0, 0, 0)

    def allowed(self, point):
        """While texts are left out, a click never reaches the text tool's button."""
        if "text" in self.skip:
            button = self.text_tool_button()
            if button and button[0] <= point[0] < button[2] and button[1] <= point[1] < button[3]:
                return (point[0], button[3] + 8)
        return point

    def click(self, point, modifiers=(), count=1):
        point = self.allowed(point)
        args = []
        for key in modifiers:
            args += ["keydown", key]
        args += ["mousemove", str(point[0]), str(point[1]), "click", "--repeat", str(count),
                 "--delay", "80", "1"]
        for key in reversed(modifiers):
            args += ["keyup", key]
        self.send(*args)

    def drag(self, start, end, modifiers=(), steps=None):
        start, end = self.allowed(start), self.allowed(end)
        steps = steps or self.rng.randint(2, 8)
        args = ["mousemove", str(start[0]), str(start[1])]
        for key in modifiers:
            args += ["keydown", key]
        args += ["mousedown", "1", "sleep", "0.05"]
        for i in range(1, steps + 1):
            args += ["mousemove", str(start[0] + (end[0] - start[0]) * i // steps),
                     str(start[1] + (end[1] - start[1]) * i // steps), "sleep", "0.03"]
        args += ["sleep", "0.15", "mouseup", "1"]
        for key in reversed(modifiers):
            args += ["keyup", key]
        self.send(*args)

    def key(self, *keys):
        self.send("key", "--clearmodifiers", *keys)

    def type(self, text):
        self.send("type", "--delay", "20", text)

    # Answers ------------------------------------------------------------------------------

    def answer(self):
        """Answers whatever asks, at random, until nothing does."""
        for attempt in range(40):
            asking = self.asking()
            if not asking:
                return
            window = asking[-1]
            title = window[1]
            self.focus(window[0])
            kind = FILE_DIALOGS.get(title)
            if kind and window[5] < 250:
                # The file dialog's own question: replace the file that is there?
                key = self.rng.choice(["alt+y", "alt+y", "Return", "Escape"])
                self.log(f"  {title}: replace? {key}")
                self.key(key)
            elif kind:
                self.answer_file_dialog(kind)
            elif title in ("Print", "Page Setup") or title.startswith("Print"):
                self.log(f"  {title}: Escape")
                self.key("Escape")
            else:
                self.answer_dialog(title or "(no title)", attempt)
            self.settle()
            self.check_editor()
        asking = self.asking()
        if asking:
            self.shot("stuck")
            raise Finding("dialog", f"the window {asking[-1][1]!r} did not go away after 40 answers")

    def answer_file_dialog(self, kind):
        if self.rng.randrange(100) < 12:
            self.log(f"  {kind} dialog: Escape")
            self.key("Escape")
            return
        if kind == "open":
            saved = sorted(glob.glob(os.path.join(self.files, "*.ks")))
            if not saved:
                self.log("  open dialog: Escape (nothing saved yet)")
                self.key("Escape")
                return
            path = self.rng.choice(saved)
        elif kind == "export":
            path = os.path.join(self.files, f"export{self.rng.randrange(3)}." + self.rng.choice(["png", "jpg", "pict"]))
        else:
            path = os.path.join(self.files, f"score{self.rng.randrange(5)}.ks")
        self.log(f"  {kind} dialog: {os.path.basename(path)}")
        # The name field by its label's mnemonic, wherever the keyboard was.
        self.key("alt+n")
        self.key("ctrl+a")
        self.type(path)
        self.key("Return")

    def answer_dialog(self, title, attempt):
        """A dialog, an alert, the save question or a menu left open: a few keys, then Return
        or Escape (Tab and space reach the other buttons)."""
        keys = []
        for _ in range(self.rng.randint(0, 3)):
            choice = self.rng.randrange(6)
            if choice == 0:
                keys.append(("key", "Tab"))
            elif choice == 1:
                keys.append(("key", "shift+Tab"))
            elif choice == 2:
                keys.append(("key", "Down"))
            elif choice == 3:
                keys.append(("key", "space"))
            else:
                keys.append(("key", "ctrl+a"))
                keys.append(("type", self.rng.choice(["0", "1", "2", "3", "4", "12", "-1", "x", ""])))
        finish = "Escape" if attempt >= 20 else self.rng.choice(["Return", "Return", "Return", "Escape"])
        keys.append(("key", finish))
        self.log(f"  {title}: " + " ".join(v if k == "key" else repr(v) for k, v in keys))
        for kind, value in keys:
            if kind == "key":
                self.key(value)
            elif value:
                self.type(value)

    # The actions ---------------------------------------------------------------------------

    def front_document(self):
        documents = self.documents()
        return documents[-1] if documents else None

    def act_click(self, doc):
        point = self.score_point(doc)
        modifiers = self.modifiers(20)
        count = 2 if self.rng.randrange(100) < 15 else 1
        self.log(f"{'double-click' if count == 2 else 'click'} {'+'.join(modifiers)} in {doc[1]} at {point}")
        self.click(point, modifiers, count)

    def act_drag(self, doc):
        start = self.score_point(doc)
        if self.rng.randrange(2):
            end = (start[0] + self.rng.randint(-80, 80), start[1] + self.rng.randint(-80, 80))
        else:
            documents = self.documents()
            end = self.score_point(self.rng.choice(documents))
        modifiers = self.modifiers(20)
        self.log(f"drag {'+'.join(modifiers)} in {doc[1]} from {start} to {end}")
        self.drag(start, end, modifiers)

    def act_palette(self, doc):
        palettes = self.palette_windows()
        if not palettes:
            return
        window = self.rng.choice(palettes)
        point = self.palette_point(window)
        if point is None:
            return
        self.log(f"palette {window[1]}: click at {point}")
        self.click(point, ["shift"] if self.rng.randrange(10) == 0 else [])
        self.settle()
        self.answer()
        doc = self.front_document()
        if doc is not None and self.rng.randrange(100) < 70:
            if self.rng.randrange(100) < 70:
                self.act_click(doc)
            else:
                self.act_drag(doc)

    def palette_point(self, window):
        """A button of a palette, by its window description where it lists them, else any
        point of it; never the text tool while texts are left out."""
        _, title, x, y, w, h = window
        description = self.descriptions.get(title, {})
        panes = [p for p in description.get("panes", []) if p.get("frame") and p.get("id")]
        if "text" in self.skip and title == "Tools":
            panes = [p for p in panes if p["id"] != 618]
        if panes:
            left, pane_top, width, height = self.rng.choice(panes)["frame"]
            return (x + left + self.rng.randint(2, max(2, width - 2)),
                    y + pane_top + self.rng.randint(2, max(2, height - 2)))
        return self.point_in(window)

    def act_menu(self, doc):
        """A menu of the score window's menu bar opened by a click on its first title, then walked
        with the arrow keys (which pass disabled items) and chosen with Return."""
        window = doc
        _, _, x, y, _, _ = window
        right = self.rng.randint(0, 10)
        down = self.rng.randint(0, 14)
        sub = self.rng.randint(0, 8) if self.rng.randrange(100) < 25 else None
        self.menu_walk = True
        self.log(f"menu of {window[1]}: Right x{right}, Down x{down}" +
                 (f", Right, Down x{sub}" if sub is not None else "") + ", Return")
        self.click((x + 20, y + self.editor.menu_bar_height(doc[0]) // 2))
        time.sleep(0.2)
        keys = ["Right"] * right + ["Down"] * down
        if sub is not None:
            keys += ["Right"] + ["Down"] * sub
        keys.append("Return")
        self.send("key", "--delay", "30", *keys)

    def act_mode_menu(self, doc):
        """A mode by its letter, then an item of the mode's menu (the last of the menu bar)."""
        letter = self.rng.choice("smf")
        self.focus(doc[0])
        self.key(letter)
        time.sleep(0.3)
        _, _, x, y, _, _ = doc
        down = self.rng.randint(0, 10)
        self.menu_walk = True
        self.log(f"key {letter}, then its menu: Left x1, Down x{down}, Return")
        self.click((x + 20, y + self.editor.menu_bar_height(doc[0]) // 2))
        time.sleep(0.2)
        self.send("key", "--delay", "30", "Left", *(["Down"] * down), "Return")

    def act_keys(self, doc):
        self.focus(doc[0])
        kind = self.rng.randrange(10)
        if kind < 3:
            letters = LETTERS.replace("t", "") if "text" in self.skip else LETTERS
            text = "".join(self.rng.choice(letters + "xyz19 ,.") for _ in range(self.rng.randint(1, 5)))
            self.log(f"type {text!r} to {doc[1]}")
            self.type(text)
        elif kind < 8:
            key = self.rng.choice(["Left", "Right", "Up", "Down", "Delete", "BackSpace", "Return", "Escape",
                                   "Tab", "Home", "End", "Prior", "Next"])
            modifiers = self.rng.choice([[], [], [], ["shift"], ["alt"]])
            combo = "+".join(modifiers + [key])
            self.log(f"key {combo} to {doc[1]}")
            self.key(combo)
        else:
            letter = self.rng.choice("zxcvdasbiu[]")
            combo = "ctrl+" + ("shift+" if self.rng.randrange(5) == 0 else "") + letter
            self.log(f"key {combo} to {doc[1]}")
            self.key(combo)

    def act_text(self, doc):
        self.focus(doc[0])
        self.key("t")
        start = self.score_point(doc)
        if self.rng.randrange(100) < 60:
            end = (start[0] + self.rng.randint(10, 120), start[1] + self.rng.randint(-10, 40))
            self.log(f"key t, drag a text box in {doc[1]} from {start} to {end}")
            self.drag(start, end)
        else:
            self.log(f"key t, click for a text in {doc[1]} at {start}")
            self.click(start)
        words = self.rng.choice(["abc def", "Solo", "Z", "a b", "Duet 2", "x"])
        self.log(f"type {words!r}")
        self.type(words)
        finish = self.rng.randrange(4)
        if finish == 0:
            self.log("key Escape")
            self.key("Escape")
        elif finish == 1:
            self.act_click(doc)

    def act_files(self, doc):
        self.focus(doc[0])
        documents = self.documents()
        choice = self.rng.randrange(8)
        if choice == 0 and len(documents) < 4:
            self.log("key ctrl+n (new score)")
            self.key("ctrl+n")
        elif choice == 1 and len(documents) < 4:
            self.log("key ctrl+o (open)")
            self.key("ctrl+o")
        elif choice <= 3:
            self.log("key ctrl+s (save)")
            self.key("ctrl+s")
        elif choice == 4:
            self.log("key ctrl+shift+s (save as)")
            self.key("ctrl+shift+s")
        elif choice == 5 or choice <= 1:
            self.log(f"key ctrl+w (close {doc[1]})")
            self.key("ctrl+w")
        elif choice == 6:
            self.log("key ctrl+q (quit)")
            self.quitting = True
            self.key("ctrl+q")
        else:
            tools = [w for w in self.palette_windows() if w[1] == "Tools"]
            if tools:
                self.log("key ctrl+o (open) to the main palette")
                self.focus(tools[-1][0])
                self.key("ctrl+o")

    ACTIONS = [("click", 16, act_click), ("drag", 12, act_drag), ("palette", 20, act_palette),
               ("menu", 14, act_menu), ("mode menu", 5, act_mode_menu), ("keys", 14, act_keys),
               ("text", 6, act_text), ("files", 6, act_files)]

    def act(self):
        doc = self.front_document()
        if doc is None:
            tools = [w for w in self.palette_windows() if w[1] == "Tools"]
            if not tools and self.quit_recent():
                # A quit answered late may still be closing the windows: the editor ends soon.
                deadline = time.monotonic() + 20
                while self.editor.alive() and time.monotonic() < deadline:
                    time.sleep(0.1)
                if not self.editor.alive():
                    self.log("  the editor quit (asked for before)")
                    return
            if not tools:
                raise Finding("windows", "neither a score nor the main palette is shown")
            self.log("no score shown: key ctrl+n to the main palette")
            self.focus(tools[-1][0])
            self.key("ctrl+n")
            return
        choices = [(name, weight, action) for name, weight, action in self.ACTIONS
                   if not (name == "text" and "text" in self.skip)]
        total = sum(weight for _, weight, _ in choices)
        roll = self.rng.randrange(total)
        for name, weight, action in choices:
            if roll < weight:
                action(self, doc)
                return
            roll -= weight

    # Checks ------------------------------------------------------------------------------

    def check_editor(self):
        """A sanitizer report in the output, or the editor gone without a quit."""
        try:
            with open(self.editor.log_path, "rb") as f:
                f.seek(self.log_seen)
                new = f.read().decode("utf-8", "replace")
        except FileNotFoundError:
            new = ""
        start = self.log_seen
        self.log_seen += len(new.encode("utf-8", "replace"))
        report = SANITIZER_REPORT.search(new)
        if report:
            time.sleep(2)  # the rest of the report
            raise Finding("sanitizer", "the editor reported:\n" + self.excerpt(start + report.start()))
        if not self.editor.alive() and not self.quitting and not self.quit_recent():
            code = self.editor.process.returncode
            if code == 0 and self.menu_walk:
                self.log("  the menu walk chose Quit: the editor quit")
                self.quitting = True
                return
            raise Finding("crash", f"the editor ended (exit {code}) without being asked to quit; its output "
                                   "ends:\n" + self.excerpt(max(0, self.log_seen - 3000)))

    def excerpt(self, start):
        """The editor's output from start on, the sanitizers' picture of the shadow memory left out."""
        with open(self.editor.log_path, "rb") as f:
            f.seek(max(0, start - 200))
            text = f.read(12000).decode("utf-8", "replace")
        return text.split("Shadow bytes around")[0].strip()

    def hang(self):
        trace = os.path.join(self.out, f"hang-{self.actions}.txt")
        result = subprocess.run(["gdb", "-p", str(self.editor.process.pid), "-batch", "-ex",
                                 "thread apply all bt 40"], capture_output=True, text=True, timeout=120)
        with open(trace, "w") as f:
            f.write(result.stdout + result.stderr)
        raise Finding("hang", f"the editor did not answer for {self.args.hang} s; the backtraces are in {trace}")

    def check_saves(self):
        """Every score file written since the last look is copied aside and read back."""
        for path in sorted(glob.glob(os.path.join(self.files, "*.ks"))):
            try:
                st = os.stat(path)
            except FileNotFoundError:
                continue
            stamp = (st.st_mtime_ns, st.st_size)
            if self.seen_files.get(path) == stamp:
                continue
            self.seen_files[path] = stamp
            copy = os.path.join(self.checked, f"{self.actions:05d}-{os.path.basename(path)}")
            shutil.copyfile(path, copy)
            self.pending.append((self.actions, self.checks.submit(self.read_back, copy)))
        done = [p for p in self.pending if p[1].done()]
        self.pending = [p for p in self.pending if not p[1].done()]
        for _, future in done:
            problem = future.result()
            self.saves_checked += 1
            if problem:
                raise Finding("save", problem)

    def read_back(self, path):
        out = path + ".resaved"
        result = subprocess.run([self.resave, path, out], env=self.tools_env, capture_output=True, text=True,
                                timeout=300)
        if result.returncode != 0:
            return f"resave-score cannot read {path}: {(result.stderr or result.stdout).strip()[-800:]}"
        if not filecmp.cmp(path, out, shallow=False):
            return f"{path} read back and saved again differs (see {out})"
        os.remove(out)
        return None

    # The run -----------------------------------------------------------------------------

    def start_editor(self):
        self.starts += 1
        self.quitting = False
        self.quit_asked = None
        self.log(f"start the editor (start {self.starts})")
        self.editor.start()
        self.x.wait_window("^Tools$", timeout=60)
        self.settle(60)
        # The score the editor starts with, before any input resizes it, tells how high the menu
        # bar is.
        for doc in self.documents()[:1]:
            self.editor.menu_bar_height(doc[0])

    def shot(self, name):
        try:
            return self.x.screenshot(f"{self.actions:05d}-{name}")
        except StepFailed:
            return None

    def record(self, finding):
        self.shot(finding.kind)
        story = "\n".join(self.recent)
        entry = (f"finding {len(self.findings) + 1} (seed {self.args.seed}, action {self.actions}, "
                 f"{time.monotonic() - self.started:.0f} s): {finding}\nthe last actions:\n{story}\n")
        self.findings.append(entry)
        with open(os.path.join(self.out, "findings.txt"), "a") as f:
            f.write(entry + "\n")
        self.log(f"FINDING {finding}")
        print(entry, file=sys.stderr, flush=True)

    def quit_recent(self):
        return self.quit_asked is not None and self.actions - self.quit_asked <= 2

    def finish_quit(self):
        """A quit goes on until the editor ends: its save questions may show late, one after
        another, and the windows close one by one. Scores still shown with nothing asking for a
        few seconds mean a question was cancelled."""
        deadline = time.monotonic() + 60
        calm_since = time.monotonic()
        while self.editor.alive() and time.monotonic() < deadline:
            if self.asking():
                self.answer()
                calm_since = time.monotonic()
            elif self.documents() and time.monotonic() - calm_since > 5:
                return
            time.sleep(0.1)

    def step(self):
        self.actions += 1
        self.menu_walk = False
        self.act()
        self.settle()
        self.check_editor()
        self.answer()
        if self.quitting or self.menu_walk:
            self.quit_asked = self.actions
        if self.quitting:
            self.finish_quit()
        if not self.editor.alive() and self.quit_recent():
            code = self.editor.wait_exit()
            if code != 0:
                raise Finding("quit", f"the editor quit with exit code {code}")
            self.start_editor()
        self.quitting = False
        self.check_saves()

    def replay(self):
        """Sends the X input of an earlier run's log again, in order, each once the editor has
        handled the one before, with the same checks; the dialogs are answered as they were."""
        lines = self.args.replay_lines
        try:
            for line in lines:
                if not line.startswith("      "):
                    what = line[16:]  # after the action's number and time
                    if what.startswith("start the editor"):
                        self.editor.stop()
                        self.start_editor()
                    elif not what.startswith((" ", "FINDING")):
                        self.actions += 1
                        self.menu_walk = what.startswith("menu of") or "then its menu" in what
                        self.log("replay: " + what)
                    continue
                args = json.loads(line)
                if args[0] == "focus":
                    windows = self.x.windows("^" + re.escape(args[1] or "") + "$")
                    if windows:
                        self.focus(windows[-1])
                else:
                    self.send(*args)
                self.settle()
                self.check_editor()
                self.check_saves()
        except (Finding, StepFailed) as finding:
            self.record(finding if isinstance(finding, Finding) else Finding("driver", str(finding)))
        finally:
            self.editor.stop()
            self.checks.shutdown(cancel_futures=True)
        print(f"replayed {self.actions} actions of {self.args.replay}: {len(self.findings)} findings", flush=True)
        return 1 if self.findings else 0

    def run(self):
        if self.args.replay:
            return self.replay()
        deadline = self.started + self.args.seconds
        try:
            self.start_editor()
            while time.monotonic() < deadline:
                try:
                    self.step()
                except Finding as finding:
                    self.record(finding)
                    if not self.args.keep_going:
                        break
                    self.editor.stop()
                    self.start_editor()
                except StepFailed as failure:
                    self.record(Finding("driver", str(failure)))
                    if not self.args.keep_going:
                        break
                    self.editor.stop()
                    self.start_editor()
            # The reads still running.
            for actions, future in self.pending:
                problem = future.result()
                self.saves_checked += 1
                if problem:
                    self.record(Finding("save", problem))
        finally:
            self.editor.stop()
            self.checks.shutdown(cancel_futures=True)
        minutes = (time.monotonic() - self.started) / 60
        summary = (f"random input: seed {self.args.seed}, {self.actions} actions in {minutes:.1f} min, "
                   f"{self.starts} editor starts, {self.saves_checked} saved scores read back, "
                   f"{len(self.findings)} findings (log: {os.path.join(self.out, 'actions.log')})")
        print(summary, flush=True)
        with open(os.path.join(self.out, "summary.txt"), "w") as f:
            f.write(summary + "\n")
        return 1 if self.findings else 0


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--source", required=True)
    parser.add_argument("--build", required=True)
    parser.add_argument("--out", required=True)
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--seed", type=int, default=None)
    parser.add_argument("--hang", type=float, default=60, help="seconds without an answer that make a hang")
    parser.add_argument("--skip", default="", help="comma-separated: text (leave the text tool out)")
    parser.add_argument("--keep-going", action="store_true", help="go on after a finding, with a new editor")
    parser.add_argument("--verbose", action="store_true", help="print every action")
    parser.add_argument("--replay", help="an actions.log of an earlier run: send its input again")
    args = parser.parse_args()
    args.source = os.path.abspath(args.source)
    args.build = os.path.abspath(args.build)
    if args.seed is None:
        args.seed = random.randrange(1 << 30)
    if args.replay:
        # Read before the output folder (which may hold it) is emptied. The file dialogs were
        # given paths in the earlier run's folder: replay into the same --out.
        with open(args.replay) as f:
            args.replay_lines = f.read().splitlines()
    if not os.environ.get("DISPLAY"):
        print("random_input: DISPLAY names no X server (run it under xvfb-run)", file=sys.stderr)
        return 2
    print(f"random input: seed {args.seed}", flush=True)
    return Run(args).run()


if __name__ == "__main__":
    sys.exit(main())
