// A floor with no sources of its own yet.
