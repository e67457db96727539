#pragma once
// A push button made of pictures: "graphicsType" ('ICN#', 'ICON', 'cicn' icons or 'PICT'),
// "normal" and "pushed" numbers (32767: none). A click broadcasts its value message.

#include "LControl.h"

class LButton : public LControl {
public:
    static constexpr ClassIDT class_ID = FourCC("butn");
    static constexpr ResIDT kNoGraphic = 32767;

    explicit LButton(const SPaneDescription& description);
    ClassIDT GetClassID() const override { return class_ID; }
    void DrawSelf() override;

protected:
    void HotSpotResult(SInt16) override { BroadcastValueMessage(); }

private:
    OSType mGraphicsType;
    ResIDT mNormalID;
    ResIDT mPushedID;
};
