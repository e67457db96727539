#pragma once
// Scrolling credits drawn from a picture resource: "pictureID" names it, "margin" is passed on.
// The picture is drawn once, scaled to the pane's width and its own height.

#include "CScrollingCredits.h"
#include "Picture.h"

class CScrollingPicture : public CScrollingCredits {
public:
    static constexpr ClassIDT class_ID = FourCC("CPic");

    explicit CScrollingPicture(const SPaneDescription& description);
    ClassIDT GetClassID() const override { return class_ID; }

    // A missing picture throws 'nilP'.
    void GetCreditInfo(SInt16 width, SInt16& outHeight, SInt16& outMargin) override;
    void DrawCreditsIntoGWorld(GWorld& world, const Rect& bounds) override;

private:
    SInt16 mPictureID;
    SInt16 mMargin;
};
