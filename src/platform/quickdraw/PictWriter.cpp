/*
 * Turns a picture's display list into PICT bytes in one pass, appending big-endian values to a
 * single buffer. Write makes a Writer and calls Run, which puts out the fixed header and then
 * hands each op to PutOp for dispatch by kind. Colours, pen, pattern and font settings are
 * remembered as last written, and a setting goes out again when an op needs another value, so code
 * that writes such an opcode must also update its remembered value. Size fields that depend on
 * later data are reserved first and patched afterwards. Input that does not fit the format's
 * fields throws LException, and the unfinished bytes go with the Writer.
 */
#include "PictWriter.h"

#include "FontRegistry.h"
#include "GrafPort.h"
#include "LException.h"
#include "MacRoman.h"
#include "PackBits.h"
#include "PictOpcodes.h"
#include "QDHost.h"
#include "QDTextFont.h"

#include <QImage>

#include <algorithm>
#include <optional>

namespace {

using namespace PictOp;

// Out-of-range coordinates stop at the edge rather than wrapping: 40000 becomes 32767, where a
// plain cast would give -25536.
SInt16 Clamp16(SInt32 x) {
    return SInt16(std::clamp<SInt32>(x, -32767, 32767));
}

// Good for one picture: Run moves the buffer out while the remembered settings stay behind. The
// picture is held by reference and must outlive the writer.
class Writer {
public:
    explicit Writer(const Picture& pic) : mPic(pic) {}

    ByteBlock Run() {
        const Rect& f = mPic.picFrame;
        // Tested before anything is written because PutRect clamps silently, and a clamped frame
        // would change the scale at which the whole picture is played back.
        for (SInt32 c : {f.top, f.left, f.bottom, f.right}) {
            if (c < -32768 || c > 32767) {
                throw LException(paramErr, "picture frame beyond 16-bit coordinates");
            }
        }
        Word(0); // size, filled in at the end
        PutRect(f);
        Op(kVersionOp);
        Word(0x02FF);
        Op(kHeaderOp);
        Word(0xFFFE); // extended version 2 header
        Word(0);
        Long(0x00480000); // 72 dpi
        Long(0x00480000);
        PutRect(f);
        Long(0);
        Op(kBkPat);
        mOut.insert(mOut.end(), 8, 0); // white: erasing paints the background colour
        for (const QDOp& op : mPic.ops) {
            PutOp(op);
        }
        Op(kOpEndPic);
        // The field keeps the low 16 bits, so 70000 bytes (0x11170) are recorded as 0x1170 and a
        // reader cannot rely on it for long pictures.
        const size_t size = mOut.size();
        mOut[0] = UInt8(size >> 8);
        mOut[1] = UInt8(size);
        // A member is not moved implicitly on return; without the move the whole buffer would be
        // copied.
        return std::move(mOut);
    }

private:
    void Byte(UInt8 b) { mOut.push_back(b); }
    void Word(UInt16 w) {
        mOut.push_back(UInt8(w >> 8));
        mOut.push_back(UInt8(w));
    }
    void Long(UInt32 l) {
        Word(UInt16(l >> 16));
        Word(UInt16(l));
    }
    // Opcodes start on even offsets.
    void Op(UInt16 op) {
        // Padding is added before the next opcode rather than after odd data, so the writers of
        // data need not care about parity. A text opcode with 4 characters takes 2 + 4 + 1 + 4 =
        // 11 bytes, and one zero follows it. Parity is that of the offset in mOut, so nothing may
        // be put in front of the size field.
        if (mOut.size() & 1) {
            mOut.push_back(0);
        }
        Word(op);
    }
    // Vertical comes first, as in Point itself; PutRect likewise goes top, left, bottom, right.
    void PutPoint(Point p) {
        Word(UInt16(Clamp16(p.v)));
        Word(UInt16(Clamp16(p.h)));
    }
    void PutRect(const Rect& r) {
        for (SInt32 c : {r.top, r.left, r.bottom, r.right}) {
            Word(UInt16(Clamp16(c)));
        }
    }
    void PutPattern(const Pattern& p) { mOut.insert(mOut.end(), p.pat, p.pat + 8); }
    void PutColor(const RGBColor& c) {
        Word(c.red);
        Word(c.green);
        Word(c.blue);
    }

