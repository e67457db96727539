#pragma once
// A text that acts as a button: a click turns it on or off; while on it is drawn with the
// "selectedStyle" faces added to its text style ("traits").

#include "LCheckBox.h"

class LTextButton : public LCheckBox {
public:
    static constexpr ClassIDT class_ID = FourCC("txbt");

    explicit LTextButton(const SPaneDescription& description);
    ClassIDT GetClassID() const override { return class_ID; }
    void DrawSelf() override;

    ResIDT GetTextTraitsID() const { return mTraitsID; }
    Style GetSelectedStyle() const { return mSelectedStyle; }

private:
    ResIDT mTraitsID;
    Style mSelectedStyle;
};
