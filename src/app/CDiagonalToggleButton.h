#pragma once
// A toggle button drawn as a diagonal stroke from its bottom-left to its top-right corner: only
// clicks along that diagonal (and on the icon's mask, for icon families) hit it, so buttons whose
// frames overlap can share a square.

#include "LToggleButton.h"

class CDiagonalToggleButton : public LToggleButton {
public:
    static constexpr ClassIDT class_ID = FourCC("Dtbn");
    // How far from the diagonal, in pixels along either axis, a point still hits.
    static constexpr SInt32 kReach = 5;

    explicit CDiagonalToggleButton(const SPaneDescription& description) : LToggleButton(description) {}
    ClassIDT GetClassID() const override { return class_ID; }

    // Port coordinates: inside the frame and within kReach of its rising diagonal.
    Boolean PointIsInDiagonalFrame(SInt32 h, SInt32 v) const;
    // The diagonal test, and for an icon family the mask of the icon shown now.
    Boolean PointIsInFrame(SInt32 h, SInt32 v) const override;
    // Enabled and PointIsInFrame.
    Boolean IsHitBy(SInt32 h, SInt32 v) override;
};
