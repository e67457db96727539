#pragma once
// Registers the sign palettes and the manipulation window, and the buttons only they use, under
// the class IDs their window descriptions name.

void RegisterSignPaletteClasses();
