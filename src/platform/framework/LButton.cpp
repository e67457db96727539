#include "LButton.h"

#include "PictureResource.h"
#include "QuickDraw.h"
#include "ResourceStore.h"
#include "UDrawImage.h"

LButton::LButton(const SPaneDescription& d)
    : LControl(d), mGraphicsType(d.reader.GetOSType("graphicsType", FourCC("ICN#"))),
      mNormalID(ResIDT(d.reader.GetLong("normal"))),
      mPushedID(ResIDT(d.reader.GetLong("pushed", kNoGraphic))) {}

void LButton::DrawSelf() {
    GrafPtr port = GetMacPort();
    if (port == nullptr) {
        return;
    }
    const bool pushed = mPushedHotSpot != 0;
    const ResIDT id = pushed && mPushedID != kNoGraphic ? mPushedID : mNormalID;
    Rect local;
    CalcLocalFrameRect(local);
    if (mGraphicsType == FourCC("PICT")) {
        if (PicHandle picture = GetPicture(id)) {
            DrawPicture(picture, &local);
        }
    } else if (std::shared_ptr<const ByteBlock> bytes = ResourceStore::GetIconPNG(mGraphicsType, id)) {
        Rect frame;
        Rect clip;
        CalcPortFrameRect(frame);
        GetRevealedRect(clip);
        DrawImageBytes(*port, *bytes, frame, clip);
    }
    if (pushed && mPushedID == kNoGraphic) {
        InvertRect(&local);
    }
}
