#!/usr/bin/env python3
"""resave_score on a well-formed score and on damaged copies of it.

Usage: resave_damaged.py RESAVE_SCORE SCORE

The well-formed score is written back byte for byte and the tool exits 0. Each damaged copy (a
field that is not a number, a number too large for its 16-bit field, stray bytes inside a sign's
record, a "#" inside a field or between fields, a file cut short inside a record) makes the tool
exit 1 and name the damage on stderr, with the record's kind, the sign's page and place, and the
field; a record dropped is the only one named so.
"""

import os
import subprocess
import sys
import tempfile

tool, score = sys.argv[1:3]
whole = open(score, "rb").read()

# The first direction sign's record: its tag line, its code, then its fields up to its end.
start = whole.index(b"#Direction\r\x006\x00 ") + len(b"#Direction\r\x006\x00 ")
end = whole.index(b";\r\x00", start)
fields = whole[start:end].split(b"\x00 ")[:-1]
WIDTH = 3  # after the position's two fields and the height


def with_fields(changed):
    return whole[:start] + b"".join(f + b"\x00 " for f in changed) + whole[end:]


def replaced(index, text):
    changed = list(fields)
    changed[index] = text
    return with_fields(changed)


def inserted(index, text):
    changed = list(fields)
    changed.insert(index, text)
    return with_fields(changed)


SIGN = "direction sign (page 2, 0.7 in from the left, 0.6 in from the top)"
cases = [
    ("letters", replaced(WIDTH, b"zz"), SIGN + " width zz not a number; 0 used"),
    ("a number beyond 16 bits", replaced(WIDTH, b"99999"), SIGN + " width 99999 out of range; 32767 used"),
    ("stray bytes", inserted(WIDTH + 1, b"\x01\x02"), SIGN + " dropped: stray data inside its record"),
    ("a # inside a field", replaced(WIDTH, b"1#!4"), SIGN + " width 1#!4 not a number; 1 used"),
    ("a # between fields", inserted(WIDTH + 1, b"#!"), SIGN + " dropped: stray data inside its record"),
    ("cut short", whole[:start + 6], "the file ends early inside a direction sign record"),
]

env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
failures = []
with tempfile.TemporaryDirectory() as folder:
    def resave(name, data):
        source = os.path.join(folder, name)
        with open(source, "wb") as f:
            f.write(data)
        out = os.path.join(folder, "out-" + name)
        run = subprocess.run([tool, source, out, "--verbose"], capture_output=True, env=env)
        return run.returncode, run.stderr.decode("latin-1"), out

    code, err, out = resave("whole.ks", whole)
    if code != 0:
        failures.append(f"well-formed score: exit {code}: {err}")
    elif open(out, "rb").read() != whole:
        failures.append("well-formed score: not written back byte for byte")
    for name, data, note in cases:
        code, err, out = resave("damaged.ks", data)
        if code != 1:
            failures.append(f"{name}: exit {code}, expected 1: {err}")
        if note not in err:
            failures.append(f"{name}: {note!r} not in {err!r}")
        if err.count("dropped") > note.count("dropped"):
            failures.append(f"{name}: a record after the damaged one dropped too: {err!r}")
        if os.path.exists(out):
            failures.append(f"{name}: a file was written")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
