// Pictures: recording, playback scaled into a rectangle, hooks, and the PICT writer and reader.

#include "Picture.h"
#include "FontRegistry.h"
#include "GWorld.h"
#include "ImagePort.h"
#include "LException.h"
#include "MacRoman.h"
#include "PictReader.h"
#include "PictWriter.h"
#include "PictureReplayer.h"
#include "QDText.h"
#include "RecordingPort.h"
#include "Scene.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// PICT bytes written by hand, big-endian.
struct Bytes {
    ByteBlock b;
    // The high byte goes first whatever the host's byte order, so W(0x0011) appends 00 11.
    // Returning the object lets a whole opcode with its operands be written as one chain.
    Bytes& W(UInt16 w) {
        b.push_back(UInt8(w >> 8));
        b.push_back(UInt8(w));
        return *this;
    }
    Bytes& B(UInt8 x) {
        b.push_back(x);
        return *this;
    }
    // Splits the long into two words, high word first, so L(0x00480000) appends 00 48 00 00.
    Bytes& L(UInt32 l) { return W(UInt16(l >> 16)).W(UInt16(l)); }
    // Takes its values in the order a Rect holds them: top, left, bottom, right. The casts keep
    // the bits of negative coordinates, so -2 is written as FF FE.
    Bytes& R(SInt16 top, SInt16 left, SInt16 bottom, SInt16 right) {
        return W(UInt16(top)).W(UInt16(left)).W(UInt16(bottom)).W(UInt16(right));
    }
    // A version 2 picture's start: size, frame, version and header opcodes.
    static Bytes V2(SInt16 bottom, SInt16 right) {
        // The size word stays 0, so tests that expect noErr from such a picture also show that the
        // reader does not depend on it. The start is 40 bytes long, an even number, so the first
        // opcode a test adds begins on an even offset as version 2 requires. The frame is written
        // twice, once for the picture and once as the header's source rectangle.
        Bytes p;
        p.W(0)
            .R(0, 0, bottom, right)
            .W(0x0011)
            .W(0x02FF)
            .W(0x0C00)
            .W(0xFFFE)
            .W(0)
            .L(0x00480000)
            .L(0x00480000);
        p.R(0, 0, bottom, right).L(0);
        return p;
    }
    static Bytes V1(SInt16 bottom, SInt16 right) {
        // Version 1 opcodes are single bytes and are not aligned, so what follows these 12 bytes
        // needs no padding.
        Bytes p;
        p.W(0).R(0, 0, bottom, right).B(0x11).B(0x01);
        return p;
    }
};

// Copies a black oval on white and a gold oval on teal, 13 x 10 pixels each, into two rectangles
// of the current port.
void CopyTwoWorlds(const Rect& dst1, const Rect& dst2) {
    // The caller's port is remembered before either world takes over the drawing, because it is
    // the destination of both copies and has to be current again for them.
    GrafPtr port = GetPort();
    Rect bounds{0, 0, 10, 13};
    GWorldPtr bw = nullptr, colour = nullptr;
    NewGWorld(&bw, 1, &bounds);
    NewGWorld(&colour, 32, &bounds);
    bw->BeginDrawing();
    Rect cross{2, 2, 8, 11};
    PaintOval(&cross);
    bw->EndDrawing();
    colour->BeginDrawing();
    RGBColor teal{0, 0x8080, 0x8080}, gold{0xFFFF, 0xCCCC, 0};
    RGBForeColor(&teal);
    // Painting the whole bounds first gives every pixel a known colour. The one-bit world gets
    // only its oval, so the white around it is what NewGWorld left there.
    PaintRect(&bounds);
    RGBForeColor(&gold);
    PaintOval(&cross);
    colour->EndDrawing();
    // Back to the caller's port before copying: when that port is recording a picture, the copies
    // have to land in the recording.
    SetPort(port);
    CopyBits(&bw->Port(), port, &bounds, &dst1, srcCopy, nullptr);
    CopyBits(&colour->Port(), port, &bounds, &dst2, srcCopy, nullptr);
    // The worlds go while the picture may still be recording, so a recorded copy must hold pixels
    // of its own. The tests play the picture back long after this point.
    DisposeGWorld(bw);
    DisposeGWorld(colour);
}

// Two runs of text in different fonts, faces, sizes and modes.
void DrawSceneText() {
    TextFont(0);
    TextSize(14);
    TextFace(bold);
    TextMode(srcOr);
    MoveTo(20, 84);
    DrawString(reinterpret_cast<const unsigned char*>("\x05Kines"));
    TextFont(1);
    TextSize(10);
    TextFace(italic);
    TextMode(srcCopy);
    RGBColor blue{0, 0, 0xFFFF};
    RGBForeColor(&blue);
    // No MoveTo comes before this run, so it starts where the pen stood after the first one. A
    // wrong width for the bold text therefore shows up as a shifted second run.
    DrawString(reinterpret_cast<const unsigned char*>("\x03xyz"));
    // Colour, face and mode go back to plain values, but font 1 and size 10 stay set for whatever
    // is drawn next.
    ForeColor(blackColor);
    TextFace(normal);
    TextMode(srcOr);
}

