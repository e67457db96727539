"""Reads a saved score file far enough to tell what a person placed: its records and their kinds,
and runs the developer tools that read it back and draw it."""

import filecmp
import glob
import os
import shutil
import subprocess

from xsession import StepFailed

STAFF, MEASURE, END_OF_STAFF, END = 2, 13, 28, 0


def records(path):
    """The records of a score file, each a list of its fields (text); the first is its kind."""
    with open(path, "rb") as f:
        # Fields are parted by spaces, returns and NUL bytes.
        text = f.read().decode("mac_roman").replace("\0", " ").replace("\r", " ")
    if not text.startswith("Kinescriber "):
        raise StepFailed(f"{path} is not a score file: it starts {text[:20]!r}")
    parts = [p.split() for p in text.split(";")]
    return [p for p in parts[1:] if p]


def page_count(path):
    """The page count of the score record, which follows the three header lines."""
    with open(path, "rb") as f:
        text = f.read().decode("mac_roman").replace("\0", " ").replace("\r", " ")
    fields = [t for t in text.split(";")[0].split() if not t.startswith("#")]
    # Program name, version, then the score record: its kind (1), page height, width and count.
    if len(fields) < 6 or fields[2] != "1":
        raise StepFailed(f"{path} starts with no score record: {fields[:6]}")
    return int(fields[5])


def kinds(path):
    return [int(r[0]) for r in records(path)]


def staves(path):
    """Each staff as (h, v, height, width, measure count), in the order of the file."""
    result = []
    current = None
    for r in records(path):
        kind = int(r[0])
        if kind == STAFF:
            current = [int(r[1]), int(r[2]), int(r[3]), int(r[4]), 0]
            result.append(current)
        elif kind == MEASURE and current is not None:
            current[4] += 1
        elif kind == END_OF_STAFF:
            current = None
    return [tuple(s) for s in result]


class Tools:
    def __init__(self, build_dir, work_dir, env):
        self.build_dir = build_dir
        self.work_dir = work_dir
        self.env = dict(env, QT_QPA_PLATFORM="offscreen", ASAN_OPTIONS="detect_leaks=0")

    def _run(self, step, *args):
        result = subprocess.run(list(args), env=self.env, capture_output=True, text=True, timeout=60)
        if result.returncode != 0:
            raise StepFailed(f"{step}: {os.path.basename(args[0])} failed: "
                             f"{(result.stderr or result.stdout).strip()[-500:]}")
        return result

    def resave_round_trip(self, step, path):
        """The file read back and written again as a save would gives the same bytes."""
        out = os.path.join(self.work_dir, os.path.basename(path) + ".resaved")
        self._run(step, os.path.join(self.build_dir, "resave_score"), path, out)
        if not filecmp.cmp(path, out, shallow=False):
            raise StepFailed(f"{step}: {path} read back and saved again by resave-score differs "
                             f"(see {out})")

    def render(self, step, path, name):
        """Every page of the score drawn as PNG files; returns them in page order."""
        out = os.path.join(self.work_dir, "render", name)
        shutil.rmtree(out, ignore_errors=True)
        os.makedirs(out)
        self._run(step, os.path.join(self.build_dir, "render_score"), path, out)
        pages = sorted(glob.glob(os.path.join(out, "*.png")))
        if not pages:
            raise StepFailed(f"{step}: render-score drew no page of {path}")
        return pages
