#pragma once
// The keyboard focus order of a window's fields: Tab makes the next field that can take the
// keyboard the target, Shift-Tab the previous one, in the order the fields were made.

#include "LCommander.h"

class LTabGroup : public LCommander {
public:
    explicit LTabGroup(LCommander* super) : LCommander(super) {}

    Boolean HandleKeyPress(const EventRecord& keyEvent) override;
    // Moves the target to the next (or previous) field; false when no field can take it.
    Boolean RotateTarget(Boolean backward);
    // The first field that can take the keyboard becomes the latent one (after the window's
    // fields were made).
    void ChooseFirstField();
};

// A commander that can take the keyboard only while it is shown and enabled (fields say so).
class LFocusable {
public:
    virtual ~LFocusable() = default;
    virtual Boolean CanTakeFocus() const = 0;
};
