#pragma once
// The image that a program offers on the clipboard or in a drag, as PNG bytes (for the platform's
// Qt code only).

class QByteArray;
class QMimeData;

// The offered PNG as it is, or any other image encoded as PNG; empty when none is offered.
QByteArray ImageAsPNG(const QMimeData& data);
