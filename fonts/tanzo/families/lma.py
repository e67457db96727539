"""TanzoLMA. Not designed yet: every code is a placeholder."""

FAMILY = 'TanzoLMA'
SIZE = 22


def designs():
    return {}
