#!/usr/bin/env python3
"""Writes a two-page score (612 x 792 pages, squares of 7 pixels) holding every bow kind in every
direction and line style and every line form, to be looked at with tools/render-score:

    tests/signs/bows/make-contact-sheet.py /tmp/sheet.kscore
    tools/render-score /tmp/sheet.kscore /tmp/sheet

Page 2 (the top page), rows from the top:
  1. phrase bows left, right; addition brackets left, right, down; inclusion brackets left,
     right; emphasis brackets left, right; then the same at line thickness 2
  2. touch bows up: solid, double, dashed, double dashed; then down in the same styles
  3. left address bows, as row 2
  4. right address bows, as row 2
  5. rows 2 to 4 again at line thickness 2 and pad 4
  6. left and right address bows, up and down, solid and double, in frames too narrow for a half
     circle and a tail
  7. lines in the eight directions (up right, down right, down left, up left, straight up, down,
     right, left), a row for each arrowhead kind at both ends (none, open, double, closed), then
     head only, dashed, and thickness 2
  8. masked lines across a thick line: straight up, straight right, down right

Page 1, rows from the top:
  1. support bows up, down, left, right, single then double
  2. the same with points moved as drags leave them, then at line thickness 2
  3. exclusion bows left and right, with a larger bulge, with a bulge above its middle, and
     two over thick lines (nothing under the bulge is cleared)
  4. half support bows up left, up right, down left, down right, single then double
  5. the same at line thickness 2 in frames more than four times as wide as high, single then
     double
"""

import sys

SQ = 7


def num(n):
    return f"{n}\0 "


def cstr(s):
    return s + "\0"


def lstr(s):
    return "0 \0" "0 \0" if not s else num(len(s)) + s + "\0 "


def traits(size, name):
    return num(size) + num(0) + num(0) + num(0) + num(0) + num(0) + num(0) + num(len(name)) + name + "\0"


def stretch(h, v, height, width, thickness):
    # position, frame height and width, black, no staff, then the line thickness
    return num(h) + num(v) + num(height) + num(width) + num(0) + num(0) + num(0) + num(0) + num(thickness)


def bow(h, v, height, width, kind, direction, line=0, pad=3, thickness=1):
    out = cstr("#Bow\r") + num(23) + stretch(h, v, height, width, thickness)
    return out + num(kind) + num(direction) + num(line) + num(pad) + cstr(";\r")


def line(h, v, height, width, direction, head=0, tail=0, dashed=False, mask=0, thickness=1):
    out = cstr("#Line\r") + num(12) + stretch(h, v, height, width, thickness)
    return out + num(2 if dashed else 0) + num(direction) + num(head) + num(tail) + num(mask) + cstr(";\r")


PHRASE, ADDITION, INCLUSION, TOUCH, LEFT_ADDRESS, RIGHT_ADDRESS, EMPHASIS = range(7)
UP, DOWN, LEFT, RIGHT = range(4)
STYLES = (0, 1, 2, 4)

signs = ""
# Row 1: the upright kinds, 2 squares wide and 6 high.
upright = [(PHRASE, LEFT), (PHRASE, RIGHT), (ADDITION, LEFT), (ADDITION, RIGHT), (ADDITION, DOWN),
           (INCLUSION, LEFT), (INCLUSION, RIGHT), (EMPHASIS, LEFT), (EMPHASIS, RIGHT)]
x = 60
for thickness in (1, 2):
    for kind, direction in upright:
        height = 3 * SQ if (kind, direction) == (ADDITION, DOWN) else 6 * SQ
        signs += bow(x, 60, height, 2 * SQ, kind, direction, thickness=thickness)
        x += 4 * SQ

# Rows 2 to 4: the level kinds, 8 squares wide and 2 high, up then down in every style.
y = 140
for kind in (TOUCH, LEFT_ADDRESS, RIGHT_ADDRESS):
    x = 60
    for direction in (UP, DOWN):
        for style in STYLES:
            signs += bow(x, y, 2 * SQ, 8 * SQ, kind, direction, style)
            x += 9 * SQ
    y += 5 * SQ

# Rows 5 to 7: thick strokes and a wider pad; then the address bows in frames narrower than
# twice their height, where the half oval takes the whole width and no tail is left.
y += 2 * SQ
for kind in (TOUCH, LEFT_ADDRESS, RIGHT_ADDRESS):
    x = 60
    for direction in (UP, DOWN):
        for style in STYLES:
            signs += bow(x, y, 3 * SQ, 8 * SQ, kind, direction, style, pad=4, thickness=2)
            x += 9 * SQ
    y += 6 * SQ
x = 60
for kind in (LEFT_ADDRESS, RIGHT_ADDRESS):
    for direction in (UP, DOWN):
        for style in (0, 1):
            signs += bow(x, y, 3 * SQ, 5 * SQ, kind, direction, style)
            x += 9 * SQ
y += 5 * SQ

# Lines: diagonals 6 x 4 squares, straight lines 4 or 6 squares long and 3 pixels across (9 with
# an arrowhead, as the arrowhead setters leave them).
rows = [(0, 0, False, 1), (1, 1, False, 1), (2, 2, False, 1), (4, 4, False, 1), (4, 0, False, 1),
        (1, 0, True, 1), (4, 1, False, 2)]
for head, tail, dashed, thickness in rows:
    x = 60
    for direction in range(1, 9):
        across = 9 if head or tail else 3
        if direction <= 4:
            signs += line(x, y, 4 * SQ, 6 * SQ, direction, head, tail, dashed, thickness=thickness)
        elif direction <= 6:
            signs += line(x + 2 * SQ, y, 4 * SQ, across, direction, head, tail, dashed, thickness=thickness)
        else:
            signs += line(x, y + 2 * SQ, across, 6 * SQ, direction, head, tail, dashed, thickness=thickness)
        x += 8 * SQ
    y += 5 * SQ

