/*
 * Draws the title from the text traits and the control's value, with the port's text and pen state
 * saved for the length of the drawing. Mouse tracking redraws nothing: it inverts the frame's
 * pixels, so a second crossing restores them.
 */
#include "CTextButton.h"

#include "QuickDraw.h"
#include "ResourceTypes.h"
#include "StColorPenState.h"
#include "StTextState.h"
#include "UDrawingUtils.h"
#include "UTextTraits.h"

void CTextButton::DrawSelf() {
    StTextState savedText;
    StColorPenState savedPen;
    TextTraitsRecord traits = UTextTraits::LoadTextTraits(GetTextTraitsID());
    if (GetValue() != 0) {
        // Exclusive or: a bold title with bold as selected style turns plain.
        traits.style = SInt16(traits.style ^ GetSelectedStyle());
    }
    UTextTraits::SetPortTextTraits(traits);
    // The pane's colours, but the text keeps the colour of its style.
    RGBColor textColor;
    // Must be read before the next call replaces the port's fore colour.
    GetForeColor(&textColor);
    ApplyForeAndBackColors();
    RGBForeColor(&textColor);
    // The system default runs left to right here.
    const SInt16 justification =
        traits.justification == teFlushDefault ? SInt16(teFlushLeft) : traits.justification;
    Rect frame;
    CalcLocalFrameRect(frame);
    Str255 title;
    GetDescriptor(title);
    UDrawingUtils::DrawWithJustification(title.View(), frame, justification);
}

void CTextButton::HotSpotAction(SInt16, Boolean currInside, Boolean prevInside) {
    if (currInside != prevInside && FocusDraw()) {
        Rect frame;
        CalcLocalFrameRect(frame);
        InvertRect(&frame);
    }
}