// A drawing with every kind of op a picture holds: the reference scene, rounded rectangles,
// regions, colours, a non-rectangular clip, a one-bit and a colour pixel copy and comments.
void DrawRichScene() {
    DrawScene(120);
    RGBColor red{0xFFFF, 0, 0};
    RGBForeColor(&red);
    Rect rr{62, 4, 86, 40};
    FrameRoundRect(&rr, 12, 8);
    Rect rr2{66, 10, 80, 30};
    PaintRoundRect(&rr2, 6, 6);
    ForeColor(blackColor);
    RgnHandle rgn = NewRgn();
    RgnHandle hole = NewRgn();
    // SetRectRgn takes left, top, right, bottom, unlike a Rect's top, left, bottom, right. This
    // region spans columns 44 to 76 and rows 62 to 88, and the hole cut from it makes it more than
    // a rectangle, so it cannot be kept as bounds alone.
    SetRectRgn(rgn, 44, 62, 76, 88);
    SetRectRgn(hole, 52, 68, 64, 76);
    DiffRgn(rgn, hole, rgn);
    FillRgn(rgn, &qd.ltGray);
    FrameRgn(rgn);
    PicComment(100, ByteBlock{0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    // A comment without data covers the zero-length case in recording, writing and reading.
    PicComment(190, {});
    // Clip to a ring and paint across it.
    RgnHandle ring = NewRgn();
    SetRectRgn(ring, 80, 60, 118, 88);
    SetRectRgn(hole, 90, 66, 108, 80);
    DiffRgn(ring, hole, ring);
    SetClip(ring);
    // Reaches two pixels past the ring on every side: rows 58 to 90 against 60 to 88, columns 78
    // to 120 against 80 to 118. Only the clip gives the painted area its shape, so a lost or
    // simplified clip changes pixels.
    Rect across{58, 78, 90, 120};
    PaintRect(&across);
    // Opens the clip so that the text and copies below are not cut to the ring. It does not
    // restore an earlier clip, so the picture holds a clip far larger than its frame, and playback
    // has to keep that within the clip of the port it draws into.
    ClipRect(Rect{-32000, -32000, 32000, 32000});
    DisposeRgn(ring);
    DisposeRgn(hole);
    DisposeRgn(rgn);
    DrawSceneText();
    // Pixel copies: black and white, and in colour scaled twice.
    CopyTwoWorlds(Rect{4, 96, 14, 109}, Rect{16, 94, 36, 120});
}

// Records on a port that exists only inside this function and hands the picture over to the
// caller. OpenPicture names no port, so the recording port has to be set up before it is called.
std::unique_ptr<Picture> RecordRichScene() {
    RecordingPort rec;
    const Rect frame{0, 0, 90, 120};
    PicHandle pic = OpenPicture(&frame);
    DrawRichScene();
    ClosePicture();
    return std::unique_ptr<Picture>(pic);
}

// Draws the picture into a fresh port of the given size and returns a deep copy of the image,
// because the port is gone when the function returns. The cast is there because DrawPicture takes
// a non-const handle.
QImage Render(const Picture& pic, int width, int height, const Rect& dst) {
    ImagePort port(width, height);
    DrawPicture(const_cast<Picture*>(&pic), &dst);
    return port.Image().copy();
}

// Counts pixels whose colours differ, leaving the alpha byte out. Images of different sizes give
// -1, so a test that expects 0 fails on them instead of reading past an edge.
int DifferentPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        return -1;
    }
    int n = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            n += (a.pixel(x, y) & 0xFFFFFF) != (b.pixel(x, y) & 0xFFFFFF);
        }
    }
    return n;
}

} // namespace

TEST(Picture, RecordingDrawsNothingAndPlaybackMatchesDirectDrawing) {
    ImagePort direct(120, 90);
    DrawRichScene();
    const QImage expected = direct.Image().copy();

    ImagePort target(120, 90);
    const Rect frame{0, 0, 90, 120};
    PicHandle pic = OpenPicture(&frame);
    ASSERT_NE(pic, nullptr);
    // The refused second call must also leave the first recording running, since the scene drawn
    // next has to end up in it.
    EXPECT_EQ(OpenPicture(&frame), nullptr) << "one picture at a time on a port";
    DrawRichScene();
    ClosePicture();
    // Checked before playback: once DrawPicture has run, stray drawing during the recording could
    // no longer be told from the picture's own.
    EXPECT_EQ(target.CountNonWhite(), 0);
    DrawPicture(pic, &frame);
    EXPECT_EQ(DifferentPixels(target.Image(), expected), 0);
    KillPicture(pic);
}

TEST(Picture, PlaybackScalesFromTheFrameAndKeepsOriginChangesInPlace) {
    ImagePort target(60, 60);
    const Rect frame{100, 100, 110, 110};
    PicHandle pic = OpenPicture(&frame);
    Rect r{100, 100, 105, 105};
    PaintRect(&r);
    SetOrigin(50, 50); // local coordinates now 50 more than before
    // Under the new origin, 155 to 160 is the same place as 105 to 110 before it, the lower right
    // quarter of the frame. Playback has to undo the 50, or this square would land outside the
    // destination.
    Rect r2{155, 155, 160, 160};
    PaintRect(&r2);
    SetOrigin(0, 0);
    ClosePicture();
    EXPECT_EQ(target.CountNonWhite(), 0);
    const Rect dst{20, 10, 40, 30}; // twice the size
    DrawPicture(pic, &dst);
    KillPicture(pic);
    // Each 5 x 5 square doubles to 10 x 10. The first covers columns 10 to 19 and rows 20 to 29,
    // the second columns 20 to 29 and rows 30 to 39. The probes below take the outer corner of
    // each, then the two pixels beside the point where the squares meet.
    EXPECT_EQ(target.CountNonWhite(), 10 * 10 + 10 * 10);
    EXPECT_NE(target.At(10, 20), 0xFFFFFFu);
    EXPECT_NE(target.At(29, 39), 0xFFFFFFu);
    EXPECT_EQ(target.At(20, 29), 0xFFFFFFu);
    EXPECT_EQ(target.At(19, 30), 0xFFFFFFu);
}

TEST(Picture, PlaybackStaysInsideThePortsClip) {
    auto pic = RecordRichScene();
    ImagePort target(120, 90);
    // Rows 0 to 44 and columns 0 to 59 stay open. The scene sets clips of its own, up to 32000 in
    // each direction, and none of them may widen this one.
    ClipRect(Rect{0, 0, 45, 60});
    const Rect frame = pic->picFrame;
    DrawPicture(pic.get(), &frame);
    for (int y = 0; y < 90; ++y) {
        for (int x = 0; x < 120; ++x) {
            if (x >= 60 || y >= 45) {
                ASSERT_EQ(target.At(x, y), 0xFFFFFFu) << x << "," << y;
            }
        }
    }
    EXPECT_GT(target.CountNonWhite(), 0);
}

// Playback passes over ops that lie outside the clip; every pixel inside it must still be the
// one a full playback draws, for clips that cut through shapes, wide pens, text and pixel copies.
TEST(Picture, PlaybackIntoAPartOfThePortDrawsThatPartAsAWholePlaybackDoes) {
    RecordingPort rec;
    const Rect frame{0, 0, 90, 120};
    PicHandle recorded = OpenPicture(&frame);
    DrawRichScene();
    // The pen hangs right and down from its position, so the line to (90, 2) covers columns 70 to
    // 96 and rows 2 to 6. The clip {2, 92, 8, 97} below holds columns 92 to 96, all past the end
    // point, so an op judged by its end points alone would be passed over there.
    PenSize(7, 5); // a pen reaching well past the line's end points
    MoveTo(70, 2);
    LineTo(90, 2);
    PenNormal();
    ClosePicture();
    const std::unique_ptr<Picture> pic(recorded);
    struct SCase {
        Rect dst;
        Rect clip;
    };
    // Clips are in the coordinates of the port, not of the picture, so for a moved or scaled
    // destination the bounds of each op must be mapped before they are compared with the clip.
    const SCase cases[] = {
        {frame, Rect{0, 0, 45, 60}},
        {frame, Rect{45, 60, 90, 120}},
        {frame, Rect{2, 92, 8, 97}},
        {frame, Rect{84, 0, 90, 120}},
        {frame, Rect{0, 112, 90, 120}},
        {frame, Rect{20, 50, 30, 118}},
        {frame, Rect{0, 0, 1, 1}},
        {Rect{10, 20, 100, 140}, Rect{50, 80, 70, 100}},
        {Rect{0, 0, 180, 240}, Rect{60, 100, 70, 140}}, // scaled twice
        {Rect{0, 0, 45, 60}, Rect{10, 10, 20, 30}},     // scaled down
    };
    for (const SCase& c : cases) {
        // Both ports are 240 x 180 and both draw into the same destination, so clipping is the
        // only difference between them. Only pixels inside the clip are compared.
        const QImage whole = Render(*pic, 240, 180, c.dst);
        ImagePort part(240, 180);
        ClipRect(c.clip);
        DrawPicture(pic.get(), &c.dst);
        for (int y = c.clip.top; y < c.clip.bottom; ++y) {
            for (int x = c.clip.left; x < c.clip.right; ++x) {
                ASSERT_EQ(part.At(x, y), whole.pixel(x, y) & 0xFFFFFF)
                    << x << "," << y << " clip " << c.clip.left << "," << c.clip.top;
            }
        }
    }
}

