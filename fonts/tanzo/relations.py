"""Which glyphs of a family are mirror images or turned forms of which.

The editor flips and turns a glyph sign by replacing its character with a partner character;
these are the partner tables it uses. The generator keeps every partner an exact mirror or turned
copy of its glyph (placeholders included), so a flip on the page looks like a flip.

Each family maps to a list of (a, b, how): b is a mirrored left-right ('lr'), mirrored
top-bottom ('tb'), or turned by a number of degrees clockwise (an int) from a.
"""


def pairs_from(a, b):
    return [(c, c + 1) for c in range(a, b, 2)]


def reversed_run(a, b):
    return [(a + i, b - i) for i in range((b - a + 1) // 2)]


def runs(a, b, c, d):
    assert b - a == d - c
    return [(a + i, c + i) for i in range(b - a + 1)]


def _tag(pairs, how):
    return [(a, b, how) for a, b in pairs]


def pin_group(base, steps, turned=True):
    """Mirror pairs of a glyph group whose step d points d * 360 / steps clockwise from up.

    Returns (lr, tb) pairs; the fourteen-step group has no exact right and left steps and
    mirrors top-bottom by 7 - d."""
    lr, tb = [], []
    half = 7 if steps == 14 else steps // 2
    for d in range(steps):
        e = (steps - d) % steps
        if d < e:
            lr.append((base + d, base + e))
        f = (half - d) % steps
        if d < f:
            tb.append((base + d, base + f))
    return lr, tb


def _pins_groups(groups):
    out = []
    for base, steps in groups:
        lr, tb = pin_group(base, steps)
        out += _tag(lr, 'lr') + _tag(tb, 'tb')
    return out


PIN_GROUPS = {
    'TanzoPins': [(33, 16), (51, 16), (69, 16), (87, 16), (103, 16), (119, 16), (135, 14),
                  (149, 8), (157, 8), (165, 8), (173, 8), (181, 8), (189, 8), (197, 8),
                  (205, 8), (213, 8), (221, 16), (237, 16)],
    'TanzoMisc': [(185, 16), (205, 16), (232, 16)],
    'TanzoMisc2': [(151, 16), (167, 16)],
    'TanzoLimb': [(33, 16)],
}


def _space_groups():
    out = []
    for g in range(33, 225, 8):
        if g != 89:  # the editor leaves this group's characters alone on a left-right flip
            out += [(g + 1, g + 7, 'lr'), (g + 2, g + 6, 'lr'), (g + 3, g + 5, 'lr')]
        out += [(g, g + 4, 'tb'), (g + 1, g + 3, 'tb'), (g + 5, g + 7, 'tb')]
    return out


RELATIONS = {
    'TanzoBody': _tag(pairs_from(33, 42) + pairs_from(48, 57) + pairs_from(63, 80)
                      + pairs_from(82, 87) + reversed_run(89, 95) + reversed_run(97, 103)
                      + pairs_from(121, 132) + [(133, 135), (134, 136), (137, 139), (138, 140),
                                                (141, 143), (142, 144)]
                      + reversed_run(149, 152) + reversed_run(153, 156) + [(157, 159)]
                      + reversed_run(160, 164) + pairs_from(166, 175) + pairs_from(181, 190)
                      + pairs_from(200, 221), 'lr')
    + _tag([(65, 73), (66, 74), (67, 69), (68, 70), (82, 84), (83, 85), (88, 92), (89, 91),
            (93, 95), (96, 100), (97, 99), (101, 103), (110, 111), (114, 223), (133, 136),
            (134, 135)] + pairs_from(137, 156), 'tb'),
    'TanzoBig': _tag([(33, 37), (34, 38), (39, 40), (48, 76), (57, 58), (59, 60)], 'lr')
    + [(a, b, -90) for a, b in runs(49, 56, 62, 69) + [(70, 71), (72, 74), (73, 75)]],
    'TanzoMisc': _tag([(38, 46), (39, 47), (40, 49), (41, 48)] + pairs_from(52, 65)
                      + [(74, 75)] + runs(113, 118, 119, 124) + runs(125, 128, 131, 134)
                      + [(130, 135), (139, 140), (163, 175), (164, 176), (221, 223),
                         (224, 226)], 'lr')
    + _tag([(33, 35), (34, 170), (36, 248), (38, 221), (40, 224), (42, 222), (44, 225),
            (46, 223), (49, 226)] + pairs_from(66, 73)
           + [(94, 95), (111, 112), (113, 119), (114, 121), (115, 120), (116, 122), (117, 123),
              (118, 124), (126, 127), (132, 133), (135, 136), (137, 138), (146, 148),
              (168, 169), (249, 250)], 'tb')
    + [(157, 227, -90)]
    + _pins_groups([(185, 16), (205, 16), (232, 16)]),
    'TanzoSpace': _space_groups(),
    'TanzoSpace2': [(a, b, -90) for a, b in [(59, 75), (62, 76), (65, 77), (68, 78)]]
    + [(a, b, 90) for a, b in [(59, 79), (62, 80), (65, 81), (68, 82)]],
    'TanzoLimb': _tag([(88, 89), (90, 91), (95, 96), (97, 98)] + runs(101, 105, 106, 110)
                      + runs(111, 115, 116, 120) + [(124, 125), (126, 127)]
                      + runs(133, 137, 138, 142) + runs(148, 152, 153, 157) + [(161, 162)]
                      + runs(163, 167, 168, 172) + runs(173, 177, 178, 182)
                      + runs(183, 187, 188, 192) + runs(193, 197, 198, 202)
                      + runs(203, 207, 208, 212) + runs(213, 217, 218, 222)
                      + runs(223, 227, 228, 232) + runs(233, 237, 238, 242)
                      + pairs_from(243, 254), 'lr')
    + _tag(runs(85, 91, 92, 98) + [(99, 100), (101, 243), (106, 244), (111, 245), (116, 246),
                                   (247, 249), (248, 250), (251, 253), (252, 254)], 'tb')
    + _pins_groups([(33, 16)]),
    'TanzoCBody': _tag([(112, 113), (125, 126)] + pairs_from(150, 165)
                       + [(188, 189), (190, 191)], 'lr')
    + _tag([(34, 52), (35, 64), (36, 76), (37, 87), (38, 98), (39, 109), (40, 124), (41, 150),
            (42, 151), (44, 56), (45, 68), (46, 80), (47, 91), (48, 102), (49, 117), (50, 132),
            (51, 143), (53, 152), (54, 153), (58, 81), (59, 92), (60, 103), (61, 118),
            (62, 133), (63, 142), (65, 154), (66, 155), (69, 113), (75, 144), (77, 156),
            (78, 157), (82, 93), (83, 104), (84, 119), (85, 134), (86, 145), (88, 158),
            (89, 159), (94, 105), (95, 120), (96, 135), (97, 146), (99, 160), (100, 161),
            (106, 121), (107, 136), (108, 147), (114, 162), (115, 163), (122, 137),
            (123, 148), (129, 164), (130, 165), (138, 149), (141, 166)]
           + runs(168, 177, 178, 187), 'tb'),
    'TanzoPins': _pins_groups(PIN_GROUPS['TanzoPins']),
    'TanzoMisc2': _pins_groups(PIN_GROUPS['TanzoMisc2']),
    'TanzoLMA': [],
}
