"""Pin shapes shared by the families that hold pins, and the builders of their glyph groups.

A pin points up in its base form; step d of a group is the base turned d steps clockwise."""

from .shapes import Shape, disc, frame, outlined, poly, rect, ring, stroke


def wedge(w, h, y0=0.0):
    """A solid needle: broad head at the bottom, point up, centred on x = 0."""
    return [(-w / 2.0, y0), (w / 2.0, y0), (0.0, y0 + h)]


def black_pin(w=5, h=11, y0=0.0):
    return poly(*wedge(w, h, y0))


def white_pin(w=5, h=11, y0=0.0):
    return outlined(wedge(w, h, y0))


def tack_pin(w=5, h=11, y0=0.0, bar=1):
    return rect(-w / 2.0, y0, w / 2.0, y0 + bar) + rect(-0.5, y0 + bar, 0.5, y0 + h)


def round_head_pin(w=3, h=11, r=2.0):
    """A needle standing on a round head."""
    return disc(0, r, r) + poly(*wedge(w, h - r, r))


def white_round_head_pin(w=5, h=11, r=2.0):
    return ring(0, r, r) + outlined(wedge(w, h - 2 * r + 1, 2 * r - 1))


def lozenge(w, h):
    return [(0.0, 0.0), (w / 2.0, h / 2.0), (0.0, float(h)), (-w / 2.0, h / 2.0)]


def double_tack(w=5, h=11):
    return rect(-w / 2.0, 0, w / 2.0, 1) + rect(-w / 2.0, h - 1, w / 2.0, h) + rect(-0.5, 1, 0.5, h - 1)


def filled_tack(w=5, h=11):
    """A solid needle on a cross bar."""
    return rect(-w / 2.0, 0, w / 2.0, 1) + poly(*wedge(3, h - 1, 1))


def white_tack(w=5, h=11):
    return rect(-w / 2.0, 0, w / 2.0, 1) + outlined(wedge(w - 1, h - 1, 1))


def dart(w=7, h=9, notch=2.5):
    """A solid arrowhead with a notched back."""
    return poly((-w / 2.0, 0.0), (0.0, h), (w / 2.0, 0.0), (0.0, notch))


def arrow(w=7, h=9, head=3.5):
    """A stem with an open arrowhead."""
    return (stroke((0, 0.5), (0, h - 0.5), 1)
            + stroke((-w / 2.0 + 0.5, h - head), (0, h - 0.5), 1)
            + stroke((w / 2.0 - 0.5, h - head), (0, h - 0.5), 1))


def chevron(w=7, h=4):
    return (stroke((-w / 2.0 + 0.5, 0.5), (0, h - 0.5), 1) + stroke((w / 2.0 - 0.5, 0.5), (0, h - 0.5), 1))


def group(base, steps, angles=None):
    """The glyphs of a group: step d is `base` turned clockwise by its angle."""
    if angles is None:
        angles = [d * 360.0 / steps for d in range(steps)]
    return [base.turned(a) for a in angles]


# The fourteen-step group has no exact right or left: the sixteen compass steps without 4 and 12.
FOURTEEN_STEP_ANGLES = [d * 22.5 for d in range(16) if d not in (4, 12)]


def in_box(pin, steps, side, centre_y=None):
    """A group whose pin turns about the centre of an upright square box of `side` pixels.

    `pin` is drawn around the pivot (0, 0); the box stays upright, so only mirror partners and
    quarter turns of the whole glyph remain exact."""
    c = side / 2.0
    box = frame(0, 0, side, side)
    glyphs = []
    for d in range(steps):
        turned = pin.turned(d * 360.0 / steps, centre=(0.0, 0.0)).moved(c, c)
        glyphs.append(box + turned)
    return glyphs


def stage_positions(side=7, r=1.25, reach=2.0):
    """The stage seen from above with the performer's place as a dot, in eight steps."""
    c = side / 2.0
    places = [(0, 1), (1, 1), (1, 0), (1, -1), (0, -1), (-1, -1), (-1, 0), (-1, 1)]
    return [frame(0, 0, side, side) + disc(c + reach * dx, c + reach * dy, r) for dx, dy in places]
