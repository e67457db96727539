#pragma once
// A radio button: a click turns it on; the radio group it sits in turns the one that was on off.

#include "LControl.h"

class LRadioButton : public LControl {
public:
    static constexpr ClassIDT class_ID = FourCC("rdbt");

    explicit LRadioButton(const SPaneDescription& description);
    ClassIDT GetClassID() const override { return class_ID; }

    void SetValue(SInt32 value) override;

protected:
    void HotSpotResult(SInt16) override { SetValue(1); }
    EControlPart ThemePart() const override { return EControlPart::RadioButton; }
};
