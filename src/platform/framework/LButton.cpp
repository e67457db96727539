#include "LButton.h"

#include "QuickDraw.h"
#include "ResourceStore.h"
#include "UDrawImage.h"

LButton::LButton(const SPaneDescription& d)
    : LControl(d), mGraphicsType(d.reader.GetOSType("graphicsType", FourCC("ICN#"))),
      mNormalID(ResIDT(d.reader.GetLong("normal"))), mPushedID(ResIDT(d.reader.GetLong("pushed", kNoGraphic))) {}

void LButton::DrawSelf() {
    GrafPtr port = GetMacPort();
    if (port == nullptr) {
        return;
    }
    const bool pushed = mPushedHotSpot != 0;
    const ResIDT id = pushed && mPushedID != kNoGraphic ? mPushedID : mNormalID;
    std::shared_ptr<const ByteBlock> bytes;
    if (mGraphicsType == FourCC("PICT")) {
        if (auto picture = ResourceStore::GetPicture(id); picture && picture->isPNG) {
            bytes = std::make_shared<const ByteBlock>(picture->bytes);
        }
    } else {
        bytes = ResourceStore::GetIconPNG(mGraphicsType, id);
    }
    Rect frame;
    Rect clip;
    CalcPortFrameRect(frame);
    GetRevealedRect(clip);
    if (bytes) {
        DrawImageBytes(*port, *bytes, frame, clip);
    }
    if (pushed && mPushedID == kNoGraphic) {
        Rect local;
        CalcLocalFrameRect(local);
        InvertRect(&local);
    }
}
