"""One module per family. Each defines FAMILY, SIZE (its default pixel size) and designs(),
the real signs by code; every code 33-254 that designs() leaves out gets a placeholder."""

from . import body, big, cbody, limb, lma, misc, misc2, pins, space, space2

ALL = [misc, misc2, body, cbody, space, space2, limb, big, lma, pins]
