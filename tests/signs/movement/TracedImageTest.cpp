// A traced sign seen through a small window or a clip paints, where it shows, exactly what the
// whole sign paints there: only the visible part of its offscreen image is made.

#include "CAdLib.h"
#include "CSpiral.h"

#include "ImagePort.h"
#include "SignOps.h"
#include "SymbolTestSupport.h"
#include "UTracedImage.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

struct SSign {
    std::string name;
    std::function<CSymbol*()> make;
};

CSymbol* AdLib(UInt8 kind, SInt16 thickness, SInt16 swings) {
    CAdLib* sign = CAdLib::MakeAdLib(kind, 1, 1);
    SizeTo(*sign, 23, 61);
    sign->SetOscillations(swings);
    sign->SetLineThickness(thickness);
    return sign;
}

CSymbol* Spiral(SInt16 degrees, SInt16 direction, SInt16 space, bool head, bool tail, SInt16 rotation,
                SInt16 thickness) {
    CSpiral* sign = CSpiral::MakeSpiral(degrees, 30, direction, space, head, tail, rotation);
    SizeTo(*sign, 47, 39);
    sign->SetLineThickness(thickness);
    return sign;
}

const std::vector<SSign>& Signs() {
    static const std::vector<SSign> signs{
        {"vertical ad lib", [] { return AdLib(CAdLib::VerticalAdLib, 1, 3); }},
        {"left vertical ad lib, thick", [] { return AdLib(CAdLib::LeftVerticalAdLib, 3, 2); }},
        {"timing ad lib", [] { return AdLib(CAdLib::TimingAdLib, 2, 1); }},
        {"spiral with both arrows",
         [] { return Spiral(540, CSpiral::Clockwise, 20, true, true, CSpiral::TiltedRight, 1); }},
        {"counterclockwise arc, thick",
         [] { return Spiral(200, CSpiral::CounterClockwise, 0, true, false, CSpiral::TiltedLeft, 3); }},
    };
    return signs;
}

// The sign drawn onto a white port of width x height whose top-left pixel is (left, top), clipped to
// clip, its frame at (3, 5) of that plane.
QImage DrawThrough(CSymbol& sign, SInt32 left, SInt32 top, SInt32 width, SInt32 height, const Rect& clip) {
    ImagePort port(width, height);
    SetOrigin(left, top);
    ClipRect(clip);
    SDimension32 size;
    sign.GetFrameSize(size);
    Rect frame{5, 3, 5 + size.height, 3 + size.width};
    sign.DoQDInstructions(frame);
    return port.Image().copy();
}

class TracedImage : public ScoreWindow {
protected:
    ~TracedImage() override { gMagFactor = 1.0f; }
};

} // namespace

TEST_F(TracedImage, APartSeenThroughAWindowOrAClipHoldsWhatTheWholeSignHoldsThere) {
    const SInt32 w = 70, h = 80;
    const Rect everything{-1000, -1000, 1000, 1000};
    // Windows over the plane: a single pixel, pieces cut across the frame at odd places, a piece
    // hanging over the frame's far corner, one wholly outside it.
    const std::vector<Rect> windows{{9, 6, 10, 7},    {5, 3, 20, 17}, {12, 11, 53, 29}, {30, 19, 77, 64},
                                    {40, 30, 90, 90}, {-9, -9, 7, 4}, {70, 60, 80, 70}};
    for (const float mag : {1.0f, 1.5f, 2.0f}) {
        gMagFactor = mag;
        for (const SSign& kind : Signs()) {
            std::unique_ptr<CSymbol> sign(kind.make());
            const QImage whole = DrawThrough(*sign, 0, 0, w, h, everything);
            ASSERT_GT(ImagePort::CountNonWhiteOf(whole), 20) << kind.name;
            for (const Rect& r : windows) {
                const std::string where = kind.name + " at magnification " + std::to_string(mag) +
                                          ", window " + std::to_string(r.left) + "," + std::to_string(r.top) +
                                          " - " + std::to_string(r.right) + "," + std::to_string(r.bottom);
                const QImage small = DrawThrough(*sign, r.left, r.top, r.Width(), r.Height(), everything);
                const QImage clipped = DrawThrough(*sign, 0, 0, w, h, r);
                int differ = 0;
                for (SInt32 y = 0; y < h; ++y) {
                    for (SInt32 x = 0; x < w; ++x) {
                        const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                        const QRgb want = inside ? whole.pixel(x, y) : qRgb(255, 255, 255);
                        differ += clipped.pixel(x, y) != want;
                        if (inside) {
                            differ += small.pixel(x - r.left, y - r.top) != want;
                        }
                    }
                }
                EXPECT_EQ(differ, 0) << where;
            }
        }
    }
}
