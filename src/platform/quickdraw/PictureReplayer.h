#pragma once
// Plays a picture's display list back into the current port, scaled from the picture's frame into a
// destination rectangle. The bottlenecks for text, lines, arcs and comments are virtual, so that a
// subclass can capture them instead of drawing (the old-file import learns what an old sign is
// from them); everything else is drawn as recorded.

#include "Picture.h"
#include "PictureMap.h"

class PictureReplayer {
public:
    virtual ~PictureReplayer() = default;

    // Plays pic into dst of the current port; nothing when there is no port or the frame is empty.
    void Play(const Picture& pic, const Rect& dst);
    // Shapes and pixel copies that lie wholly outside the port's clip are passed over instead of
    // mapped and handed to the device, which would draw nothing of them. Off by default, so that a
    // subclass capturing the bottlenecks sees every op.
    void SetSkipHidden(bool skip) { mSkipHidden = skip; }

protected:
    // Coordinates and pen sizes arrive mapped into the port. The defaults draw.
    // Text: the pen is mapped and the size scaled with the height; the width follows the font.
    virtual void StdText(const QDTextRun& run);
    virtual void StdLine(Point from, Point to, const QDPaint& paint);
    virtual void StdArc(GrafVerb verb, const Rect& r, SInt32 startAngle, SInt32 arcAngle,
                        const QDPaint& paint);
    virtual void StdComment(SInt16 kind, const ByteBlock& data);

    // Draws a mapped shape or pixel copy on the current port's device, within the picture's clip.
    void DrawShape(const QDShape& shape, const QDPaint& paint);
    void DrawPixels(const QDOp& op, const Rect& dstRect);

private:
    GrafPort* mPort = nullptr;
    bool mSkipHidden = false;
};
