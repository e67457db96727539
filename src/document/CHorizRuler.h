#pragma once
// The ruler along the top of the score (pane 504): marks across the page's width, numbered on
// across the whole score.

#include "CRuler.h"

class CHorizRuler : public CRuler {
public:
    static constexpr ClassIDT class_ID = FourCC("Hrul");

    CHorizRuler() = default;
    CHorizRuler(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : CRuler(paneInfo, viewInfo) {}
    explicit CHorizRuler(const SPaneDescription& description) : CRuler(description) {}
    ClassIDT GetClassID() const override { return class_ID; }

    void DrawInches(const Rect& frame) override;
    void DrawCentimeters(const Rect& frame) override;

protected:
    void DrawBaseLine(const Rect& frame) override;
    void DrawMouseMark(const Rect& frame, Point mouse) override;
    void MoveAgainstScroll(SInt32 h, SInt32 v) override;
    void DrawMark(const Rect& frame, const URulerMarks::SMark& mark) override;
    void MoveToNumber(const Rect& frame, const URulerMarks::SNumber& number) override;
};
