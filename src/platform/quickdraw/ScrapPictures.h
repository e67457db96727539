#pragma once
// The clipboard's picture converters: our PICT is also offered to other programs as a PNG of the
// picture drawn at 72 dpi on white, and an image another program put there reads as a PICT of its
// pixels.

#include "MacTypes.h"

// Installs both converters into the clipboard (UScrap).
void InstallScrapPictureConverters();

bool ConvertPictToPNG(const ByteBlock& pict, ByteBlock& outPNG);
// Any image format Qt reads, PNG among them.
bool ConvertImageToPict(const ByteBlock& image, ByteBlock& outPict);
