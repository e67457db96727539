#pragma once
// A ruler along the score view: a view of its own inside the score (panes 504 and 505 of the
// document window) that stays where the window's description puts it while the score scrolls
// beneath, and draws the page's inches or centimetres as they pass. A red line marks where the
// mouse is; the loop redraws it when the mouse has moved.

#include "LPeriodical.h"
#include "LView.h"
#include "PaneDescription.h"
#include "URulerMarks.h"

class CRuler : public LView, public LPeriodical {
public:
    static constexpr ResIDT kInchTextStyle = 135;
    static constexpr ResIDT kCentimeterTextStyle = 130;

    CRuler();
    CRuler(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    explicit CRuler(const SPaneDescription& description);
    ~CRuler() override;

    // The base line, left clear of the corner the two rulers share, and the marks of the units
    // the preferences choose.
    void DrawSelf() override;
    virtual void DrawInches(const Rect& frame) = 0;
    virtual void DrawCentimeters(const Rect& frame) = 0;
    // Draws the ruler and the mark of the mouse at mouse (local coordinates) with the ruler's port
    // focused: what a pass of the loop shows after the mouse moved.
    void DrawWithMouseMark(Point mouse);
    // The mouse mark, while the ruler shows.
    void SpendTime(const EventRecord& event) override;
    // Stays in place while the score scrolls (see MoveAgainstScroll).
    void AdaptToSuperScroll(SInt32 dh, SInt32 dv) override;

protected:
    // The score's scroll position along (vertical) or across the page; 0 without a superview.
    SInt32 ScrollPosition(bool vertical) const;
    // The scale at the current magnification and page height.
    static URulerMarks::SScale CurrentScale();
    virtual void DrawBaseLine(const Rect& frame) = 0;
    // The red line across the ruler at the mouse, in the current colour.
    virtual void DrawMouseMark(const Rect& frame, Point mouse) = 0;
    // A ruler bound to neither edge along an axis moves with the score's image along it, and then
    // back along the axis it does not measure, by (h, v) = the part of (-dh, -dv) that applies.
    virtual void MoveAgainstScroll(SInt32 h, SInt32 v) = 0;
    // The marks, then the numbers in the text style, with the port focused on the ruler.
    void DrawMarksAndNumbers(const Rect& frame, const std::vector<URulerMarks::SMark>& marks,
                             const std::vector<URulerMarks::SNumber>& numbers, ResIDT textStyle);
    virtual void DrawMark(const Rect& frame, const URulerMarks::SMark& mark) = 0;
    // Places the pen where the number's text begins.
    virtual void MoveToNumber(const Rect& frame, const URulerMarks::SNumber& number) = 0;

private:
    bool mMarkShown = false;
    Point mMarkAt;
};
