#pragma once
// A disclosure triangle: a click opens (value 1) or closes (0) it, as a check box turns on and off.

#include "LCheckBox.h"

class LDisclosureTriangle : public LCheckBox {
public:
    static constexpr ClassIDT class_ID = FourCC("dtri");

    explicit LDisclosureTriangle(const SPaneDescription& description) : LCheckBox(description) {}
    ClassIDT GetClassID() const override { return class_ID; }

protected:
    EControlPart ThemePart() const override { return EControlPart::Disclosure; }
};
