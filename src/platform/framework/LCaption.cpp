#include "LCaption.h"

#include "QDText.h"
#include "QuickDraw.h"
#include "UTextTraits.h"

LCaption::LCaption(const SPaneDescription& d)
    : LPane(ReadPaneInfo(d)), mText(d.reader.GetString("title", Str255())),
      mTraitsID(ResIDT(d.reader.GetLong("traits", 0))) {}

void LCaption::SetDescriptor(const Str255& text) {
    mText = text;
    Refresh();
}

void LCaption::DrawSelf() {
    Rect frame;
    CalcLocalFrameRect(frame);
    const TextTraitsRecord traits = UTextTraits::LoadTextTraits(mTraitsID);
    UTextTraits::SetPortTextTraits(traits);
    FontInfo info;
    GetFontInfo(&info);
    const SInt32 width = StringWidth(mText.data);
    SInt32 h = frame.left;
    if (traits.justification == teCenter) {
        h = frame.left + (frame.Width() - width) / 2;
    } else if (traits.justification == teFlushRight) {
        h = frame.right - width;
    }
    MoveTo(h, frame.top + info.ascent);
    DrawString(mText.data);
    ForeColor(blackColor);
}
