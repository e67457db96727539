#pragma once
// A picture embedded in a score: PICT data shown scaled into the sign's frame. It is selected,
// moved, masked, magnified, printed, written and read like any glyph sign; of the glyph fields it
// uses only the mask.
//
// The sign owns its data: copies duplicate it, and constructors that are given a picture record
// one of their own. Data that does not decode as a picture, or no data at all, draws a light grey
// placeholder.

#include "CNonStretchSymbol.h"
#include "FSSpec.h"
#include "Picture.h"

#include <cstdint>

#include <memory>
#include <optional>

class CPicture : public CNonStretchSymbol {
public:
    static constexpr UInt8 kRecordType = 32;
    static constexpr OSType kUserConstant = FourCC("Pict");
    // The header that precedes the picture data in a picture file.
    static constexpr SInt32 kPictFileHeaderSize = 512;
    // Picture data is shorter than this: a record's length field begins with a 0 byte only below
    // it, and the reader skips separator bytes before the length.
    static constexpr SInt32 kMaxPictureData = SInt32(208) << 20;
    // The size field and the frame: data shorter than this is no picture.
    static constexpr size_t kPictFrameEnd = 10;
    // The largest file taken as a picture. Files come from anywhere (a drop); one larger than any
    // picture a score can hold is turned down before it is read into memory.
    static constexpr std::uint64_t kMaxPictureFileSize = kPictFileHeaderSize + kMaxPictureData - 1;

    // Whether the file is worth reading as a picture: it exists, can be read and is not too large.
    static bool FileMayHoldPicture(const FSSpec& file);

    // A new sign showing picture: the next view identifier, frame and image of the picture's
    // size times the magnification, no parent.
    static CPicture* MakePicture(PicHandle picture);
    // Records its own copy of picture, its frame moved to the origin; the caller keeps picture.
    // A picture that cannot be recorded throws.
    CPicture(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, PicHandle picture);
    // The bytes of a picture file from the stream's marker on: the 512-byte header is skipped and
    // the rest is the picture; frame and image take the picture's size times the magnification.
    // Data too large for a score throws.
    explicit CPicture(CHandleStream& file);
    // Reads a picture record's fields after its type code, up to the comment after the data.
    CPicture(CHandleStream& stream, SInt16 version);
    CPicture(const CPicture& source);
    ~CPicture() override = default;

    // No picture data, font 0.
    void Initialize() override;

    CSymbol* Copy(bool keepNumbers) override;
    // The frame grows or shrinks by the factor; the data stays and is drawn into the new frame.
    void Enlarge(float factor) override;
    void DrawSelf() override;
    void PrintPanelSelf(const PanelSpec& panel) override;
    void DoQDInstructions(Rect& frame) override;
    void WriteInfoToHandle(CHandleStream& stream, Point origin) override;

    bool HasPictureData() const { return mPicture.has_value(); }
    const ByteBlock* GetPictureData() const { return mPicture ? &*mPicture : nullptr; }
    // The picture's frame size, from its frame field; (0, 0) when the data is too short for one.
    static SDimension32 PictureSize(const ByteBlock& data);
    // The decoded picture, or nullptr when there is no data or it does not read cleanly.
    const Picture* DecodedPicture() const;

private:
    void SetPictureData(std::optional<ByteBlock> data);
    // The data's length and the data, trusted where no record frames them (clipboard data).
    void ReadCountedData(CHandleStream& stream);

    std::optional<ByteBlock> mPicture;
    // Decoding is done once, on first use.
    mutable bool mDecoded = false;
    mutable std::unique_ptr<Picture> mDecodedPicture;
};
