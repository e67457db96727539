"""TanzoLimb. Real so far: the sixteen-step arrowhead pin (33-48). The limb signs are
placeholders until they are designed."""

from ..pinkit import group
from ..shapes import poly, rect

FAMILY = 'TanzoLimb'
SIZE = 15


def designs():
    arrow = poly((-2.5, 4), (2.5, 4), (0, 10)) + rect(-0.5, 0, 0.5, 4.5)
    return {33 + i: shape for i, shape in enumerate(group(arrow, 16))}
