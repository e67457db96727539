#pragma once
// Turning one body sign into another in place: the manipulation window replaces a selected joint
// by its limb or its boxed area form, and the new sign must take the joint's place unchanged.

#include "CNonStretchSymbol.h"

// Makes to, a new glyph sign whose font and character are already set, stand where from stands:
// from's view identifier, staff, colour, size, frame bindings and container, the glyph fitted
// with from's white box and the frame's top-left corner where from's is; then shown. userCon
// names to's kind.
void TakeOverGlyphSign(CNonStretchSymbol& to, const CNonStretchSymbol& from, SInt32 userCon);