// A picture drawn into a port that is recording lands in the recording wherever it is drawn:
// a recording port's rectangle does not limit what it keeps.
TEST(Picture, APictureDrawnWhileRecordingIsKeptOutsideTheRecordingPortsRectangle) {
    const auto inner = RecordRichScene();
    const Rect frame{0, 0, 300, 300};
    // Records the inner picture into an outer one on a port with the given bounds, then draws the
    // outer one. The inner picture goes in at its own size, 90 rows by 120 columns, at row 200 and
    // column 150, wholly outside the smaller of the two ports.
    const auto nested = [&](const Rect& portBounds) {
        RecordingPort rec(portBounds);
        std::unique_ptr<Picture> outer(OpenPicture(&frame));
        const Rect at{200, 150, 290, 270};
        DrawPicture(inner.get(), &at);
        ClosePicture();
        return Render(*outer, 300, 300, frame);
    };
    const QImage small = nested(Rect{0, 0, 50, 50});
    const QImage large = nested(Rect{0, 0, 1000, 1000});
    // Without this, two blank images would count as equal and the test would pass with nothing
    // recorded.
    EXPECT_GT(ImagePort::CountNonWhiteOf(large), 1000);
    EXPECT_EQ(DifferentPixels(small, large), 0);
}

TEST(Picture, RoundTripThroughPictDrawsTheSamePixels) {
    const auto pic = RecordRichScene();
    const ByteBlock bytes = PictWriter::Write(*pic);
    OSErr err = -1;
    const auto back = PictReader::Read(bytes, &err);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(err, noErr);
    EXPECT_EQ(back->picFrame, pic->picFrame);
    // The destinations are the frame's own size, twice that size moved by (7, 5), and half size.
    // The scaled ones catch operands that survive the trip only at the size they were recorded,
    // such as pen sizes or corner ovals.
    for (const Rect& dst : {Rect{0, 0, 90, 120}, Rect{5, 7, 185, 247}, Rect{0, 0, 45, 60}}) {
        EXPECT_EQ(DifferentPixels(Render(*back, 260, 200, dst), Render(*pic, 260, 200, dst)), 0)
            << dst.right << "x" << dst.bottom;
    }
    // Writing what was read is stable. (The first read may renumber fonts: they travel by name,
    // and two numbers drawn with one family come back as that family's number.)
    const ByteBlock again = PictWriter::Write(*back);
    // Compares the second writing with the third, not the first with the second, which may differ
    // in their font numbers.
    EXPECT_EQ(PictWriter::Write(*PictReader::Read(again)), again);
}

TEST(Picture, WriterLaysOutTheVersion2Header) {
    Picture pic;
    pic.picFrame = Rect{-2, 3, 40, 50};
    QDOp comment;
    comment.kind = QDOp::Kind::comment;
    comment.commentKind = 100;
    comment.data = {1, 2, 3};
    pic.ops.push_back(comment);
    const ByteBlock bytes = PictWriter::Write(pic);
    Bytes expected = Bytes();
    // The size word counts the whole picture, itself included: 40 bytes of start, 10 for the
    // pattern, 10 for the comment and 2 for the end make 62. The top of -2 checks that negative
    // coordinates keep their sign.
    expected.W(UInt16(bytes.size())).R(-2, 3, 40, 50).W(0x0011).W(0x02FF).W(0x0C00).W(0xFFFE).W(0);
    expected.L(0x00480000).L(0x00480000).R(-2, 3, 40, 50).L(0);
    expected.W(0x0002).L(0).L(0);                       // white background pattern
    // The length says 3, the data alone. The pad byte is not counted but has to be there, or the
    // end opcode would start on an odd offset.
    expected.W(0x00A1).W(100).W(3).B(1).B(2).B(3).B(0); // long comment, padded
    expected.W(0x00FF);
    EXPECT_EQ(bytes, expected.b);
    PictInfo info;
    EXPECT_EQ(GetPictInfo(bytes, &info), noErr);
    EXPECT_EQ(info.version, 2);
    EXPECT_EQ(info.sourceRect, pic.picFrame);

    // A bottom of 40000 does not fit a signed 16-bit coordinate, whose largest value is 32767. The
    // writer must throw, since a wrapped value would describe a different frame.
    pic.picFrame = Rect{0, 0, 40000, 10};
    EXPECT_THROW(PictWriter::Write(pic), LException);
}

TEST(Picture, ReaderDrawsVersion1Opcodes) {
    // Clip, pen size, a framed rectangle, the same rectangle inverted, a short line, an oval painted
    // with a pattern, a one-bit bitmap and an opcode nobody draws.
    Bytes p = Bytes::V1(20, 40);
    // A region size of 10 is the two bytes of the size plus the eight of the bounds: a plain
    // rectangle with no rows after it.
    p.B(0x01).W(10).R(0, 0, 20, 40);
    p.B(0x07).W(2).W(2);
    // With the 2 x 2 pen the frame fills rows and columns 1, 2, 7 and 8 of the rectangle. The next
    // opcode carries no operands: it inverts the rectangle remembered from this one, leaving the
    // frame white and the inside, 3 to 6, black.
    p.B(0x30).R(1, 1, 9, 9);
    p.B(0x3B);
    // A short line gives its start as row 15, column 1, then one-byte steps of 5 across and 0
    // down. The pen stretches it over columns 1 to 7 and rows 15 and 16, which is why (7, 16) is
    // probed below.
    p.B(0x22).W(15).W(1).B(5).B(0);
    p.B(0x09).L(0xFFFFFFFF).L(0xFFFFFFFF);
    p.B(0x51).R(10, 20, 20, 40);
    // Two bytes per row is below the eight at which rows are packed, so the rows stand here raw.
    // 0x8001 sets the first and last bit, columns 24 and 39 of the destination; 0x0180 sets the
    // two middle bits, columns 31 and 32 in the second row.
    p.B(0x90).W(2).R(0, 0, 2, 16).R(0, 0, 2, 16).R(0, 24, 2, 40).W(srcCopy).W(0x8001).W(0x0180);
    p.B(0xA0).W(42);
    p.B(0xFF);
    // Starts at an error value, so the check for noErr below proves that the reader wrote its
    // result.
    OSErr err = -1;
    const auto pic = PictReader::Read(p.b, &err);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(err, noErr);
    EXPECT_EQ(pic->picFrame, (Rect{0, 0, 20, 40}));
    ImagePort port(40, 20);
    DrawPicture(pic.get(), &pic->picFrame);
    EXPECT_EQ(port.At(1, 1), 0xFFFFFFu) << "frame, then inverted";
    EXPECT_EQ(port.At(3, 3), 0x000000u) << "inside, inverted";
    EXPECT_EQ(port.At(1, 16), 0x000000u) << "two-pixel line";
    EXPECT_EQ(port.At(7, 16), 0x000000u);
    EXPECT_EQ(port.At(30, 15), 0x000000u) << "painted oval";
    EXPECT_EQ(port.At(24, 0), 0x000000u) << "bitmap bit 0";
    EXPECT_EQ(port.At(25, 0), 0xFFFFFFu);
    EXPECT_EQ(port.At(31, 1), 0x000000u);
    EXPECT_EQ(port.At(32, 1), 0x000000u);
    EXPECT_EQ(port.At(39, 0), 0x000000u);
    bool comment = false;
    for (const QDOp& op : pic->ops) {
        comment |= op.kind == QDOp::Kind::comment && op.commentKind == 42;
    }
    EXPECT_TRUE(comment);
}

