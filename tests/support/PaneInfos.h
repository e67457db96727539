#pragma once
// Pane and view records for panes made in code.

#include "PaneTypes.h"

inline SPaneInfo PaneAt(SInt32 left, SInt32 top, SInt32 width, SInt32 height, LView* super = nullptr) {
    SPaneInfo info;
    info.left = left;
    info.top = top;
    info.width = width;
    info.height = height;
    info.superView = super;
    return info;
}

inline SViewInfo ImageOf(SInt32 width, SInt32 height) {
    SViewInfo info;
    info.imageSize = {width, height};
    return info;
}
