"""TanzoCBody. Not designed yet: every code is a placeholder."""

FAMILY = 'TanzoCBody'
SIZE = 32


def designs():
    return {}
