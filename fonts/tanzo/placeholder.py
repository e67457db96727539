"""Neutral placeholder glyphs for codes whose real sign is not designed yet.

A placeholder is a small box with a tick at its top-left corner and the bits of its code as
dots inside, so a wrong code shows at a glance. Placeholders honour the family's partner tables:
the partner of a placeholder is its mirrored or turned copy, found by walking the tables from
the lowest code of each connected set of partners.
"""

from .shapes import Shape, frame, rect

LR = ((-1, 0), (0, 1))
TB = ((1, 0), (0, -1))
IDENTITY = ((1, 0), (0, 1))


def turn_matrix(degrees):
    """Clockwise quarter turns with y up."""
    q = (degrees // 90) % 4
    return [IDENTITY, ((0, 1), (-1, 0)), ((-1, 0), (0, -1)), ((0, -1), (1, 0))][q]


def _mul(a, b):
    return tuple(tuple(sum(a[i][k] * b[k][j] for k in range(2)) for j in range(2))
                 for i in range(2))


def _inverse(m):
    # every matrix here is orthogonal with integer entries
    return tuple(tuple(m[j][i] for j in range(2)) for i in range(2))


def _matrix(how):
    if how == 'lr':
        return LR
    if how == 'tb':
        return TB
    return turn_matrix(how)


def transforms(codes, relations):
    """For each code: (representative code, matrix taking the representative's shape to it),
    and for each representative the matrices under which its shape must look the same (when
    a partner is both, say, its left-right and its top-bottom mirror)."""
    edges = {}
    for a, b, how in relations:
        m = _matrix(how)
        edges.setdefault(a, []).append((b, m))
        edges.setdefault(b, []).append((a, _inverse(m)))
    result = {}
    symmetries = {}
    for start in sorted(codes):
        if start in result:
            continue
        result[start] = (start, IDENTITY)
        todo = [start]
        while todo:
            a = todo.pop()
            rep, ma = result[a]
            for b, m in edges.get(a, []):
                mb = _mul(m, ma)
                if b in result:
                    if result[b][1] != mb:
                        symmetries.setdefault(rep, set()).add(_mul(_inverse(result[b][1]), mb))
                    continue
                result[b] = (rep, mb)
                todo.append(b)
    return result, symmetries


def _closure(generators):
    group = {IDENTITY}
    while True:
        more = {_mul(a, b) for a in group | set(generators) for b in group | set(generators)}
        if more <= group:
            return group
        group |= more


def base_shape(code, scale):
    s = scale
    shape = frame(0, 0, 7 * s, 11 * s, s) + rect(0, 11 * s, 2 * s, 12 * s)
    for bit in range(8):
        if code >> bit & 1:
            x = (2 + 2 * (bit % 2)) * s
            y = (2 + 2 * (bit // 2)) * s
            shape = shape + rect(x, y, x + s, y + s)
    return shape


def apply(shape, m):
    (a, b), (c, d) = m
    return shape.map(lambda x, y: (a * x + b * y, c * x + d * y))


def placeholders(codes, relations, size):
    """Placeholder shapes for `codes`; partners outside `codes` are ignored."""
    inside = [(a, b, h) for a, b, h in relations if a in codes and b in codes]
    scale = max(1, round(size / 16))
    found, symmetries = transforms(codes, inside)
    bases = {}
    for rep in {rep for rep, _ in found.values()}:
        shape = base_shape(rep, scale)
        cx, cy = shape.centre()
        shape = shape.moved(-cx, -cy)
        symmetric = Shape()
        for m in sorted(_closure(symmetries.get(rep, set()))):
            symmetric = symmetric + apply(shape, m)
        bases[rep] = symmetric
    return {c: apply(bases[rep], m) for c, (rep, m) in found.items()}
