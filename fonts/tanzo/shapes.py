"""Outline shapes on a family's pixel grid.

A shape is an ordered list of filled polygons, each either added to or cut out of what the
earlier ones made. Coordinates are pixels at the family's default size, y pointing up, the
baseline at y = 0. Shapes are turned and mirrored as plain geometry; only the generator turns
them into glyph outlines, so every systematic glyph is exactly its base transformed.
"""

import math


class Shape:
    def __init__(self, ops=None):
        # ops: list of (kind, polygon), kind 'add' or 'sub', polygon a list of (x, y)
        self.ops = list(ops or [])

    def __add__(self, other):
        return Shape(self.ops + other.ops)

    def cut(self, other):
        """This shape with the areas that `other` adds removed."""
        return Shape(self.ops + [('sub', p) for k, p in other.ops if k == 'add'])

    def map(self, fn):
        return Shape([(k, [fn(x, y) for x, y in p]) for k, p in self.ops])

    def moved(self, dx, dy):
        return self.map(lambda x, y: (x + dx, y + dy))

    def scaled(self, s):
        return self.map(lambda x, y: (x * s, y * s))

    def turned(self, degrees, centre=None):
        """Turned clockwise on the page by `degrees` about `centre` (default: the ink centre)."""
        cx, cy = centre if centre is not None else self.centre()
        a = math.radians(degrees)
        c, s = math.cos(a), math.sin(a)
        # clockwise with y up: (x, y) -> (x cos + y sin, -x sin + y cos)
        return self.map(lambda x, y: (cx + (x - cx) * c + (y - cy) * s,
                                      cy - (x - cx) * s + (y - cy) * c))

    def mirrored_lr(self):
        cx, _ = self.centre()
        return self.map(lambda x, y: (2 * cx - x, y))

    def mirrored_tb(self):
        _, cy = self.centre()
        return self.map(lambda x, y: (x, 2 * cy - y))

    def bounds(self):
        pts = [pt for k, p in self.ops if k == 'add' for pt in p]
        xs = [x for x, _ in pts]
        ys = [y for _, y in pts]
        return min(xs), min(ys), max(xs), max(ys)

    def centre(self):
        x0, y0, x1, y1 = self.bounds()
        return (x0 + x1) / 2.0, (y0 + y1) / 2.0


def poly(*pts):
    return Shape([('add', list(pts))])


def rect(x0, y0, x1, y1):
    return poly((x0, y0), (x1, y0), (x1, y1), (x0, y1))


def frame(x0, y0, x1, y1, w=1):
    """The outline of a rectangle drawn with a pen of width w inside the rectangle.

    Built from four bars rather than cut out, so that adding it to other ink removes nothing."""
    return (rect(x0, y0, x1, y0 + w) + rect(x0, y1 - w, x1, y1)
            + rect(x0, y0 + w, x0 + w, y1 - w) + rect(x1 - w, y0 + w, x1, y1 - w))


def stroke(p, q, w=1.0, caps=True):
    """A straight stroke of width w from p to q; square caps reach w/2 beyond the ends."""
    (x0, y0), (x1, y1) = p, q
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy)
    ux, uy = dx / length, dy / length
    nx, ny = -uy * w / 2.0, ux * w / 2.0
    e = w / 2.0 if caps else 0.0
    ax, ay = x0 - ux * e, y0 - uy * e
    bx, by = x1 + ux * e, y1 + uy * e
    return poly((ax + nx, ay + ny), (ax - nx, ay - ny), (bx - nx, by - ny), (bx + nx, by + ny))


def polyline(points, w=1.0):
    result = Shape()
    for p, q in zip(points, points[1:]):
        result = result + stroke(p, q, w, caps=False)
    for x, y in points:  # round-ish joints: a small square turned with the stroke ends
        result = result + disc(x, y, w / 2.0, 8)
    return result


def disc(cx, cy, r, n=20):
    return poly(*[(cx + r * math.cos(2 * math.pi * i / n + math.pi / n),
                   cy + r * math.sin(2 * math.pi * i / n + math.pi / n)) for i in range(n)])


def ring(cx, cy, r, w=1.0, n=20):
    return disc(cx, cy, r, n).cut(disc(cx, cy, r - w, n))


def inset(points, d):
    """A convex polygon (counter-clockwise) with every side moved inward by d."""
    n = len(points)
    lines = []
    for i in range(n):
        (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
        dx, dy = x1 - x0, y1 - y0
        length = math.hypot(dx, dy)
        nx, ny = -dy / length, dx / length  # inward normal for a counter-clockwise polygon
        lines.append(((x0 + nx * d, y0 + ny * d), (dx, dy)))
    result = []
    for i in range(n):
        (p, r), (q, s) = lines[i - 1], lines[i]
        cross = r[0] * s[1] - r[1] * s[0]
        t = ((q[0] - p[0]) * s[1] - (q[1] - p[1]) * s[0]) / cross
        result.append((p[0] + t * r[0], p[1] + t * r[1]))
    return result


def outlined(points, w=1.0):
    """A convex polygon drawn as a w-wide outline inside its edge (a white sign)."""
    return poly(*points).cut(poly(*inset(points, w)))
