#pragma once
// The ruler down the left side of the score (pane 505): marks along the pages, numbered from 0
// again on every page.

#include "CRuler.h"

class CVertRuler : public CRuler {
public:
    static constexpr ClassIDT class_ID = FourCC("Vrul");

    CVertRuler() = default;
    CVertRuler(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : CRuler(paneInfo, viewInfo) {}
    explicit CVertRuler(const SPaneDescription& description) : CRuler(description) {}
    ClassIDT GetClassID() const override { return class_ID; }

    void DrawInches(const Rect& frame) override;
    void DrawCentimeters(const Rect& frame) override;
    // Printouts leave the vertical ruler out.
    void PrintPanelSelf(const PanelSpec&) override {}

protected:
    void DrawBaseLine(const Rect& frame) override;
    void DrawMouseMark(const Rect& frame, Point mouse) override;
    void MoveAgainstScroll(SInt32 h, SInt32 v) override;
    void DrawMark(const Rect& frame, const URulerMarks::SMark& mark) override;
    void MoveToNumber(const Rect& frame, const URulerMarks::SNumber& number) override;
};
