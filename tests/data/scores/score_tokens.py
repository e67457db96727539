"""Tokens and framing of the score text format, as the program's save writes them (magnification 1,
no comment lines but the records' own tags), for the scripts that write test and sheet scores."""

PAGE_HEIGHT = 792
PAGE_WIDTH = 612


def num(n):
    return f"{n}\0 "


def cstr(s):
    return s + "\0"


def lstr(s):
    return "0 \0" "0 \0" if not s else num(len(s)) + s + "\0 "


def traits(size, name):
    # size, style, justification, mode, colour, name length, name and a NUL (no blank)
    return num(size) + num(0) + num(0) + num(0) + num(0) + num(0) + num(0) + num(len(name)) + name + "\0"


def symbol(h, v, width, height, thickness):
    """The stretch part: position, frame height and width, black, no staff, line thickness."""
    return num(h) + num(v) + num(height) + num(width) + num(0) + num(0) + num(0) + num(0) + num(thickness)


def start(title, pages):
    """The file header and a score record of US letter pages with one header text."""
    out = "Kinescriber\r\0" "4700\r\0" "###############\r\0"
    out += cstr("#Score\r") + num(1) + num(PAGE_HEIGHT) + num(PAGE_WIDTH) + num(pages)
    out += lstr(title) + num(0) + num(0)
    out += lstr("") + num(0) + num(0)
    out += lstr("") + num(0) + num(0)
    return out + num(1) + num(1) + num(1) + traits(12, "Times") + cstr(" ;\r")


def end():
    return cstr("#End Score\r") + num(0) + cstr(";\r")
