"""TanzoLimb: the sixteen-step arrowhead pin (33-48) and the limb signs with their surface
marks (85-254).

A limb is drawn with its distal end up. Right limbs carry the thumb-side mark on the right
(outer) side and the finger-side mark on the left; left limbs are their mirrors. The limb
segments (163-242) are the joint below them with the stem drawn on upward as the limb."""

from ..bodykit import JOINT_HEIGHT, Limb, arm_joint, leg_joint
from ..pinkit import group
from ..shapes import poly, polyline, rect, stroke

FAMILY = 'TanzoLimb'
SIZE = 15

EXTENSION = 6  # how far a limb segment's stem reaches above its joint


def _single(extra, height=11):
    return rect(0, 0, 1, height) + extra


def _double(extra, height=11):
    return rect(0, 0, 1, height) + rect(2, 0, 3, height) + extra


def _segment(joint, double):
    h = JOINT_HEIGHT + EXTENSION
    stems = rect(0, 0, 1, h) + rect(2, 0, 3, h) if double else rect(0, 0, 1, h)
    return Limb(joint + stems, 1.5 if double else 0.5, JOINT_HEIGHT + EXTENSION / 2.0,
                1.0 if double else 0.0)


def limbs():
    """The plain limbs, right or unsided forms."""
    fork = (rect(2, 0, 3, 7) + stroke((2.5, 6.5), (0.5, 10.5), 1, caps=False)
            + stroke((2.5, 6.5), (4.5, 10.5), 1, caps=False))
    return {
        85: Limb(fork, 2.5, 3.5),
        121: Limb(rect(2, 0, 3, 11) + rect(0, 10, 5, 11), 2.5, 5.0),
        158: Limb(rect(2, 0, 3, 11) + rect(0, 0, 5, 1) + rect(0, 10, 5, 11), 2.5, 5.5),
        101: Limb(_single(stroke((0.5, 10.5), (2.8, 8.2), 1, caps=False)), 0.5, 5.0),
        111: Limb(polyline([(0.5, 0), (0.5, 10.5), (3.0, 10.5), (3.0, 8.0)]), 0.5, 5.0),
        128: Limb(rect(2, 0, 3, 11) + rect(0, 0, 5, 1), 2.5, 5.5),
        143: Limb(rect(1, 0, 2, 11) + rect(3, 0, 4, 11) + rect(0, 0, 5, 1), 2.5, 5.5, 1.0),
        133: Limb(_single(rect(1, 0, 3, 1)), 0.5, 5.5),
        148: Limb(_double(rect(3, 0, 5, 1)), 1.5, 5.5, 1.0),
    }


def designs():
    g = {}
    arrow = poly((-2.5, 4), (2.5, 4), (0, 10)) + rect(-0.5, 0, 0.5, 4.5)
    for i, shape in enumerate(group(arrow, 16)):
        g[33 + i] = shape

    L = limbs()

    # Families with right and left forms of the side marks: plain, under, outer, finger R/L,
    # thumb R/L; 92-98 and 100 are 85-91 and 99 upside down.
    for plain in (85, 121):
        limb = L[plain]
        g[plain] = limb.shape
        g[plain + 1] = limb.under()
        g[plain + 2] = limb.outer()
        g[plain + 3] = limb.finger(True)
        g[plain + 4] = limb.finger(False)
        g[plain + 5] = limb.thumb(True)
        g[plain + 6] = limb.thumb(False)
    g[99] = L[85].tip()
    for c in range(85, 92):
        g[c + 7] = g[c].mirrored_tb()
    g[100] = g[99].mirrored_tb()

    limb = L[158]
    g.update({158: limb.shape, 159: limb.under(), 160: limb.outer(), 161: limb.thumb(True),
              162: limb.thumb(False)})

    def five(first, limb, thumb_first=False):
        """plain, under, outer, then the finger and thumb marks in the family's order."""
        sides = [limb.finger(False), limb.thumb(True)]
        if thumb_first:
            sides.reverse()
        for i, shape in enumerate([limb.shape, limb.under(), limb.outer()] + sides):
            g[first + i] = shape

    for right, left in [(101, 106), (111, 116), (133, 138), (148, 153)]:
        five(right, L[right])
        for i in range(5):
            g[left + i] = g[right + i].mirrored_lr()
    for unsided in (128, 143):
        five(unsided, L[unsided])

    # Limb segments: the joint below each, drawn on upward (thumb mark before finger mark).
    legs = [leg_joint(n) for n in (2, 3, 4, 5)]      # knee, ankle, foot, toes
    arms = [arm_joint(n) for n in (2, 3, 4, 5)]      # elbow, wrist, hand, fingers
    for i, joint in enumerate(legs + arms):
        right = 163 + 10 * i
        five(right, _segment(joint, double=i < 4), thumb_first=True)
        for k in range(5):
            g[right + 5 + k] = g[right + k].mirrored_lr()

    # The tip-marked and upside-down forms of 101, 106, 111, 116.
    for plain, turned, tip, turned_tip in [(101, 243, 247, 249), (106, 244, 248, 250),
                                           (111, 245, 251, 253), (116, 246, 252, 254)]:
        right = plain in (101, 111)
        base = L[plain] if right else L[plain - 5]
        shape = base.tip() if right else base.tip().mirrored_lr()
        g[tip] = shape
        g[turned] = g[plain].mirrored_tb()
        g[turned_tip] = shape.mirrored_tb()
    return g
