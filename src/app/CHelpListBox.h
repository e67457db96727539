#pragma once
// The topic list of the help window: every click on a topic broadcasts the list's message with
// the list as parameter (the plain list broadcasts only when its value changes), and the click
// leaves the keyboard with the commander that had it.

#include "LListBox.h"

class CHelpListBox : public LListBox {
public:
    static constexpr ClassIDT class_ID = FourCC("Hlst");

    explicit CHelpListBox(const SPaneDescription& description) : LListBox(description) {}
    ClassIDT GetClassID() const override { return class_ID; }

    // The list's widget reports the row the user clicked (-1: none).
    void NativeValueChanged(SInt32 row) override;
};
