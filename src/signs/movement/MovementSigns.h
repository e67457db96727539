#pragma once
// What the movement signs share: the view descriptions of a new sign, the widths the size drag
// allows directions, turns and paths, and the white margin of those that grow with it.

#include "MacTypes.h"
#include "PaneTypes.h"

class CSymbol;

// The descriptions of a new sign for the placement queue: width x height at (0, 0), visible and
// enabled, in no view, with its kind's user constant and an image of the frame's size.
void NewSignInfo(SInt32 width, SInt32 height, OSType userCon, SPaneInfo& pane, SViewInfo& view);

// Keeps the width of n between minimum and maximum (a maximum of 0: none), moving the edge that
// follows the mouse: the right one when rightMoves, else the left one.
void HoldWidth(Rect& n, bool rightMoves, SInt32 minimum, SInt32 maximum);

// One or two squares wide; with Option any width of at least half a square.
void HoldOneOrTwoSquares(Rect& n, bool rightMoves, bool option);

// Widens the white margin of a sign by `by` pixels (narrows it when negative), growing its frame
// and image as much above and below, so that what it draws inside the margin keeps its size.
void ChangeMargin(CSymbol& sign, SInt16& margin, SInt16 by);