TEST(Picture, ReaderDecodesIndexedAndDirectPixelMaps) {
    struct Case {
        const char* name;
        ByteBlock op;
    };
    // Two rows of two pixels: red, green / blue, white, in each storage form.
    const UInt32 expected[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF};
    // Writes the fields the five storage forms share. The high bit of rowBytes marks a pixel map
    // as opposed to a bitmap. The direct opcode 0x009A has one more long before these fields,
    // which its cases write themselves.
    auto pixmapHeader = [](Bytes& p, UInt16 rowBytes, UInt16 packType, UInt16 pixelType, UInt16 pixelSize,
                           UInt16 cmpCount, UInt16 cmpSize) {
        p.W(UInt16(0x8000 | rowBytes)).R(0, 0, 2, 2).W(0).W(packType).L(0).L(0x00480000).L(0x00480000);
        p.W(pixelType).W(pixelSize).W(cmpCount).W(cmpSize).L(0).L(0).L(0);
    };
    std::vector<Case> cases;
    {
        // 8-bit indexed with a colour table, packed rows (rowBytes 8).
        Bytes p;
        p.W(0x0098);
        pixmapHeader(p, 8, 0, 0, 8, 1, 8);
        // The table's count is one less than its entries, so 3 means four. Each entry is its index
        // followed by red, green and blue. The indices are 0, 1, 7 and 9, so a reader that went by
        // position would miss blue and white.
        p.L(0).W(0).W(3);
        p.W(0)
            .W(0xFFFF)
            .W(0)
            .W(0)
            .W(1)
            .W(0)
            .W(0xFFFF)
            .W(0)
            .W(7)
            .W(0)
            .W(0)
            .W(0xFFFF)
            .W(9)
            .W(0xFFFF)
            .W(0xFFFF)
            .W(0xFFFF);
        p.R(0, 0, 2, 2).R(0, 0, 2, 2).W(srcCopy);
        // The first byte is the packed length of the row. Flag 0x07 announces eight literal bytes,
        // which with the flag make 9. Only the first two are pixels; the other six fill the row up
        // to rowBytes.
        p.B(9).B(0x07).B(0).B(1).B(0).B(0).B(0).B(0).B(0).B(0);
        p.B(9).B(0x07).B(7).B(9).B(0).B(0).B(0).B(0).B(0).B(0);
        cases.push_back({"8-bit indexed", p.b});
    }
    {
        // 4-bit indexed, unpacked (rowBytes 2 < 8), device colour table (flag 0x8000: index = position).
        Bytes p;
        p.W(0x0098);
        pixmapHeader(p, 2, 0, 0, 4, 1, 4);
        // All four entries below carry index 0. Only the flag says to count them by position, and
        // without heeding it the reader would have them overwrite one another.
        p.L(0).W(0x8000).W(3);
        p.W(0)
            .W(0xFFFF)
            .W(0)
            .W(0)
            .W(0)
            .W(0)
            .W(0xFFFF)
            .W(0)
            .W(0)
            .W(0)
            .W(0)
            .W(0xFFFF)
            .W(0)
            .W(0xFFFF)
            .W(0xFFFF)
            .W(0xFFFF);
        p.R(0, 0, 2, 2).R(0, 0, 2, 2).W(srcCopy);
        // Two pixels share a byte, the left one in the high half: 0x01 is entries 0 and 1, 0x23
        // entries 2 and 3. The rows are too short to be packed, so no length byte precedes them.
        p.B(0x01).B(0).B(0x23).B(0);
        cases.push_back({"4-bit indexed", p.b});
    }
    {
        // 32-bit, packed by component with an alpha plane (rowBytes 8).
        Bytes p;
        p.W(0x009A).L(0xFF);
        pixmapHeader(p, 8, 4, 16, 32, 4, 8);
        p.R(0, 0, 2, 2).R(0, 0, 2, 2).W(srcCopy);
        // A row holds its components one after another, two bytes each: alpha 0 0, red FF 0, green
        // 0 FF, blue 0 0, which reads as red then green. Alpha is 0 throughout, yet the colours
        // must still appear.
        p.B(9).B(0x07).B(0).B(0).B(0xFF).B(0).B(0).B(0xFF).B(0).B(0);
        p.B(9).B(0x07).B(0).B(0).B(0).B(0xFF).B(0).B(0xFF).B(0xFF).B(0xFF);
        cases.push_back({"32-bit ARGB planes", p.b});
    }
    {
        // 16-bit, packed in words (rowBytes 8 for 2 pixels + padding).
        Bytes p;
        p.W(0x009A).L(0xFF);
        pixmapHeader(p, 8, 3, 16, 16, 3, 5);
        p.R(0, 0, 2, 2).R(0, 0, 2, 2).W(srcCopy);
        // The flag counts words here, not bytes: 0x03 means four literal words, so the packed row
        // is 1 + 8 = 9 bytes. Each colour has five bits, and the full value 31 must widen to 0xFF
        // to match the expected colours.
        p.B(9).B(0x03).W(0x7C00).W(0x03E0).W(0).W(0);
        p.B(9).B(0x03).W(0x001F).W(0x7FFF).W(0).W(0);
        cases.push_back({"16-bit words", p.b});
    }
    {
        // 32-bit unpacked (pack type 1).
        Bytes p;
        p.W(0x009A).L(0xFF);
        pixmapHeader(p, 8, 1, 16, 32, 3, 8);
        p.R(0, 0, 2, 2).R(0, 0, 2, 2).W(srcCopy);
        // Pack type 1 leaves the rows raw even though rowBytes is 8. A reader going by the row
        // width alone would take the first byte for a packed length.
        p.L(0x00FF0000).L(0x0000FF00).L(0x000000FF).L(0x00FFFFFF);
        cases.push_back({"32-bit unpacked", p.b});
    }
    for (const Case& c : cases) {
        Bytes p = Bytes::V2(2, 2);
        p.b.insert(p.b.end(), c.op.begin(), c.op.end());
        // Version 2 opcodes start on even offsets, so an op of odd length needs a filler byte
        // before the end opcode.
        if (p.b.size() & 1) {
            p.B(0);
        }
        p.W(0x00FF);
        OSErr err = -1;
        const auto pic = PictReader::Read(p.b, &err);
        ASSERT_NE(pic, nullptr) << c.name;
        EXPECT_EQ(err, noErr) << c.name;
        ImagePort port(2, 2);
        DrawPicture(pic.get(), &pic->picFrame);
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(port.At(i % 2, i / 2), expected[i]) << c.name << " pixel " << i;
        }
    }
}

