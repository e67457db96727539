#!/usr/bin/env python3
"""Writes three-pages.kscore: a hand-laid-out score of three pages (612 x 792 at magnification 1,
squares of 7 pixels) with six staves and measures of every bar-line type, headers and page
numbers, in the exact bytes the program's save writes with comment lines on.

Each staff is 6 interior and 3 + 3 exterior columns (82 pixels) wide with pads of 4 squares;
measures are 4 beats of 2 squares (56 pixels) plus their upbeat, starting position and the extra
pixels of opening and closing lines. Page 1 is the bottom third of the image."""

from score_tokens import cstr, lstr, num, traits

SQ = 7
WIDTH = 82


def symbol(h, v, height, width, staff):
    return num(h) + num(v) + num(height) + num(width) + num(0) + num(0) + num(0) + num(staff)


def measure_height(m):
    h = int(SQ * m["upbeat"]) + (2 * SQ + 2 if m["sp"] else 0) + 4 * 2 * SQ
    h += 3 if m["bottom"] & 64 else 0
    h += 2 if m["top"] & 128 else 0
    h += 1 if m["bottom"] & 32 else 0
    return h


def staff(number, h, v, flags, lrc, ticks, measures):
    for m in measures:
        m.setdefault("upbeat", 0.0)
        m.setdefault("sp", 0)
        m.setdefault("bottom", 0)
        m.setdefault("hidden", 0)
    height = sum(measure_height(m) for m in measures) + 8 * SQ
    out = cstr("#Staff\r") + num(2) + symbol(h, v, height, WIDTH, number)
    out += num(0) + num(number) + num(6) + num(3) + num(3) + num(flags) + num(0) + num(4) + num(4)
    out += traits(10, "Times") + cstr(";\r")
    y = v + height - 4 * SQ
    for m in measures:
        mh = measure_height(m)
        y -= mh
        out += cstr("#Measure\r") + num(13) + symbol(h, y, mh, WIDTH, number)
        out += num(4) + num(2) + num(6) + num(3) + num(3) + num(m["top"]) + num(m["bottom"]) + num(lrc)
        out += num(0) + f"{m['upbeat']:.1f}\0 " + num(m["sp"]) + num(ticks) + num(0) + num(m["hidden"])
        out += cstr(";\r")
    return out + cstr("#End Staff\r") + num(28) + cstr(";\r")


PAGE = 792
score = "Kinescriber\r\0" "4700\r\0" "###############\r\0"
score += cstr("#Score\r") + num(1) + num(PAGE) + num(612) + num(3)
score += lstr("Kinescriber test score") + num(0) + num(0)
score += lstr("Study in three pages") + num(0) + num(0)
score += lstr("Three pages") + num(0) + num(0)
score += num(1) + num(1) + num(1) + traits(12, "Times") + cstr(" ;\r")
# Page 3 (top): single lines; double opening, double, thick and dotted lines.
score += staff(1, 100, 150, 16 | 32, 7, 1,
               [{"top": 1, "bottom": 32}, {"top": 1}, {"top": 1}, {"top": 128}])
score += staff(2, 350, 150, 64 | 32, 5, 0,
               [{"top": 2, "bottom": 64}, {"top": 4}, {"top": 12}, {"top": 128}])
# Page 2: an upbeat with repeat types (never drawn) and no line; a starting position below a
# hidden measure and a double opening line above it.
score += staff(3, 100, PAGE + 150, 16 | 32, 2, 1,
               [{"top": 8, "bottom": 32, "upbeat": 1.5}, {"top": 16}, {"top": 0}, {"top": 1}, {"top": 128}])
score += staff(4, 350, PAGE + 150, 16 | 32, 7, 1,
               [{"top": 1, "bottom": 32, "sp": 1}, {"top": 1, "hidden": 1}, {"top": 1, "bottom": 2}, {"top": 128}])
# Page 1 (bottom): a dotted opening line under a long upbeat, a thick line; a starting position
# over a double opening line.
score += staff(5, 100, 2 * PAGE + 150, 16 | 32, 7, 1,
               [{"top": 4, "bottom": 12, "upbeat": 2.5}, {"top": 2, "bottom": 4}, {"top": 128}])
score += staff(6, 350, 2 * PAGE + 150, 64 | 32, 7, 1,
               [{"top": 12, "bottom": 64, "sp": 1}, {"top": 128}])
score += cstr("#End Score\r") + num(0) + cstr(";\r")

with open("three-pages.kscore", "wb") as f:
    f.write(score.encode("mac_roman"))
