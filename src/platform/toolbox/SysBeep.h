#pragma once
// The system beep. The host makes it audible; tests count it.

#include "MacTypes.h"

#include <functional>

using BeepHandler = std::function<void(SInt16 duration)>;

// Installs the handler (empty: the beep is silent) and returns the one it replaces.
BeepHandler SetBeepHandler(BeepHandler handler);

void SysBeep(SInt16 duration);
