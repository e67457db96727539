#pragma once
// A picture ("picture": 'PICT' number) drawn into its frame.

#include "LView.h"
#include "PaneDescription.h"

class LPicture : public LView {
public:
    static constexpr ClassIDT class_ID = FourCC("pict");

    explicit LPicture(const SPaneDescription& description);
    ClassIDT GetClassID() const override { return class_ID; }
    ResIDT GetPictureID() const { return mPictureID; }
    void SetPictureID(ResIDT id);
    void DrawSelf() override;

private:
    ResIDT mPictureID;
};
