#pragma once
// A bevel button. "behavior": "push" broadcasts on each click; "toggle" flips between 0 and 1;
// "sticky" turns on and stays on (a radio group view turns it off again).

#include "LControl.h"

class LBevelButton : public LControl {
public:
    static constexpr ClassIDT class_ID = FourCC("bbut");
    enum class EBehavior { Push, Toggle, Sticky };

    explicit LBevelButton(const SPaneDescription& description);
    ClassIDT GetClassID() const override { return class_ID; }

    void SetValue(SInt32 value) override;

protected:
    void HotSpotResult(SInt16) override;
    EControlPart ThemePart() const override { return EControlPart::BevelButton; }

private:
    EBehavior mBehavior = EBehavior::Push;
};
