#pragma once
// Curves that must look smooth at every magnification (spirals, arc lines, the vertical and timing
// ad-lib waves) are traced into an offscreen image finer than the screen and copied back onto
// their frame. The copy shrinks the image so that a screen pixel shows ink when any offscreen
// pixel it covers holds ink: a plain nearest-pixel copy would drop thin lines in places. Only
// every line-width-th pixel of a block needs a look, which keeps lines as thin as they can be.

#include "GWorld.h"
#include "QDTypes.h"

#include <memory>

namespace UTracedImage {

// How many offscreen pixels stand for one pixel of a width x height frame: 4 at magnification 1,
// fewer when magnified. A magnification that is not positive counts as 1, and a very large frame
// gets a coarser image so that it never needs more than some sixteen million pixels. Without a
// magnification, the view's.
float Scale(SInt32 width, SInt32 height, float magnification);
float Scale(SInt32 width, SInt32 height);

// Where a sign's curve is laid out and at which magnification its lengths count. On the screen
// and in pictures, which show the score at the view's magnification, the curve is traced on the
// frame itself, and its pen, arrowheads and margins keep their size on the screen. Paper shows a
// page alike at every magnification: there the curve is traced as at magnification 1 on the
// frame's size on the page, and that image is copied onto the frame.
struct SLayout {
    Rect traced;             // the curve's rectangle: the frame, or its size on the page at its corner
    float magnification = 1; // the lengths' magnification
    float k = 4;             // image pixels per pixel of traced

    // A length of the view, such as a line thickness, at the layout's magnification; one of a
    // pixel or more stays at least a pixel.
    SInt32 Length(SInt32 viewLength) const;
};
SLayout ScreenLayout(const Rect& frame);
SLayout PaperLayout(const Rect& frame);

// The offscreen bounds of r at scale k: r's top-left corner, its size times k.
Rect Bounds(const Rect& r, float k);

// Which pixels of a block of image pixels (imageExtent / frameExtent of them, rounded up) the copy
// back looks at, along one axis, for lines line pixels wide: 0, step, 2 step, ... up to last.
struct SBlockSamples {
    SInt32 step = 1;
    SInt32 last = 0;
};
SBlockSamples BlockSamples(SInt32 imageExtent, SInt32 frameExtent, SInt32 line);

// The pixels of the image that the copy back onto frame can look at for the frame pixels in part
// (a piece of frame): those the blocks of part's pixels start at, and a whole block beyond.
Rect ImagePart(const Rect& frame, const Rect& image, const Rect& part);

} // namespace UTracedImage

// An offscreen image of a layout (UTracedImage::SLayout), filled with back, that is the current
// port while it lives or until CopyBack. Where the port paints pixels, only the part of the image
// that can show within its rectangle and clip is made: a huge sign seen through a small window
// costs no more than the window. Every pixel that is made holds what it would hold in the whole
// image.
class StTracedImage {
public:
    // The image of layout's traced rectangle, to be copied onto frame.
    StTracedImage(const Rect& frame, const UTracedImage::SLayout& layout, const RGBColor& back);
    ~StTracedImage();
    StTracedImage(const StTracedImage&) = delete;
    StTracedImage& operator=(const StTracedImage&) = delete;

    // False when the image could not be made (nothing to draw into, nothing is copied back).
    bool IsOpen() const { return mWorld != nullptr; }

    // Makes the previous port current again and copies the image onto the frame there: pixels of
    // the back colour leave the destination as it was. A port with pixels gets the image shrunk to
    // one pixel of the frame each (line: the width of the thinnest line drawn, which the shrinking
    // keeps); a printer or a picture gets the whole image, at its own resolution.
    void CopyBack(SInt32 line);

private:
    void Close();
    void Release(); // lets go of the image

    Rect mFrame;
    Rect mBounds;
    Rect mVisible; // the part of mFrame the copy back paints
    RGBColor mBack;
    std::unique_ptr<GWorld> mWorld;
    bool mOnScratch = false; // the image lives in pixels kept from one image to the next
    bool mDrawing = false;
};
