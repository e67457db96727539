#pragma once
// Static text: "title" drawn in the text style "traits" ('Txtr', default 0), justified as the
// style says, broken into lines at returns and where words would pass the frame's right edge.
// Captions are not controls; static text panes ('stxt') are the same.

#include "LPane.h"
#include "PaneDescription.h"

#include <string_view>
#include <utility>
#include <vector>

class LCaption : public LPane {
public:
    static constexpr ClassIDT class_ID = FourCC("capt");

    explicit LCaption(const SPaneDescription& description);
    ClassIDT GetClassID() const override { return class_ID; }

    virtual void GetDescriptor(Str255& outText) const { outText = mText; }
    virtual void SetDescriptor(const Str255& text);
    void DrawSelf() override;

    // The lines of text (start and length) in a frame width wide, in the port's text style.
    static std::vector<std::pair<SInt32, SInt32>> BreakIntoLines(std::string_view text, SInt32 width);
    // The height the text takes drawn in the frame's width, in its own text style.
    SInt32 CalcTextHeight();
    ResIDT GetTextTraitsID() const { return mTraitsID; }

private:
    Str255 mText;
    ResIDT mTraitsID = 0;
};
