"""TanzoBig. Not designed yet: every code is a placeholder."""

FAMILY = 'TanzoBig'
SIZE = 20


def designs():
    return {}
