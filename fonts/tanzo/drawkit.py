"""Drawing parts shared by the one-off signs: ellipses and arcs, waves, diamonds, wedges,
crosses and the note heads of the music signs. Every stroke is 1 px at the family's default
size, like the rest of the notation fonts.

Parts that cut a hole (rings, outlined shapes) cut everything added before them, so a sign
puts them first and adds its other strokes afterwards."""

import math

from .shapes import Shape, frame, outlined, poly, polyline, rect, stroke


def ellipse_points(cx, cy, rx, ry, a0=0.0, a1=360.0, n=32, tilt=0.0):
    """Points on an ellipse from angle a0 to a1 (degrees, counter-clockwise from +x), the
    ellipse turned counter-clockwise by `tilt` degrees about its centre."""
    t = math.radians(tilt)
    ct, st = math.cos(t), math.sin(t)
    pts = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        x, y = rx * math.cos(a), ry * math.sin(a)
        pts.append((cx + x * ct - y * st, cy + x * st + y * ct))
    return pts


def ellipse(cx, cy, rx, ry, tilt=0.0, n=32):
    return poly(*ellipse_points(cx, cy, rx, ry, 0, 360, n, tilt)[:-1])


def ellipse_ring(cx, cy, rx, ry, w=1.0, tilt=0.0, n=32):
    return ellipse(cx, cy, rx, ry, tilt, n).cut(ellipse(cx, cy, rx - w, ry - w, tilt, n))


def arc(cx, cy, rx, ry, a0, a1, w=1.0, n=24):
    """An open arc of an ellipse drawn with a w-wide pen along its centre line."""
    return polyline(ellipse_points(cx, cy, rx, ry, a0, a1, n), w)


def wave(length, amplitude, swings, vertical=False, n_per_swing=10):
    """A wavy line of `swings` full periods; horizontal along x, or vertical along y with its
    last half swing to the right."""
    n = swings * n_per_swing
    pts = []
    for i in range(n + 1):
        t = i / n
        s = amplitude * math.sin(2 * math.pi * swings * t)
        if vertical:
            pts.append((amplitude + 0.5 - s, 0.5 + t * (length - 1)))
        else:
            pts.append((0.5 + t * (length - 1), amplitude + 0.5 + s))
    return polyline(pts)


def diamond_points(cx, cy, w, h):
    return [(cx, cy - h / 2.0), (cx + w / 2.0, cy), (cx, cy + h / 2.0), (cx - w / 2.0, cy)]


def diamond(cx, cy, w, h):
    return poly(*diamond_points(cx, cy, w, h))


def white_diamond(cx, cy, w, h):
    return outlined(diamond_points(cx, cy, w, h))


def wedge_points(w, h):
    """A narrow isosceles wedge, point up, base on y = 0, centred on x = 0."""
    return [(-w / 2.0, 0.0), (w / 2.0, 0.0), (0.0, float(h))]


def black_wedge(w, h):
    return poly(*wedge_points(w, h))


def white_wedge(w, h):
    return outlined(wedge_points(w, h))


def plus(cx, cy, r):
    """An upright cross with arms reaching r from the centre, 1 px thick."""
    return rect(cx - r, cy - 0.5, cx + r, cy + 0.5) + rect(cx - 0.5, cy - r, cx + 0.5, cy + r)


def saltire(cx, cy, r):
    """A diagonal cross whose strokes end r from the centre horizontally and vertically."""
    d = r - 0.5
    return stroke((cx - d, cy - d), (cx + d, cy + d), 1, caps=False) + \
        stroke((cx - d, cy + d), (cx + d, cy - d), 1, caps=False) + \
        _ends(cx, cy, d)


def _ends(cx, cy, d):
    # square the stroke ends onto the r-square so the cross fills its box exactly
    s = Shape()
    for sx in (-1, 1):
        for sy in (-1, 1):
            x, y = cx + sx * d, cy + sy * d
            s = s + poly((x, y), (x + sx * 0.5, y), (x + sx * 0.5, y + sy * 0.5), (x, y + sy * 0.5))
    return s


def square(x0, y0, side):
    return frame(x0, y0, x0 + side, y0 + side)


def note_head(cx, cy, filled):
    """A note head: a tilted oval, solid or open."""
    if filled:
        return ellipse(cx, cy, 3.0, 2.1, tilt=20)
    return ellipse(cx, cy, 3.0, 2.1, tilt=20).cut(ellipse(cx, cy, 1.9, 1.0, tilt=20))