    // A pixel map's fields after its bounds.
    void PixMapFields(UInt16 packType, UInt16 pixelType, UInt16 pixelSize, UInt16 cmpCount, UInt16 cmpSize) {
        Word(0); // version
        Word(packType);
        Long(0);          // pack size
        Long(0x00480000); // 72 dpi
        Long(0x00480000);
        Word(pixelType);
        Word(pixelSize);
        Word(cmpCount);
        Word(cmpSize);
        Long(0); // plane bytes
        Long(0); // colour table handle
        Long(0); // reserved
    }
    void PutRegion(const Region& rgn);
    void PutOp(const QDOp& op);
    void PutShape(const QDOp& op);
    void PutPixels(const QDOp& op);
    void PutText(const QDTextRun& run);
    void PutTextAsPixels(const QDTextRun& run);
    void Colors(const QDPaint& paint);

    const Picture& mPic;
    ByteBlock mOut;
    // Picture state as written so far; empty = not written yet.
    std::optional<RGBColor> mFore, mBack;
    std::optional<Point> mPenSize, mOvSize;
    std::optional<SInt16> mPenMode;
    std::optional<Pattern> mPenPat, mFillPat;
    // The family as looked up, before conversion to MacRoman and cutting to 255 bytes, so that it
    // compares equal to the next run's family.
    std::optional<std::string> mFontName;
    std::optional<SInt16> mTxFont, mTxSize, mTxMode;
    std::optional<Style> mTxFace;
};

// Writes a size word that counts itself, the bounds and, unless the region is empty or a
// rectangle, its inversion rows. A rectangle therefore takes 10 bytes: 2 for the size and 8 for
// the bounds.
void Writer::PutRegion(const Region& source) {
    // What 16-bit coordinates can hold of the region.
    const Region rgn = Region::Intersection(source, Region(Rect{-32767, -32767, 32767, 32767}));
    const size_t start = mOut.size();
    Word(0);
    PutRect(rgn.IsEmpty() ? Rect{} : rgn.Bounds());
    if (!rgn.IsEmpty() && !rgn.IsRect()) {
        // Inversion points: each row lists where it differs from the row above.
        std::vector<SInt32> prev, cur, diff;
        SInt32 prevBottom = 0;
        // One row: its vertical position, the positions where inside and outside swap, and 0x7FFF
        // to end it. The casts lose nothing because the region was cropped to 16-bit range first.
        const auto line = [&](SInt32 v, const std::vector<SInt32>& xs) {
            Word(UInt16(SInt16(v)));
            for (SInt32 x : xs) {
                Word(UInt16(SInt16(x)));
            }
            Word(0x7FFF);
        };
        for (const Region::Band& band : rgn.Bands()) {
            // A gap lies between this band and the last one. The last band has to be switched off
            // at its own bottom, or it would run on down to the next band's top; clearing prev
            // then makes the next band list all its edges.
            if (!prev.empty() && band.top != prevBottom) {
                line(prevBottom, prev);
                prev.clear();
            }
            const SInt32* xs = rgn.Intervals(band);
            cur.assign(xs, xs + 2 * band.count);
            diff.clear();
            // An edge present in both rows cancels out. For an L made of 0 to 20 above 0 to 10,
            // the second row lists just 10 and 20, which switches that stretch off. The algorithm
            // needs both lists in ascending order.
            std::set_symmetric_difference(prev.begin(), prev.end(), cur.begin(), cur.end(),
                                          std::back_inserter(diff));
            // A band with the same edges as the one above simply continues it and needs no row.
            if (!diff.empty()) {
                line(band.top, diff);
            }
            prev.swap(cur);
            prevBottom = band.bottom;
        }
        // Repeating the last band's edges switches them off at its bottom; the further 0x7FFF ends
        // the list of rows.
        line(prevBottom, prev);
        Word(0x7FFF);
    }
    const size_t size = mOut.size() - start;
    if (size > 0x7FFF) {
        throw LException(paramErr, "region too complex for a picture");
    }
    mOut[start] = UInt8(size >> 8);
    mOut[start + 1] = UInt8(size);
}

// An empty optional differs from any colour, so the first call writes both. Everything that sets
// colours goes through here, which keeps the remembered pair true to the data.
void Writer::Colors(const QDPaint& paint) {
    if (mFore != paint.fore) {
        Op(kRGBFgCol);
        PutColor(paint.fore);
        mFore = paint.fore;
    }
    if (mBack != paint.back) {
        Op(kRGBBkCol);
        PutColor(paint.back);
        mBack = paint.back;
    }
}

void Writer::PutOp(const QDOp& op) {
    switch (op.kind) {
    case QDOp::Kind::clip:
        // Within the frame: other programs take a rectangular clip for the picture's bounds and
        // refuse one that reaches into negative coordinates (a wide-open clip does).
        Op(kClip);
        PutRegion(Region::Intersection(op.rgn, Region(mPic.picFrame)));
        break;
    case QDOp::Kind::comment:
        // The short form has no size field, so it serves for comments that carry a kind and no
        // data.
        if (op.data.empty()) {
            Op(kShortComment);
            Word(UInt16(op.commentKind));
        } else {
            if (op.data.size() > 0x7FFF) {
                throw LException(paramErr, "picture comment too long");
            }
            Op(kLongComment);
            Word(UInt16(op.commentKind));
            Word(UInt16(op.data.size()));
            mOut.insert(mOut.end(), op.data.begin(), op.data.end());
        }
        break;
    case QDOp::Kind::pixels:
        PutPixels(op);
        break;
    case QDOp::Kind::shape:
        PutShape(op);
        break;
    case QDOp::Kind::text:
        PutText(op.text);
        break;
    }
}

// Unturned 8-bit text goes out as text opcodes, split where needed; other runs go through
// PutTextAsPixels. A run without any characters writes nothing, not even its settings.
void Writer::PutText(const QDTextRun& run) {
    if (run.bytes.empty() && run.chars.empty()) {
        return;
    }
    // Turns count modulo four, so 4 quarter turns are the same as none and -1 is the same as 3.
    if ((run.quarterTurns & 3) != 0 || !run.chars.empty()) {
        PutTextAsPixels(run);
        return;
    }
    QDPaint colours;
    colours.fore = run.fore;
    colours.back = run.back;
    Colors(colours);
    // The font goes by name, so that another machine finds it under its own number.
    const std::string family =
        run.fontName.empty() ? FontRegistry::Shared().DrawingFamily(run.fontNumber) : run.fontName;
    // Name and number go out together when either changes: the name opcode ties the number to a
    // family, and the same number may stand for another family in a later run.
    if (mFontName != family || mTxFont != run.fontNumber) {
        std::string name = Utf8ToMacRoman(family);
        name.resize(std::min<size_t>(name.size(), 255));
        Op(kFontName);
        // The data length covers the number (2), the length byte (1) and the name: 9 for a
        // six-letter name.
        Word(UInt16(2 + 1 + name.size()));
        Word(UInt16(run.fontNumber));
        Byte(UInt8(name.size()));
        mOut.insert(mOut.end(), name.begin(), name.end());
        Op(kTxFont);
        Word(UInt16(run.fontNumber));
        mFontName = family;
        mTxFont = run.fontNumber;
    }
    if (mTxFace != run.face) {
        Op(kTxFace);
        Byte(run.face);
        mTxFace = run.face;
    }
    if (mTxSize != run.size) {
        Op(kTxSize);
        Word(UInt16(run.size));
        mTxSize = run.size;
    }
    if (mTxMode != run.mode) {
        Op(kTxMode);
        Word(UInt16(run.mode));
        mTxMode = run.mode;
    }
    // At most 255 bytes an opcode; a longer run goes on where the previous part ended.
    Point pen = run.pen;
    // A run of 600 bytes becomes parts of 255, 255 and 90.
    for (size_t at = 0; at < run.bytes.size();) {
        const size_t count = std::min<size_t>(run.bytes.size() - at, 255);
        Op(kLongText);
        PutPoint(pen);
        Byte(UInt8(count));
        mOut.insert(mOut.end(), run.bytes.begin() + std::ptrdiff_t(at),
                    run.bytes.begin() + std::ptrdiff_t(at + count));
        // The width is needed just when another part follows, so the usual short run is not
        // measured. Moving h alone is enough because turned runs have left for PutTextAsPixels.
        if (at + count < run.bytes.size()) {
            pen.h += QDTextFont(run).TextWidth(std::string_view(run.bytes).substr(at, count));
        }
        at += count;
    }
}

// Settings come before the shape's opcode, since a reader draws with whatever is in force when it
// meets the shape.
void Writer::PutShape(const QDOp& op) {
    const QDShape& s = op.shape;
    const QDPaint& paint = op.paint;
    // A line is drawn with the pen whatever its verb, so it needs the pen size just as a framed
    // shape does.
    const bool penned = paint.verb == GrafVerb::frame || s.kind == ShapeKind::line;
    Colors(paint);
    if (penned && mPenSize != paint.penSize) {
        Op(kPnSize);
        PutPoint(paint.penSize);
        mPenSize = paint.penSize;
    }
    if (paint.verb == GrafVerb::frame || paint.verb == GrafVerb::paint) {
        if (mPenMode != paint.mode) {
            Op(kPnMode);
            Word(UInt16(paint.mode));
            mPenMode = paint.mode;
        }
        if (mPenPat != paint.pat) {
            Op(kPnPat);
            PutPattern(paint.pat);
            mPenPat = paint.pat;
        }
    } else if (paint.verb == GrafVerb::fill && mFillPat != paint.pat) {
        // Filling has its own pattern in the format, apart from the pen's, so a fill between two
        // painted shapes does not force the pen pattern out again.
        Op(kFillPat);
        PutPattern(paint.pat);
        mFillPat = paint.pat;
    }
    // Added to each shape's frame opcode to reach the right one. GrafVerb must therefore number
    // frame as 0 and the other verbs in the order of the opcodes.
    const UInt16 verb = UInt16(paint.verb);
    switch (s.kind) {
    case ShapeKind::line:
        Op(kLine);
        PutPoint(s.a);
        PutPoint(s.b);
        break;
    case ShapeKind::rect:
        Op(UInt16(kFrameRect + verb));
        PutRect(s.r);
        break;
    case ShapeKind::rrect: {
        // Point takes its vertical part first, hence height before width.
        const Point corners{s.ovalHeight, s.ovalWidth};
        if (mOvSize != corners) {
            Op(kOvSize);
            PutPoint(corners);
            mOvSize = corners;
        }
        Op(UInt16(kFrameRRect + verb));
        PutRect(s.r);
        break;
    }
    case ShapeKind::oval:
        Op(UInt16(kFrameOval + verb));
        PutRect(s.r);
        break;
    case ShapeKind::arc:
        Op(UInt16(kFrameArc + verb));
        PutRect(s.r);
        Word(UInt16(Clamp16(s.startAngle)));
        Word(UInt16(Clamp16(s.arcAngle)));
        break;
    case ShapeKind::poly: {
        // The size word counts itself and the bounds (10 bytes) plus 4 bytes a point, which allows
        // 8189 points: 10 + 4 * 8189 = 32766.
        if (op.poly.points.size() > (0x7FFF - 10) / 4) {
            throw LException(paramErr, "polygon too big for a picture");
        }
        Op(UInt16(kFramePoly + verb));
        Word(UInt16(10 + 4 * op.poly.points.size()));
        PutRect(op.poly.polyBBox);
        for (Point p : op.poly.points) {
            PutPoint(p);
        }
        break;
    }
    case ShapeKind::rgn:
        Op(UInt16(kFrameRgn + verb));
        PutRegion(op.rgn);
        break;
    }
}

// Pictures have no turned text, and their text is 8-bit codes: a turned run, or one holding
// characters beyond those codes, goes in as the pixels of its glyphs, copied in transparent mode so
// that only the glyphs reach what lies below.
void Writer::PutTextAsPixels(const QDTextRun& run) {
    const Rect ink = QDTextFont(run).Pixels(run).Bounds();
    // A run that leaves no ink, such as one of spaces, has nothing to copy.
    if (ink.bottom <= ink.top || ink.right <= ink.left) {
        return;
    }
    QImage image(ink.right - ink.left, ink.bottom - ink.top, QImage::Format_RGB32);
    // Filling with the run's own background is what lets the transparent copy skip everything
    // around the glyphs. Colour parts are 16-bit and QColor takes 8, so the high byte is used.
    image.fill(QColor(run.back.red >> 8, run.back.green >> 8, run.back.blue >> 8));
    {
        const std::unique_ptr<GrafPort> port = NewImagePort(image);
        QDTextRun moved = run;
        // Shifts the pen so that the ink starts at the image's corner: with ink from top 90, left
        // 40 and the pen at v 100, h 42, the pen moves to v 10, h 2.
        moved.pen = Point{run.pen.v - ink.top, run.pen.h - ink.left};
        // Leaves the background fill untouched between the strokes; the run's own mode does not
        // apply to this private image.
        moved.mode = srcOr;
        port->Device().DrawTextRun(*port, moved);
    }
    QDOp op;
    op.kind = QDOp::Kind::pixels;
    op.pixelsWidth = image.width();
    op.pixelsHeight = image.height();
    // The top byte of each Format_RGB32 pixel is 0xFF; PutPixels masks it off.
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const UInt32*>(image.constScanLine(y));
        op.pixels.insert(op.pixels.end(), line, line + image.width());
    }
    op.srcRect = Rect{0, 0, op.pixelsHeight, op.pixelsWidth};
    op.dstRect = ink;
    op.mode = transparent;
    QDPaint colours;
    colours.fore = run.fore;
    colours.back = run.back;
    // PutPixels sets no colours for an image with other colours than black and white, so the
    // background that transparent mode skips has to be in force before it.
    Colors(colours);
    PutPixels(op);
}