TEST(Picture, ReaderSkipsOpcodesItDoesNotDrawAndMarksQuickTimeImages) {
    Bytes p = Bytes::V2(40, 40);
    p.W(0x00D0).L(3).B(1).B(2).B(3).B(0);                        // reserved, long length (padded)
    p.W(0x0100).W(0xABCD);                                       // reserved, 2 bytes
    p.W(0x8000);                                                 // reserved, no data
    p.W(0x002C).W(7).W(3).B(4).B('A').B('B').B('C').B('D').B(0); // font name
    p.W(0x0028).W(10).W(10).B(2).B('h').B('i').B(0);             // text
    // QuickTime image of 10 x 10 at (5, 5) by its matrix.
    Bytes qt;
    qt.W(0);
    // The matrix is nine longs. 0x10000 is 1.0 and 0x50000 is 5.0 in 16.16 fixed point; the last
    // entry, 0x40000000, is 1.0 with 30 fraction bits. The image is thus moved by 5 each way and
    // not scaled, covering 5 to 14, so (15, 15) stays white.
    for (UInt32 m : {0x10000u, 0u, 0u, 0u, 0x10000u, 0u, 0x50000u, 0x50000u, 0x40000000u}) {
        qt.L(m);
    }
    qt.L(0).R(0, 0, 0, 0).W(0).R(0, 0, 10, 10).L(0).L(0).B(0xDE).B(0xAD);
    // The length counts only the bytes after itself, so the image data has to be complete before
    // the opcode can be written.
    p.W(0x8200).L(UInt32(qt.b.size()));
    p.b.insert(p.b.end(), qt.b.begin(), qt.b.end());
    p.W(0x0031).R(30, 30, 35, 35);
    p.W(0x00FF);
    OSErr err = -1;
    const auto pic = PictReader::Read(p.b, &err);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(err, noErr);
    ImagePort port(40, 40);
    DrawPicture(pic.get(), &pic->picFrame);
    EXPECT_EQ(port.At(5, 5), 0xDDDDDDu) << "placeholder";
    EXPECT_EQ(port.At(14, 14), 0xDDDDDDu);
    EXPECT_EQ(port.At(15, 15), 0xFFFFFFu);
    EXPECT_EQ(port.At(32, 32), 0x000000u) << "drawing goes on after the skipped opcodes";
}

// Opcodes that set state nobody draws, or are reserved with a fixed length, are skipped by
// exactly that length: the painted rectangle after each still reads and draws.
TEST(Picture, FixedLengthOpcodesAreSkippedByTheirExactLength) {
    const struct {
        UInt16 op;
        int length;
    } cases[] = {
        {0x0006, 4},                                                                  // space extra
        {0x0010, 8},                                                                  // text ratio
        {0x0015, 2},                                                                  // pen location fraction
        {0x0016, 2},                                                                  // character extra
        {0x0017, 0}, {0x0018, 0}, {0x0019, 0}, {0x001C, 0}, {0x001E, 0}, {0x001D, 6}, // highlight colour
        {0x001F, 6},                                                                  // op colour
    };
    for (const auto& c : cases) {
        Bytes p = Bytes::V2(40, 40);
        p.W(c.op);
        for (int i = 0; i < c.length; ++i) {
            p.B(UInt8(0x31 + i)); // bytes that read as other opcodes when misaligned
        }
        p.W(0x0031).R(30, 30, 35, 35);
        p.W(0x00FF);
        OSErr err = -1;
        const auto pic = PictReader::Read(p.b, &err);
        ASSERT_NE(pic, nullptr) << std::hex << c.op;
        EXPECT_EQ(err, noErr) << std::hex << c.op;
        ImagePort port(40, 40);
        DrawPicture(pic.get(), &pic->picFrame);
        EXPECT_EQ(port.At(32, 32), 0x000000u) << std::hex << c.op;
        // White just outside the rectangle shows that its coordinates were read from the right
        // offset, and not only that something black was drawn.
        EXPECT_EQ(port.At(29, 29), 0xFFFFFFu) << std::hex << c.op;
    }
}

// A pixel copy with a mask region (the ...BitsRgn opcodes) copies only what lies inside the mask,
// in colour and in black and white, and keeps its mask through a write and a second read.
TEST(Picture, MaskedPixelCopiesDrawOnlyInsideTheirMask) {
    // The first colour makes an all-black copy, the second one that needs a colour pixel map, so
    // both kinds of masked opcode are written and read.
    for (const UInt32 colour : {0xFF000000u, 0xFF2060C0u}) {
        Picture pic;
        pic.picFrame = Rect{0, 0, 20, 20};
        QDOp op;
        op.kind = QDOp::Kind::pixels;
        op.pixelsWidth = 10;
        op.pixelsHeight = 10;
        op.pixels.assign(100, colour);
        op.srcRect = Rect{0, 0, 10, 10};
        op.dstRect = Rect{5, 5, 15, 15};
        op.masked = true;
        op.rgn = Region(Rect{5, 5, 10, 15}); // the top half of the copy
        pic.ops.push_back(op);
        const ByteBlock written = PictWriter::Write(pic);
        OSErr err = -1;
        const auto back = PictReader::Read(written, &err);
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(err, noErr);
        ASSERT_EQ(back->ops.size(), 1u);
        EXPECT_TRUE(back->ops[0].masked);
        ImagePort port(20, 20);
        DrawPicture(back.get(), &back->picFrame);
        // Both probes lie inside the destination, rows and columns 5 to 14, but the mask ends at
        // row 10. Row 7 is copied, while row 12 has to stay white.
        EXPECT_EQ(port.At(7, 7), colour & 0xFFFFFFu) << std::hex << colour << " inside the mask";
        EXPECT_EQ(port.At(7, 12), 0xFFFFFFu) << std::hex << colour << " outside the mask";
        EXPECT_EQ(PictWriter::Write(*back), written);
    }
}

