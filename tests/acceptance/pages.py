#!/usr/bin/env python3
"""Room on the page and Delete Pages, worked through real X input on an X display.

Two staves of eight measures fill page 1 of a new score. Floor Plan > Add Floor Plans… (at the
bottom) must then ask before it moves the staves up over the page's top edge: Cancel (Escape) leaves
the score as it was, byte for byte; asked again, Add Anyway (Return) moves them up, their tops onto a
new page 2. Score > Delete Pages… on page 2 must ask (its words, which name the staves by page 1 that
they stand on and page 2 that their tops reach up into, show in its screenshot and are checked by the
headless tests): Cancel keeps them; Delete takes them, and Edit > Undo (Ctrl+Z) gives the score back
byte for byte.

usage: pages.py --source DIR --build DIR --out DIR   (DISPLAY must name an X server)
"""

import argparse
import os
import shutil
import sys
import time

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import acceptance  # noqa: E402
import scorefile  # noqa: E402
from editor import Editor  # noqa: E402
from xsession import StepFailed, XSession, fresh_folder, poll, run_arguments  # noqa: E402


class Run(acceptance.Run):
    """The end-to-end run's ways with files and dialogs (fill, save, save_as), on an editor of
    its own."""

    def __init__(self, args):
        self.out = fresh_folder(args.out)
        self.x = XSession(dict(os.environ), os.path.join(self.out, "screenshots"))
        self.editor = Editor(self.x, args.source, os.path.join(args.build, "kinescriber"), self.out)
        self.step = "start"
        self.started = time.monotonic()
        self.doc = None
        self.file = None

    def command(self, menu, item, dialog, *values):
        """A menu command whose dialog is filled in and ended with Return."""
        self.x.activate(self.doc)
        self.editor.choose(self.doc, menu, item)
        self.editor.wait_dialog(dialog)
        self.fill(*values)
        self.x.wait_no_window(f"^{dialog}$")

    def question(self, name):
        """The question the command asks (a window without a title of its own), once drawn; its
        screenshot shows its words, which the headless tests check."""
        window = next(iter(poll(f"the question of {name}", self.editor.popups)))
        self.editor.wait_drawn(window, f"of the question of {name}")
        self.shot(name)
        return window

    def answer(self, window, key):
        self.x.activate(window)
        self.x.key(key)
        poll("the question to go", lambda: not self.editor.popups())
        self.editor.check_alive(self.step)

    def same_file(self, a, b, what):
        self.expect(open(a, "rb").read() == open(b, "rb").read(), f"{what}: {b} differs from {a}")

    def run(self):
        try:
            self.step = "two staves fill page 1"
            self.editor.start()
            self.doc = self.editor.wait_new_score("^Untitled 1", timeout=30)
            self.x.wait_window("^Tools$")
            self.save_as("pages.ks")
            self.editor.key_mode(self.doc, "s", "Staff")
            # Two staves of 8 measures of 4 beats at 3 squares: 672 pixels, less than a page.
            self.command("Staff", "Add Staves…", "Add Staves", "2", "8", "4", "3")
            filled = self.save("filled.ks")
            staves = scorefile.staves(filled)
            self.expect(len(staves) == 2 and all(s[4] == 8 for s in staves),
                        f"expected two staves of 8 measures, the file has {staves}")
            self.shot("staves")

            self.step = "Add Floor Plans asks, Cancel leaves the layout"
            self.editor.key_mode(self.doc, "f", "Floor Plan")
            self.command("Floor Plan", "Add Floor Plans…", "Add Floor Plans", "1")
            window = self.question("floor-plan-question")
            self.answer(window, "Escape")
            self.same_file(filled, self.save_as("floor-plan-cancelled.ks"), "Cancel changed the score")

            self.step = "Add Anyway moves the staves up onto page 2"
            self.command("Floor Plan", "Add Floor Plans…", "Add Floor Plans", "1")
            window = self.question("floor-plan-question-again")
            self.answer(window, "Return")
            self.editor.key_mode(self.doc, "a")
            pushed = self.save("pushed.ks")
            self.expect(scorefile.page_count(pushed) == 2,
                        f"the staves moved up stand on {scorefile.page_count(pushed)} pages, not 2")
            self.shot("pushed")

            self.step = "Delete Pages names the staves, Cancel keeps them"
            self.command("Score", "Delete Pages…", "Delete Pages", "2")
            window = self.question("delete-pages-question")
            self.answer(window, "Escape")
            self.same_file(pushed, self.save_as("delete-cancelled.ks"), "Cancel changed the score")
            # Saves from here on write into delete-cancelled.ks: the score as it was is kept aside.
            kept = self.path("kept.ks")
            shutil.copyfile(self.file, kept)

            self.step = "Delete, then Ctrl+Z gives the score back"
            self.command("Score", "Delete Pages…", "Delete Pages", "2")
            window = self.question("delete-pages-question-again")
            self.answer(window, "Return")
            deleted = self.save("deleted.ks")
            self.expect(scorefile.staves(deleted) == [] and scorefile.page_count(deleted) == 1,
                        "Delete Pages left staves or the page")
            self.shot("deleted")
            self.x.activate(self.doc)
            self.x.key("ctrl+z")
            self.shot("undone")
            self.same_file(kept, self.save("undone.ks"), "Edit > Undo did not give the score back")
        except (StepFailed, OSError) as failure:
            try:
                self.x.screenshot("failure")
            except StepFailed:
                pass
            print(f"FAILED {failure}", file=sys.stderr)
            print(f"screenshots: {self.x.shots_dir}", file=sys.stderr)
            return 1
        finally:
            self.editor.stop()
        print(f"pages: all steps passed; screenshots in {self.x.shots_dir}")
        return 0


def main():
    args = run_arguments(argparse.ArgumentParser(), "pages")
    if args is None:
        return 2
    return Run(args).run()


if __name__ == "__main__":
    sys.exit(main())
