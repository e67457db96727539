#pragma once
// Questions about the system the program runs on.

#include "MacTypes.h"

inline constexpr OSType gestaltSystemVersion = FourCC("sysv");
inline constexpr OSErr gestaltUndefSelectorErr = -5551;

// The system version answers 0x1000: this platform offers the font-family calls of the newer
// systems. Other selectors are not known.
OSErr Gestalt(OSType selector, SInt32* response);