TEST(Picture, DamagedDataFailsCleanly) {
    const ByteBlock good = PictWriter::Write(*RecordRichScene());
    // Every truncation fails with an error, never reads on.
    for (size_t n = 0; n < good.size(); ++n) {
        const ByteBlock cut(good.begin(), good.begin() + std::ptrdiff_t(n));
        OSErr err = noErr;
        // The returned picture is ignored: a cut in the header may leave none, a later cut one
        // holding the ops before it. Only the error is certain, even when a single byte of the end
        // opcode is missing.
        PictReader::Read(cut, &err);
        ASSERT_NE(err, noErr) << "truncated at " << n;
        ASSERT_NE(GetPictInfo(cut, nullptr), noErr);
    }
    struct Case {
        const char* name;
        ByteBlock tail;
        OSErr err;
    };
    // Builds the bytes of one case inside an expression, so each row of the table can state its
    // damage in place.
    const auto tail = [](auto build) {
        Bytes b;
        build(b);
        return b.b;
    };
    // Each case expects a particular error: readErr where a length or size runs past the bytes
    // present or the end opcode never comes, badFormatErr where the bytes are there but contradict
    // each other. Each tail follows a valid start and one good shape.
    const std::vector<Case> cases = {
        {"region size beyond the data", tail([](Bytes& b) { b.W(0x0081).W(0x7000).R(0, 0, 5, 5); }), readErr},
        {"region size below its bounds", tail([](Bytes& b) { b.W(0x0081).W(6).R(0, 0, 5, 5).W(0xFF); }),
         badFormatErr},
        {"region whose rows do not close",
         tail([](Bytes& b) { b.W(0x0081).W(20).R(0, 0, 5, 5).W(0).W(0).W(5).W(0x7FFF).W(0x7FFF).W(0x00FF); }),
         badFormatErr},
        {"region size disagrees with its rows", tail([](Bytes& b) {
             // The rows here are complete: one opens columns 0 to 5 at row 0, the next closes them
             // at row 5. With size and bounds they take 28 bytes, not the 30 declared, so the
             // reader must compare where the rows end with the size.
             b.W(0x0081)
                 .W(30)
                 .R(0, 0, 5, 5)
                 .W(0)
                 .W(0)
                 .W(5)
                 .W(0x7FFF)
                 .W(5)
                 .W(0)
                 .W(5)
                 .W(0x7FFF)
                 .W(0x7FFF)
                 .W(0)
                 .W(0)
                 .W(0);
             b.W(0x00FF);
         }),
         badFormatErr},
        {"polygon size not a whole number of points",
         tail([](Bytes& b) { b.W(0x0071).W(13).R(0, 0, 5, 5).W(1).B(1).B(0).W(0x00FF); }), badFormatErr},
        {"bitmap taller than the data", tail([](Bytes& b) {
             // The header agrees with itself: 0x0FFE bytes hold exactly the 0x7FF0 pixels of a
             // row. But 32767 such rows claim about 134 million bytes and two follow, so the
             // missing data is what has to be reported.
             b.W(0x0098).W(0x0FFE).R(0, 0, 0x7FFF, 0x7FF0).R(0, 0, 1, 1).R(0, 0, 1, 1).W(0).B(1).B(0);
         }),
         readErr},
        {"pixel map depth unknown", tail([](Bytes& b) {
             b.W(0x009A).L(0xFF).W(0x8008).R(0, 0, 1, 2).W(0).W(4).L(0).L(0).L(0).W(16).W(24).W(3).W(8);
             b.L(0).L(0).L(0).R(0, 0, 1, 2).R(0, 0, 1, 2).W(0).W(0x00FF);
         }),
         badFormatErr},
        {"colour table longer than 256", tail([](Bytes& b) {
             // A count of 0x1000 means 4097 entries, far more than 8-bit pixels can address. It
             // must be refused as such, before the missing entries turn it into a read error.
             b.W(0x0098).W(0x8008).R(0, 0, 1, 8).W(0).W(0).L(0).L(0).L(0).W(0).W(8).W(1).W(8).L(0).L(0).L(0);
             b.L(0).W(0).W(0x1000);
         }),
         badFormatErr},
        {"comment longer than the data", tail([](Bytes& b) { b.W(0x00A1).W(100).W(0xFFF0).B(1); }), readErr},
        {"long length beyond the data", tail([](Bytes& b) { b.W(0x8300).L(0xFFFFFFF0).W(0); }), readErr},
        {"no end of picture", tail([](Bytes& b) { b.W(0x0031).R(0, 0, 5, 5); }), readErr},
    };
    for (const Case& c : cases) {
        Bytes p = Bytes::V2(10, 10);
        p.W(0x0031).R(1, 1, 4, 4); // drawn before the damage
        p.b.insert(p.b.end(), c.tail.begin(), c.tail.end());
        OSErr err = noErr;
        const auto pic = PictReader::Read(p.b, &err);
        EXPECT_EQ(err, c.err) << c.name;
        // Damage after a usable header still yields a picture, so callers must look at the error
        // as well as the pointer. The first op must be the good rectangle, unchanged.
        ASSERT_NE(pic, nullptr) << c.name;
        ASSERT_FALSE(pic->ops.empty()) << c.name << ": drawn up to the damage";
        EXPECT_EQ(pic->ops.front().shape.r, (Rect{1, 1, 4, 4})) << c.name;
        EXPECT_NE(GetPictInfo(p.b, nullptr), noErr) << c.name;
    }
    // Unusable headers are refused.
    for (const ByteBlock& bad :
         {Bytes::V2(0, 10).b, Bytes::V1(10, -5).b, ByteBlock{0, 0, 0, 0, 0, 0, 0, 5, 0, 5, 0x11, 0x07}}) {
        // These give no picture at all: a frame of no height, one of negative width, and a version
        // byte of 7 where version 1 has 1.
        OSErr err = noErr;
        EXPECT_EQ(PictReader::Read(bad, &err), nullptr);
        EXPECT_NE(err, noErr);
    }
}

