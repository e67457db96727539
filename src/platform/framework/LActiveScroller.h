#pragma once
// A scroller whose image follows the thumb while it is dragged. Every scroller here does, so it
// is an LScroller under its own class ID.

#include "LScroller.h"

class LActiveScroller : public LScroller {
public:
    static constexpr ClassIDT class_ID = FourCC("ascr");

    explicit LActiveScroller(const SPaneDescription& description) : LScroller(description) {}
    ClassIDT GetClassID() const override { return class_ID; }
};
