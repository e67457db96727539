#!/usr/bin/python3
"""Which glyphs of a family are mirror images or turned forms of which: read from partners.txt.

partners.txt is the only list of partners. This module reads it for the generator (RELATIONS:
the glyph relations the placeholders keep) and writes the two derived forms the build needs:

    relations.py --tsv FILE   every glyph relation, one a line, for the tests: family, lr/tb/turn,
                              a, b, degrees, and whether the editor's tables use it (editor/glyph)
    relations.py --cpp FILE   the editor's flip and turn tables as C++ data

A glyph relation (a, b, how): b is a mirrored left-right ('lr'), mirrored top-bottom ('tb'), or
turned by a number of degrees clockwise (a number) from a.
"""

import argparse
import os
import sys

PARTNERS = os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), 'partners.txt')

FAMILIES = ['TanzoMisc', 'TanzoMisc2', 'TanzoBody', 'TanzoCBody', 'TanzoSpace', 'TanzoSpace2',
            'TanzoLimb', 'TanzoBig', 'TanzoLMA', 'TanzoPins']


class PartnerError(ValueError):
    pass


class Family:
    def __init__(self, name):
        self.name = name
        self.defaults = {}   # 'lr' / 'tb' -> 'beep' / 'stay': the editor flips this family
        self.glyph = []      # (a, b, how, editor): editor: the editor's tables swap or turn them too
        self.flips = []      # (how, a, b, kind): kind 'swap', 'one-way' or 'stay' (b unused)
        self.turns = []      # (a, b): the editor's counter-clockwise quarter turns


def _number(text, where):
    try:
        value = int(text)
    except ValueError:
        raise PartnerError('%s: %r is not a number' % (where, text)) from None
    return value


def _code(text, where):
    value = _number(text, where)
    if not 0 <= value <= 255:
        raise PartnerError('%s: character %d is not a byte' % (where, value))
    return value


def _span(text, where):
    first, sep, last = text.partition('..')
    if not sep:
        raise PartnerError('%s: %r is not a range A..B' % (where, text))
    a, b = _code(first, where), _code(last, where)
    if b < a:
        raise PartnerError('%s: range %s runs backwards' % (where, text))
    return a, b


