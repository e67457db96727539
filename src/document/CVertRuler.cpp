/*
 * Draws the ruler against a base line on its right edge. URulerMarks works out positions from the
 * current scale and scroll, and DrawMarksAndNumbers calls back DrawMark and MoveToNumber for each
 * one.
 */
#include "CVertRuler.h"

#include "QuickDraw.h"

void CVertRuler::DrawBaseLine(const Rect& frame) {
    MoveTo(frame.right - 1, frame.top + frame.right);
    LineTo(frame.right - 1, frame.bottom);
}

void CVertRuler::DrawInches(const Rect& frame) {
    const URulerMarks::SScale scale = CurrentScale();
    const SInt32 scroll = ScrollPosition(true);
    // Inch marks and numbers show from the ruler's top on, above the page border too.
    DrawMarksAndNumbers(frame, URulerMarks::InchMarks(scale, scroll, frame.bottom, 0),
                        URulerMarks::VerticalNumbers(scale.inch, scale, scroll, frame.bottom, 0),
                        kInchTextStyle);
}

void CVertRuler::DrawCentimeters(const Rect& frame) {
    const URulerMarks::SScale scale = CurrentScale();
    const SInt32 scroll = ScrollPosition(true);
    // Unlike the inches, nothing is kept before scale.origin: at magnification 1, positions below
    // 36 are dropped.
    DrawMarksAndNumbers(
        frame, URulerMarks::CentimeterMarks(scale, scroll, frame.bottom, scale.origin),
        URulerMarks::VerticalNumbers(scale.centimeter, scale, scroll, frame.bottom, scale.origin),
        kCentimeterTextStyle);
}

void CVertRuler::DrawMark(const Rect& frame, const URulerMarks::SMark& mark) {
    // With frame.left at 0, code 6 starts at 5 and code 14 at 13, so a higher code gives a shorter
    // line.
    MoveTo(frame.left + mark.length - 1, mark.position);
    LineTo(frame.right - 1, mark.position);
}

void CVertRuler::MoveToNumber(const Rect& frame, const URulerMarks::SNumber& number) {
    MoveTo(frame.left, number.position);
}

void CVertRuler::DrawMouseMark(const Rect& frame, Point mouse) {
    MoveTo(frame.left, mouse.v);
    LineTo(frame.right - 3, mouse.v);
}

void CVertRuler::MoveAgainstScroll(SInt32 h, SInt32) {
    // Undoes only the sideways shift; a vertical one stands.
    MoveBy(-h, 0, true);
}
