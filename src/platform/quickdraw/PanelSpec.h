#pragma once
// Which part of a printed view a page shows: panels are page-sized pieces of the view's image,
// counted from 1 left to right (columns) and top to bottom (rows), with the page they print on.
// The print loop and the views share it.

#include "MacTypes.h"

struct PanelSpec {
    UInt32 horizIndex = 1;
    UInt32 vertIndex = 1;
    UInt32 pageNumber = 1;
    friend bool operator==(const PanelSpec&, const PanelSpec&) = default;
};
