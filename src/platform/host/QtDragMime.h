#pragma once
// A drag record as Qt MIME data and back. Other programs see the first item's score records and
// picture under our private MIME types, the picture also as PNG, dropped files as URLs and text as
// plain text. The whole record (every item with its flavours, flags and bounds, the sender window
// and the start of the drag) travels under a private type that names this process by its id, so
// sender-only flavours reach only this process: a drop from anywhere else, another copy of the
// program included, never sees them.

#include "DragRecord.h"

#include <memory>
#include <string>

class QMimeData;

// The MIME type of the whole record of drags started by this process.
std::string ThisProcessDragMimeType();

std::unique_ptr<QMimeData> MimeFromDrag(const DragRecord& drag);
// The drag as a drop area sees it: the whole record when it comes from this process, else items
// made of what another program offers (score records, a picture or image, files, text). False when
// nothing of it is of use.
bool DragFromMime(const QMimeData& mime, DragRecord& outDrag);
