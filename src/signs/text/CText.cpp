#include "CText.h"

#include "QuickDraw.h"
#include "globals.h"

CText* CText::MakeText(GrafPtr port, LView* view) {
    if (port != nullptr) {
        SetPort(port);
    }
    SPaneInfo pane;
    pane.width = 2 * gSqSize + gSqSize / 2;
    pane.height = 2 * gSqSize;
    pane.visible = true;
    pane.enabled = true;
    pane.userCon = static_cast<SInt32>(FourCC("TxtV"));
    pane.superView = view;
    SViewInfo image;
    image.imageSize = {pane.width, pane.height};
    return new CText(pane, image);
}