# White space: masked lines drawn over a thick line.
signs += line(60, y + 3 * SQ, 5, 40 * SQ, 7, thickness=5)
signs += line(60 + 4 * SQ, y, 6 * SQ, 9, 5, mask=1)
signs += line(60 + 10 * SQ, y + 3 * SQ - 2, 9, 8 * SQ, 7, mask=1)
signs += line(60 + 22 * SQ, y, 6 * SQ, 6 * SQ, 2, mask=1)

def inner_offset(w, h):
    return (w - 1) // 8 if w - 1 <= 4 * (h - 1) else h


def support_points(direction, w, h):
    # left end, right end, inside left, inside right as (v, h)
    d, m = inner_offset(w, h), h // 2
    return {UP: [(h - 1, 0), (h - 1, w - 1), (0, d), (0, w - d)],
            DOWN: [(0, 0), (0, w - 1), (h - 1, d), (h - 1, w - d)],
            LEFT: [(0, 0), (h - 1, w - 1), (m, d), (m, w - d)],
            RIGHT: [(h - 1, 0), (0, w - 1), (m, d), (m, w - d)]}[direction]


def points(pts):
    return "".join(num(v) + num(h) for v, h in pts)


def support_bow(h, v, height, width, direction, line=0, thickness=1, pts=None):
    out = cstr("#SupportBow\r") + num(24) + stretch(h, v, height, width, thickness)
    out += num(0) + num(direction) + num(line) + num(3)
    return out + points(pts or support_points(direction, width, height)) + cstr(";\r")


def exclusion_bow(h, v, height, width, direction, top=None, bottom=None):
    m, side = height // 2, 0 if direction == LEFT else width - 1
    top = m - SQ if top is None else top
    bottom = m + SQ if bottom is None else bottom
    depth = (m, width - 1 if direction == LEFT else 0)
    out = cstr("#ExclusionBow\r") + num(26) + stretch(h, v, height, width, 1)
    out += num(0) + num(direction) + num(0) + num(3)
    return out + points([(top, side), (bottom, side), depth]) + cstr(";\r")


def half_support_bow(h, v, height, width, direction, line=0, thickness=1):
    d = inner_offset(width, height)
    inside = {4: (0, d), 5: (0, width - d), 6: (height - 1, d), 7: (height - 1, width - d)}[direction]
    out = cstr("#HalfSupportBow\r") + num(34) + stretch(h, v, height, width, thickness)
    return out + num(0) + num(direction) + num(line) + num(3) + points([inside]) + cstr(";\r")


# Page 1 starts a page below the top of the score.
y = 792 + 60
x = 60
for line_type in (0, 1):
    for direction in (UP, DOWN, LEFT, RIGHT):
        signs += support_bow(x, y, 3 * SQ, 8 * SQ, direction, line_type)
        x += 9 * SQ
y += 6 * SQ
x = 60
moved = [(UP, [(10, 0), (20, 55), (0, 14), (0, 40)]), (DOWN, [(0, 0), (14, 55), (20, 20), (20, 30)]),
         (LEFT, [(0, 0), (20, 55), (6, 20), (14, 40)]), (RIGHT, [(20, 0), (0, 55), (14, 10), (6, 30)])]
for direction, pts in moved:
    signs += support_bow(x, y, 3 * SQ, 8 * SQ, direction, 1, pts=pts)
    x += 9 * SQ
for direction in (UP, DOWN, LEFT, RIGHT):
    signs += support_bow(x, y, 3 * SQ, 8 * SQ, direction, 1, thickness=2)
    x += 9 * SQ
y += 6 * SQ
x = 60
for direction, top, bottom in ((LEFT, None, None), (RIGHT, None, None), (LEFT, 6, 36), (RIGHT, 4, 18)):
    signs += exclusion_bow(x, y, 6 * SQ, 3 * SQ, direction, top, bottom)
    x += 6 * SQ
for direction in (LEFT, RIGHT):
    for k in range(5):
        signs += line(x - SQ, y + 7 + 7 * k, 1, 5 * SQ, 7)
    signs += exclusion_bow(x, y, 6 * SQ, 3 * SQ, direction)
    x += 7 * SQ
y += 8 * SQ
x = 60
for line_type in (0, 1):
    for direction in (4, 5, 6, 7):
        signs += half_support_bow(x, y, 3 * SQ, 8 * SQ, direction, line_type)
        x += 9 * SQ
y += 5 * SQ
for line_type in (0, 1):
    x = 60
    for direction in (4, 5, 6, 7):
        signs += half_support_bow(x, y, 2 * SQ, 10 * SQ, direction, line_type, thickness=2)
        x += 12 * SQ
    y += 4 * SQ

score = "Kinescriber\r\0" "4700\r\0" "###############\r\0"
score += cstr("#Score\r") + num(1) + num(792) + num(612) + num(2)
score += lstr("Bows") + num(0) + num(0) + lstr("") + num(0) + num(0) + lstr("") + num(0) + num(0)
score += num(1) + num(1) + num(1) + traits(12, "Times") + cstr(" ;\r")
score += signs
score += cstr("#End Score\r") + num(0) + cstr(";\r")

with open(sys.argv[1] if len(sys.argv) > 1 else "contact-sheet.kscore", "wb") as f:
    f.write(score.encode("mac_roman"))
