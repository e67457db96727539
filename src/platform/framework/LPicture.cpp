/*
 * Fetches the picture by its number at each draw and scales it to the frame; when GetPicture
 * returns null, nothing is drawn.
 */
#include "LPicture.h"

#include "PictureResource.h"

LPicture::LPicture(const SPaneDescription& d)
    : LView(ReadPaneInfo(d), ReadViewInfo(d)), mPictureID(ResIDT(d.reader.GetLong("picture"))) {}

void LPicture::SetPictureID(ResIDT id) {
    mPictureID = id;
    Refresh();
}

void LPicture::DrawSelf() {
    if (PicHandle picture = GetPicture(mPictureID)) {
        Rect frame;
        CalcLocalFrameRect(frame);
        DrawPicture(picture, &frame);
    }
}
