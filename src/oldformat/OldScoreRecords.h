#pragma once
// The records of an old binary score file as the reader hands them to its hooks. Every number in
// the file is big-endian; a record is decoded from as many of its bytes as the file stored, the
// rest reading as zero.

#include "MacTypes.h"
#include "Picture.h"
#include "QDTypes.h"

#include <array>
#include <cstddef>
#include <memory>

// The file's header: only the header version is used.
struct KS3FileHeaderRec {
    static constexpr std::size_t kSize = 1998;
    SInt16 firstField = 0;
    SInt16 headerVersion = 0;
};

struct KS3PageRec {
    static constexpr std::size_t kSize = 774;
    static constexpr std::size_t kVersion220Size = 258;
    Str255 firstHeader;
    Str255 secondHeader;
    Str255 firstPageNumber; // decimal text
    SInt16 fontNumber = 0;
    SInt16 fontSize = 0;
    SInt16 value = 0;
};

struct KS3StaffRec {
    static constexpr std::size_t kSize = 42;
    enum : SInt16 { kStaff = 1, kFloorplan = 2 };
    Rect rect;
    SInt16 kind = 0;
    SInt16 measures = 0;
    SInt16 beats = 0;
    SInt16 squares = 0;
    SInt16 columns = 0;
    SInt16 upbeatWhole = 0;
    SInt16 upbeatNumerator = 0;
    SInt16 upbeatDenominator = 0;
    UInt8 startingPosition = 0;
    UInt8 hasUpbeat = 0;
    UInt8 doubleTopLine = 0;
    UInt8 doubleBottomLine = 0;
    UInt8 outsideLines = 0;
    UInt8 centerLine = 0;
    UInt8 barLines = 0;
    UInt8 tickMarks = 0;
    UInt8 topLine = 0;
    UInt8 bottomLine = 0;
};

struct KS3StaffPieceRec {
    static constexpr std::size_t kSize = 12;
    enum : SInt16 { kMeasure = 1 };
    SInt16 kind = 0;
    Rect rect;
    SInt16 value = -1;
};

struct KS3SymbolRec {
    // The stored part; the 400 bytes of spline data follow the pictures in the file.
    static constexpr std::size_t kStoredSize = 10;
    static constexpr std::size_t kSplineSize = 400;
    Rect rect;
    UInt8 mask = 0;
    std::array<UInt8, kSplineSize> spline{};
};

using OldPicture = std::unique_ptr<Picture>;

// Big-endian decoding of the records' fields.
namespace UOldRecords {

inline SInt16 Short(const UInt8* p) {
    return SInt16(UInt16((UInt16(p[0]) << 8) | p[1]));
}
inline SInt32 Long(const UInt8* p) {
    return SInt32((UInt32(p[0]) << 24) | (UInt32(p[1]) << 16) | (UInt32(p[2]) << 8) | UInt32(p[3]));
}
inline Rect RectAt(const UInt8* p) {
    return Rect{Short(p), Short(p + 2), Short(p + 4), Short(p + 6)};
}

KS3PageRec DecodePage(const UInt8* bytes);
// The 258-byte form of version 220: only the last short survives, a stored 0 becoming -1.
KS3PageRec DecodeVersion220Page(const UInt8* bytes);
KS3StaffRec DecodeStaff(const UInt8* bytes);
KS3StaffPieceRec DecodeStaffPiece(const UInt8* bytes);
KS3SymbolRec DecodeSymbol(const UInt8* bytes);

} // namespace UOldRecords
