/*
 * Turns the bytes of a PICT into a list of drawing operations. Read builds a Parser over the data,
 * has it check the header, then runs the opcode loop until the end opcode or a thrown Damage.
 * Opcodes either change the parser's picture state (pen, colours, font, origin) or add an
 * operation that takes its paint from that state, so they must be handled strictly in order. The
 * read position is shared by all readers, and each opcode has to consume exactly its own data or
 * the next one is read from the wrong place.
 */
#include "PictReader.h"

#include "FontRegistry.h"
#include "Geometry.h"
#include "MacRoman.h"
#include "PackBits.h"
#include "PictOpcodes.h"
#include "QDDevice.h"

#include <algorithm>
#include <map>
#include <string>

namespace {

using namespace PictOp;

// Thrown inside the parser; Read turns it into an error code.
struct Damage {
    OSErr code;
};

// Ceiling for the memory a display list may take, so that small data cannot ask for a huge
// allocation (a "same region" opcode repeats a large region for two bytes).
constexpr size_t kMaxListBytes = size_t(64) << 20;

// Colours outside this list become black, so an unknown constant does not stop the parse.
RGBColor ColorOfConstant(SInt32 c) {
    switch (c) {
    case 30:
        return RGBWhite;
    case 205:
        return RGBRed;
    case 341:
        return RGBGreen;
    case 409:
        return RGBBlue;
    case 273:
        return RGBCyan;
    case 137:
        return RGBMagenta;
    case 69:
        return RGBYellow;
    default:
        return RGBBlack;
    }
}

// Header must succeed before Opcodes runs, because it sets the read position and the opcode width.
// The parser keeps a bare pointer to the data and a reference to the picture, so both must outlive
// it.
class Parser {
public:
    Parser(const UInt8* data, size_t size, Picture& pic) : mData(data), mSize(size), mPic(pic) {}

    // The header: size, frame and version. False when it is unusable.
    bool Header(PictInfo& info);
    // The opcodes up to the end of the picture; throws Damage.
    void Opcodes();

private:
    // --- Reading ---
    void Need(size_t n) const {
        // mPos stays at or below mSize, so the subtraction cannot wrap. Testing mPos + n instead
        // could overflow for a large length taken from the data.
        if (mSize - mPos < n) {
            throw Damage{readErr};
        }
    }
    void Skip(size_t n) {
        Need(n);
        mPos += n;
    }
    UInt8 U8() {
        Need(1);
        return mData[mPos++];
    }
    UInt16 U16() {
        Need(2);
        const UInt16 v = UInt16((mData[mPos] << 8) | mData[mPos + 1]);
        mPos += 2;
        return v;
    }
    SInt16 S16() { return SInt16(U16()); }
    UInt32 U32() {
        const UInt32 hi = U16();
        return (hi << 16) | U16();
    }
    Point RawPoint() {
        // The vertical coordinate is stored first, and Point lists it first too.
        const SInt32 v = S16();
        return Point{v, S16()};
    }
    Rect RawRect() {
        const SInt32 top = S16(), left = S16(), bottom = S16();
        return Rect{top, left, bottom, S16()};
    }
    // Drawing coordinates, moved by the origin opcodes.
    Point ReadPoint() {
        Point p = RawPoint();
        p.h -= mOrigin.h, p.v -= mOrigin.v;
        return p;
    }
    Rect ReadRect() {
        Rect r = RawRect();
        OffsetRect(r, -mOrigin.h, -mOrigin.v);
        return r;
    }
    Pattern ReadPattern() {
        Need(8);
        Pattern p;
        std::copy(mData + mPos, mData + mPos + 8, p.pat);
        mPos += 8;
        return p;
    }
    RGBColor ReadColor() {
        RGBColor c;
        c.red = U16();
        c.green = U16();
        c.blue = U16();
        return c;
    }
    Region ReadRegion();
    Polygon ReadPolygon();
    // The length does not count its own two bytes, since the skip starts after them.
    void SkipWordLength() { Skip(U16()); }
    void SkipLongLength() { Skip(U32()); }
    void SkipPixPat();

    // --- Building ---
    void Add(QDOp&& op);
    QDPaint Paint(GrafVerb verb) const;
    void AddShape(QDShape shape, GrafVerb verb);
    void AddLine(Point from, Point to);
    void ShapeOp(UInt16 op);
    void BitsOp(UInt16 op);
    void QuickTimeOp();
    void TextOp(Point loc);
    void FontNameOp();
    void Op(UInt16 op);

