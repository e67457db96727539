#pragma once
// Draws an image file's pixels (PNG) into a port: pictures and icons of controls.

#include "GrafPort.h"
#include "MacTypes.h"

// Scales the image to portDest and draws it where portClip (in port coordinates, like portDest)
// and the port's clip region allow.
// False when the bytes are no image or the port has no pixels (printing draws nothing).
bool DrawImageBytes(GrafPort& port, const ByteBlock& bytes, const Rect& portDest, const Rect& portClip);
