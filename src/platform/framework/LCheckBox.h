#pragma once
// A check box: a click turns it on or off (value 1 or 0).

#include "LControl.h"

class LCheckBox : public LControl {
public:
    static constexpr ClassIDT class_ID = FourCC("cbox");

    explicit LCheckBox(const SPaneDescription& description);
    ClassIDT GetClassID() const override { return class_ID; }

protected:
    void HotSpotResult(SInt16) override { SetValue(mValue != 0 ? 0 : 1); }
    EControlPart ThemePart() const override { return EControlPart::CheckBox; }
};
