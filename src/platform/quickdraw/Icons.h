#pragma once
// Icons of the resources: 'ICN#' icon families and 'ICON' and 'cicn' icons, each stored as an image
// whose alpha channel is its mask. They are drawn into the current port, scaled into a rectangle,
// and hit-tested against their mask.

#include "QDTypes.h"

#include <vector>

using IconAlignmentType = SInt16;
using IconTransformType = SInt16;
// Icons fill their rectangle: no alignment within it.
inline constexpr IconAlignmentType kAlignNone = 0;
inline constexpr IconTransformType kTransformNone = 0;
// Drawn dimmed, half way to the port's background colour: how a disabled control shows its icon.
inline constexpr IconTransformType kTransformDisabled = 1;

// Draws icon id of the type into r (local coordinates of the current port). Pixels outside the
// mask leave the port as it was. resNotFound when there is no such icon (nothing is drawn),
// paramErr without a current port or with an empty rectangle.
OSErr PlotIconOfType(OSType type, const Rect* r, IconTransformType transform, ResIDT id);
// The icon family id ('ICN#').
OSErr PlotIconID(const Rect* r, IconAlignmentType align, IconTransformType transform, ResIDT id);
// Whether pt lies on the mask of icon family id drawn into r; false when there is no such icon.
bool PtInIconID(Point pt, const Rect* r, IconAlignmentType align, ResIDT id);

// A colour icon ('cicn') read from the resources: the bounds of its pixel map (top-left 0, 0, the
// icon's size) and its pixels, 32-bit ARGB a row after the other, whose alpha is the mask.
struct CIcon {
    struct {
        Rect bounds;
    } iconPMap;
    std::vector<UInt32> pixels;
};
using CIconPtr = CIcon*;
using CIconHandle = CIcon**;

// Colour icon id, or nullptr when there is none or it cannot be read; DisposeCIcon frees it.
CIconHandle GetCIcon(ResIDT id);
void DisposeCIcon(CIconHandle icon);
// Draws the icon scaled into r (local coordinates of the current port) as PlotIconOfType does;
// nothing for a null icon.
void PlotCIcon(const Rect* r, CIconHandle icon);
