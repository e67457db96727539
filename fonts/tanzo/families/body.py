"""TanzoBody. Not designed yet: every code is a placeholder."""

FAMILY = 'TanzoBody'
SIZE = 15


def designs():
    return {}
