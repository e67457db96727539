#pragma once
// Shows the program's cursor over the ports of its windows (native fields keep their own).

#include "MacTypes.h"

#include <QImage>

void InstallQtCursors();

// A cursor's 16 by 16 picture from its data and mask as the program gives them: 1/1 black, 0/1
// white, 0/0 clear, and 1/0 (invert where the window system can) black. Wayland takes only such a
// picture.
QImage QtCursorImage(const UInt16 data[16], const UInt16 mask[16]);
