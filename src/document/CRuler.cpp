/*
 * Moves the mouse mark by redrawing the whole ruler: SpendTime polls the mouse and calls
 * DrawWithMouseMark, which runs DrawSelf and then puts the red line on top. Subclass hooks supply
 * everything that depends on the ruler's direction. mMarkShown and mMarkAt carry over from one
 * pass to the next, so that a resting mouse costs no drawing.
 */
#include "CRuler.h"

#include "LString.h"
#include "MouseTracking.h"
#include "QDText.h"
#include "QuickDraw.h"
#include "StColorPenState.h"
#include "StTextState.h"
#include "UTextTraits.h"
#include "globals.h"

CRuler::CRuler() {
    StartRepeating();
}

CRuler::CRuler(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : LView(paneInfo, viewInfo) {
    StartRepeating();
}

// Delegates to the constructor above, so StartRepeating runs once on this path too.
CRuler::CRuler(const SPaneDescription& description)
    : CRuler(ReadPaneInfo(description), ReadViewInfo(description)) {}

CRuler::~CRuler() {
    StopRepeating();
}

SInt32 CRuler::ScrollPosition(bool vertical) const {
    const LView* score = GetSuperView();
    if (score == nullptr) {
        return 0;
    }
    SPoint32 position;
    score->GetScrollPosition(position);
    return vertical ? position.v : position.h;
}

URulerMarks::SScale CRuler::CurrentScale() {
    return URulerMarks::MakeScale(gMagFactor, gDefaultPageHeight);
}

void CRuler::DrawMarksAndNumbers(const Rect& frame, const std::vector<URulerMarks::SMark>& marks,
                                 const std::vector<URulerMarks::SNumber>& numbers, ResIDT textStyle) {
    for (const URulerMarks::SMark& mark : marks) {
        DrawMark(frame, mark);
    }
    StTextState savedText;
    UTextTraits::SetPortTextTraits(UTextTraits::LoadTextTraits(textStyle));
    RGBForeColor(&RGBBlack);
    for (const URulerMarks::SNumber& number : numbers) {
        MoveToNumber(frame, number);
        DrawString(LStr255(number.number).data);
    }
}

void CRuler::DrawSelf() {
    Rect frame;
    CalcLocalFrameRect(frame);
    StColorPenState savedPen;
    StColorPenState::Normalize();
    EraseRect(&frame);
    DrawBaseLine(frame);
    if (gMetricUnits == 1) {
        DrawCentimeters(frame);
    } else {
        DrawInches(frame);
    }
    mMarkShown = false; // an update erased the mark: the next pass of the loop draws it again
}

void CRuler::DrawWithMouseMark(Point mouse) {
    StColorPenState savedPen;
    StColorPenState::Normalize();
    // Goes before the red line: it erases the old mark, and it clears mMarkShown, which is set
    // again below.
    DrawSelf();
    RGBForeColor(&RGBRed);
    Rect frame;
    CalcLocalFrameRect(frame);
    DrawMouseMark(frame, mouse);
    mMarkShown = true;
    mMarkAt = mouse;
}

void CRuler::SpendTime(const EventRecord&) {
    // Polled rather than told: the mark follows the mouse wherever it goes, also over other
    // windows. Nothing is drawn while it rests.
    if (!IsVisible() || !FocusExposed()) {
        return;
    }
    Point mouse;
    // Read after FocusExposed, because GetMouse answers in the local coordinates of the current
    // port.
    GetMouse(&mouse);
    if (mMarkShown && mouse == mMarkAt) {
        return;
    }
    DrawWithMouseMark(mouse);
}

void CRuler::AdaptToSuperScroll(SInt32 dh, SInt32 dv) {
    SBooleanRect bound;
    GetFrameBinding(bound);
    // An axis bound at either edge gives 0. Unbound across with dh = 10, h is -10: MoveBy shifts
    // the ruler along with the image, then MoveAgainstScroll lets the subclass take back its part.
    const SInt32 h = !bound.left && !bound.right ? -dh : 0;
    const SInt32 v = !bound.top && !bound.bottom ? -dv : 0;
    if (h != 0 || v != 0) {
        MoveBy(h, v, false);
        MoveAgainstScroll(h, v);
    }
}
