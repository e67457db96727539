#pragma once
// A view that shows a picture scaled from its frame into the view's image, framed; without a
// picture it shows a light grey square. It owns the picture and kills it when it goes.

#include "LView.h"
#include "Picture.h"

class CPictureView : public LView {
public:
    // Takes the picture (may be null) and sizes the frame and image to it.
    explicit CPictureView(PicHandle picture);
    ~CPictureView() override;
    CPictureView(const CPictureView&) = delete;
    CPictureView& operator=(const CPictureView&) = delete;

    PicHandle GetPicture() const { return mPicture; }
    void DrawSelf() override;

private:
    // Takes the picture and sizes the frame and image to its frame; nothing is sized without one.
    void InitPicture(PicHandle picture);

    PicHandle mPicture = nullptr;
};