TEST(Picture, SameRegionOpcodesCannotExhaustMemory) {
    // A region of 4000 bands (a two-pixel staircase), then thousands of two-byte opcodes repeating it.
    constexpr SInt16 kRows = 4000;
    Bytes p = Bytes::V2(100, 100);
    // Each of the 4001 rows takes four words, so the size is 2 + 8 + 8 * 4001 + 2 = 32020, which
    // still fits the 16-bit size field.
    p.W(0x0081).W(UInt16(2 + 8 + 8 * (kRows + 1) + 2)).R(0, 0, kRows, 2);
    p.W(0).W(0).W(1).W(0x7FFF);
    for (SInt16 v = 1; v < kRows; ++v) {
        // A row lists the columns where the region changes from the row above. Row 0 opens column
        // 0; toggling from 0 to 2 then swaps columns 0 and 1 on each row. Neighbouring rows never
        // match, so no bands merge and all 4000 remain. The last row toggles off column 1 and
        // closes the region.
        p.W(UInt16(v)).W(0).W(2).W(0x7FFF);
    }
    p.W(UInt16(kRows)).W(1).W(2).W(0x7FFF).W(0x7FFF);
    for (int i = 0; i < 5000; ++i) {
        // Two bytes repeat the whole region. If each op kept its own bands, these 10000 bytes
        // would grow to 20 million bands, so the reader has to stop with memFullErr and return the
        // ops read so far.
        p.W(0x0089);
    }
    p.W(0x00FF);
    OSErr err = noErr;
    const auto pic = PictReader::Read(p.b, &err);
    EXPECT_EQ(err, memFullErr);
    ASSERT_NE(pic, nullptr);
    ASSERT_GT(pic->ops.size(), 100u);
    EXPECT_LT(pic->ops.size(), 5000u);
    EXPECT_EQ(pic->ops.front().rgn.Bands().size(), size_t(kRows));
}

TEST(Picture, ReplayerHooksSeeTextLinesArcsAndCommentsMappedIntoTheDestination) {
    RecordingPort rec;
    const Rect frame{0, 0, 100, 100};
    PicHandle pic = OpenPicture(&frame);
    MoveTo(10, 20);
    LineTo(50, 60);
    Rect arc{0, 0, 40, 40};
    FrameArc(&arc, 90, 90);
    PaintArc(&arc, 0, 270);
    PicComment(100, ByteBlock{0, 0, 0x07, 0x0D, 0, 0, 0, 0, 0, 0});
    TextSize(20);
    MoveTo(50, 50);
    DrawString(reinterpret_cast<const unsigned char*>("\x02"
                                                      "ab"));
    Rect box{0, 0, 10, 10};
    PaintRect(&box);
    ClosePicture();

    // Records what each hook receives and draws nothing, so of the whole picture only the
    // rectangle reaches the port.
    struct Capture : PictureReplayer {
        std::vector<Point> lineEnds;
        std::vector<SInt32> arcSums;
        std::vector<SInt16> comments;
        std::string text;
        std::vector<SInt16> sizes;
        void StdText(const QDTextRun& run) override {
            text += run.bytes;
            sizes.push_back(run.size);
            EXPECT_EQ(run.pen, (Point{2005, 2005}));
        }
        void StdLine(Point, Point to, const QDPaint&) override { lineEnds.push_back(to); }
        void StdArc(GrafVerb, const Rect&, SInt32 start, SInt32 extent, const QDPaint&) override {
            arcSums.push_back(start + extent);
        }
        void StdComment(SInt16 kind, const ByteBlock& data) override {
            comments.push_back(kind);
            // A failed ASSERT here leaves only this hook; the replay and the test around it go on.
            ASSERT_EQ(data.size(), 10u);
        }
    } capture;
    // The recording port is still current after ClosePicture and has ops of its own already, so
    // the replay's drawing is counted from here.
    const size_t before = rec.Ops().size();
    // The 100 x 100 frame shrinks to 10 x 10 at (2000, 2000). The line's end at row 60, column 50
    // becomes {2006, 2005}, and text size 20 becomes 2. Angles and comment data must not be
    // scaled.
    capture.Play(*pic, Rect{2000, 2000, 2010, 2010});
    EXPECT_EQ(capture.lineEnds, (std::vector<Point>{Point{2006, 2005}}));
    EXPECT_EQ(capture.arcSums, (std::vector<SInt32>{180, 270}));
    EXPECT_EQ(capture.comments, (std::vector<SInt16>{100}));
    EXPECT_EQ(capture.text, "ab");
    EXPECT_EQ(capture.sizes, (std::vector<SInt16>{2}));
    // What the hooks leave alone is drawn as usual.
    ASSERT_EQ(rec.Ops().size(), before + 1);
    EXPECT_EQ(rec.Ops().back().shape.r, (Rect{2000, 2000, 2001, 2001}));
    KillPicture(pic);
}

TEST(Picture, ImagesFromOtherProgramsBecomeOneBitmapOp) {
    QImage image(3, 2, QImage::Format_ARGB32);
    image.fill(0xFF336699);
    image.setPixel(0, 0, 0x00000000); // transparent shows white
    image.setPixel(2, 1, 0xFFFF0000);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(image.save(&buffer, "PNG"));
    const auto pic = PictureFromImageData(ByteBlock(png.begin(), png.end()));
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->picFrame, (Rect{0, 0, 2, 3}));
    ASSERT_EQ(pic->ops.size(), 1u);
    EXPECT_EQ(pic->ops[0].kind, QDOp::Kind::pixels);
    ImagePort port(6, 4);
    // Each source pixel becomes 2 x 2, so (1, 1) still belongs to the transparent corner, (2, 0)
    // to the second pixel of the first row and (5, 3) to the red last one.
    const Rect dst{0, 0, 4, 6};
    DrawPicture(pic.get(), &dst);
    EXPECT_EQ(port.At(1, 1), 0xFFFFFFu);
    EXPECT_EQ(port.At(2, 0), 0x336699u);
    EXPECT_EQ(port.At(5, 3), 0xFF0000u);

    EXPECT_EQ(PictureFromImageData(ByteBlock{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}),
              nullptr);
}

