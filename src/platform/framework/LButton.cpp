/*
 * Draws a button from pictures or icons, picking the graphic by whether a hot spot is pressed.
 * DrawSelf chooses the number, DrawGraphic handles a button without a pushed graphic, and
 * DrawGraphicIn does the drawing for any pane.
 */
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
    DrawGraphic(mPushedHotSpot != 0 ? mPushedID : mNormalID);
}

void LButton::DrawGraphic(ResIDT graphic) {
    const bool pushed = mPushedHotSpot != 0;
    // The inversion below needs the normal graphic drawn first, since it flips the pixels already
    // in the frame.
    DrawGraphicIn(*this, mGraphicsType, pushed && graphic == kNoGraphic ? mNormalID : graphic);
    if (pushed && graphic == kNoGraphic) {
        Rect local;
        CalcLocalFrameRect(local);
        InvertRect(&local);
    }
}

void LButton::DrawGraphicIn(LPane& pane, OSType graphicsType, ResIDT id) {
    GrafPtr port = pane.GetMacPort();
    if (port == nullptr) {
        return;
    }
    if (graphicsType == FourCC("PICT")) {
        if (PicHandle picture = GetPicture(id)) {
            Rect local;
            pane.CalcLocalFrameRect(local);
            DrawPicture(picture, &local);
        }
    } else if (std::shared_ptr<const ByteBlock> bytes = ResourceStore::GetIconPNG(graphicsType, id)) {
        // DrawPicture takes the local frame, but the image call is handed the port itself and so
        // gets port coordinates, with the revealed part of the pane as its clip.
        Rect frame;
        Rect clip;
        pane.CalcPortFrameRect(frame);
        pane.GetRevealedRect(clip);
        DrawImageBytes(*port, *bytes, frame, clip);
    }
}
