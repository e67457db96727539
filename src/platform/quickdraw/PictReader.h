#pragma once
// Reads PICT data, version 1 or 2, into a picture. Every opcode's length is known, so anything not
// drawn is skipped: vector opcodes, pixel maps (1- to 8-bit indexed with colour tables, 16- and
// 32-bit direct, packed or not) and comments become display-list ops; QuickTime-compressed images
// leave a light grey placeholder where they would appear. Nothing in the data is trusted: a
// length, count or size that disagrees with the data ends the reading cleanly.

#include "MacErrors.h"
#include "Picture.h"

#include <memory>

struct PictInfo {
    SInt16 version = 0;       // 1 or 2
    Rect sourceRect;          // the picture's frame
    SInt32 hRes = 0x00480000; // Fixed, dots per inch
    SInt32 vRes = 0x00480000;
};

class PictReader {
public:
    // The picture in data[0, size) (no 512-byte file header). When the opcodes are damaged, the
    // picture holds what came before the damage and err is set (readErr: the data ends early;
    // badFormatErr: a malformed opcode); when the header is unusable the result is null.
    static std::unique_ptr<Picture> Read(const UInt8* data, size_t size, OSErr* err = nullptr,
                                         PictInfo* info = nullptr);
    static std::unique_ptr<Picture> Read(const ByteBlock& data, OSErr* err = nullptr) {
        return Read(data.data(), data.size(), err);
    }
};

// The picture information query: noErr when the whole picture reads cleanly and its frame is not
// empty, with its version, frame and resolution in info (may be null).
OSErr GetPictInfo(const ByteBlock& data, PictInfo* info);
