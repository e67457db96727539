"""The running editor as a person sees it: its windows, menus, palettes and dialogs, found by
their titles and by the layout the program's own window descriptions and menus give them."""

import json
import os
import signal
import subprocess
import time

from xsession import StepFailed, poll

# The menu bar's fixed menus, in order (the mode menus follow them when a mode is on).
MENU_BAR = ["File", "Edit", "Arrange", "Score", "Font", "Size", "Style", "Window", "Help"]
MODE_MENUS = {"Staff": 135, "Measure": 136, "Floor Plan": 137}
MENU_IDS = {"File": 129, "Edit": 130, "Arrange": 131, "Score": 133, "Window": 134, "Level": 160, "Size": 251,
            "Style": 252,
            **MODE_MENUS}
SCORE_WINDOW = 500  # the score window's description: a new score window's content is one page
MENU_SEPARATOR_HEIGHT = 2
# The preferences file under the editor's home: the general settings are list 243, autosave on as
# its item 12 and the interval in ticks as item 13.
PREFERENCES_FILE = os.path.join("home", ".config", "kinescriber", "Kinescriber4")
AUTOSAVE_ITEM, INTERVAL_ITEM = 12, 13


def write_autosave_preferences(work_dir, on, interval_ticks):
    """Writes the preferences an editor started with work_dir reads: autosave on or off, every
    interval_ticks (3600, a minute, is the least the editor takes)."""
    general = [""] * 21
    general[AUTOSAVE_ITEM - 1] = "1" if on else "0"
    general[INTERVAL_ITEM - 1] = str(interval_ticks)
    prefs = os.path.join(work_dir, PREFERENCES_FILE)
    os.makedirs(os.path.dirname(prefs), exist_ok=True)
    with open(prefs, "w") as f:
        json.dump({"lists": {"243": general}}, f)


def autosave_every_minute(work_dir):
    """Autosave on, every minute, for an editor started with work_dir."""
    write_autosave_preferences(work_dir, True, 3600)


def item_centre(rect, items, item, menu=""):
    """Where an item of an open menu whose rectangle on the screen is rect (x, y, width, height)
    is: items (None for a separator) are of one height, separators thin; the item height follows
    from the menu's height, so a system font of another size does not matter."""
    if item not in items:
        raise StepFailed(f"menu {menu} has no item {item!r}")
    x, y, w, h = rect
    separators = items.count(None)
    entries = len(items) - separators
    item_height, rest = divmod(h - separators * MENU_SEPARATOR_HEIGHT, entries)
    if rest or item_height < 10:
        raise StepFailed(f"menu {menu} is {h} pixels high, which fits no layout of its {entries} "
                         f"items and {separators} separators")
    above = sum(MENU_SEPARATOR_HEIGHT if t is None else item_height for t in items[:items.index(item)])
    return x + w // 3, y + above + item_height // 2


