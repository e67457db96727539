#pragma once
// Records that describe a pane or view when it is made: by code, or by the window-description
// loader, which fills the same records from a description and calls the same constructors.

#include "MacTypes.h"
#include "PanelSpec.h"

class LView;

inline constexpr PaneIDT PaneIDT_Unspecified = -1;

// Which edges of a pane follow the matching edges of its superview when that view's frame changes.
struct SBooleanRect {
    Boolean left = false;
    Boolean top = false;
    Boolean right = false;
    Boolean bottom = false;
    friend bool operator==(const SBooleanRect&, const SBooleanRect&) = default;
};

// left and top are in the superview's image coordinates.
struct SPaneInfo {
    PaneIDT paneID = PaneIDT_Unspecified;
    SInt32 width = 0;
    SInt32 height = 0;
    Boolean visible = true;
    Boolean enabled = true;
    SBooleanRect bindings;
    SInt32 left = 0;
    SInt32 top = 0;
    SInt32 userCon = 0;
    LView* superView = nullptr;
};

struct SViewInfo {
    SDimension32 imageSize;
    SPoint32 scrollPos;
    SPoint32 scrollUnit{1, 1};
    Boolean reconcileOverhang = false;
};

// A rectangle in 32-bit image coordinates.
struct SRect32 {
    SInt32 left = 0;
    SInt32 top = 0;
    SInt32 right = 0;
    SInt32 bottom = 0;
    friend bool operator==(const SRect32&, const SRect32&) = default;
};
