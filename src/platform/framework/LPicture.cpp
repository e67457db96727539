#include "LPicture.h"

#include "ResourceStore.h"
#include "UDrawImage.h"

LPicture::LPicture(const SPaneDescription& d)
    : LView(ReadPaneInfo(d), ReadViewInfo(d)), mPictureID(ResIDT(d.reader.GetLong("picture"))) {}

void LPicture::SetPictureID(ResIDT id) {
    mPictureID = id;
    Refresh();
}

void LPicture::DrawSelf() {
    GrafPtr port = GetMacPort();
    const std::optional<SPictureResource> picture = ResourceStore::GetPicture(mPictureID);
    if (port == nullptr || !picture || !picture->isPNG) {
        return; // PICT data is drawn once the picture reader is in place
    }
    Rect frame;
    Rect clip;
    CalcPortFrameRect(frame);
    GetRevealedRect(clip);
    DrawImageBytes(*port, picture->bytes, frame, clip);
}
