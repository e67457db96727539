"""TanzoMisc2: two sixteen-step arrowhead pin groups."""

from ..pinkit import chevron, group
from ..shapes import poly

FAMILY = 'TanzoMisc2'
SIZE = 14


def designs():
    g = {}
    for i, shape in enumerate(group(chevron(7, 4), 16)):
        g[151 + i] = shape
    for i, shape in enumerate(group(poly((-3.5, 0), (3.5, 0), (0, 5)), 16)):
        g[167 + i] = shape
    return g
