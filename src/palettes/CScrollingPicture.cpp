/*
 * Supplies the credits from a picture resource, which is loaded once for its height and again for
 * drawing into the base class's offscreen image.
 */
#include "CScrollingPicture.h"

#include "LException.h"
#include "PictureResource.h"
#include "QuickDraw.h"

#include <algorithm>

namespace {

PicHandle LoadPicture(SInt16 id) {
    PicHandle picture = GetPicture(id);
    if (picture == nullptr) {
        throw LException(FourCC("nilP"), "no credits picture " + std::to_string(id));
    }
    return picture;
}

} // namespace

CScrollingPicture::CScrollingPicture(const SPaneDescription& d)
    : CScrollingCredits(d), mPictureID(ReadShort(d.reader, "pictureID", -32768)),
      mMargin(ReadShort(d.reader, "margin", -32768)) {}

// The height is the picture's own, whatever the pane's width, so a picture of another width is
// stretched or squeezed sideways when drawn.
void CScrollingPicture::GetCreditInfo(SInt16, SInt16& outHeight, SInt16& outMargin) {
    const Rect& frame = LoadPicture(mPictureID)->picFrame;
    // Picture frames are 16-bit in PICT; a taller one is cut.
    outHeight = SInt16(std::clamp<SInt32>(frame.Height(), 0, 32767));
    outMargin = mMargin;
}

void CScrollingPicture::DrawCreditsIntoGWorld(GWorld& world, const Rect& bounds) {
    PicHandle picture = LoadPicture(mPictureID);
    world.BeginDrawing();
    EraseRect(&bounds);
    DrawPicture(picture, &bounds);
    // Inverting after drawing turns dark text on white into the light on black that the base class
    // blends.
    if (IsInverted()) {
        InvertRect(&bounds);
    }
    world.EndDrawing();
}