class Editor:
    def __init__(self, x, source_dir, app, work_dir):
        self.x = x
        self.source_dir = source_dir
        self.app = app
        self.work_dir = work_dir
        self.process = None
        self.log_path = os.path.join(work_dir, "editor.log")
        self.mode_menus = []
        self._menu_bar_height = None
        # What the editor's environment has besides the run's own (a value None takes a variable
        # out): X through Qt's xcb platform unless a run says otherwise.
        self.environment = {"QT_QPA_PLATFORM": "xcb"}

    # The program --------------------------------------------------------------------------

    def start(self, *files):
        home = os.path.join(self.work_dir, "home")
        os.makedirs(os.path.join(home, ".config"), exist_ok=True)
        os.makedirs(os.path.join(home, "run"), mode=0o700, exist_ok=True)
        env = dict(self.x.env)
        env.update({
            "HOME": home,
            "XDG_CONFIG_HOME": os.path.join(home, ".config"),
            "XDG_RUNTIME_DIR": os.path.join(home, "run"),
            # Qt's print engine can leave the leak checker crashing at exit; the other checks stay.
            "ASAN_OPTIONS": "detect_leaks=0:abort_on_error=0",
        })
        for name, value in self.environment.items():
            if value is None:
                env.pop(name, None)
            else:
                env[name] = value
        self.log = open(self.log_path, "a")
        self.process = subprocess.Popen([self.app, *files], env=env, cwd=self.work_dir,
                                        stdout=self.log, stderr=subprocess.STDOUT)
        self.mode_menus = []
        self._menu_bar_height = None

    def write_autosave_preferences(self, on, interval_ticks):
        """The preferences file the next start reads (see write_autosave_preferences above)."""
        write_autosave_preferences(self.work_dir, on, interval_ticks)

    def wait_new_score(self, title, timeout=10.0):
        """A score window the program has just made, once it shows; the first of a run of the
        editor tells how high the menu bar is (see menu_bar_height)."""
        window = self.x.wait_window(title, timeout)
        self.menu_bar_height(window)
        return window

    def menu_bar_height(self, window=None):
        """How high a score window's menu bar is: as high as the system font's titles need, so
        another font on another desktop makes it higher or lower, and the page below it moves.
        A new score window is its page (the score window's description) and the menu bar above
        it, so the first score window the editor shows tells it, before anyone resizes it; every
        window of a run of the editor has the same bar."""
        if self._menu_bar_height is None:
            if window is None:
                raise StepFailed("no score window has shown yet to tell how high the menu bar is")
            _, _, page_width, page_height = self.pane_frame_of_window(SCORE_WINDOW)
            _, _, width, height = self.x.geometry(window)
            bar = height - page_height
            if width != page_width or not 10 <= bar <= 40:
                raise StepFailed(f"a new score window is {width} by {height} pixels, which is no page of "
                                 f"{page_width} by {page_height} below a menu bar")
            self._menu_bar_height = bar
        return self._menu_bar_height

    def alive(self):
        return self.process is not None and self.process.poll() is None

    def stop(self):
        if self.alive():
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()

    def wait_exit(self, timeout=15.0):
        poll("the editor to quit", lambda: self.process.poll() is not None, timeout)
        return self.process.returncode

    def check_alive(self, step):
        if not self.alive():
            raise StepFailed(f"{step}: the editor ended (exit {self.process.returncode}); see "
                             f"{self.log_path}")

    # Menus --------------------------------------------------------------------------------

    def menu_items(self, menu_id):
        path = os.path.join(self.source_dir, "resources", "MENU", f"{menu_id}.json")
        with open(path) as f:
            return [item.get("text") for item in json.load(f)["items"]]

    def popups(self):
        """The open menus: the program's windows without a title of their own."""
        return {w[0] for w in self.x.shown() if w[1] in ("", "kinescriber")}

    def _item_centre(self, popup, menu_id, item, items=None):
        """Where an item of an open menu is (see item_centre), in the order of the menu's resource
        (or of items, for a menu the program fills)."""
        items = items if items is not None else self.menu_items(menu_id)
        return item_centre(self.x.geometry(popup), items, item, menu_id)

    def _open_menu(self, window, menu, before):
        """Opens a menu of a window's menu bar; returns its popup."""
        bar = MENU_BAR + self.mode_menus
        index = bar.index(menu)
        popup = self._open_file_menu(window, before)
        # The arrow keys walk the menu bar, whatever width each title has; it wraps around.
        steps, key = (index, "Right") if index <= len(bar) // 2 else (len(bar) - index, "Left")
        for _ in range(steps):
            shown = self.popups()
            self.x.key(key)
            popup = poll(f"the next menu towards {menu}", lambda: (self.popups() - shown) or None)
        return next(iter(popup))

    def item_ink(self, window, menu, item):
        """How many dark pixels an item of a window's menu shows, the menu opened and closed
        again with Escape: its text is black while it is enabled, grey while it is not."""
        pointer = dict(field.split("=") for field in
                       self.x.run("xdotool", "getmouselocation", "--shell").split())
        before = self.popups()
        bar = self.menu_bar_picture(window)
        popup = self._open_menu(window, menu, before)
        x, y, w, h = self.x.geometry(popup)
        _, cy = self._item_centre(popup, MENU_IDS[menu], item)
        items = self.menu_items(MENU_IDS[menu])
        row = (h - items.count(None) * MENU_SEPARATOR_HEIGHT) // (len(items) - items.count(None))
        # The pointer off the menu, so that no item is drawn highlighted.
        self.x.move(x + w + 60, y + h + 60)
        time.sleep(0.3)
        pixels = self.x.grab(x + 2, cy - row // 2, w - 4, row)
        self.x.screenshot(f"menu-{menu}-{item}-{time.monotonic():.0f}")
        self.x.key("Escape")
        poll("the menu to close", lambda: not (self.popups() - before), timeout=5)
        # The menu bar gives the keys back once its menu has closed, its title no longer lit: a
        # second Escape would reach the window.
        poll("the menu bar to let go", lambda: self.menu_bar_picture(window) == bar, timeout=5)
        # Back where it was: without a window manager the keys go to the window under it.
        self.x.move(int(pointer["X"]), int(pointer["Y"]))
        return sum(1 for i in range(0, len(pixels) - 3, 4) if max(pixels[i:i + 3]) < 80)

    def choose(self, window, menu, item, submenu_item=None, items=None):
        """Chooses menu > item (> submenu item) from a window's menu bar with the mouse; items
        lists a menu's items where the program fills it (the Window menu's scores)."""
        before = self.popups()
        popup = self._open_menu(window, menu, before)
        menu_id = MENU_IDS[menu]
        cx, cy = self._item_centre(popup, menu_id, item, items)
        if submenu_item is None:
            self.x.click(cx, cy)
        else:
            shown = self.popups()
            self.x.move(cx, cy)
            sub = poll(f"the submenu {item}", lambda: (self.popups() - shown) or None)
            sx, sy = self._item_centre(next(iter(sub)), MENU_IDS[item], submenu_item)
            self.x.move(sx - 40, cy)  # along the item first, so the submenu stays open
            self.x.click(sx, sy)
        poll("the menus to close", lambda: not (self.popups() - before), timeout=5)

    def _covered(self, window, x, y):
        """Whether a window above the given one covers a point of the screen with its frame."""
        shown = [w[0] for w in self.x.shown()]
        for above in shown[shown.index(window) + 1:] if window in shown else []:
            ax, ay, aw, ah = self.x.geometry(above)
            left, right, top, bottom = self.x.display.frame_extents(above)
            if ax - left <= x < ax + aw + right and ay - top <= y < ay + ah + bottom:
                return True
        return False

    def _fits(self, popup, menu_id):
        """Whether an open menu's height fits the layout of the menu's items."""
        items = self.menu_items(menu_id)
        separators = items.count(None)
        height = self.x.geometry(popup)[3] - separators * MENU_SEPARATOR_HEIGHT
        item_height, rest = divmod(height, len(items) - separators)
        return rest == 0 and 10 <= item_height <= 40

    def _open_file_menu(self, window, before):
        """Opens the File menu of a window's menu bar by a click on its title; where a palette
        covers that title (a window manager's frame reaches over the menu bar), by a click on the
        first title it leaves free, then the Left key until the File menu shows."""
        wx, wy, ww, _ = self.x.geometry(window)
        y = wy + self.menu_bar_height(window) // 2
        popup = None
        for x in range(wx + 20, wx + ww // 2, 8):
            if self._covered(window, x, y):
                continue
            self.x.click(x, y)
            try:
                popup = poll("a menu to open", lambda: (self.popups() - before) or None, timeout=1.5)
                break
            except StepFailed:
                continue  # between two titles
        if popup is None:
            raise StepFailed("no menu of the score window's menu bar opens where no palette covers it")
        for _ in range(len(MENU_BAR) + len(self.mode_menus)):
            if x == wx + 20 or self._fits(next(iter(popup)), MENU_IDS["File"]):
                return popup
            shown = self.popups()
            self.x.key("Left")
            popup = poll("the menu to the left", lambda: (self.popups() - shown) or None)
        raise StepFailed("no menu of the menu bar has the File menu's items")

    def menu_bar_picture(self, window):
        x, y, w, _ = self.x.geometry(window)
        return self.x.grab(x, y, w, self.menu_bar_height(window))

    def key_mode(self, window, letter, menu=None):
        """A mode letter typed to a score window; the mode's menu joins the menu bar (and the
        menu of the mode before leaves it), which the window shows a moment later."""
        wanted = [menu] if menu else []
        picture = self.menu_bar_picture(window) if wanted != self.mode_menus else None
        self.x.activate(window)
        self.x.key(letter)
        self.mode_menus = wanted
        if picture is not None:
            poll(f"the menu bar to change after the key {letter}",
                 lambda: self.menu_bar_picture(window) != picture, timeout=5)

    # Palettes ---------------------------------------------------------------------------

    def description(self, ppob):
        path = os.path.join(self.source_dir, "resources", "PPob", f"{ppob}.json")
        with open(path) as f:
            return json.load(f)

    def pane_frame_of_window(self, ppob):
        """(left, top, width, height) of a window's content in its window description."""
        return self.description(ppob)["frame"]

    def pane_frame(self, ppob, pane_id):
        """(left, top, width, height) of a pane in a window description, in the window (a pane
        inside another is placed in its enclosure's frame)."""
        def find(panes, left, top):
            for pane in panes:
                x, y, w, h = pane["frame"]
                if pane.get("id") == pane_id:
                    return [left + x, top + y, w, h]
                found = find(pane.get("panes", []) + pane.get("children", []), left + x, top + y)
                if found:
                    return found
            return None
        found = find(self.description(ppob)["panes"], 0, 0)
        if found is None:
            raise StepFailed(f"window description {ppob} has no pane {pane_id}")
        return found

    def click_pane(self, window, ppob, pane_id, top=0):
        left, pane_top, width, height = self.pane_frame(ppob, pane_id)
        self.x.click_in(window, left + width // 2, top + pane_top + height // 2)

    def open_palette(self, tools, button, title):
        """A sign palette opened by its button on the main palette."""
        self.click_pane(tools, 600, button)
        palette = self.x.wait_window(f"^{title}$")
        self.wait_drawn(palette, title)
        return palette

    def wait_drawn(self, window, what):
        """Waits until a new window shows its content: two looks alike, not one colour."""
        last = [None]

        def settled():
            x, y, w, h = self.x.geometry(window)
            picture = self.x.grab(x, y, w, h)
            same = picture == last[0] and len(set(picture[i:i + 3] for i in range(0, len(picture), 3))) > 1
            last[0] = picture
            return same
        poll(f"the window {what} to be drawn", settled, interval=0.1)

    # Windows ------------------------------------------------------------------------------

    def wait_dialog(self, title, timeout=10.0):
        window = self.x.wait_window(f"^{title}$", timeout)
        self.x.activate(window)
        return window

    def image_to_screen(self, window, h, v):
        """A point of the score's image, unscrolled, on the screen."""
        x, y, _, _ = self.x.geometry(window)
        return x + h, y + self.menu_bar_height(window) + v
