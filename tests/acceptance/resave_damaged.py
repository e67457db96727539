#!/usr/bin/env python3
"""resave_score on a well-formed score and on damaged copies of it.

Usage: resave_damaged.py RESAVE_SCORE SCORE

The well-formed score is written back byte for byte and the tool exits 0. Each copy damaged inside
one sign's record (a field that is not a number, a number too large for its 16-bit field, a negative
height, stray bytes inside the record, a "#" inside a field or between fields, the record's end mark
lost with or without its line end) is read with repairs: the tool exits 3, names the damage on stderr
with the record's kind, the sign's page and place, and the field, and writes the score as Save As
would; a record dropped is the only one named so, and the written score reads back without repairs,
holding every other record as it was. A file cut short inside a record is read only in part: the tool
exits 1, says so, and writes nothing. A negative size is repaired to its magnitude; fields after those
a sign's kind reads are passed over and noted, the sign kept; a comment line between two fields is
passed over.

The whole file changed as transfers and text tools change files (tr, sed: line ends made LF or CR LF,
NULs made blanks or removed, blanks or tabs at the ends of lines, a line end added at the end; printf
and cat: a byte-order mark in front; iconv: texts re-encoded from Mac Roman to UTF-8; and these
together) reads as the same score: the tool names what it found in one line and writes the score back
in the writer's form, byte for byte.

Files that are no score are refused with a line that names the file and the cause in words (an empty
file, another program's file with how it begins, a score saved as UTF-16 text); no error number.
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
HEIGHT, WIDTH = 2, 3  # after the position's two fields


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


def records(data):
    """The records of a score file, without their tag lines."""
    return [r.split(b"\r\x00")[-1] for r in data.split(b";\r\x00")]


SIGN = "direction sign (page 2, 0.7 in from the left, 0.6 in from the top)"
REPAIRED, PARTIAL = 3, 1
cases = [
    ("letters", replaced(WIDTH, b"zz"), REPAIRED, SIGN + " width zz not a number; 0 used"),
    ("a number beyond 16 bits", replaced(WIDTH, b"99999"), REPAIRED, SIGN + " width 99999 out of range; 32767 used"),
    ("a negative height", replaced(HEIGHT, b"-" + fields[HEIGHT]), REPAIRED,
     SIGN + " height -" + fields[HEIGHT].decode() + " out of range; " + fields[HEIGHT].decode() + " used"),
    ("a negative width", replaced(WIDTH, b"-" + fields[WIDTH]), REPAIRED,
     SIGN + " width -" + fields[WIDTH].decode() + " out of range; " + fields[WIDTH].decode() + " used"),
    ("two fields after the last", inserted(len(fields), b"7\x00 12"), REPAIRED,
     SIGN + ": stray data inside its record passed over"),
    ("a comment line between two fields", inserted(WIDTH, b"#a comment\r"), 0, ""),
    ("stray bytes", inserted(WIDTH + 1, b"\x01\x02"), REPAIRED, SIGN + " dropped: stray data inside its record"),
    ("a # inside a field", replaced(WIDTH, b"1#!4"), REPAIRED, SIGN + " width 1#!4 not a number; 1 used"),
    ("a # between fields", inserted(WIDTH + 1, b"#!"), REPAIRED, SIGN + " dropped: stray data inside its record"),
    ("the end mark lost with its line end", whole[:end] + whole[end + 3:], REPAIRED, SIGN + ": its end mark missing"),
    ("the end mark lost, its line end kept", whole[:end] + whole[end + 1:], REPAIRED, SIGN + ": its end mark missing"),
    ("cut short", whole[:start + 6], PARTIAL, "the file ends early inside a direction sign record"),
]


def changed_by(command, data):
    """The score as a tool that changes files leaves it."""
    return subprocess.run(command, input=data, capture_output=True, check=True).stdout


def marked(data):
    """A byte-order mark put in front as printf and cat put it: printf '\\xef\\xbb\\xbf' | cat - file."""
    with tempfile.NamedTemporaryFile() as f:
        f.write(data)
        f.flush()
        return subprocess.run(["bash", "-c", "printf '\\xef\\xbb\\xbf' | cat - \"$0\"", f.name],
                              capture_output=True, check=True).stdout


def lf(data):
    return changed_by(["tr", "\\r", "\\n"], data)


# The score with a letter beyond ASCII in its header text, in the writer's encoding (Mac Roman: é is
# 0x8E), its count unchanged: iconv makes the letter two bytes.
TITLE = b"15\x00 Direction signs\x00 "
assert TITLE in whole
accented = whole.replace(TITLE, b"15\x00 Directions caf\x8e\x00 ")
utf8 = ["iconv", "-f", "MACINTOSH", "-t", "UTF-8"]


# The whole file as transfers and text tools change it: each reads as the same score, says what
# was found, and is written back in the writer's form, byte for byte.
travels = [
    ("line ends made LF (tr)", changed_by(["tr", "\\r", "\\n"], whole), "line ends were LF; read as written"),
    ("line ends made CR LF (sed)", changed_by(["sed", "s/\\r/\\r\\n/g"], whole),
     "line ends were CR LF; read as written"),
    ("line ends made LF, then CR LF (tr, sed)",
     changed_by(["sed", "s/$/\\r/"], changed_by(["tr", "\\r", "\\n"], whole)),
     "line ends were CR LF; read as written"),
    ("NULs made blanks (tr)", changed_by(["tr", "\\000", " "], whole), "NULs were blanks; read as written"),
    ("NULs removed (tr -d)", changed_by(["tr", "-d", "\\000"], whole), "NULs were removed; read as written"),
    ("blanks at the ends of lines (sed, on LF line ends)",
     changed_by(["sed", "s/$/  /"], changed_by(["tr", "\\r", "\\n"], whole)),
     "line ends were LF, lines ended in blanks; read as written"),
    ("a line end added at the end", whole + b"\n", None),
    ("a byte-order mark in front (printf, cat)", marked(whole), "a byte-order mark stood in front; read as written"),
    ("a byte-order mark in front of CR LF line ends (sed, printf, cat)",
     marked(changed_by(["sed", "s/\\r/\\r\\n/g"], whole)),
     "a byte-order mark stood in front, line ends were CR LF; read as written"),
    ("tabs at the ends of lines (sed, on LF line ends)", changed_by(["sed", "s/$/\\t/"], lf(whole)),
     "line ends were LF, lines ended in tabs; read as written"),
    ("a blank, a tab and a blank at the ends of lines (sed, on LF line ends)",
     changed_by(["sed", "s/$/ \\t /"], lf(whole)), "line ends were LF, lines ended in blanks and tabs; read as written"),
    ("tabs at the ends of lines with NULs removed (tr -d, sed)",
     changed_by(["sed", "s/$/\\t/"], lf(changed_by(["tr", "-d", "\\000"], whole))),
     "line ends were LF, NULs were removed, lines ended in tabs; read as written"),
]
# The same forms of the score whose text holds a letter beyond ASCII, and that score re-encoded as
# UTF-8: each is written back as that score.
accented_travels = [
    ("texts re-encoded as UTF-8 (iconv)", changed_by(utf8, accented),
     "texts were re-encoded as UTF-8; read as written"),
    ("re-encoded as UTF-8 with a byte-order mark and CR LF line ends (iconv, sed, printf, cat)",
     marked(changed_by(["sed", "s/\\r/\\r\\n/g"], changed_by(utf8, accented))),
     "a byte-order mark stood in front, line ends were CR LF, texts were re-encoded as UTF-8; read as written"),
    ("re-encoded as UTF-8, LF line ends, tabs at their ends (iconv, tr, sed)",
     changed_by(["sed", "s/$/\\t/"], lf(changed_by(utf8, accented))),
     "line ends were LF, lines ended in tabs, texts were re-encoded as UTF-8; read as written"),
]

# That score re-encoded as UTF-8, then its text changed there as a colleague's editor changes it
# (sed): its count no longer fits, and the text is read as UTF-8 all the same, named in a note, no
# letter garbled. It is written back as the score with the changed text, in the writer's encoding.
CHANGED = "score inside header text: its length had changed; read as UTF-8"
changed_texts = [
    ("lengthened (iconv, sed s/caf\u00e9/caf\u00e9s/)", ["sed", "s/caf\\xc3\\xa9/caf\\xc3\\xa9s/"],
     [CHANGED], b"16\x00 Directions caf\x8es\x00 "),
    ("shortened (iconv, sed s/Directions /Dir /)", ["sed", "s/Directions /Dir /"],
     [CHANGED], b"8\x00 Dir caf\x8e\x00 "),
    ("a letter Mac Roman lacks typed in (iconv, sed s/caf\u00e9/caf\u00e9 \u0142/)",
     ["sed", "s/caf\\xc3\\xa9/caf\\xc3\\xa9 \\xc5\\x82/"],
     [CHANGED, "score: its letter U+0142, read as UTF-8, is not in the score's encoding; \xd2?\xd3 used"],
     b"17\x00 Directions caf\x8e ?\x00 "),
]

# Files that are no score: refused, the file named, the cause in words.
refusals = [
    ("empty.ks", b"", "is empty."),
    ("page.ks", b"<html><body>A page</body></html>\n", "is not a Kinescriber score (it begins with \u201c<html><body>A page</body></html>\u201d)."),
    ("utf16.ks", changed_by(["iconv", "-f", "MACINTOSH", "-t", "UTF-16"], whole[:400]), "is UTF-16 text"),
    ("header-only.ks", whole[:whole.index(b"#Score")], "holds no score: it ends after its header lines"),
]

env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
failures = []
with tempfile.TemporaryDirectory() as folder:
    def resave(name, data):
        source = os.path.join(folder, name)
        with open(source, "wb") as f:
            f.write(data)
        out = os.path.join(folder, "out-" + name)
        if os.path.exists(out):
            os.remove(out)
        run = subprocess.run([tool, source, out, "--verbose"], capture_output=True, env=env)
        return run.returncode, run.stderr.decode("latin-1"), out

    code, err, out = resave("whole.ks", whole)
    if code != 0:
        failures.append(f"well-formed score: exit {code}: {err}")
    elif open(out, "rb").read() != whole:
        failures.append("well-formed score: not written back byte for byte")
    kept = records(whole)
    for name, data, expected, note in cases:
        code, err, out = resave("damaged.ks", data)
        if code != expected:
            failures.append(f"{name}: exit {code}, expected {expected}: {err}")
        if expected == 0 and (code != 0 or "resave_score" in err):
            failures.append(f"{name}: not read as written: {err!r}")
        if note not in err:
            failures.append(f"{name}: {note!r} not in {err!r}")
        if err.count("dropped") > note.count("dropped"):
            failures.append(f"{name}: a record after the damaged one dropped too: {err!r}")
        if expected == PARTIAL:
            if os.path.exists(out):
                failures.append(f"{name}: a file was written")
            continue
        if not os.path.exists(out):
            failures.append(f"{name}: nothing written")
            continue
        written = open(out, "rb").read()
        lost = [r for r in kept if r not in records(written)]
        if len(lost) > 1:
            failures.append(f"{name}: {len(lost)} records not written back as they were")
        again, again_err, _ = resave("again.ks", written)
        if again != 0:
            failures.append(f"{name}: the written score reads with exit {again}: {again_err}")

    for original, changes in ((whole, travels), (accented, accented_travels)):
        for name, data, note in changes:
            if data == original:
                failures.append(f"{name}: the tool left the file as it was")
            code, err, out = resave("travelled.ks", data)
            notes = [line.strip() for line in err.splitlines() if line.startswith("  ")]
            if code != (REPAIRED if note else 0) or notes != ([note] if note else []):
                failures.append(f"{name}: exit {code}: {err!r}")
            if not os.path.exists(out) or open(out, "rb").read() != original:
                failures.append(f"{name}: not written back as the score was written")

    for name, command, changed_notes, title in changed_texts:
        code, err, out = resave("changed.ks", changed_by(command, changed_by(utf8, accented)))
        notes = [line.strip() for line in err.splitlines() if line.startswith("  ")]
        expected = ["texts were re-encoded as UTF-8; read as written"] + changed_notes
        if code != REPAIRED or notes != expected:
            failures.append(f"{name}: exit {code}: {notes!r}, expected {expected!r}")
        if not os.path.exists(out) or open(out, "rb").read() != accented.replace(b"15\x00 Directions caf\x8e\x00 ", title):
            failures.append(f"{name}: not written back as the score with the changed text")

    for name, data, said in refusals:
        code, err, out = resave(name, data)
        expected = f"resave_score: \u201c{os.path.join(folder, name)}\u201d {said}"
        err = err.encode("latin-1").decode("utf-8")
        if code != 1 or not any(line.startswith(expected) for line in err.splitlines()):
            failures.append(f"{name}: exit {code}, no line of {err!r} starts with {expected!r}")
        if "Exception" in err or os.path.exists(out):
            failures.append(f"{name}: {err!r}, or a file was written")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
