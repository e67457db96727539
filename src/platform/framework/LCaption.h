#pragma once
// Static text: "title" drawn in the text style "traits" ('Txtr', default 0), justified as the
// style says. Captions are not controls; static text panes ('stxt') are the same.

#include "LPane.h"
#include "PaneDescription.h"

class LCaption : public LPane {
public:
    static constexpr ClassIDT class_ID = FourCC("capt");

    explicit LCaption(const SPaneDescription& description);
    ClassIDT GetClassID() const override { return class_ID; }

    virtual void GetDescriptor(Str255& outText) const { outText = mText; }
    virtual void SetDescriptor(const Str255& text);
    void DrawSelf() override;

    ResIDT GetTextTraitsID() const { return mTraitsID; }

private:
    Str255 mText;
    ResIDT mTraitsID = 0;
};
