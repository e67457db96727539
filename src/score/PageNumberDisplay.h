#pragma once
// What the score tells the window's page display (pane 503) whenever what it shows may have
// changed: its scroll position and sizes, in pixels. The display lives in a higher floor and
// implements this.

#include "MacTypes.h"

class PageNumberDisplay {
public:
    virtual ~PageNumberDisplay() = default;
    // scrollTop: the score's vertical scroll position; viewHeight: its frame's height;
    // imageHeight: the whole score's; pageHeight: one page's at the score's magnification.
    virtual void UpdatePageNumber(SInt32 scrollTop, SInt32 viewHeight, SInt32 imageHeight,
                                  SInt32 pageHeight) = 0;
};
