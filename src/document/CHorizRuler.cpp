/*
 * Draws a ruler whose marks stand on a line along its bottom edge. For inches or centimeters it
 * gets marks and numbers from URulerMarks for the current scale and scroll position and hands both
 * to DrawMarksAndNumbers; the other overrides supply the horizontal geometry.
 */
#include "CHorizRuler.h"

#include "QuickDraw.h"

void CHorizRuler::DrawBaseLine(const Rect& frame) {
    MoveTo(frame.left + frame.bottom, frame.bottom - 1);
    LineTo(frame.right, frame.bottom - 1);
}

void CHorizRuler::DrawInches(const Rect& frame) {
    const URulerMarks::SScale scale = CurrentScale();
    const SInt32 scroll = ScrollPosition(false);
    DrawMarksAndNumbers(frame, URulerMarks::InchMarks(scale, scroll, frame.right, scale.origin),
                        URulerMarks::HorizontalNumbers(scale.inch, scale, scroll, frame.right),
                        kInchTextStyle);
}

void CHorizRuler::DrawCentimeters(const Rect& frame) {
    const URulerMarks::SScale scale = CurrentScale();
    const SInt32 scroll = ScrollPosition(false);
    DrawMarksAndNumbers(frame, URulerMarks::CentimeterMarks(scale, scroll, frame.right, scale.origin),
                        URulerMarks::HorizontalNumbers(scale.centimeter, scale, scroll, frame.right),
                        kCentimeterTextStyle);
}

void CHorizRuler::DrawMark(const Rect& frame, const URulerMarks::SMark& mark) {
    // The length counts down from the top, so a larger one draws a shorter mark: with top 0,
    // bottom 16 and length 10 the line runs from 9 to 15.
    MoveTo(mark.position, frame.top + mark.length - 1);
    LineTo(mark.position, frame.bottom - 1);
}

void CHorizRuler::MoveToNumber(const Rect& frame, const URulerMarks::SNumber& number) {
    MoveTo(number.position, frame.bottom - 6);
}

void CHorizRuler::DrawMouseMark(const Rect& frame, Point mouse) {
    MoveTo(mouse.h, frame.top);
    LineTo(mouse.h, frame.bottom - 3);
}

void CHorizRuler::MoveAgainstScroll(SInt32, SInt32 v) {
    // Only the vertical scroll is countered: a v of 20 moves the ruler by -20.
    MoveBy(0, -v, true);
}