// Another program's reader walks our opcodes by their lengths: ImageMagick. It draws only the pixel
// maps of a picture (the rest of its canvas stays black), and it does not skip the data of region
// and font-name opcodes, so the picture holds lines, shapes, polygons and comments but no regions
// and no text, and the check is that both pixel maps, which come after everything else, land where
// we draw them with our pixels.
TEST(Picture, ImageMagickReadsOurPict) {
    const QString convert = QStandardPaths::findExecutable("convert");
    if (convert.isEmpty()) {
        GTEST_SKIP() << "ImageMagick's convert is not installed; the independent PICT check is skipped";
    }
    RecordingPort rec;
    const Rect frame{0, 0, 90, 120};
    PicHandle pic = OpenPicture(&frame);
    DrawScene(120);
    Rect rr{62, 4, 86, 40};
    FrameRoundRect(&rr, 12, 8);
    PicComment(100, ByteBlock{0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    // Both rectangles are 10 rows by 13 columns, the size of the worlds, so the pixels can be
    // compared one for one without depending on how either program scales.
    const Rect dst1{4, 96, 14, 109}, dst2{20, 100, 30, 113};
    CopyTwoWorlds(dst1, dst2);
    ClosePicture();
    std::unique_ptr<Picture> owned(pic);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString pict = dir.filePath("scene.pict"), png = dir.filePath("scene.png");
    const ByteBlock bytes = PictWriter::Write(*pic);
    QFile file(pict);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // A PICT file starts with 512 bytes that are not part of the picture. PictWriter gives the
    // picture alone, so they are added here.
    file.write(QByteArray(512, 0));
    file.write(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
    // Closing flushes the file before the other program opens it.
    file.close();
    QProcess process;
    process.start(convert, {pict, png});
    ASSERT_TRUE(process.waitForFinished(60000));
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QImage theirs(png);
    ASSERT_FALSE(theirs.isNull());
    ASSERT_EQ(theirs.size(), QSize(120, 90));
    const QImage ours = Render(*pic, 120, 90, frame);
    int compared = 0, different = 0;
    for (const Rect& r : {dst1, dst2}) {
        for (int y = r.top; y < r.bottom; ++y) {
            for (int x = r.left; x < r.right; ++x) {
                ++compared;
                different += (theirs.pixel(x, y) & 0xFFFFFF) != (ours.pixel(x, y) & 0xFFFFFF);
            }
        }
    }
    EXPECT_EQ(compared, 2 * 130);
    EXPECT_EQ(different, 0);
}

TEST(Picture, ReaderPlacesTextAndFindsFontsByName) {
    FontRegistry& fonts = FontRegistry::Shared();
    const std::string family = fonts.DrawingFamily(0);
    const std::string macName = Utf8ToMacRoman(family);
    Bytes p = Bytes::V2(40, 60);
    // The length covers the font number, the name's length byte and the name, hence 3 more than
    // the characters. With an even number of characters the opcode ends on an odd offset, which
    // the check below pads.
    p.W(0x002C).W(UInt16(3 + macName.size())).W(999).B(UInt8(macName.size()));
    for (char c : macName) {
        p.B(UInt8(c));
    }
    if (p.b.size() & 1) {
        p.B(0);
    }
    p.W(0x0003).W(999).W(0x000D).W(9).W(0x0004).B(bold).B(0);
    p.W(0x0028).W(10).W(10).B(2).B('a').B('b').B(0); // opcodes start on even offsets
    // These three opcodes give the pen as one-byte steps from where the previous text began, not
    // from where it ended: 20 right makes {10, 30}, 5 down {15, 30}, then 3 right and 4 down {19,
    // 33}. No measured width enters into it.
    p.W(0x0029).B(20).B(1).B('c').B(0);
    p.W(0x002A).B(5).B(1).B('d').B(0);
    p.W(0x002B).B(3).B(4).B(1).B('e');
    p.W(0x002C).W(8).W(777).B(5).B('N').B('o').B('n').B('e').B('X');
    p.W(0x0003).W(777).W(0x0028).W(30).W(1).B(1).B('f');
    p.W(0x00FF);
    OSErr err = -1;
    const auto pic = PictReader::Read(p.b, &err);
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(err, noErr);
    std::vector<QDTextRun> runs;
    for (const QDOp& op : pic->ops) {
        if (op.kind == QDOp::Kind::text) {
            runs.push_back(op.text);
        }
    }
    ASSERT_EQ(runs.size(), 5u);
    const std::vector<Point> pens = {{10, 10}, {10, 30}, {15, 30}, {19, 33}, {30, 1}};
    const std::vector<std::string> bytes = {"ab", "c", "d", "e", "f"};
    for (size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].pen, pens[i]) << i;
        EXPECT_EQ(runs[i].bytes, bytes[i]) << i;
    }
    // The picture's number 999 means nothing on this machine; the name sent with it decides.
    EXPECT_EQ(runs[0].fontNumber, fonts.GetFNum(macName)) << "this machine's number for the name";
    EXPECT_EQ(runs[0].fontName, family);
    EXPECT_EQ(runs[0].size, 9);
    EXPECT_EQ(runs[0].face, bold);
    EXPECT_EQ(runs[4].fontNumber, 777) << "a family this machine lacks keeps its number";
    EXPECT_EQ(runs[4].fontName, "NoneX");
}

// Pictures hold no turned text, and their text is 8-bit codes: a turned run, or one holding a
// character no code stands for, is written as its glyphs' pixels, in its colour, and comes back
// drawing what the run drew, without covering what lay below its glyphs.
TEST(Picture, TurnedTextAndTextBeyondTheCodesAreWrittenAsTheirPixels) {
    struct Case {
        std::string bytes;
        std::u32string chars;
        SInt16 quarterTurns;
    };
    for (const Case& c :
         {Case{"Turned", U"", 1}, Case{"", U"\u2192\u2192\u2192", 0}, Case{"", U"Go \u2192", 1}}) {
        SCOPED_TRACE(c.bytes + " " + std::to_string(c.chars.size()));
        const Rect frame{0, 0, 90, 60};
        Picture pic;
        pic.picFrame = frame;
        QDOp below;
        below.kind = QDOp::Kind::shape;
        below.shape.kind = ShapeKind::rect;
        // The rectangle gives the glyphs something to cover: a copy that also painted the white
        // around them would erase much of its blue.
        below.shape.r = Rect{20, 10, 80, 50};
        below.paint.pat = qd.black;
        below.paint.fore = RGBColor{0, 0, 0xFFFF};
        pic.ops.push_back(below);
        QDOp text;
        text.kind = QDOp::Kind::text;
        text.text.bytes = c.bytes;
        text.text.chars = c.chars;
        text.text.fontNumber = 1;
        text.text.size = 14;
        text.text.pen = c.quarterTurns != 0 ? Point{85, 30} : Point{15, 2};
        text.text.fore = RGBColor{0xFFFF, 0, 0};
        text.text.quarterTurns = c.quarterTurns;
        pic.ops.push_back(text);

        const auto back = PictReader::Read(PictWriter::Write(pic));
        ASSERT_NE(back, nullptr);
        ASSERT_EQ(back->ops.size(), 2u);
        // The writer may replace only the run. The shape below must come back as an op of its own,
        // with the glyphs as a pixel copy after it.
        EXPECT_EQ(back->ops[1].kind, QDOp::Kind::pixels);
        const QImage expected = Render(pic, 60, 90, frame);
        EXPECT_EQ(DifferentPixels(Render(*back, 60, 90, frame), expected), 0);
        int red = 0, blue = 0;
        for (int y = 0; y < 90; ++y) {
            for (int x = 0; x < 60; ++x) {
                red += (expected.pixel(x, y) & 0xFFFFFF) == 0xFF0000;
                blue += (expected.pixel(x, y) & 0xFFFFFF) == 0x0000FF;
            }
        }
        // Guards against two equally empty images. The blue rectangle has 60 * 40 = 2400 pixels
        // and more than half must remain, which the equality above carries over to the picture
        // read back.
        EXPECT_GT(red, 15);
        EXPECT_GT(blue, 60 * 40 / 2);
    }
}
