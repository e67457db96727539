#pragma once
// A scroll bar: value between min and max, broadcast as the user moves it. Horizontal when its
// frame is wider than tall. An arrow click moves the value by the line step, a click in the page
// area by the page step.

#include "LNativeControl.h"

class LScrollBar : public LNativeControl {
public:
    static constexpr ClassIDT class_ID = FourCC("sbar");

    explicit LScrollBar(const SPaneDescription& description)
        : LNativeControl(description, NativeControl::EKind::ScrollBar) {}
    LScrollBar(const SPaneInfo& info, MessageT valueMessage)
        : LNativeControl(info, valueMessage, NativeControl::EKind::ScrollBar) {}
    ClassIDT GetClassID() const override { return class_ID; }

    SInt32 GetLineStep() const { return mLineStep; }
    SInt32 GetPageStep() const { return mPageStep; }
    void SetSteps(SInt32 line, SInt32 page) {
        mLineStep = line;
        mPageStep = page;
        if (NativeControl* native = GetNative()) {
            native->SetSteps(mLineStep, mPageStep);
        }
    }

protected:
    void FillNative(NativeControl& native) override {
        LNativeControl::FillNative(native);
        native.SetSteps(mLineStep, mPageStep);
    }

private:
    SInt32 mLineStep = 1;
    SInt32 mPageStep = 10;
};
