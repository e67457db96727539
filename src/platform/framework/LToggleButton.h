#pragma once
// A graphic button that stays on or off: each click turns it over. It shows its "on" or "off"
// graphic, and "onClick" or "offClick" while the mouse presses it (32767: none, the unpressed one
// shows). "graphicsType" as for LButton; "value" 0 or 1.

#include "LControl.h"

class LToggleButton : public LControl {
public:
    static constexpr ClassIDT class_ID = FourCC("tggb");
    static constexpr ResIDT kNoGraphic = 32767;

    explicit LToggleButton(const SPaneDescription& description);
    ClassIDT GetClassID() const override { return class_ID; }
    void DrawSelf() override;

    OSType GetGraphicsType() const { return mGraphicsType; }
    // The graphic shown for the value, pressed or not.
    ResIDT GetGraphicID(Boolean on, Boolean pressed) const;

protected:
    void HotSpotResult(SInt16) override { SetValue(mValue != 0 ? 0 : 1); }
    // Draws one graphic of the button's type in its frame.
    virtual void DrawGraphic(ResIDT id);

private:
    OSType mGraphicsType;
    ResIDT mOnID;
    ResIDT mOnClickID;
    ResIDT mOffID;
    ResIDT mOffClickID;
};
