"""Generator of the notation font families (see ../README.md)."""
