#pragma once
// Registers the sign palettes under the class IDs their window descriptions name.

void RegisterSignPaletteClasses();
