#pragma once
// The faces of the palette buttons: the tools drawn as the score draws what they make, the sign
// palettes shown by one of their glyphs from the notation fonts, the alignments as boxes lined up,
// the manipulation window's panels by a picture of what they change.
// Each face is drawn centred in a square inside the button, clear of its bevel.

#include "MacTypes.h"
#include "PaneTypes.h"

#include <utility>
#include <vector>

class CSymbol;
class LView;

enum class EPaletteFace {
    // Tools and modes of the main palette.
    Select,
    Place,
    Text,
    Line,
    Curve,
    Rectangle,
    Oval,
    Staff,
    Measure,
    Floorplan,
    // The palettes the main palette opens.
    Directions,
    Revolutions,
    Paths,
    Pins,
    Bows,
    Surfaces,
    ExtendContract,
    HoldAndKey,
    ToeHook,
    Staple,
    Repeat,
    HandFoot,
    Effort,
    Accent,
    AdLib,
    Manipulate,
    Spiral,
    // The alignments.
    AlignTop,
    AlignBottom,
    AlignLeft,
    AlignRight,
    AlignVertMiddle,
    AlignHorizMiddle,
    AlignStackedLeft,
    AlignStackedRight,
    AlignSideBySideTop,
    AlignSideBySideBottom,
    // The manipulation window's selectors: what each panel acts on.
    PanelFlip,
    PanelLevel,
    PanelRotate,
    PanelEnlarge,
    PanelReduce,
    PanelLine,
    PanelDegree,
    PanelWhiteSpace,
    PanelAdLib,
    PanelRepeatDots,
    PanelBodyTicks,
    PanelJointMarks,
    PanelArrowheads,
    PanelSurfaces,
    PanelFloorPins,
    PanelJumpFeet,
    PanelAbout
};

using PaletteFaceTable = std::vector<std::pair<PaneIDT, EPaletteFace>>;

class UPaletteFaces {
public:
    // Draws the face into the current port, centred in frame (local coordinates).
    static void Draw(EPaletteFace face, const Rect& frame);
    // A sign palette's button face: the sign the button makes, centred in frame. A glyph sign
    // shows its glyph grown to fill the face; a direction, turn or path stands the face's height,
    // half the face wide per square of its width; any other drawn sign fills the face in its own
    // proportions.
    static void DrawSign(CSymbol& sign, const Rect& frame);
    // Gives every bevel button of view named in the table its face; a pane that is missing or is
    // no bevel button keeps its title. Faces of small buttons are drawn as for a button larger by
    // grow pixels on every side, which leaves them a margin of about two pixels instead of four.
    static void Install(LView& view, const PaletteFaceTable& table, SInt32 grow = 0);
};