def _pairs(words, where):
    """The pairs of a partner list: 'A B', 'A..B pairs', 'A..B reversed', 'A..B to C'."""
    if len(words) == 2 and '..' not in words[0]:
        return [(_code(words[0], where), _code(words[1], where))]
    if len(words) == 2 and words[1] in ('pairs', 'reversed'):
        a, b = _span(words[0], where)
        if words[1] == 'pairs':
            return [(c, c + 1) for c in range(a, b, 2)]
        return [(a + i, b - i) for i in range((b - a + 1) // 2)]
    if len(words) == 3 and words[1] == 'to':
        a, b = _span(words[0], where)
        c = _code(words[2], where)
        if c + b - a > 255:
            raise PartnerError('%s: run beyond character 255' % where)
        return [(a + i, c + i) for i in range(b - a + 1)]
    raise PartnerError('%s: cannot read %r' % (where, ' '.join(words)))


def _step_angle(steps, d):
    if steps == 2:
        return 90 * d  # upright and lying
    if steps == 14:
        return 22.5 * (d if d < 4 else d + 1 if d < 11 else d + 2)  # no exact right or left
    return 360 * d / steps


def _pin_group(base, steps, boxed):
    out = []
    if steps == 2:
        return [(base, base + 1, 90)]
    half = 7 if steps == 14 else steps // 2
    for d in range(steps):
        lr, tb = (steps - d) % steps, (half - d) % steps
        if d < lr:
            out.append((base + d, base + lr, 'lr'))
        if d < tb:
            out.append((base + d, base + tb, 'tb'))
        if not boxed and d > 0:
            out.append((base, base + d, _step_angle(steps, d)))
        if boxed and steps % 4 == 0 and d + steps // 4 < steps:
            out.append((base + d, base + d + steps // 4, 90))
    return out


def _space_group(g, with_lr):
    out = []
    if with_lr:
        out += [(g + 1, g + 7, 'lr'), (g + 2, g + 6, 'lr'), (g + 3, g + 5, 'lr')]
    out += [(g, g + 4, 'tb'), (g + 1, g + 3, 'tb'), (g + 5, g + 7, 'tb')]
    out += [(g, g + d, 45 * d) for d in range(1, 8)]
    return out


def parse(path=PARTNERS):
    families = {}
    family = None
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            where = '%s:%d' % (os.path.basename(path), number)
            words = line.split('#', 1)[0].split()
            if not words:
                continue
            head, rest = words[0], words[1:]
            if head == 'family':
                if len(rest) != 1 or rest[0] not in FAMILIES or rest[0] in families:
                    raise PartnerError('%s: unknown or repeated family %r' % (where, ' '.join(rest)))
                family = families[rest[0]] = Family(rest[0])
                continue
            if family is None:
                raise PartnerError('%s: %r before the first family line' % (where, head))
            flag = None
            if rest and rest[-1] in ('editor', 'glyph'):
                flag, rest = rest[-1], rest[:-1]
            if head == 'editor':
                if len(rest) != 2 or rest[0] not in ('lr', 'tb') or rest[1] not in ('beep', 'stay'):
                    raise PartnerError('%s: expected "editor lr|tb beep|stay"' % where)
                family.defaults[rest[0]] = rest[1]
            elif head in ('lr', 'tb') and len(rest) == 2 and rest[1] == 'stay':
                family.flips.append((head, _code(rest[0], where), 0, 'stay'))
            elif head in ('lr', 'tb') and len(rest) == 3 and rest[1] == '>':
                family.flips.append((head, _code(rest[0], where), _code(rest[2], where), 'one-way'))
            elif head in ('lr', 'tb'):
                for a, b in _pairs(rest, where):
                    if flag != 'glyph':
                        family.flips.append((head, a, b, 'swap'))
                    if flag != 'editor':
                        family.glyph.append((a, b, head, flag != 'glyph'))
            elif head == 'turn':
                if not rest:
                    raise PartnerError('%s: a turn needs its angle' % where)
                degrees = _number(rest[0], where)
                for a, b in _pairs(rest[1:], where):
                    editor = degrees == -90 and flag != 'glyph'
                    if editor:
                        family.turns.append((a, b))
                    if flag != 'editor':
                        family.glyph.append((a, b, degrees, editor))
            elif head == 'pins':
                boxed = rest[-1:] == ['boxed']
                args = rest[:-1] if boxed else rest
                if len(args) != 2:
                    raise PartnerError('%s: expected "pins BASE STEPS [boxed]"' % where)
                base, steps = _code(args[0], where), _number(args[1], where)
                if steps not in (2, 8, 14, 16) or base + steps - 1 > 255:
                    raise PartnerError('%s: a pin group of %d steps at %d' % (where, steps, base))
                family.glyph += [(a, b, how, False) for a, b, how in _pin_group(base, steps, boxed)]
            elif head == 'space-group':
                with_lr = rest[-1:] != ['no-lr']
                args = rest if with_lr else rest[:-1]
                if len(args) != 1:
                    raise PartnerError('%s: expected "space-group G [no-lr]"' % where)
                g = _code(args[0], where)
                if g + 7 > 255:
                    raise PartnerError('%s: a space group at %d' % (where, g))
                for a, b, how in _space_group(g, with_lr):
                    editor = how in family.defaults
                    if editor:
                        family.flips.append((how, a, b, 'swap'))
                    family.glyph.append((a, b, how, editor))
            else:
                raise PartnerError('%s: cannot read %r' % (where, line.strip()))
    for fam in families.values():
        for how, a, b, kind in fam.flips:
            if how not in fam.defaults:
                raise PartnerError('%s: %s partners %d, %d, but the editor does not flip the family %s'
                                   % (fam.name, how, a, b, how))
    return families


def _quarter(how):
    return how in ('lr', 'tb') or how % 90 == 0


def relations(families):
    """The glyph relations the generator's placeholders keep: mirrors and quarter turns."""
    return {name: [(a, b, how if how in ('lr', 'tb') else int(how)) for a, b, how, _ in fam.glyph
                   if _quarter(how)]
            for name, fam in families.items()}


RELATIONS = relations(parse())


def write_tsv(families, path):
    with open(path, 'w', encoding='utf-8') as out:
        for name, fam in families.items():
            for a, b, how, editor in fam.glyph:
                user = 'editor' if editor else 'glyph'
                if how in ('lr', 'tb'):
                    out.write('%s\t%s\t%d\t%d\t0\t%s\n' % (name, how, a, b, user))
                else:
                    out.write('%s\tturn\t%d\t%d\t%g\t%s\n' % (name, a, b, how, user))


def write_cpp(families, path):
    kinds = {'swap': 'kSwap', 'one-way': 'kOneWay', 'stay': 'kStayPut'}
    lines = ['// Generated from fonts/partners.txt by fonts/tanzo/relations.py; edit partners.txt.',
             '', 'constexpr SFlipDefault kFlipDefaults[] = {']
    for name, fam in families.items():
        for how in ('lr', 'tb'):
            if how in fam.defaults:
                lines.append('    {F::%s, %s, %s},' % (name, 'kLeftRight' if how == 'lr' else 'kTopBottom',
                                                       'kBeep' if fam.defaults[how] == 'beep' else 'kStay'))
    lines += ['};', '', 'constexpr SFlipEntry kFlipEntries[] = {']
    for name, fam in families.items():
        for how, a, b, kind in fam.flips:
            lines.append('    {F::%s, %s, %d, %d, %s},' % (name, 'kLeftRight' if how == 'lr' else 'kTopBottom',
                                                            a, b, kinds[kind]))
    lines += ['};', '', 'constexpr STurnEntry kTurnEntries[] = {']
    for name, fam in families.items():
        for a, b in fam.turns:
            lines.append('    {F::%s, %d, %d},' % (name, a, b))
    lines += ['};', '']
    with open(path, 'w', encoding='utf-8') as out:
        out.write('\n'.join(lines))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--tsv')
    parser.add_argument('--cpp')
    args = parser.parse_args(argv)
    families = parse()
    if args.tsv:
        write_tsv(families, args.tsv)
    if args.cpp:
        write_cpp(families, args.cpp)


if __name__ == '__main__':
    main(sys.argv[1:])
