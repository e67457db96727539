/*
 * Tracks a press on the clock by turning the first sign of gPlacementList and showing a small copy
 * of it. TrackHotSpot queues a pin if none waits, calls HotSpotAction for the press and again
 * while the button is held, and records the mouse-up in gLastMouseEvent. HotSpotAction makes an
 * angle of the mouse position, has UpdateQueuedPin turn the queued sign, and hands the result to
 * SetPin and DrawGraphic. The queued sign and the shown pin are separate objects, so either can go
 * without the other. InstallPinKind must run before a pin can be recognised.
 */
#include "CPinClockEventButton.h"

#include "CRotator.h"
#include "MouseTracking.h"
#include "QDText.h"
#include "QuickDraw.h"
#include "globals.h"

namespace {

SPinClockPinKind sPinKind;

// The sign must also be a CRotator, because the code that turns it works through that type.
bool IsPin(const CSymbol& sign) {
    return sPinKind.isPin != nullptr && sPinKind.isPin(sign) &&
           dynamic_cast<const CRotator*>(&sign) != nullptr;
}

bool IsExactlyPin(const CSymbol& sign) {
    return sPinKind.isExactlyPin != nullptr && sPinKind.isExactlyPin(sign) &&
           dynamic_cast<const CRotator*>(&sign) != nullptr;
}

CRotator* CopyOf(CRotator& pin) {
    CSymbol* copy = pin.Copy(false);
    if (auto* rotator = dynamic_cast<CRotator*>(copy)) {
        return rotator;
    }
    delete copy;
    return nullptr;
}

} // namespace

CPinClockEventButton::~CPinClockEventButton() {
    delete mPin;
}

void CPinClockEventButton::InstallPinKind(const SPinClockPinKind& kind) {
    sPinKind = kind;
}

// The shown pin is deleted before the copy is made, so pin must be another object than the one
// GetPin returns.
void CPinClockEventButton::SetPin(CSymbol* pin) {
    delete mPin;
    mPin = nullptr;
    if (auto* rotator = dynamic_cast<CRotator*>(pin)) {
        mPin = CopyOf(*rotator);
        if (mPin != nullptr) {
            mPin->SetSize(kClockPinSize);
        }
    }
}

CRotator* CPinClockEventButton::UpdateQueuedPin(SInt16 angle) {
    if (gPlacementList.IsEmpty()) {
        return nullptr;
    }
    CSymbol* first = gPlacementList[1];
    if (first == nullptr || !IsPin(*first) || sPinKind.rotateToAngle == nullptr) {
        return nullptr;
    }
    auto* pin = dynamic_cast<CRotator*>(first);
    sPinKind.rotateToAngle(*pin, angle);
    return pin;
}

// A frame from 0 to 40 both ways has its middle at 20, which gives a square from 10 to 30.
Rect CPinClockEventButton::CentreSquare(const Rect& frame) {
    const SInt32 cx = frame.left + (frame.right - frame.left) / 2;
    const SInt32 cy = frame.top + (frame.bottom - frame.top) / 2;
    return Rect{cy - kCentreHalf, cx - kCentreHalf, cy + kCentreHalf, cx + kCentreHalf};
}

// Around (20, 20), a glyph 9 wide with a line height of 16 gets its pen at h 16 and v 28.
Point CPinClockEventButton::GlyphPen(SInt32 cx, SInt32 cy, SInt16 charWidth, SInt16 lineHeight) {
    return Point{cy + SInt16(lineHeight / 2), cx - SInt16(charWidth / 2)};
}

void CPinClockEventButton::DrawGraphic(ResIDT id) {
    CEventButton::DrawGraphic(id);
    if (mPin == nullptr) {
        return;
    }
    Rect frame;
    CalcLocalFrameRect(frame);
    const Rect centre = CentreSquare(frame);
    EraseRect(&centre);
    TextFont(mPin->GetFont());
    TextSize(mPin->GetSize());
    FontInfo info;
    GetFontInfo(&info);
    const SInt16 ch = SInt16(mPin->GetChar() & 0xFF);
    const Point pen = GlyphPen(centre.left + kCentreHalf, centre.top + kCentreHalf, CharWidth(ch),
                               SInt16(info.ascent + info.descent + info.leading));
    MoveTo(pen.h, pen.v);
    DrawChar(ch);
}

Boolean CPinClockEventButton::TrackHotSpot(SInt16 hotSpot, Point localPoint, SInt16) {
    // k is the growth beyond the copy's own size: at magnification 4 it is 3, so a frame 10 wide
    // grows by 30 to 40, and glyph size 16 becomes 64.
    const SInt32 k = SInt32(gMagFactor - 1);
    const SInt32 queued = gPlacementList.GetCount();
    if (queued == 0 && mPin != nullptr) {
        // The queued copy is made at the score's magnification.
        if (CRotator* copy = CopyOf(*mPin)) {
            SDimension32 frame;
            SDimension32 image;
            copy->GetFrameSize(frame);
            copy->GetImageSize(image);
            copy->ResizeFrameBy(frame.width * k, frame.height * k, false);
            copy->ResizeImageBy(image.width * k, image.height * k, false);
            copy->SetSize(SInt16(gMagFactor * copy->GetSize()));
            gPlacementList.InsertItemsAt(1, 1, copy);
        }
    }
    if (!gPlacementList.IsEmpty()) {
        // hotSpot 1 makes this first call draw even when the glyph stays the same; the calls in
        // the loop pass 0 and draw only on a change.
        HotSpotAction(1, true, false);
    }
    Point where = localPoint;
    Boolean inside = true;
    // queued was counted before the copy went in, so a click that has just queued its pin skips
    // the loop.
    while (queued != 0 && StillDown()) {
        FocusDraw();
        GetMouse(&where);
        const Boolean before = inside;
        inside = PointInHotSpot(where, hotSpot);
        HotSpotAction(0, inside, before);
    }
    if (!Button()) {
        // The mouse-up ends the click that the palette reads.
        EventRecord up = MakeNullEvent();
        up.what = mouseUp;
        Point local = up.where;
        FocusDraw();
        GlobalToLocal(&local);
        where = local;
        gLastMouseEvent.macEvent = up;
        gLastMouseEvent.whereLocal = local;
    }
    return PointInHotSpot(where, hotSpot);
}

void CPinClockEventButton::HotSpotAction(SInt16 hotSpot, Boolean currInside, Boolean) {
    const SInt32 queued = gPlacementList.GetCount();
    if (!currInside || !FocusDraw()) {
        return;
    }
    ApplyForeAndBackColors();
    Rect frame;
    CalcLocalFrameRect(frame);
    const Rect centre = CentreSquare(frame);
    if (queued > 0 && (gPlacementList[1] == nullptr || !IsExactlyPin(*gPlacementList[1]))) {
        EraseRect(&centre);
        return;
    }
    Point mouse;
    GetMouse(&mouse);
    SInt16 angle = 0;
    PtToAngle(&frame, mouse, &angle);
    // With no pin shown yet there is no glyph to compare: the turned pin counts as changed.
    const SInt16 shownChar = mPin != nullptr ? mPin->GetChar() : SInt16(-1);
    // SetPin deletes the old pin, so its glyph had to be read before this call.
    SetPin(UpdateQueuedPin(angle));
    if (mPin != nullptr && (hotSpot != 0 || mPin->GetChar() != shownChar)) {
        DrawGraphic(0);
    }
}
