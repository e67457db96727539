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

    OSType GetGraphicsType() const { return mGraphicsType; }
    ResIDT GetNormalGraphicID() const { return mNormalID; }
    ResIDT GetPushedGraphicID() const { return mPushedID; }
    // Draws graphic id of the type ('PICT' pictures, icons of the other types) scaled into the
    // pane's frame; a missing one draws nothing.
    static void DrawGraphicIn(LPane& pane, OSType graphicsType, ResIDT id);

protected:
    void HotSpotResult(SInt16) override { BroadcastValueMessage(); }
    // Draws one graphic of the button's type in its frame: the normal one, or the pushed one while
    // the mouse presses it. A pushed graphic of kNoGraphic shows the normal one inverted.
    virtual void DrawGraphic(ResIDT id);

private:
    OSType mGraphicsType;
    ResIDT mNormalID;
    ResIDT mPushedID;
};
