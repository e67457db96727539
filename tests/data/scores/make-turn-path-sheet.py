#!/usr/bin/env python3
"""Writes turn-path-sheet.kscore: a contact sheet of turn and path signs on three pages (612 x 792
at magnification 1, squares of 7 pixels), for looking at every turn type and every path kind
through tools/render-score (at magnification 1 and 2).

Page 3 (the top page): a row per turn type 0 to 10, 2 squares wide and 6 high (less a pixel):
solid and dashed sides, then the bands a clockwise or counter-clockwise turn can carry (hatched,
dotted, black), a white margin, a line 2 pixels thick and a sign of one square by three.
Page 2: the turn types 3 and 4 squares wide, 10 squares high. Page 1 (the bottom page): every path
kind 0 to 28, solid and dashed, one and two squares wide and 10 squares high, and a line 2
pixels thick."""

from score_tokens import PAGE_HEIGHT as PAGE, cstr, end, num, start, symbol

NONE, HIGH, MIDDLE, LOW = 0, 1, 2, 4


def turn(h, v, width, height, kind, line=0, top=(NONE, 0), bottom=(NONE, 0), mask=0, thickness=1):
    out = cstr("#Turn\r") + num(22) + symbol(h, v, width, height, thickness)
    out += num(top[0]) + num(bottom[0]) + num(top[1]) + num(bottom[1]) + num(0)
    out += num(kind) + num(line) + num(mask)
    return out + cstr(";\r")


def path(h, v, width, height, kind, line=0, thickness=1):
    return cstr("#Path\r") + num(14) + symbol(h, v, width, height, thickness) + num(kind) + num(line) + cstr(";\r")


score = start("Turn and path signs", 3)

BANDS = [((HIGH, 25), (HIGH, 25)), ((LOW, 30), (MIDDLE, 30)), ((MIDDLE, 30), (LOW, 20)), ((HIGH, 40), (NONE, 0))]

# Page 3: a row per turn type.
for kind in range(11):
    v = 60 + kind * 64
    h = 50
    for line in (0, 2):
        score += turn(h, v, 14, 41, kind, line)
        h += 26
    for top, bottom in BANDS:
        score += turn(h, v, 14, 41, kind, 0, top, bottom)
        h += 26
    score += turn(h, v, 14, 41, kind, 2, (HIGH, 30), (LOW, 30), mask=3)
    h += 30
    score += turn(h, v, 14, 41, kind, 0, (LOW, 25), (HIGH, 25), thickness=2)
    h += 30
    score += turn(h, v + 20, 7, 21, kind, 0, (LOW, 30), (HIGH, 30))

# Page 2: tall turns, six types to a row.
for kind in range(11):
    row, col = divmod(kind, 6)
    h = 50 + col * 90
    v = PAGE + 60 + row * 120
    score += turn(h, v, 21, 69, kind, 0, (HIGH, 25), (MIDDLE, 25))
    score += turn(h + 30, v, 28, 69, kind, 2, (MIDDLE, 25), (HIGH, 25))
# Dotted bands wide and short enough for an oval.
score += turn(50, PAGE + 320, 35, 69, 0, 0, (MIDDLE, 20), (MIDDLE, 20))
score += turn(100, PAGE + 320, 35, 69, 1, 0, (LOW, 20), (MIDDLE, 20))

# Page 1: the path kinds in two blocks of rows.
for kind in range(29):
    row, col = divmod(kind, 8)
    h = 50 + col * 64
    v = 2 * PAGE + 60 + row * 170
    score += path(h, v, 7, 69, kind)
    score += path(h + 14, v, 7, 69, kind, 2)
    score += path(h + 28, v, 14, 69, kind)
    score += path(h + 48, v, 14, 69, kind, 2)
    score += path(h, v + 80, 21, 69, kind)
    score += path(h + 28, v + 80, 21, 69, kind, 0, 2)
# A scatter to both sides is four squares wide.
score += path(50 + 5 * 64, 2 * PAGE + 60 + 3 * 170, 28, 69, 17)
score += path(50 + 6 * 64, 2 * PAGE + 60 + 3 * 170, 28, 69, 20, 2)
score += end()

with open("turn-path-sheet.kscore", "wb") as f:
    f.write(score.encode("mac_roman"))