    const UInt8* mData;
    size_t mSize;
    size_t mPos = 0;
    // When set, opcodes are two bytes wide and start on even offsets; otherwise they are single
    // bytes.
    bool mV2 = false;
    Picture& mPic;
    // Running estimate of the memory held by the operations added so far, checked against
    // kMaxListBytes.
    size_t mListBytes = 0;

    // Picture state.
    Point mOrigin;
    Point mPenLoc;
    Point mPenSize{1, 1};
    SInt16 mPenMode = patCopy;
    Pattern mPenPat = Pattern{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
    Pattern mFillPat = mPenPat;
    Pattern mBkPat;
    RGBColor mFore = RGBBlack, mBack = RGBWhite;
    Point mOvSize;
    // The last shape of each sort, reused by the "same" opcodes. Rectangles, round rectangles,
    // ovals and arcs share this one rectangle, so "same oval" may repeat the bounds of an earlier
    // arc.
    Rect mLastRect;
    Polygon mLastPoly;
    Region mLastRgn;
    SInt16 mTxFont = 0, mTxSize = 0, mTxMode = srcOr;
    Style mTxFace = normal;
    // Start of the last text drawn, from which the relative text opcodes measure. It does not
    // advance by the width of the text.
    Point mTextLoc;
    std::map<SInt16, std::string> mFontNames; // Mac Roman names by the numbers the picture uses
};

bool Parser::Header(PictInfo& info) {
    if (mSize < 12) {
        return false;
    }
    // The leading size word is passed over; the real limit is the size given to the parser.
    mPos = 2;
    mPic.picFrame = RawRect();
    info.sourceRect = mPic.picFrame;
    if (EmptyRect(mPic.picFrame)) {
        return false;
    }
    if (mData[10] == 0x11 && mData[11] == 0x01) {
        mPos = 12;
        info.version = 1;
        return true;
    }
    // Version 2 is recognised by the version opcode 0x0011 followed by 0x02FF.
    if (mSize >= 14 && mData[10] == 0x00 && mData[11] == 0x11 && mData[12] == 0x02 && mData[13] == 0xFF) {
        mPos = 14;
        mV2 = true;
        info.version = 2;
        // The extended header carries the resolution.
        if (mSize >= 16 + 24 && mData[14] == 0x0C && mData[15] == 0x00 && mData[16] == 0xFF &&
            mData[17] == 0xFE) {
            // The resolution is peeked at here and the position put back to 14, so the main loop
            // meets opcode 0x0C00 itself and skips its 24 bytes by the general rule for reserved
            // opcodes.
            const size_t saved = mPos;
            mPos = 20;
            info.hRes = SInt32(U32());
            info.vRes = SInt32(U32());
            mPos = saved;
        }
        return true;
    }
    return false;
}

void Parser::Opcodes() {
    for (;;) {
        // Data of odd length, such as a text of three characters, leaves a pad byte before the
        // next version 2 opcode. Offsets count from the start of the data, size word included.
        // Data that runs out before the end opcode makes the next read throw readErr.
        if (mV2 && (mPos & 1)) {
            Skip(1);
        }
        const UInt16 op = mV2 ? U16() : U8();
        if (op == kOpEndPic) {
            return;
        }
        Op(op);
    }
}

void Parser::Add(QDOp&& op) {
    size_t bytes = sizeof(QDOp) + op.poly.points.size() * sizeof(Point) + op.pixels.size() * sizeof(UInt32) +
                   op.data.size() + op.text.bytes.size() + op.text.fontName.size();
    // Each span of a band is counted as two SInt32 edges.
    for (const Region::Band& band : op.rgn.Bands()) {
        bytes += sizeof(Region::Band) + size_t(band.count) * 2 * sizeof(SInt32);
    }
    // The limit is tested before the operation is stored, so the one that would pass it is left
    // out while the earlier ones stay in the picture.
    mListBytes += bytes;
    if (mListBytes > kMaxListBytes) {
        throw Damage{memFullErr};
    }
    mPic.ops.push_back(std::move(op));
}

QDPaint Parser::Paint(GrafVerb verb) const {
    QDPaint paint;
    paint.verb = verb;
    paint.fore = mFore;
    paint.back = mBack;
    paint.penSize = mPenSize;
    switch (verb) {
    case GrafVerb::frame:
    case GrafVerb::paint:
        paint.pat = mPenPat;
        // Shapes need a pattern mode, so source modes 0 to 7 move up to their pattern partners: 2
        // becomes 10, while 10 stays 10. Anything else, such as 36, is drawn with patCopy.
        paint.mode = mPenMode >= 0 && mPenMode < 8    ? SInt16(mPenMode + 8)
                     : mPenMode >= 8 && mPenMode < 16 ? mPenMode
                                                      : SInt16(patCopy);
        break;
    case GrafVerb::erase:
        paint.pat = mBkPat;
        paint.mode = patCopy;
        break;
    case GrafVerb::invert:
        // A solid pattern under patXor makes the inversion reach every pixel of the shape,
        // whatever the current pen pattern.
        paint.pat = Pattern{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
        paint.mode = patXor;
        break;
    case GrafVerb::fill:
        paint.pat = mFillPat;
        paint.mode = patCopy;
        break;
    }
    return paint;
}

void Parser::AddShape(QDShape shape, GrafVerb verb) {
    Add(QDOp::ShapeOp(shape, Paint(verb), Point{}));
}

// Leaves the pen at the end of the line, which is where the next "line from" opcode starts.
void Parser::AddLine(Point from, Point to) {
    QDShape s;
    s.kind = ShapeKind::line;
    s.a = from;
    s.b = to;
    mPenLoc = to;
    AddShape(s, GrafVerb::frame);
}

Region Parser::ReadRegion() {
    const size_t start = mPos;
    const UInt16 size = U16();
    // The size counts its own word and the 8-byte bounding box, hence at least 10. The rest is
    // made of 16-bit words, so an odd size is malformed.
    if (size < 10 || (size & 1)) {
        throw Damage{badFormatErr};
    }
    Need(size - 2u);
    const size_t end = start + size;
    const Rect bbox = ReadRect();
    // With no inversion points the region is just its bounding box.
    if (size == 10) {
        return EmptyRect(bbox) ? Region() : Region(bbox);
    }
    // Inversion points: each line lists where a row starts to differ from the row above.
    Region::Builder builder;
    // row holds the edges in force, line the points just read and next their combination. With
    // points 0, 20 at v 10, then 5, 15 at v 20, then 0, 5, 15, 20 at v 30, the first band is 10 to
    // 20 with the span 0 to 20. The second is 20 to 30 with the spans 0 to 5 and 15 to 20, and
    // after it row is empty.
    std::vector<SInt32> row, line, next;
    bool first = true;
    SInt32 lastV = 0;
    for (;;) {
        if (mPos + 2 > end) {
            throw Damage{badFormatErr};
        }
        const SInt16 v = S16();
        if (v == 0x7FFF) {
            break;
        }
        // Rows must go strictly downwards, or a band would have no height or a negative one.
        if (!first && v <= lastV) {
            throw Damage{badFormatErr};
        }
        line.clear();
        for (;;) {
            if (mPos + 2 > end) {
                throw Damage{badFormatErr};
            }
            const SInt16 x = S16();
            if (x == 0x7FFF) {
                break;
            }
            // Strictly rising points keep the line sorted, which std::set_symmetric_difference
            // requires of both its inputs.
            if (!line.empty() && x <= line.back()) {
                throw Damage{badFormatErr};
            }
            line.push_back(x - mOrigin.h);
        }
        // The band above v is emitted with the old edges before the new line changes them.
        if (!first && !row.empty()) {
            builder.AddBand(lastV - mOrigin.v, v - mOrigin.v, row.data(), SInt32(row.size() / 2));
        }
        next.clear();
        // A point present in both lists cancels out and one present in a single list stays: that
        // is what inverting from x onwards means for the edges.
        std::set_symmetric_difference(row.begin(), row.end(), line.begin(), line.end(),
                                      std::back_inserter(next));
        row.swap(next);
        lastV = v;
        first = false;
    }
    if (!row.empty() || mPos != end) {
        throw Damage{badFormatErr}; // the inversion points do not close, or the size disagrees
    }
    return builder.Finish();
}

Polygon Parser::ReadPolygon() {
    const UInt16 size = U16();
    // As with regions, 10 bytes go to the size word and the bounding box, then each point takes 4.
    // A size of 26 gives (26 - 10) / 4 = 4 points.
    if (size < 10 || (size - 10) % 4 != 0) {
        throw Damage{badFormatErr};
    }
    Need(size - 2u);
    Polygon poly;
    poly.polyBBox = ReadRect();
    const size_t count = (size - 10u) / 4;
    poly.points.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        poly.points.push_back(ReadPoint());
    }
    return poly;
}

void Parser::SkipPixPat() {
    const UInt16 type = U16();
    const Pattern pat1 = ReadPattern(); // the one-bit stand-in is what we draw with
    if (type == 2) {
        Skip(6); // dither colour
    } else if (type == 1) {
        // Read it as a pixel map to find its end; the pixels themselves are not used.
        const size_t mark = mPic.ops.size();
        BitsOp(0xFFFF);
        mPic.ops.resize(mark);
    } else if (type != 0) {
        throw Damage{badFormatErr};
    }
    (void)pat1;
}

// The opcode is a bit field: the high four bits choose the shape, bit 3 reuses the last one and
// the low three bits are the verb. 0x5A is therefore an oval with the last rectangle and verb 2.
// Verbs 5 to 7 still read their operands, to keep the position right and update the remembered
// shape, but draw nothing.
void Parser::ShapeOp(UInt16 op) {
    const UInt16 family = op & 0xF8;
    const bool same = (op & 0x08) != 0;
    const UInt16 v = op & 7;
    const bool draws = v <= 4;
    const auto verb = GrafVerb(draws ? v : 0);
    QDShape s;
    switch (family & 0xF0) {
    case 0x30:
    case 0x40:
    case 0x50:
        if (!same) {
            mLastRect = ReadRect();
        }
        s.kind = (family & 0xF0) == 0x30   ? ShapeKind::rect
                 : (family & 0xF0) == 0x40 ? ShapeKind::rrect
                                           : ShapeKind::oval;
        s.r = mLastRect;
        s.ovalWidth = mOvSize.h;
        s.ovalHeight = mOvSize.v;
        break;
    case 0x60:
        if (!same) {
            mLastRect = ReadRect();
        }
        s.kind = ShapeKind::arc;
        s.r = mLastRect;
        // The angles follow even in the "same" form, which reuses only the rectangle.
        s.startAngle = S16();
        s.arcAngle = S16();
        break;
    case 0x70:
        if (!same) {
            mLastPoly = ReadPolygon();
        }
        s.kind = ShapeKind::poly;
        s.poly = &mLastPoly;
        break;
    case 0x80:
        if (!same) {
            mLastRgn = ReadRegion();
        }
        s.kind = ShapeKind::rgn;
        s.rgn = &mLastRgn;
        break;
    }
    if (draws) {
        AddShape(s, verb);
    }
}

// The bit-map and pixel-map opcodes; op 0xFFFF reads the pixel map of a colour pattern.
void Parser::BitsOp(UInt16 op) {
    const bool direct = op == kDirectBitsRect || op == kDirectBitsRgn;
    const bool withRgn = op == kBitsRgn || op == kPackBitsRgn || op == kDirectBitsRgn;
    const bool pattern = op == 0xFFFF;
    // Direct pixel maps store a four-byte base address before the row bytes; the other forms begin
    // with the row bytes.
    if (direct) {
        Skip(4); // base address
    }
    const UInt16 rawRowBytes = U16();
    // The top bit of the row bytes tells a pixel map from a bit map, and the low 14 bits are the
    // length: 0x8010 is a pixel map with rows of 16 bytes.
    const bool pixMap = (rawRowBytes & 0x8000) != 0 || pattern;
    const size_t rowBytes = rawRowBytes & 0x3FFF;
    const Rect bounds = RawRect();
    UInt16 packType = 0, pixelSize = 1, cmpCount = 1;
    // Colours of a plain bit map: clear bits take the background and set bits the foreground.
    std::vector<UInt32> palette{PixelOf(mBack), PixelOf(mFore)};
    if (pixMap) {
        Skip(2); // version
        packType = U16();
        Skip(4 + 8); // pack size, resolution
        Skip(2);     // pixel type
        pixelSize = U16();
        cmpCount = U16();
        Skip(2 + 4 + 4 + 4); // component size, plane bytes, table, reserved
        if (!direct) {
            Skip(4);
            const UInt16 flags = U16();
            // The table stores its entry count less one. Widening before the addition keeps 0xFFFF
            // from wrapping to 0.
            const size_t entries = size_t(U16()) + 1;
            if (entries > 256) {
                throw Damage{badFormatErr};
            }
            // All 256 slots are filled, so a pixel value the table does not mention is opaque
            // black rather than a read past the palette.
            palette.assign(256, 0xFF000000u);
            for (size_t i = 0; i < entries; ++i) {
                const UInt16 value = U16();
                const RGBColor c = ReadColor();
                // With the top flag bit set, entries go by their position; otherwise each names
                // its own slot.
                palette[(flags & 0x8000) ? i : (value & 0xFF)] = PixelOf(c);
            }
        }
    }
    const bool indexed = pixelSize == 1 || pixelSize == 2 || pixelSize == 4 || pixelSize == 8;
    // Limiting the component count to 3 or 4 matters further down, where it sets the unpacked row
    // size and the place of the colour planes.
    if ((direct && pixelSize != 16 && pixelSize != 32) || (!direct && !indexed) ||
        (direct && pixelSize == 32 && cmpCount != 3 && cmpCount != 4)) {
        throw Damage{badFormatErr};
    }
    const SInt32 width = bounds.Width(), height = bounds.Height();
    // The row must be long enough for its pixels, because the decoding loop indexes it without
    // checks. A width of 17 at 4 bits needs 68 bits, so 9 bytes is the least accepted.
    if (width <= 0 || height <= 0 || rowBytes * 8 < size_t(width) * pixelSize) {
        throw Damage{badFormatErr};
    }
    Rect srcRect, dstRect;
    SInt16 mode = srcCopy;
    Region mask;
    if (!pattern) {
        // The source rectangle is in the bitmap's own coordinates, so the picture's origin does
        // not apply to it as it does to the destination.
        srcRect = RawRect();
        dstRect = ReadRect();
        mode = S16();
        if (withRgn) {
            mask = ReadRegion(); // only what lies inside it is copied
        }
    }
    // Pack type 0 stands for the default packing of the depth.
    if (direct && packType == 0) {
        packType = pixelSize == 32 ? 4 : 3;
    }
    // How the rows are stored, and what one row unpacks to.
    bool packed = rowBytes >= 8 && op != kBitsRect && op != kBitsRgn;
    size_t rowSize = rowBytes;
    // Direct pixels choose their storage by pack type, but rows under 8 bytes are stored plain
    // whatever the type says.
    if (direct && packed) {
        if (packType == 1) {
            packed = false;
        } else if (packType == 2 && pixelSize == 32) {
            packed = false;
            // Each pixel is stored as three bytes without the unused one, so the row is shorter
            // than rowBytes: 100 pixels take 300 bytes, not 400.
            rowSize = size_t(width) * 3;
        } else if (packType == 4 && pixelSize == 32) {
            // The row holds one plane per component, each a byte for every pixel, packed together
            // as a single row.
            rowSize = size_t(width) * cmpCount;
        } else if (!(packType == 3 && pixelSize == 16)) {
            throw Damage{badFormatErr};
        }
    }
    // Before anything is allocated, the data must be long enough to hold the rows: a packed row
    // takes its count and at least two bytes for every 128 units it unpacks to.
    const size_t unit = direct && pixelSize == 16 && packed ? 2 : 1;
    // For a packed row of 256 single bytes this is 1 + 2 * 2 = 5 bytes; as 128 two-byte units it
    // is 1 + 2 * 1 = 3.
    const size_t minRow = packed ? 1 + 2 * ((rowSize / unit + 127) / 128) : rowSize;
    if ((mSize - mPos) / minRow < size_t(height)) {
        throw Damage{readErr};
    }
    const size_t pixelBytes = size_t(width) * size_t(height) * sizeof(UInt32);
    // Tested before the pixels are allocated; Add does the actual accounting once the operation is
    // complete.
    if (mListBytes + pixelBytes > kMaxListBytes) {
        throw Damage{memFullErr};
    }
    QDOp out;
    out.kind = QDOp::Kind::pixels;
    out.pixelsWidth = width;
    out.pixelsHeight = height;
    out.pixels.resize(size_t(width) * size_t(height));
    std::vector<UInt8> row(rowSize);
    for (SInt32 y = 0; y < height; ++y) {
        if (packed) {
            // The width of the count depends on rowBytes, not on the unpacked rowSize, which can
            // differ for 32-bit pixels.
            const size_t count = rowBytes > 250 ? U16() : U8();
            Need(count);
            // Unpack leaves a missing tail untouched, so without this a short row would show
            // pixels of the row above.
            std::fill(row.begin(), row.end(), 0);
            if (!PackBits::Unpack(mData + mPos, count, unit, row.data(), row.size())) {
                throw Damage{badFormatErr};
            }
            // Moves by the stored count and not by what Unpack used, so surplus bytes in one row
            // cannot shift the next.
            mPos += count;
        } else {
            Need(rowSize);
            std::copy(mData + mPos, mData + mPos + rowSize, row.begin());
            mPos += rowSize;
        }
        UInt32* dst = out.pixels.data() + size_t(y) * size_t(width);
        for (SInt32 x = 0; x < width; ++x) {
            const size_t xs = size_t(x);
            UInt32 p = 0;
            if (indexed) {
                const size_t bit = xs * pixelSize;
                // Pixels are packed from the high bits down. At 4 bits, x = 3 starts at bit 12:
                // byte 1 shifted by 8 - 4 - 4 = 0, which leaves its low half.
                const UInt32 value = (row[bit / 8] >> (8 - pixelSize - bit % 8)) & ((1u << pixelSize) - 1);
                p = palette[value];
            } else if (pixelSize == 16) {
                const UInt32 w = (UInt32(row[2 * xs]) << 8) | row[2 * xs + 1];
                const UInt32 r = (w >> 10) & 31, g = (w >> 5) & 31, b = w & 31;
                // Repeating the top bits in the low ones stretches 5 bits over the full range: 31
                // becomes 255 and 16 becomes 132.
                p = 0xFF000000u | (((r << 3) | (r >> 2)) << 16) | (((g << 3) | (g >> 2)) << 8) |
                    ((b << 3) | (b >> 2));
            } else if (!packed && packType != 2) {
                p = 0xFF000000u | (UInt32(row[4 * xs + 1]) << 16) | (UInt32(row[4 * xs + 2]) << 8) |
                    row[4 * xs + 3];
            } else if (!packed) {
                p = 0xFF000000u | (UInt32(row[3 * xs]) << 16) | (UInt32(row[3 * xs + 1]) << 8) |
                    row[3 * xs + 2];
            } else {
                const size_t skip = cmpCount == 4 ? size_t(width) : 0; // alpha plane first
                const size_t w = size_t(width);
                p = 0xFF000000u | (UInt32(row[skip + xs]) << 16) | (UInt32(row[skip + w + xs]) << 8) |
                    row[skip + 2 * w + xs];
            }
            dst[x] = p;
        }
    }
    // For a colour pattern the rows were decoded only to move the read position past them.
    if (pattern) {
        return;
    }
    out.srcRect = srcRect;
    // Makes the source relative to the first stored pixel: with bounds starting at 100, a source
    // left of 110 becomes column 10.
    OffsetRect(out.srcRect, -bounds.left, -bounds.top);
    out.dstRect = dstRect;
    out.mode = SInt16(mode & ~64); // the dither flag changes nothing here
    out.masked = withRgn;
    out.rgn = std::move(mask);
    out.paint.fore = mFore;
    out.paint.back = mBack;
    // An empty rectangle drops the operation only now, after all its data has been consumed.
    if (!EmptyRect(out.srcRect) && !EmptyRect(out.dstRect)) {
        Add(std::move(out));
    }
}

void Parser::TextOp(Point loc) {
    const UInt8 count = U8();
    Need(count);
    // Remembered even when the text is empty, since the next relative text opcode measures from
    // here.
    mTextLoc = loc;
    QDOp op;
    op.kind = QDOp::Kind::text;
    QDTextRun& run = op.text;
    run.bytes.assign(reinterpret_cast<const char*>(mData + mPos), count);
    mPos += count;
    run.pen = loc;
    run.fontNumber = mTxFont;
    FontRegistry& fonts = FontRegistry::Shared();
    const auto named = mFontNames.find(mTxFont);
    // Font numbers differ between machines, so a name given by the picture wins over the number.
    // Without a name, the number is looked up as it stands.
    if (named != mFontNames.end() && fonts.HasFamily(named->second)) {
        run.fontNumber = fonts.GetFNum(named->second); // this machine's number for the name
        run.fontName = fonts.DrawingFamily(run.fontNumber);
    } else if (named != mFontNames.end()) {
        run.fontName = MacRomanToUtf8(named->second); // not installed: drawn with a fallback
    } else {
        run.fontName = fonts.DrawingFamily(mTxFont);
    }
    // A size of zero or less is drawn at 12 points.
    run.size = mTxSize > 0 ? mTxSize : 12;
    run.face = mTxFace;
    run.mode = mTxMode;
    run.fore = mFore;
    run.back = mBack;
    Add(std::move(op));
}

void Parser::FontNameOp() {
    const UInt16 length = U16();
    Need(length);
    const size_t end = mPos + length;
    if (length >= 3) {
        const SInt16 number = S16();
        const UInt8 nameLength = U8();
        // The number and the length byte take three bytes of the block, and the name must fit in
        // the remainder.
        if (nameLength > length - 3) {
            throw Damage{badFormatErr};
        }
        mFontNames[number] = std::string(reinterpret_cast<const char*>(mData + mPos), nameLength);
    }
    // Jumps to the end of the block whatever was read, so trailing bytes and blocks too short to
    // hold a name are passed over.
    mPos = end;
}

// QuickTime image data: not decoded; a light grey rectangle stands where the image would be.
void Parser::QuickTimeOp() {
    const UInt32 length = U32();
    Need(length);
    const size_t end = mPos + length;
    // The fields up to and including the source rectangle take 60 bytes. A shorter block is
    // skipped without a placeholder.
    if (length >= 2 + 36 + 4 + 8 + 2 + 8) {
        Skip(2);
        SInt32 matrix[9];
        for (SInt32& m : matrix) {
            m = SInt32(U32());
        }
        Skip(4 + 8 + 2);
        const Rect src = RawRect();
        // Scale and offset are 16.16 fixed point, computed in 64 bits. A coordinate of 100 with
        // scale 0x8000 (one half) and offset 10 << 16 gives 60. Clamping keeps the result within
        // 16-bit coordinate range.
        const auto fix = [](SInt64 c, SInt32 scale, SInt32 offset) {
            return SInt32(std::clamp<SInt64>((c * scale + offset) >> 16, -32767, 32767));
        };
        Rect dst{fix(src.top, matrix[4], matrix[7]), fix(src.left, matrix[0], matrix[6]),
                 fix(src.bottom, matrix[4], matrix[7]), fix(src.right, matrix[0], matrix[6])};
        OffsetRect(dst, -mOrigin.h, -mOrigin.v);
        if (!EmptyRect(dst)) {
            QDOp op;
            op.kind = QDOp::Kind::shape;
            op.shape.kind = ShapeKind::rect;
            op.shape.r = dst;
            op.paint = Paint(GrafVerb::fill);
            // Replaces the picture's fill pattern and colour, so that the placeholder is solid
            // grey whatever the current state.
            op.paint.pat = Pattern{{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}};
            op.paint.fore = RGBLightGrey;
            Add(std::move(op));
        }
    }
    mPos = end;
}

void Parser::Op(UInt16 op) {
    switch (op) {
    case kNOP:
    case 0x0017:
    case 0x0018:
    case 0x0019:
    case 0x001C:
    case 0x001E:
        return;
    case kClip: {
        QDOp clip;
        clip.kind = QDOp::Kind::clip;
        clip.rgn = ReadRegion();
        Add(std::move(clip));
        return;
    }
    case kBkPat:
        mBkPat = ReadPattern();
        return;
    case kTxFont:
        mTxFont = S16();
        return;
    case kTxFace:
        mTxFace = U8();
        return;
    case kTxMode:
        mTxMode = S16();
        return;
    case kSpExtra:
        Skip(4);
        return;
    case kPnSize:
        mPenSize = RawPoint();
        return;
    case kPnMode:
        mPenMode = S16();
        return;
    case kPnPat:
        mPenPat = ReadPattern();
        return;
    case kFillPat:
        mFillPat = ReadPattern();
        return;
    case kOvSize:
        mOvSize = RawPoint();
        return;
    case kOrigin: {
        // Kept within reach so that many origin opcodes cannot overflow the coordinates.
        const SInt32 dh = S16(), dv = S16();
        mOrigin.h = std::clamp(mOrigin.h + dh, -0x3FFF0000, 0x3FFF0000);
        mOrigin.v = std::clamp(mOrigin.v + dv, -0x3FFF0000, 0x3FFF0000);
        return;
    }
    case kTxSize:
        mTxSize = S16();
        return;
    case kFgColor:
        mFore = ColorOfConstant(SInt32(U32()));
        return;
    case kBkColor:
        mBack = ColorOfConstant(SInt32(U32()));
        return;
    case kTxRatio:
        Skip(8);
        return;
    case kVersionOp:
        // The version operand is as wide as an opcode of the same version.
        Skip(mV2 ? 2 : 1);
        return;
    case kBkPixPat:
        SkipPixPat();
        return;
    case kPnPixPat:
        SkipPixPat();
        return;
    case kFillPixPat:
        SkipPixPat();
        return;
    case 0x0015:
    case 0x0016:
        Skip(2);
        return;
    case kRGBFgCol:
        mFore = ReadColor();
        return;
    case kRGBBkCol:
        mBack = ReadColor();
        return;
    case 0x001D:
    case 0x001F:
        Skip(6);
        return;
    case kLine: {
        const Point from = ReadPoint();
        AddLine(from, ReadPoint());
        return;
    }
    case kLineFrom:
        AddLine(mPenLoc, ReadPoint());
        return;
    case kShortLine: {
        const Point from = ReadPoint();
        // The offsets are signed bytes, horizontal first, so a short line reaches from -128 to 127
        // in each direction.
        const SInt32 dh = SInt8(U8()), dv = SInt8(U8());
        AddLine(from, Point{from.v + dv, from.h + dh});
        return;
    }
    case kShortLineFrom: {
        const SInt32 dh = SInt8(U8()), dv = SInt8(U8());
        AddLine(mPenLoc, Point{mPenLoc.v + dv, mPenLoc.h + dh});
        return;
    }
    case kLongText:
        TextOp(ReadPoint());
        return;
    case kDHText:
        // Text offsets are unsigned, unlike those of short lines: they move only right or down.
        TextOp(Point{mTextLoc.v, mTextLoc.h + U8()});
        return;
    case kDVText:
        TextOp(Point{mTextLoc.v + U8(), mTextLoc.h});
        return;
    case kDHDVText: {
        // The horizontal offset is stored first, but Point's initialisers run in order with v
        // first, so dh has to be read beforehand.
        const SInt32 dh = U8();
        TextOp(Point{mTextLoc.v + U8(), mTextLoc.h + dh});
        return;
    }
    case kFontName:
        FontNameOp();
        return;
    case kBitsRect:
    case kBitsRgn:
    case kPackBitsRect:
    case kPackBitsRgn:
    case kDirectBitsRect:
    case kDirectBitsRgn:
        BitsOp(op);
        return;
    case kShortComment: {
        QDOp c;
        c.kind = QDOp::Kind::comment;
        c.commentKind = S16();
        Add(std::move(c));
        return;
    }
    case kLongComment: {
        QDOp c;
        c.kind = QDOp::Kind::comment;
        c.commentKind = S16();
        const UInt16 size = U16();
        Need(size);
        c.data.assign(mData + mPos, mData + mPos + size);
        mPos += size;
        Add(std::move(c));
        return;
    }
    case kCompressedQuickTime:
    case kUncompressedQuickTime:
        QuickTimeOp();
        return;
    default:
        break;
    }
    if (op >= 0x0030 && op <= 0x008F) {
        ShapeOp(op);
    } else if ((op >= 0x0024 && op <= 0x0027) || (op >= 0x002D && op <= 0x002F) ||
               (op >= 0x0092 && op <= 0x0097) || (op >= 0x009C && op <= 0x009F) ||
               (op >= 0x00A2 && op <= 0x00AF)) {
        SkipWordLength();
    } else if (op >= 0x00B0 && op <= 0x00CF) {
        // no data
    } else if (op >= 0x00D0 && op <= 0x00FE) {
        SkipLongLength();
    } else if (op >= 0x0100 && op <= 0x7FFF) {
        // The high byte gives the number of data words: 0x0C00 skips 12 * 2 = 24 bytes.
        Skip(size_t(op >> 8) * 2);
    } else if (op >= 0x8000 && op <= 0x80FF) {
        // no data
    } else if (op >= 0x8100) {
        SkipLongLength();
    } else {
        // An opcode of unknown length cannot be stepped over, so parsing ends here.
        throw Damage{badFormatErr};
    }
}

} // namespace

// Returns null with badFormatErr when there is no data or the header is unusable. Damage found
// later still returns the picture, holding the operations read up to that point, together with the
// error code; callers must therefore look at both.
std::unique_ptr<Picture> PictReader::Read(const UInt8* data, size_t size, OSErr* err, PictInfo* infoOut) {
    auto pic = std::make_unique<Picture>();
    PictInfo info;
    Parser parser(data, size, *pic);
    OSErr code = noErr;
    if (!data || !parser.Header(info)) {
        pic.reset();
        code = badFormatErr;
    } else {
        try {
            parser.Opcodes();
        } catch (const Damage& d) {
            code = d.code;
        } catch (const std::bad_alloc&) {
            code = memFullErr;
        }
    }
    if (err) {
        *err = code;
    }
    if (infoOut) {
        *infoOut = info;
    }
    return pic;
}

// Parses the whole picture and discards it, so the result also reports damage beyond the header.
// The information is filled in even when an error is returned.
OSErr GetPictInfo(const ByteBlock& data, PictInfo* info) {
    OSErr err = noErr;
    PictInfo found;
    const auto pic = PictReader::Read(data.data(), data.size(), &err, &found);
    if (info) {
        *info = found;
    }
    return err;
}
