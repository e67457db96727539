"""TanzoSpace: the four over-front space-measurement families, six degrees in eight directions
each; direction d is the upright sign turned d x 45 degrees clockwise."""

from ..pinkit import group
from ..spacekit import angle, fork, front_mark, parallels, with_degree, x_sign

FAMILY = 'TanzoSpace'
SIZE = 12


def designs():
    g = {}
    families = [(33, x_sign, front_mark), (81, parallels, front_mark), (129, fork, None),
                (177, angle, None)]
    for first, sign, extra in families:
        for degree in range(1, 7):
            upright = with_degree(sign, degree, extra)
            for d, shape in enumerate(group(upright, 8)):
                g[first + 8 * (degree - 1) + d] = shape
    return g
