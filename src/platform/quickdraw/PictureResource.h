#pragma once
// Pictures of 'PICT' resources: our PICT bytes go through the picture reader, a PNG image becomes
// a picture of its pixels. Controls, palettes and the score draw them with DrawPicture.

#include "Picture.h"

// The picture of resource id, kept until the resources are flushed; the caller must not kill it.
// Null when the resource is missing (ResError() is then resNotFound) or holds no picture. A PICT
// damaged part-way keeps what came before the damage.
PicHandle GetPicture(ResIDT id);
