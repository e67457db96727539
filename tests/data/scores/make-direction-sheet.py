#!/usr/bin/env python3
"""Writes direction-sheet.kscore: a contact sheet of direction signs on two pages (612 x 792 at
magnification 1, squares of 7 pixels), for looking at every direction type with every level
through tools/render-score (at magnification 1 and 2).

Page 2 (the top page): a row per direction type 0 to 10, each with the middle level none, high,
middle and low, three signs with top and bottom parts of other levels and one with a white margin,
all 2 squares wide and 6 squares high (less a pixel); then the four middle levels one square wide.
Page 1 (the bottom page): the types 10 squares high, 3 squares wide, with parts of mixed levels;
the right and left signs at widths of 2 to 5 squares (triangles and pentagons); every type with a
line 2 pixels thick."""

from score_tokens import PAGE_HEIGHT as PAGE, cstr, end, num, start, symbol

NONE, HIGH, MIDDLE, LOW = 0, 1, 2, 4


def direction(h, v, width, height, kind, levels, sizes=(0, 100, 0), stripe=0, mask=0, thickness=1):
    top, middle, bottom = levels
    out = cstr("#Direction\r") + num(6) + symbol(h, v, width, height, thickness)
    out += num(top) + num(middle) + num(bottom)
    out += num(sizes[0]) + num(sizes[1]) + num(sizes[2]) + num(stripe) + num(kind) + num(mask)
    return out + cstr(";\r")


# Levels and shares of the parts, top to bottom.
UNIFORM = [((NONE, level, NONE), (0, 100, 0)) for level in (NONE, HIGH, MIDDLE, LOW)]
MIXED = [
    ((HIGH, MIDDLE, LOW), (30, 50, 20)),
    ((LOW, NONE, HIGH), (25, 50, 25)),
    ((MIDDLE, HIGH, MIDDLE), (34, 33, 33)),
]

score = start("Direction signs", 2)

# Page 2: a row per type.
for kind in range(11):
    v = 40 + kind * 64
    h = 50
    for levels, sizes in UNIFORM + MIXED:
        score += direction(h, v, 14, 41, kind, levels, sizes)
        h += 26
    score += direction(h, v - 2, 14, 45, kind, (NONE, LOW, NONE), mask=2)
    h += 36
    for levels, sizes in UNIFORM:
        score += direction(h, v, 7, 41, kind, levels, sizes)
        h += 19
    # A deep top part: its dot sits below the notch or slant.
    score += direction(h + 10, v, 14, 41, kind, (MIDDLE, LOW, NONE), (60, 40, 0))
    score += direction(h + 36, v, 14, 41, kind, (NONE, LOW, MIDDLE), (0, 40, 60))
    score += direction(h + 62, v, 14, 41, kind, (HIGH, NONE, NONE), (60, 40, 0), stripe=-3)

# Page 1: tall signs of three squares.
top = PAGE + 70
for kind in range(11):
    row, col = divmod(kind, 5)
    h = 50 + col * 100
    v = top + row * 90
    for levels, sizes in MIXED:
        score += direction(h, v, 21, 69, kind, levels, sizes)
        h += 28
# Right and left signs from two to five squares wide, ten squares high.
v = top + 280
h = 50
for kind in (4, 9):
    for width in (14, 21, 28, 35):
        score += direction(h, v, width, 69, kind, (HIGH, MIDDLE, LOW), (30, 50, 20))
        h += width + 12
    h += 20
# Every type with a line 2 pixels thick.
v = top + 370
for kind in range(11):
    score += direction(50 + kind * 40, v, 14, 41, kind, (HIGH, MIDDLE, LOW), (30, 50, 20), thickness=2)
    score += direction(50 + kind * 40, v + 60, 14, 41, kind, (NONE, NONE, NONE), thickness=2)
score += end()

with open("direction-sheet.kscore", "wb") as f:
    f.write(score.encode("mac_roman"))
