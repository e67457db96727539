#pragma once
// How the program's own graphic buttons draw one graphic: the event buttons, the invert button and
// the erase toggle button share it.

#include "MacTypes.h"

class LPane;

namespace UButtonGraphics {

// The graphic number that names no graphic.
inline constexpr ResIDT kNoGraphic = 32767;

// What a button draws for kNoGraphic: the frame inverted (so a pressed button whose pushed graphic
// is missing shows its normal graphic inverted), or the frame filled with grey and outlined.
enum class ENoGraphic { Invert, GreyFrame };

// Draws graphic id of the type in the pane's frame, with the current port focused on the pane,
// in the pane's colours with a normal pen: an 'ICN#' icon family fills the frame, dimmed while the pane is
// disabled; a 'PICT' picture is drawn scaled into the erased frame; an 'ICON' icon fills the
// frame. A missing resource or another type draws nothing, leaving the frame as it was.
void Draw(LPane& pane, OSType graphicsType, ResIDT id, ENoGraphic noGraphic);

} // namespace UButtonGraphics
