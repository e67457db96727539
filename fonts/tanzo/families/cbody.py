"""TanzoCBody: compound body signs, each two signs of TanzoBody (once a TanzoLimb sign) one
above the other.

The surfaces palette makes a compound from the sign waiting to be placed (drawn on top) and the
button's sign (drawn below). The parts are the very outlines of the standalone glyphs at their
own pixel size, so at this family's size they look exactly like the signs they are made of."""

from ..bodykit import stack
from . import body, limb

FAMILY = 'TanzoCBody'
SIZE = 32

# The button's sign for each palette message: (family, code).
BUTTONS = {
    5906: ('limb', 99), 5910: ('body', 33), 5954: ('body', 34), 5941: ('body', 43),
    5944: ('body', 46), 5945: ('body', 47), 5913: ('body', 39), 5957: ('body', 40),
    5914: ('body', 41), 5958: ('body', 42), 5948: ('body', 105), 5916: ('body', 107),
    5917: ('body', 108), 5918: ('body', 109),
    5929: ('body', 58), 5930: ('body', 59), 5931: ('body', 60), 5932: ('body', 61),
    5933: ('body', 62),
    5920: ('body', 48), 5921: ('body', 50), 5922: ('body', 52), 5923: ('body', 54),
    5924: ('body', 56), 5959: ('body', 49), 5960: ('body', 51), 5961: ('body', 53),
    5962: ('body', 55), 5963: ('body', 57),
}

# Queued sign -> {message: compound code}. 104 and 115 make the same compounds as 105 and 109
# and are drawn as those.
COMPOUNDS = {
    33: {5916: 151, 5917: 155, 5918: 153, 5929: 157, 5930: 159, 5931: 161, 5932: 163, 5933: 165},
    34: {5916: 150, 5917: 154, 5918: 152, 5929: 156, 5930: 158, 5931: 160, 5932: 162, 5933: 164},
    43: {5916: 143, 5917: 144, 5918: 142, 5929: 145, 5930: 146, 5931: 147, 5932: 148, 5933: 149,
         5948: 141},
    58: {5906: 79, 5910: 78, 5916: 80, 5918: 81, 5930: 82, 5931: 83, 5932: 84, 5933: 85, 5941: 86,
         5948: 76, 5954: 77},
    59: {5906: 90, 5910: 89, 5916: 91, 5918: 92, 5929: 93, 5931: 94, 5932: 95, 5933: 96, 5941: 97,
         5948: 87, 5954: 88},
    60: {5906: 101, 5910: 100, 5916: 102, 5918: 103, 5929: 104, 5930: 105, 5932: 106, 5933: 107,
         5941: 108, 5948: 98, 5954: 99},
    61: {5906: 116, 5910: 115, 5913: 111, 5914: 113, 5916: 117, 5918: 118, 5929: 119, 5930: 120,
         5931: 121, 5933: 122, 5941: 123, 5948: 109, 5954: 114, 5957: 110, 5958: 112},
    62: {5906: 131, 5910: 130, 5913: 126, 5914: 128, 5916: 132, 5918: 133, 5929: 134, 5930: 135,
         5931: 136, 5932: 137, 5941: 138, 5944: 139, 5945: 140, 5948: 124, 5954: 129, 5957: 125,
         5958: 127},
    105: {5916: 33, 5917: 35, 5918: 34, 5920: 168, 5921: 170, 5922: 172, 5923: 174, 5924: 176,
          5929: 36, 5930: 37, 5931: 38, 5932: 39, 5933: 40, 5941: 166, 5959: 169, 5960: 171,
          5961: 173, 5962: 175, 5963: 177},
    107: {5906: 43, 5910: 42, 5917: 45, 5918: 44, 5922: 188, 5923: 190, 5929: 46, 5930: 47,
          5931: 48, 5932: 49, 5933: 50, 5941: 51, 5948: 167, 5954: 41, 5961: 189, 5962: 191},
    108: {5906: 67, 5910: 66, 5916: 68, 5918: 69, 5929: 70, 5930: 71, 5931: 72, 5932: 73, 5933: 74,
          5941: 75, 5948: 64, 5954: 65},
    109: {5906: 55, 5910: 54, 5916: 56, 5917: 57, 5929: 58, 5930: 59, 5931: 60, 5932: 61, 5933: 62,
          5941: 63, 5948: 52, 5954: 53},
}
COMPOUNDS.update({c: {5948: c + 130} for c in range(48, 58)})


def parts():
    """Compound code -> ((family, code) on top, (family, code) below)."""
    result = {}
    for queued, row in COMPOUNDS.items():
        for message, code in row.items():
            result[code] = (('body', queued), BUTTONS[message])
    return result


def designs():
    sources = {'body': body.designs(), 'limb': limb.designs()}
    g = {}
    for code, (top, bottom) in parts().items():
        g[code] = stack(sources[top[0]][top[1]], sources[bottom[0]][bottom[1]])
    return g
