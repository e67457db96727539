/*
 * Draws a single character as a button and tracks the mouse over it, inverting the frame as
 * feedback. A click is recorded globally, then tracked by TrackHotSpot, and ends in HotSpotResult,
 * which broadcasts. Drawing loads the text style, alters it while the button is on, and leaves
 * placement to DoQDInstructions and two static helpers that only do arithmetic.
 */
#include "CCharButton.h"

#include "MouseTracking.h"
#include "QDText.h"
#include "QuickDraw.h"
#include "ResourceStore.h"
#include "StColorPenState.h"
#include "StTextState.h"
#include "UTextTraits.h"
#include "globals.h"

namespace {

// The title cut at its end, with an ellipsis, to fit width in the current text style.
Str255 TruncatedAtEnd(const Str255& title, SInt32 width) {
    constexpr unsigned char kEllipsis = 0xC9; // Mac Roman
    std::string text = title.ToString();
    // A character is dropped before the first measurement, so call this only for a title known to
    // be too wide. "ABC" is tried as "AB", "A" and nothing, each with the ellipsis; if the
    // ellipsis alone is too wide, the result is empty.
    while (!text.empty()) {
        text.pop_back();
        const std::string candidate = text + char(kEllipsis);
        if (TextWidth(candidate.data(), 0, SInt32(candidate.size())) <= width) {
            return Str255(candidate);
        }
    }
    return Str255();
}

} // namespace

CCharButton::CCharButton(const SPaneDescription& d)
    : LTextButton(d), mCharCode(d.reader.GetLong("charCode", 0)),
      mSelectedStyle(ReadStyle(d.reader, "selectedStyle", bold)) {
    // A code of 0x141 shows 0x41, "A", while mCharCode keeps the full number.
    const char shown = char(mCharCode & 0xFF);
    SetDescriptor(Str255(std::string(1, shown)));
}

void CCharButton::ClickSelf(const SMouseDownEvent& event) {
    // Stored before the base class starts tracking, because the broadcast comes from within that
    // call.
    gLastMouseEvent = event;
    LTextButton::ClickSelf(event);
}

Boolean CCharButton::TrackHotSpot(SInt16 hotSpot, Point, SInt16) {
    Boolean inside = true;
    HotSpotAction(hotSpot, inside, false);
    while (StillDown()) {
        FocusDraw();
        Point mouse;
        GetMouse(&mouse);
        const Boolean before = inside;
        inside = PointInHotSpot(mouse, hotSpot);
        HotSpotAction(hotSpot, inside, before);
    }
    return true;
}

void CCharButton::HotSpotAction(SInt16, Boolean currInside, Boolean prevInside) {
    // Inverting twice restores the frame, so acting without a change of state would undo the
    // highlight.
    if (currInside == prevInside) {
        return;
    }
    if (FocusDraw()) {
        Rect frame;
        CalcLocalFrameRect(frame);
        InvertRect(&frame);
    }
    Refresh();
}

void CCharButton::HotSpotResult(SInt16 hotSpot) {
    BroadcastValueMessage();
    // The pair true, false always counts as a change. After a release inside, this takes back the
    // inversion made by the press.
    HotSpotAction(hotSpot, true, false);
}

void CCharButton::DrawSelf() {
    StTextState savedText;
    StColorPenState savedPen;
    TextTraitsRecord traits = UTextTraits::LoadTextTraits(GetTextTraitsID());
    if (GetValue() != 0) {
        // Exclusive or keeps the two states distinct: a plain face turns bold, and an already bold
        // one turns plain.
        traits.style = SInt16(traits.style ^ mSelectedStyle);
    }
    UTextTraits::SetPortTextTraits(traits);
    RGBColor textColor;
    // The style's text colour is kept aside because ApplyForeAndBackColors replaces the foreground
    // colour.
    GetForeColor(&textColor);
    ApplyForeAndBackColors();
    RGBForeColor(&textColor);
    // The system default runs left to right here.
    DoQDInstructions(traits.justification == teFlushDefault ? SInt16(teFlushLeft) : traits.justification,
                     true, false);
}

SInt32 CCharButton::BaselineOffset(SInt32 frameHeight, SInt32 glyphHeight) {
    // Frame 20 and glyph 11 give 11 + 9 / 2 = 15, leaving 4 pixels above and 5 below. Frame 10 and
    // glyph 13 give 13 - 1 = 12, so 1 sticks out above and 2 below.
    return glyphHeight + (frameHeight - glyphHeight) / 2; // C++ division truncates toward zero
}

SInt32 CCharButton::JustifiedStart(SInt32 frameLeft, SInt32 frameWidth, SInt32 textWidth, SInt16 just) {
    // Text that fills or exceeds the frame starts at its left edge whatever the justification, so
    // its beginning stays visible.
    if (textWidth >= frameWidth) {
        return frameLeft;
    }
    switch (just) {
    case teFlushRight:
        return frameLeft + (frameWidth - textWidth);
    case teCenter:
        return frameLeft + (frameWidth - textWidth) / 2;
    default:
        return frameLeft;
    }
}

void CCharButton::DoQDInstructions(SInt16 just, Boolean truncate, Boolean preferOutline) {
    Str255 title;
    GetDescriptor(title);
    Rect frame;
    CalcLocalFrameRect(frame);
    const SInt32 width = frame.Width();

    SetOutlinePreferred(true);
    Rect ink{};
    if (title.Length() > 0) {
        // Only the first character is measured; data[0] is the length byte, so the text starts at
        // data + 1. An empty title leaves ink at zero and the height at 1.
        OutlineMetrics(1, title.data + 1, Point{1, 1}, Point{1, 1}, nullptr, nullptr, nullptr, nullptr, &ink);
    }
    SetOutlinePreferred(preferOutline);
    const SInt32 glyphHeight = ink.bottom - ink.top + 1;

    SInt32 textWidth = StringWidth(title.data);
    if (truncate && textWidth > width) {
        title = TruncatedAtEnd(title, width);
        // Measured again, since centring with the old width would misplace the shortened title.
        textWidth = StringWidth(title.data);
    }
    TextMode(srcOr);
    MoveTo(JustifiedStart(frame.left, width, textWidth, just),
           frame.top + BaselineOffset(frame.Height(), glyphHeight));
    DrawString(title.data);
}
