#pragma once
// A view showing a text, broken into lines at its frame's width in the text style "traits"
// ('Txtr', default 0), with a small margin. Its image is as tall as the text, so a scroller around
// it scrolls through the whole text. The user reads the text; it is set by the program.
//
// Description fields: "traits", "text" (initial text).

#include "LView.h"
#include "PaneDescription.h"

#include <string>

class LTextEditView : public LView {
public:
    static constexpr ClassIDT class_ID = FourCC("txtv");
    // Pixels between the frame and the text on every side.
    static constexpr SInt32 kMargin = 4;

    explicit LTextEditView(const SPaneDescription& description);
    ClassIDT GetClassID() const override { return class_ID; }

    // Replaces the whole text (Mac Roman bytes; a carriage return or line feed ends a paragraph)
    // and fits the image to it.
    void SetTextPtr(const void* text, SInt32 length);
    const std::string& GetText() const { return mText; }

    void DrawSelf() override;
    void ResizeFrameBy(SInt32 dw, SInt32 dh, Boolean refresh) override;

private:
    // Image as wide as the frame and as tall as the laid-out text.
    void FitImageToText();

    std::string mText;
    ResIDT mTraitsID;
};