// An image of pure black and white goes out with one bit a pixel, any other with 32-bit direct
// pixels. Both forms write their fields in the order map, source, destination, mode, mask region,
// rows.
void Writer::PutPixels(const QDOp& op) {
    if (op.pixels.empty() || op.pixelsWidth <= 0 || op.pixelsHeight <= 0) {
        return;
    }
    // Rows at least two pixels wide keep every row packed the same way.
    const SInt32 width = std::max(op.pixelsWidth, 2), height = op.pixelsHeight;
    if (width > 0x7FFF || height > 0x7FFF) {
        throw LException(paramErr, "image too big for a picture");
    }
    // The column added to a one-pixel-wide image reads as white. It lies outside the original
    // pixels, and srcRect is written unchanged.
    const auto pixel = [&](SInt32 x, SInt32 y) -> UInt32 {
        return x < op.pixelsWidth ? op.pixels[size_t(y) * size_t(op.pixelsWidth) + size_t(x)] & 0xFFFFFF
                                  : 0xFFFFFF;
    };
    bool blackAndWhite = true;
    for (UInt32 p : op.pixels) {
        if ((p & 0xFFFFFF) != 0 && (p & 0xFFFFFF) != 0xFFFFFF) {
            blackAndWhite = false;
            break;
        }
    }
    // A reader chooses the width of the count from the row bytes in the map, so the choice here
    // must rest on rowBytes and not on the packed size.
    const auto rowCount = [&](size_t rowBytes, size_t count) {
        if (rowBytes > 250) {
            Word(UInt16(count));
        } else {
            Byte(UInt8(count));
        }
    };
    ByteBlock row, packed;
    if (blackAndWhite) {
        // A bitmap is drawn in the foreground and background colours: black on white.
        QDPaint bw;
        bw.fore = RGBBlack;
        bw.back = RGBWhite;
        Colors(bw);
        // A one-bit pixel map with its two colours rather than a bit map: readers in other programs
        // handle colour tables better than bit maps.
        const size_t rowBytes = size_t((width + 15) / 16 * 2);
        Op(op.masked ? kPackBitsRgn : kPackBitsRect);
        // The high bit marks a pixel map, so the row bytes must stay below it; the widest image
        // allowed here gives 4096. Rows are rounded up to whole words: 17 pixels take (17 + 15) /
        // 16 * 2 = 4 bytes.
        Word(UInt16(0x8000 | rowBytes));
        PutRect(Rect{0, 0, height, width});
        PixMapFields(0, 0, 1, 1, 1);
        Long(0); // colour table: seed, flags, two entries
        Word(0);
        // The table's count field holds the last index, so 1 means two entries. White is entry 0
        // and black entry 1, which is why black pixels set bits below.
        Word(1);
        Word(0);
        PutColor(RGBWhite);
        Word(1);
        PutColor(RGBBlack);
        PutRect(op.srcRect);
        PutRect(op.dstRect);
        Word(UInt16(op.mode));
        if (op.masked) {
            PutRegion(op.rgn);
        }
        for (SInt32 y = 0; y < height; ++y) {
            row.assign(rowBytes, 0);
            for (SInt32 x = 0; x < width; ++x) {
                // The leftmost pixel is the highest bit: x = 10 sets 0x20 in byte 1.
                if (pixel(x, y) == 0) {
                    row[size_t(x) / 8] |= UInt8(0x80 >> (x & 7));
                }
            }
            // Rows this short, up to 48 pixels wide, go out raw and without a count, because a
            // reader expects neither packing nor count below 8 row bytes.
            if (rowBytes < 8) {
                mOut.insert(mOut.end(), row.begin(), row.end());
                continue;
            }
            packed.clear();
            PackBits::Pack(row.data(), row.size(), 1, packed);
            rowCount(rowBytes, packed.size());
            mOut.insert(mOut.end(), packed.begin(), packed.end());
        }
        return;
    }
    const size_t rowBytes = size_t(width) * 4;
    // Four bytes a pixel and a limit of 16383 allow images up to 4095 pixels wide.
    if (rowBytes > 0x3FFF) {
        throw LException(paramErr, "image too wide for a picture");
    }
    Op(op.masked ? kDirectBitsRgn : kDirectBitsRect);
    Long(0x000000FF); // base address placeholder
    Word(UInt16(0x8000 | rowBytes));
    PutRect(Rect{0, 0, height, width});
    PixMapFields(4, 16, 32, 3, 8); // packed by component, direct RGB, 8 bits a component
    PutRect(op.srcRect);
    PutRect(op.dstRect);
    Word(UInt16(op.mode));
    if (op.masked) {
        PutRegion(op.rgn);
    }
    for (SInt32 y = 0; y < height; ++y) {
        // A row holds all its reds, then its greens, then its blues, packed as one piece: pixels
        // 112233 and 445566 become 11 44 22 55 33 66. That is 3 bytes a pixel, while rowBytes
        // stays at 4 as the map declares and still decides the size of the count.
        row.resize(size_t(width) * 3);
        for (SInt32 x = 0; x < width; ++x) {
            const UInt32 p = pixel(x, y);
            row[size_t(x)] = UInt8(p >> 16);
            row[size_t(width + x)] = UInt8(p >> 8);
            row[size_t(2 * width + x)] = UInt8(p);
        }
        packed.clear();
        PackBits::Pack(row.data(), row.size(), 1, packed);
        rowCount(rowBytes, packed.size());
        mOut.insert(mOut.end(), packed.begin(), packed.end());
    }
}

} // namespace

// A fresh Writer for each picture starts with no remembered settings, so the data depends on
// nothing written earlier.
ByteBlock PictWriter::Write(const Picture& pic) {
    return Writer(pic).Run();
}
