"""Body-sign parts shared by TanzoBody, TanzoLimb and TanzoCBody.

Joint signs are a stem with short ticks: arm joints a single stem, leg joints a double stem,
the ticks on the side of the body half (right signs tick to the right). Counting from the
trunk: elbow and knee 2 ticks, wrist and ankle 3, hand and foot 4, fingers and toes 5; the hip
has 1 tick, the shoulder a tick up on its side and one down on the other (so the shoulder sign
turned upside down is the other shoulder). Ticks are spread evenly, so every sign except the
shoulder is its own top-bottom mirror and a flip keeps the joint.
"""

from .shapes import Shape, disc, frame, rect, ring

JOINT_HEIGHT = 9


def tick_rows(n):
    """Bottom edges of n one-pixel ticks spread evenly and symmetrically over the joint height."""
    return {1: [4], 2: [2, 6], 3: [2, 4, 6], 4: [1, 3, 5, 7], 5: [0, 2, 4, 6, 8]}[n]


def arm_joint(n):
    """Right arm joint with n ticks: stem at x 0-1, ticks reaching 2 px to the right."""
    shape = rect(0, 0, 1, JOINT_HEIGHT)
    for r in tick_rows(n):
        shape = shape + rect(1, r, 3, r + 1)
    return shape


def leg_joint(n):
    """Right leg joint with n ticks: a double stem, ticks reaching 2 px to the right."""
    shape = rect(0, 0, 1, JOINT_HEIGHT) + rect(2, 0, 3, JOINT_HEIGHT)
    for r in tick_rows(n):
        shape = shape + rect(3, r, 5, r + 1)
    return shape


def shoulder():
    """Right shoulder: a tick up and to the right, a tick down and to the left (a half turn
    leaves it unchanged, a mirror gives the left shoulder)."""
    return rect(2, 0, 3, JOINT_HEIGHT) + rect(3, JOINT_HEIGHT - 1, 5, JOINT_HEIGHT) + rect(0, 0, 2, 1)


def crossed(n, width, stems):
    """An unsided joint: stems through the middle crossed by n bars of the full width."""
    c = width / 2.0
    shape = Shape()
    for s in stems:
        shape = shape + rect(c + s - 0.5, 0, c + s + 0.5, JOINT_HEIGHT)
    for r in tick_rows(n):
        shape = shape + rect(0, r, width, r + 1)
    return shape


def joint_signs():
    """The thirty joint signs by code; left signs are mirrors of right ones."""
    g = {33: shoulder()}
    for i, n in enumerate((2, 3, 4, 5)):
        g[35 + 2 * i] = arm_joint(n)
    for i, n in enumerate((1, 2, 3, 4, 5)):
        g[48 + 2 * i] = leg_joint(n)
    for c in list(g):
        g[c + 1] = g[c].mirrored_lr()
    for i in range(5):
        g[43 + i] = crossed(i + 1, 7, (-1, 1))
        g[58 + i] = crossed(i + 1, 5, (0,))
    return g


def mark_above(shape, below=False, width=3):
    """A short tick centred one pixel clear above (or below) the sign."""
    x0, y0, x1, y1 = shape.bounds()
    c = (x0 + x1) / 2.0
    y = y0 - 2 if below else y1 + 1
    return shape + rect(c - width / 2.0, y, c + width / 2.0, y + 1)


def mark_corner(shape, right, above, width=2):
    """A short tick one pixel clear above or below the sign, at its right or left end."""
    x0, y0, x1, y1 = shape.bounds()
    x = x1 - width if right else x0
    y = y1 + 1 if above else y0 - 2
    return shape + rect(x, y, x + width, y + 1)


def boxed(shape, clearance=1):
    """The sign inside a one-pixel box with `clearance` pixels of air: its area form."""
    x0, y0, x1, y1 = shape.bounds()
    d = clearance + 1
    return shape + frame(x0 - d, y0 - d, x1 + d, y1 + d)


def ellipse(cx, cy, rx, ry, n=24):
    return disc(0, 0, 1, n).map(lambda x, y: (cx + x * rx, cy + y * ry))


def ellipse_ring(cx, cy, rx, ry, w=1.0, n=24):
    return ellipse(cx, cy, rx, ry, n).cut(ellipse(cx, cy, rx - w, ry - w, n))


# --- surface marks of limb signs ---------------------------------------------------------------
#
# The marks follow the hand and foot signs: the under side (palm, sole) a solid dot and the
# outer side an open dot on the limb, the thumb side a short dash and the finger side a small
# solid dot beside it, the tip a bar across the distal end.

def under_mark(xs, ym, half):
    return disc(xs, ym, 1.5 + half, 16)


def outer_mark(base, xs, ym, half):
    r = 2.0 + half
    return base.cut(disc(xs, ym, r - 1.0, 16)) + ring(xs, ym, r, 1.0, 16)


def thumb_mark(xs, ym, half, right=True):
    x = xs + half + 1.5 if right else xs - half - 3.5
    return rect(x, ym - 0.5, x + 2, ym + 0.5)


def finger_mark(xs, ym, half, right=True):
    x = xs + half + 2.5 if right else xs - half - 2.5
    return disc(x, ym, 1.0, 12)


def tip_mark(base, xs, width=5):
    _, _, _, y1 = base.bounds()
    return base + rect(xs - width / 2.0, y1 + 1, xs + width / 2.0, y1 + 2)


class Limb:
    """A limb sign drawn with its distal end up: `xs` the limb's axis, `ym` the height of its
    surface marks, `half` the half-width of its stem beyond one pixel (1 for a double stem)."""

    def __init__(self, shape, xs, ym, half=0.0):
        self.shape, self.xs, self.ym, self.half = shape, xs, ym, half

    def under(self):
        return self.shape + under_mark(self.xs, self.ym, self.half)

    def outer(self):
        return outer_mark(self.shape, self.xs, self.ym, self.half)

    def thumb(self, right=True):
        return self.shape + thumb_mark(self.xs, self.ym, self.half, right)

    def finger(self, right=True):
        return self.shape + finger_mark(self.xs, self.ym, self.half, right)

    def tip(self):
        return tip_mark(self.shape, self.xs)


def stack(top, bottom, gap=2):
    """Two signs one above the other, each centred on the wider one (whole-pixel offsets)."""
    tx0, ty0, tx1, ty1 = top.bounds()
    bx0, by0, bx1, by1 = bottom.bounds()
    wt, wb = tx1 - tx0, bx1 - bx0
    w = max(wt, wb)
    b = bottom.moved(-bx0 + (w - wb) // 2, -by0)
    t = top.moved(-tx0 + (w - wt) // 2, -ty0 + (by1 - by0) + gap)
    return t + b

