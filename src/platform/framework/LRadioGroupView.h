#pragma once
// A view whose radio buttons (and radio-behaving bevel buttons) form one group: turning one on
// turns the one that was on off, which then broadcasts its own message with value 0.

#include "LView.h"
#include "PaneDescription.h"

class LControl;

class LRadioGroupView : public LView {
public:
    static constexpr ClassIDT class_ID = FourCC("rgpv");

    explicit LRadioGroupView(const SPaneDescription& description);
    ClassIDT GetClassID() const override { return class_ID; }

    // The pane ID of the member that is on; PaneIDT_Unspecified when none is.
    PaneIDT GetCurrentRadioID() const;
    // Members call it when they turn on.
    static void ControlTurnedOn(LControl* control);
};
