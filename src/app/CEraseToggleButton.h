#pragma once
// A toggle button that draws itself at once when its value changes, and shows a missing graphic
// (32767) as a grey frame.

#include "LToggleButton.h"

class CEraseToggleButton : public LToggleButton {
public:
    static constexpr ClassIDT class_ID = FourCC("Etbn");

    explicit CEraseToggleButton(const SPaneDescription& description) : LToggleButton(description) {}
    ClassIDT GetClassID() const override { return class_ID; }

    // The current value changes nothing; another is set (and broadcast) and drawn at once.
    void SetValue(SInt32 value) override;

protected:
    void DrawGraphic(ResIDT id) override;
};
