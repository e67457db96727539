/*
 * Gives the view the picture's own size once, when it is built, and then draws the picture into
 * whatever image size the view has at the time, so resizing the image is what scales it.
 */
#include "CPictureView.h"

#include "QuickDraw.h"

CPictureView::CPictureView(PicHandle picture) {
    InitPicture(picture);
}

CPictureView::~CPictureView() {
    KillPicture(mPicture);
}

void CPictureView::InitPicture(PicHandle picture) {
    mPicture = picture;
    if (mPicture == nullptr) {
        return;
    }
    const Rect& frame = mPicture->picFrame;
    ResizeFrameTo(frame.Width(), frame.Height(), false);
    ResizeImageTo(frame.Width(), frame.Height(), false);
}

void CPictureView::DrawSelf() {
    Rect frame;
    CalcLocalFrameRect(frame);
    PenNormal();
    if (mPicture != nullptr) {
        // A picture need not paint all of its frame, so white goes under it; black is set again
        // for the lines that follow.
        RGBForeColor(&RGBWhite);
        PaintRect(&frame);
        ForeColor(blackColor);
        // A smaller image shows the whole picture scaled down.
        SDimension32 image;
        GetImageSize(image);
        const Rect destination{0, 0, image.height, image.width};
        DrawPicture(mPicture, &destination);
    } else {
        Pattern lightGrey;
        GetQDGlobalsLightGray(&lightGrey);
        FillRect(&frame, &lightGrey);
    }
    FrameRect(&frame);
}
