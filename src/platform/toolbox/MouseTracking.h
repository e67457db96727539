#pragma once
// Mouse polling for tracking loops, read from the installed event source. While a loop pumps
// events the host delivers no mouse events to windows and runs no update drawing, so feedback
// drawn with XOR stays consistent.

#include "EventSource.h"

// The button is down, as last recorded (no input is pumped).
Boolean Button();
// The button is still down since the press that started the loop; pumps input in tracking mode.
Boolean StillDown();
// How far the mouse must move with the button down before WaitMouseMoved answers that a click has
// become a drag: a few pixels, well under a grid square (7 pixels), so that a sign can be moved,
// or sized, by a single square. Desktops start drags only after some 10 pixels.
constexpr SInt32 kMouseMovedDistance = 4;
// Waits while the button is down; true as soon as the mouse is kMouseMovedDistance or more from the
// global point across or up and down, false when the button goes up first.
Boolean WaitMouseMoved(Point startGlobal);
// The same with the desktop's start-drag distance, for a press in selected text: a shorter move
// selects instead of dragging the text, as other programs do.
Boolean WaitMouseMovedForTextDrag(Point startGlobal);
// The mouse location, converted by the installed localiser (identity until the drawing port
// installs its global-to-local conversion).
void GetMouse(Point* outWhere);
// The mouse location in global (screen) coordinates.
Point GetGlobalMouse();
// The modifier bits held now.
UInt16 GetCurrentKeyModifiers();

// The keys held now as a map of virtual key codes: key code k is bit (k & 7) of byte (k >> 3).
// The modifier keys are the ones known: Command 0x37, Shift 0x38, Caps Lock 0x39, Option 0x3A,
// Control 0x3B.
using KeyMapByteArray = UInt8[16];
void GetKeys(KeyMapByteArray outKeys);
// True while a tracking loop pumps events.
Boolean InMouseTracking();

// Converts a global mouse location to the coordinates GetMouse reports; nullptr = identity.
using MouseLocaliser = Point (*)(Point global);
void SetMouseLocaliser(MouseLocaliser localiser);

// A null event carrying the current mouse, modifiers and time, as periodicals receive when no
// event came.
EventRecord MakeNullEvent();
