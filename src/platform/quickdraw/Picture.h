#pragma once
// Pictures: a frame and the display list of what was drawn while the picture was open, in the
// coordinates the frame was given in. Drawing a picture plays the list back scaled from the frame
// into a destination rectangle of the current port. Pictures move in and out of files, the
// clipboard and drags as PICT bytes (PictWriter, PictReader).

#include "QDTypes.h"
#include "RecordingDevice.h"

#include <memory>
#include <vector>

struct Picture {
    Rect picFrame;
    // Shapes, text runs, pixel copies, comments and clip changes in drawing order. Every op is in picture
    // coordinates (its origin is 0, 0).
    std::vector<QDOp> ops;
};
using PicHandle = Picture*;

// Starts recording into a new picture with the given frame: until ClosePicture, drawing into the
// current port goes into the picture and nothing appears on the port's surface. Returns null when
// there is no current port or the port is already recording.
PicHandle OpenPicture(const Rect* frame);
// Ends the recording of the current port's open picture.
void ClosePicture();
// Plays the picture back into the current port, scaled from its frame to dst, within the port's clip.
void DrawPicture(PicHandle pic, const Rect* dst);
void KillPicture(PicHandle pic);

// A picture of one op: the image (PNG, JPEG or any format Qt reads) copied into a frame of its own
// size at (0, 0). Null when the bytes are no image or the image is unreasonably large.
std::unique_ptr<Picture> PictureFromImageData(const ByteBlock& data);
