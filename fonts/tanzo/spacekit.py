"""Space-measurement signs and their degrees.

Degrees 1-3 are written with the narrow sign, 4-6 with the wide one; the second and third
degree of each half add one or two short bars under the sign. The extension goes on to degrees
7 and 8: the wide sign over three and four bars."""

from .shapes import Shape, polyline, rect, ring, stroke


def size_for(degree):
    return (5, 5) if degree <= 3 else (7, 6)


def bars(degree):
    """The degree bars under a sign and the height at which the sign itself starts."""
    w, _ = size_for(degree)
    k = (degree - 1) % 3 if degree <= 6 else degree - 4
    shape = Shape()
    for j in range(k):
        shape = shape + rect(1, 2 * j, w - 1, 2 * j + 1)
    return shape, 2 * k


def x_sign(w, h, y0=0.0):
    return (stroke((0.5, y0 + 0.5), (w - 0.5, y0 + h - 0.5), 1)
            + stroke((w - 0.5, y0 + 0.5), (0.5, y0 + h - 0.5), 1))


def n_sign(w, h, y0=0.0):
    return polyline([(0.5, y0 + 0.5), (0.5, y0 + h - 0.5), (w - 0.5, y0 + 0.5), (w - 0.5, y0 + h - 0.5)])


def chevrons(w, h, y0=0.0, closing=True):
    """Two angles side by side, their points towards each other (closing) or apart (spreading)."""
    m = y0 + h / 2.0
    inner, outer = (w / 2.0 - 1.0, 0.5) if closing else (0.5, w / 2.0 - 1.0)
    left = polyline([(outer, y0 + 0.5), (inner, m), (outer, y0 + h - 0.5)])
    return left + left.map(lambda x, y: (w - x, y))


def with_degree(sign_fn, degree, extra=None):
    """sign_fn(w, h, y0) drawn above the degree bars; extra(w, h, y0) adds further marks."""
    w, h = size_for(degree)
    shape, y0 = bars(degree)
    shape = shape + sign_fn(w, h, y0)
    if extra is not None:
        shape = shape + extra(w, h, y0)
    return shape


def middle_vertical(w, h, y0):
    return rect(w / 2.0 - 0.5, y0, w / 2.0 + 0.5, y0 + h)


def middle_horizontal(w, h, y0):
    return rect(0, y0 + h / 2.0 - 0.5, w, y0 + h / 2.0 + 0.5)


def front_mark(w, h, y0):
    """The short stroke above a directional sign that shows where it points."""
    return rect(w / 2.0 - 0.5, y0 + h + 1, w / 2.0 + 0.5, y0 + h + 3)


def parallels(w, h, y0=0.0):
    return rect(0, y0, 1, y0 + h) + rect(w - 1, y0, w, y0 + h)


def fork(w, h, y0=0.0):
    m = y0 + h / 2.0
    return polyline([(0.5, y0 + h - 0.5), (w / 2.0, m), (w - 0.5, y0 + h - 0.5)]) + rect(w / 2.0 - 0.5, y0, w / 2.0 + 0.5, m)


def angle(w, h, y0=0.0):
    return polyline([(0.5, y0 + 0.5), (w / 2.0, y0 + h - 0.5), (w - 0.5, y0 + 0.5)])


def no_angling():
    return rect(1, 0, 2, 7) + ring(1.5, 8.5, 1.5)
