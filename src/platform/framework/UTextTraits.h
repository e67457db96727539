#pragma once
// Text styles ('Txtr' resources) applied to the current port.

#include "ResourceTypes.h"

class UTextTraits {
public:
    // The record of id; 0 and a missing resource give the default style (system font, 12 points).
    static TextTraitsRecord LoadTextTraits(ResIDT id);
    // The family number the record names (by name when it has one).
    static SInt16 FontNumber(const TextTraitsRecord& traits);
    // Sets the current port's font, face, size and colour from the record.
    static void SetPortTextTraits(const TextTraitsRecord& traits);
};
