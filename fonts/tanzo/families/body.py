"""TanzoBody: joint signs and their marked and boxed (area) forms, body-area signs, the
moveable-part box with its ticks, foot hooks and the older hand and foot glyphs.

Odd codes of the sided joints are right, even codes left; left signs and the left members of
every pair are made by mirroring, so a flip on the page shows exactly the partner."""

from ..bodykit import (boxed, ellipse, ellipse_ring, joint_signs, mark_above, mark_corner)
from ..shapes import disc, frame, polyline, rect, ring, stroke

FAMILY = 'TanzoBody'
SIZE = 15


def _marked_joints(joints):
    g = {}
    # Joints with a mark above or below: (plain, code marked above, code marked below).
    for plain, above, below in [(33, 134, 133), (34, 136, 135), (35, 138, 137), (36, 140, 139),
                                (37, 141, 142), (38, 143, 144), (48, 145, 146), (49, 148, 147),
                                (50, 149, 150), (51, 152, 151), (52, 153, 154), (53, 156, 155)]:
        g[above] = mark_above(joints[plain])
        g[below] = mark_above(joints[plain], below=True)
    # Joints marked at a corner: above-right, above-left, below-left, below-right.
    for plain, first in [(58, 121), (59, 125), (60, 129)]:
        for i, (right, above) in enumerate([(True, True), (False, True), (False, False), (True, False)]):
            g[first + i] = mark_corner(joints[plain], right, above)
    return g


def _box(w=7, h=7):
    return frame(0, 0, w, h)


def body_areas():
    """The body-area signs. The ones that combine into compound signs (104, 105, 107, 108,
    109) read the same upside down, so a compound flipped top to bottom is its parts swapped."""
    box = _box()
    g = {
        104: ellipse(2.5, 3.5, 2.5, 3.5),
        105: ellipse_ring(2.5, 3.5, 2.5, 3.5),
        106: box + rect(2, 2, 5, 5),
        107: box + rect(1, 3, 6, 4),
        108: box + rect(1, 3, 6, 4) + rect(3, 1, 4, 6),
        109: box + stroke((1.2, 1.2), (5.8, 5.8), 1, caps=False) + stroke((1.2, 5.8), (5.8, 1.2), 1, caps=False),
        110: box + rect(1, 4, 6, 5),
        112: box + rect(3, 1, 4, 6),
        113: box + frame(2, 2, 5, 5),
        114: box + rect(3, 3, 4, 6),
        115: box + stroke((1.2, 5.8), (5.8, 1.2), 1, caps=False),
        116: box + rect(1, 2, 6, 3) + rect(1, 4, 6, 5),
        117: box + rect(2, 1, 3, 6) + rect(4, 1, 5, 6),
        120: ring(3.5, 3.5, 3.5),
        197: ring(3.5, 3.5, 3.5) + disc(3.5, 3.5, 1.0, 12),
        222: ring(3.5, 3.5, 3.5) + rect(1, 3, 6, 4) + rect(3, 1, 4, 6),
    }
    g[111] = g[110].mirrored_tb()
    g[223] = g[114].mirrored_tb()
    return g


# The eight places around the moveable-part box, clockwise from the top.
PLACES = [(0, 1), (1, 1), (1, 0), (1, -1), (0, -1), (-1, -1), (-1, 0), (-1, 1)]


def moveable_part():
    """165 the plain box; a line tick (88-95), a solid dot (96-103) or an open dot (158-164,
    157) at one of the eight places selects the glyph."""
    box = _box()
    c, h = 3.5, 3.5
    g = {165: box}
    for i, (dx, dy) in enumerate(PLACES):
        ax, ay = c + h * dx, c + h * dy
        diagonal = dx != 0 and dy != 0
        reach = 1.6 if diagonal else 2.0
        g[88 + i] = box + stroke((ax, ay), (ax + reach * dx, ay + reach * dy), 1, caps=False)
        k = 1.6 if diagonal else 2.0
        g[96 + i] = box + disc(ax + k * dx, ay + k * dy, 1.0, 12)
        k = 2.3 if diagonal else 3.0
        g[158 + i if i < 7 else 157] = box + ring(ax + k * dx, ay + k * dy, 2.0, 1.0, 16)
    return g


def foot_hooks():
    """The hooks, drawn for the right foot (odd codes) and mirrored for the left; 73/74, 69/70
    and 84/85 are 65/66, 67/68 and 82/83 upside down."""
    stem = rect(0, 0, 1, 7)
    right = {
        63: stem + rect(1, 0, 3, 1) + rect(1, 6, 3, 7),
        65: stem + stroke((0.5, 6.5), (3.0, 4.0), 1, caps=False),
        67: stem + rect(1, 6, 3, 7),
        71: stem + rect(1, 3, 3, 4),
        75: polyline([(0.5, 6.5), (0.5, 0.5), (2.5, 0.5), (2.5, 2.5)]),
        77: stem + disc(2.5, 1.0, 1.0, 12),
        79: stem + rect(1, 2, 3, 3) + rect(1, 4, 3, 5),
        82: stem + rect(1, 6, 3, 7) + rect(1, 4, 3, 5),
        86: stem + stroke((1.0, 3.5), (3.0, 6.0), 1, caps=False),
    }
    g = {}
    for code, shape in right.items():
        g[code] = shape
        g[code + 1] = shape.mirrored_lr()
    for top, bottom in [(65, 73), (67, 69), (82, 84)]:
        g[bottom] = g[top].mirrored_tb()
        g[bottom + 1] = g[top + 1].mirrored_tb()
    g[81] = rect(2, 0, 3, 7) + rect(0, 0, 5, 1)
    g[199] = rect(2, 0, 3, 7) + rect(0, 3, 5, 4)
    return g


def _hand(dot=None, all_tips=False):
    """A small left hand: edge line on the right, five finger strokes down to the left."""
    shape = rect(4, 0, 5, 12)
    tips = []
    for i in range(5):
        y = 11.5 - 2.5 * i
        shape = shape + stroke((4.0, y), (0.5, y - 2.0), 1, caps=False)
        tips.append((0.5, y - 2.0))
    for i, (x, y) in enumerate(tips):
        if all_tips or i == dot:
            shape = shape + disc(x + 0.3, y, 1.0, 12)
    return shape


def _foot(dot=None):
    """A small left foot: edge line on the right, five toe lines to the left."""
    shape = rect(5, 0, 6, 11)
    for i in range(5):
        y = 9 - 2 * i
        shape = shape + rect(1, y, 5, y + 1)
        if i == dot:
            shape = shape + disc(1.0, y + 0.5, 1.0, 12)
    return shape


def legacy():
    """Glyph forms of hand and foot signs kept for old files: even codes left, odd right."""
    lefts = [_hand(i) for i in range(5)] + [_foot(i) for i in range(5)] + [_hand()]
    g = {}
    for i, shape in enumerate(lefts):
        g[200 + 2 * i] = shape
        g[201 + 2 * i] = shape.mirrored_lr()
    g[225] = _foot()
    g[226] = _hand(all_tips=True)
    return g


def designs():
    joints = joint_signs()
    g = dict(joints)
    g.update(_marked_joints(joints))
    areas = body_areas()
    g.update(areas)
    for c in range(33, 63):
        g[c + 133] = boxed(joints[c])
    g[196] = boxed(areas[105])
    g[227] = boxed(areas[104])
    g.update(moveable_part())
    g.update(foot_hooks())
    g.update(legacy())
    return g
