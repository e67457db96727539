#pragma once
// Icons of the resources: 'ICN#' icon families and 'ICON' and 'cicn' icons, each stored as an image
// whose alpha channel is its mask. They are drawn into the current port, scaled into a rectangle,
// and hit-tested against their mask.

#include "QDTypes.h"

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
