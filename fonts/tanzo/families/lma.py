"""TanzoLMA: the eighteen movement-analysis signs of the LMA palette, drawn at 22 px: the five
shape forms (pin, wall, ball, screw, tetrahedron), the four modes of shape change (shape flow,
spoke-like and arc-like directional, carving), the six shape qualities (rising, sinking,
spreading, enclosing, advancing, retreating) and the three reaches of the kinesphere (near,
middle, far). They have no mirrors and no turned forms. Code 80 is unused."""

from ..drawkit import ellipse_points
from ..shapes import disc, outlined, polyline, rect, ring, stroke

FAMILY = 'TanzoLMA'
SIZE = 22


def _head(tip, towards, size=3.5):
    """An open arrowhead at `tip` for a line coming from `towards`."""
    (x, y), (fx, fy) = tip, towards
    dx, dy = x - fx, y - fy
    n = (dx * dx + dy * dy) ** 0.5
    ux, uy = dx / n, dy / n
    left = (x - size * (ux + uy * 0.8), y - size * (uy - ux * 0.8))
    right = (x - size * (ux - uy * 0.8), y - size * (uy + ux * 0.8))
    return polyline([left, tip, right])


def _arrow(p, q):
    return stroke(p, q, 1, caps=False) + _head(q, p)


def designs():
    g = {}
    # Shape forms.
    g[65] = outlined([(1.5, 0), (3, 8), (1.5, 16), (0, 8)])                     # pin
    g[66] = outlined([(0, 0), (12, 0), (16, 6), (4, 6)])                         # wall
    g[67] = ring(8, 8, 8)                                                        # ball
    screw = rect(7.5, 0, 8.5, 16)
    for y in (2, 7, 12):
        screw = screw + stroke((3.5, y + 0.5), (12.5, y + 3.5), 1, caps=False)
    g[68] = screw                                                                # screw
    apex, left, right, back = (8, 15.5), (0.5, 0.5), (15.5, 0.5), (10.5, 5)
    g[69] = polyline([left, right, apex, left]) + polyline([apex, back]) + \
        stroke(left, back, 1, caps=False) + stroke(back, right, 1, caps=False)   # tetrahedron
    # Modes of shape change.
    g[70] = ring(8, 8, 8) + ring(8, 8, 4)                                        # shape flow
    g[71] = disc(2, 2, 2) + _arrow((3.5, 3.5), (15.5, 15.5))                     # spoke-like
    curve = ellipse_points(16, 0.5, 15.5, 15, 90, 180, 16)
    g[72] = polyline(curve) + _head(curve[0], curve[2])                          # arc-like
    carve = ellipse_points(8, 8, 7.5, 7.5, 200, 470, 30)
    g[73] = polyline(carve) + disc(8, 8, 1.5)                                    # carving
    # Shape qualities: a base line and the way the shape moves from it.
    g[74] = rect(0, 0, 12, 1) + _arrow((6, 1), (6, 16))                          # rising
    g[75] = rect(0, 15, 12, 16) + _arrow((6, 15), (6, 0.5))                      # sinking
    g[76] = rect(7.5, 0, 8.5, 10) + _arrow((7, 5), (0.5, 5)) + _arrow((9, 5), (15.5, 5))   # spreading
    g[77] = rect(7.5, 0, 8.5, 10) + _arrow((0.5, 5), (6, 5)) + _arrow((15.5, 5), (10, 5))  # enclosing
    g[78] = rect(0, 0, 12, 1) + _arrow((3, 1.5), (13, 13))                       # advancing
    g[79] = rect(0, 0, 12, 1) + _arrow((13, 13), (3, 2))                         # retreating
    # Reaches of the kinesphere: from the body's centre out to a limit.
    for code, reach in ((81, 5), (82, 10), (83, 16)):
        g[code] = disc(1.5, 4, 1.5) + rect(3, 3.5, 3 + reach, 4.5) + rect(3 + reach, 0, 4 + reach, 8)
    return g
