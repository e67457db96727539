#pragma once
// A push button: a click broadcasts its value message (its value does not change). The dialog's
// default button is drawn as such and answers Return.

#include "LControl.h"

class LPushButton : public LControl {
public:
    static constexpr ClassIDT class_ID = FourCC("push");

    explicit LPushButton(const SPaneDescription& description);
    ClassIDT GetClassID() const override { return class_ID; }

    void SetDefaultButton(Boolean isDefault);
    Boolean IsDefaultButton() const { return mIsDefault; }

protected:
    void HotSpotResult(SInt16) override { BroadcastValueMessage(); }
    SControlLook MakeLook() const override;

private:
    Boolean mIsDefault = false;
};
