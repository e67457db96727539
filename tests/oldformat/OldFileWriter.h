/*
 * Each call appends one piece to a growing byte buffer and returns the writer, so a test spells
 * out a file by chaining calls in the order the bytes must stand; nothing checks that order.
 * Numbers go in high byte first, page, staff and symbol records start with their length as a long,
 * and a zero long closes a list. Pictures follow their record outside its counted length. The
 * picture helpers record QuickDraw calls while a RecordingPort stands and return finished bytes,
 * ready to pass to Symbol, Floorplan or StaffPiece.
 */
#pragma once
// Writes small old binary score files from their layout, and the pictures whose comment names an
// old symbol, for the tests of the reader and the translation.

#include "MacTypes.h"
#include "PictWriter.h"
#include "Picture.h"
#include "QuickDraw.h"
#include "RecordingPort.h"

#include <functional>
#include <string>

namespace oldformat {

class OldFileWriter {
public:
    ByteBlock bytes;

    // Keeps the low 16 bits, so 300 becomes 01 2C and -1 becomes FF FF.
    OldFileWriter& Short(SInt32 v) {
        bytes.push_back(UInt8((v >> 8) & 0xFF));
        bytes.push_back(UInt8(v & 0xFF));
        return *this;
    }
    // Keeps the low 32 bits: 774 becomes 00 00 03 06.
    OldFileWriter& Long(SInt64 v) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(UInt8((v >> shift) & 0xFF));
        }
        return *this;
    }
    OldFileWriter& Zeros(std::size_t n) {
        bytes.insert(bytes.end(), n, 0);
        return *this;
    }
    OldFileWriter& Append(const ByteBlock& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    OldFileWriter& RectField(const Rect& r) {
        return Short(r.top).Short(r.left).Short(r.bottom).Short(r.right);
    }
    // A length byte, the text and zeros up to a fixed field of 256 bytes. The text may have at
    // most 255 bytes, or the count of zeros wraps round.
    OldFileWriter& Str(const std::string& s) {
        bytes.push_back(UInt8(s.size()));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return Zeros(255 - s.size());
    }
    // The end of a list.
    OldFileWriter& End() { return Long(0); }

    OldFileWriter& Header(SInt16 fileVersion = 300, SInt16 headerVersion = 300) {
        Short(fileVersion);
        Short(1).Short(headerVersion);
        // The 4 bytes of the two shorts above count towards the 1998, so the header with its file
        // version takes 2000 bytes.
        return Zeros(1998 - 4);
    }
    OldFileWriter& Page(const std::string& first = "", const std::string& second = "",
                        const std::string& number = "", SInt16 font = 0, SInt16 size = 12) {
        // Three string fields of 256 bytes and three shorts: 768 + 6 = 774.
        Long(774);
        Str(first).Str(second).Str(number);
        return Short(font).Short(size).Short(0);
    }
    OldFileWriter& Version220Page(SInt16 value) {
        Long(258);
        return Zeros(256).Short(value);
    }

    struct StaffFields {
        Rect rect{100, 100, 500, 160};
        SInt16 kind = 1;
        SInt16 measures = 2;
        SInt16 beats = 4;
        SInt16 squares = 2;
        SInt16 columns = 3;
        SInt16 upbeatWhole = 0, upbeatNumerator = 0, upbeatDenominator = 0;
        UInt8 startingPosition = 0, hasUpbeat = 0, doubleTop = 0, doubleBottom = 0, outside = 1, center = 1,
              barLines = 1, ticks = 0, top = 0, bottom = 0;
    };
    // A staff record; length may claim more bytes than the record, which are then written as
    // padding.
    OldFileWriter& Staff(const StaffFields& s, SInt32 length = 42) {
        // The fields add up to 42: rectangle 8, zeros 6, five shorts 10, four shorts 8, ten flag
        // bytes. A length under 42 is written as claimed, but all 42 bytes still follow it.
        Long(length);
        RectField(s.rect).Zeros(6).Short(s.kind).Short(s.measures).Short(s.beats).Short(s.squares).Short(0);
        Short(s.columns).Short(s.upbeatWhole).Short(s.upbeatNumerator).Short(s.upbeatDenominator);
        for (UInt8 b : {s.startingPosition, s.hasUpbeat, s.doubleTop, s.doubleBottom, s.outside, s.center,
                        s.barLines, s.ticks, s.top, s.bottom}) {
            bytes.push_back(b);
        }
        return Zeros(std::size_t(std::max<SInt32>(length - 42, 0)));
    }
    OldFileWriter& StaffPiece(const Rect& r, const ByteBlock& pict, SInt16 kind = 1, SInt16 value = -1) {
        // The 12 covers kind, rectangle and value (2 + 8 + 2). The picture comes after the counted
        // bytes, and a zero short stands for an empty one.
        Long(12).Short(kind).RectField(r).Short(value);
        return pict.empty() ? Short(0) : Append(pict);
    }
    OldFileWriter& NoFloorplan() { return Long(0); }
    OldFileWriter& Floorplan(const ByteBlock& pict) {
        Long(20).Zeros(20);
        return Append(pict);
    }
    // A symbol entry: record, first picture, the second when masked, spline data when asked.
    OldFileWriter& Symbol(const Rect& r, const ByteBlock& pict, UInt8 mask = 0, const ByteBlock& second = {},
                          bool spline = false) {
        // Rectangle, mask byte and a zero byte make the 10. With a zero mask, second is left out
        // even when given.
        Long(10).RectField(r);
        bytes.push_back(mask);
        bytes.push_back(0);
        Append(pict);
        if (mask != 0) {
            second.empty() ? Short(0) : Append(second);
        }
        return spline ? Zeros(400) : *this;
    }
    OldFileWriter& EmptyLists(int n = 5) {
        for (int i = 0; i < n; ++i) {
            End();
        }
        return *this;
    }
};

// The number comes first here so that {2101} is enough to name a symbol; in the bytes, extra goes
// before it.
struct SymbolComment {
    SInt16 number = 0;
    SInt16 extra = 0;
    SInt16 fontSize = 0;
    SInt16 alignment = 0;
    SInt16 third = 0;
};

inline ByteBlock CommentBytes(const SymbolComment& c) {
    OldFileWriter w;
    w.Short(c.extra).Short(c.number).Short(c.fontSize).Short(c.alignment).Short(c.third);
    return w.bytes;
}

// An old symbol's picture: a frame of frame's size, the comment, then what draw adds.
inline ByteBlock SymbolPicture(const SymbolComment& comment, const Rect& frame = Rect{0, 0, 10, 10},
                               const std::function<void()>& draw = {}) {
    RecordingPort port;
    PicHandle pic = OpenPicture(&frame);
    PicComment(100, CommentBytes(comment));
    if (draw) {
        draw();
    } else {
        Rect box{frame.top, frame.left, frame.bottom, frame.right};
        FrameRect(&box);
    }
    ClosePicture();
    // The bytes must be taken before KillPicture disposes of the picture.
    ByteBlock bytes = PictWriter::Write(*pic);
    KillPicture(pic);
    return bytes;
}

// A picture that draws a box and carries no symbol comment.
inline ByteBlock PlainPicture(const Rect& frame = Rect{0, 0, 10, 10}) {
    RecordingPort port;
    PicHandle pic = OpenPicture(&frame);
    Rect box = frame;
    PaintRect(&box);
    ClosePicture();
    ByteBlock bytes = PictWriter::Write(*pic);
    KillPicture(pic);
    return bytes;
}

} // namespace oldformat
