"""TanzoSpace2: contraction, closing and spreading signs in six degrees, extension in eight, the
no-angling and small contraction signs, and the closing and spreading signs turned."""

from ..spacekit import (chevrons, middle_horizontal, middle_vertical, n_sign, no_angling,
                        with_degree, x_sign)

FAMILY = 'TanzoSpace2'
SIZE = 12


def _close(w, h, y0):
    return chevrons(w + 2, h, y0, closing=True)


def _spread(w, h, y0):
    return chevrons(w + 2, h, y0, closing=False)


def designs():
    g = {}
    families = [(33, x_sign, None, 6), (39, x_sign, middle_vertical, 6), (45, n_sign, None, 8),
                (53, n_sign, middle_horizontal, 6), (59, _close, None, 6), (65, _spread, None, 6)]
    for first, sign, extra, degrees in families:
        for degree in range(1, degrees + 1):
            g[first + degree - 1] = with_degree(sign, degree, extra)
    g[71] = no_angling()
    g[72] = no_angling().turned(90)
    g[73] = x_sign(4, 4)
    g[74] = x_sign(3, 3)
    for i, c in enumerate((59, 62, 65, 68)):
        g[75 + i] = g[c].turned(-90)
        g[79 + i] = g[c].turned(90)
    return g
