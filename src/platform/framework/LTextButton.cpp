/*
 * Draws a check box as bare text: the on state shows in the style, a press by inverting the frame.
 */
#include "LTextButton.h"

#include "QDText.h"
#include "QuickDraw.h"
#include "ResourceStore.h"
#include "UTextTraits.h"

LTextButton::LTextButton(const SPaneDescription& d)
    : LCheckBox(d), mTraitsID(ResIDT(d.reader.GetLong("traits", 0))),
      mSelectedStyle(ReadStyle(d.reader, "selectedStyle", underline)) {}

void LTextButton::DrawSelf() {
    Rect frame;
    CalcLocalFrameRect(frame);
    EraseRect(&frame);
    TextTraitsRecord traits = UTextTraits::LoadTextTraits(mTraitsID);
    if (mValue != 0) {
        // The faces are added to a local record, so bold traits with underline selected draw as
        // both.
        traits.style = SInt16(traits.style | mSelectedStyle);
    }
    UTextTraits::SetPortTextTraits(traits);
    FontInfo info;
    GetFontInfo(&info);
    // DrawString starts at the baseline, hence the ascent.
    MoveTo(frame.left + 2, frame.top + info.ascent + 1);
    DrawString(mTitle.data);
    ForeColor(blackColor);
    if (mPushedHotSpot != 0) {
        InvertRect(&frame);
    }
}
