#pragma once
// The scroller that window descriptions name as a scroller view; text views look for it to learn
// their margins. It scrolls as LScroller does.

#include "LScroller.h"

class LScrollerView : public LScroller {
public:
    static constexpr ClassIDT class_ID = FourCC("sclv");

    explicit LScrollerView(const SPaneDescription& description) : LScroller(description) {}
    ClassIDT GetClassID() const override { return class_ID; }
};
