#pragma once
// A scroll bar: value between min and max, broadcast as the user moves it. Horizontal when its
// frame is wider than tall.

#include "LNativeControl.h"

class LScrollBar : public LNativeControl {
public:
    static constexpr ClassIDT class_ID = FourCC("sbar");

    explicit LScrollBar(const SPaneDescription& description)
        : LNativeControl(description, NativeControl::EKind::ScrollBar) {}
    ClassIDT GetClassID() const override { return class_ID; }
};
