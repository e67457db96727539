#pragma once
// The system clipboard by flavour. Score records ('KSRB') and pictures ('PICT') travel under
// private MIME types; a picture is also offered to other programs as PNG, and a PNG (or any
// image) that another program put there reads as a picture. 'TEXT' is plain text (Mac Roman here,
// UTF-8 on the clipboard). The change count grows with every change of the clipboard's contents,
// ours or another program's.

#include "MacTypes.h"

#include <functional>
#include <string>

namespace UScrap {

// The flavour's size in bytes, 0 when the clipboard has none; the bytes go to outData when given.
SInt32 GetData(OSType type, ByteBlock* outData);
// Puts a flavour on the clipboard; clearFirst empties the clipboard before, else the flavour is
// added to (or replaces its kind among) those already there.
void SetData(OSType type, const void* data, SInt32 size, bool clearFirst = true);
void SetData(OSType type, const ByteBlock& data, bool clearFirst = true);
void ClearData();

UInt32 GetChangeCount();

// The MIME type under which a flavour travels.
std::string MimeType(OSType type);

// Conversions between our pictures and PNG; the drawing layer installs them. Each returns false
// when it cannot convert.
struct PictureConverters {
    std::function<bool(const ByteBlock& pict, ByteBlock& outPNG)> pictToPNG;
    std::function<bool(const ByteBlock& png, ByteBlock& outPict)> pngToPict;
};
void SetPictureConverters(PictureConverters converters);

} // namespace UScrap
