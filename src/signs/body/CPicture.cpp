#include "CPicture.h"

#include "UFiles.h"

#include "GWorld.h"
#include "Geometry.h"
#include "LException.h"
#include "PictReader.h"
#include "PictWriter.h"
#include "QuickDraw.h"
#include "ScoreTypes.h"
#include "SignRegistry.h"
#include "StClipRgnState.h"
#include "StColorPenState.h"
#include "globals.h"

#include <algorithm>
#include <memory>

namespace {

// The data length written for a sign without picture data.
constexpr UInt32 kNoPictureData = 0xFFFFFFFF;

// Records picture as a new picture with the frame (0, 0, width, height), drawn at its own size:
// the data stays the same at every magnification, and the sign draws it scaled into its frame.
// The recording needs a port: a scratch one, so that no window's drawing is disturbed.
ByteBlock RecordPicture(PicHandle picture) {
    if (picture == nullptr) {
        throw LException(paramErr, "no picture to record");
    }
    const Rect own = MakeRect(0, 0, picture->picFrame.Width(), picture->picFrame.Height());
    const Rect scratchBounds = MakeRect(0, 0, 1, 1);
    GWorld scratch(scratchBounds, 32);
    scratch.BeginDrawing();
    Picture* recorded = nullptr;
    try {
        StClipRgnState clip(Rect{-10000, -10000, 10000, 10000});
        recorded = OpenPicture(&own);
        if (recorded == nullptr) {
            throw LException(memFullErr, "cannot record a picture");
        }
        DrawPicture(picture, &own);
        ClosePicture();
    } catch (...) {
        KillPicture(recorded);
        scratch.EndDrawing();
        throw;
    }
    scratch.EndDrawing();
    std::unique_ptr<Picture> keep(recorded);
    return PictWriter::Write(*keep);
}

SInt32 BigEndian16(const ByteBlock& data, size_t at) {
    return static_cast<SInt16>((UInt16(data[at]) << 8) | data[at + 1]);
}

} // namespace

// ---------------------------------------------------------------- construction

bool CPicture::FileMayHoldPicture(const FSSpec& file) {
    const std::optional<std::uint64_t> size = UFiles::FileSize(file);
    return size && *size <= kMaxPictureFileSize;
}

CPicture* CPicture::MakePicture(PicHandle picture) {
    if (picture == nullptr) {
        throw LException(paramErr, "no picture");
    }
    SPaneInfo pane;
    pane.paneID = gPaneCount++;
    pane.width = picture->picFrame.Width();
    pane.height = picture->picFrame.Height();
    pane.visible = true;
    pane.enabled = true;
    pane.userCon = static_cast<SInt32>(kUserConstant);
    SViewInfo view;
    view.imageSize = {pane.width, pane.height};
    return new CPicture(pane, view, picture);
}

CPicture::CPicture(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, PicHandle picture)
    : CNonStretchSymbol(paneInfo, viewInfo) {
    CPicture::Initialize();
    SetPictureData(RecordPicture(picture));
}

CPicture::CPicture(CHandleStream& file) {
    CPicture::Initialize();
    const SInt32 header = std::min(kPictFileHeaderSize, file.GetLength() - file.GetMarker());
    file.SetMarker(header, streamFrom_Marker);
    const SInt32 rest = file.GetLength() - file.GetMarker();
    if (rest > kMaxPictureData) {
        throw LException(memFullErr, "the picture file is too large");
    }
    ByteBlock data(static_cast<size_t>(rest));
    if (!data.empty()) {
        file.ReadBlock(data.data(), static_cast<SInt32>(data.size()));
    }
    // Shown at the magnification of the score it lands in, like every other new sign.
    const SDimension32 size = PictureSize(data);
    const SInt32 width = SInt32(float(size.width) * gMagFactor);
    const SInt32 height = SInt32(float(size.height) * gMagFactor);
    ResizeFrameTo(width, height, false);
    ResizeImageTo(width, height, false);
    // Data too short to hold even a frame is no picture: the sign shows the placeholder.
    if (data.size() >= kPictFrameEnd) {
        SetPictureData(std::move(data));
    }
}

CPicture::CPicture(CHandleStream& stream, SInt16 version) : CNonStretchSymbol(stream, version) {
    CPicture::Initialize();
    static constexpr const char* kFields[] = {"picture data length"};
    stream.NameFields(kFields);
    stream.MoveToStartOfHandle();
    if (!stream.InRecord()) {
        ReadCountedData(stream);
        return;
    }
    // The data's length, then the data, up to the comment line that closes it: the record's
    // extent says where that is, whatever the length says.
    const SInt32 at = stream.GetMarker();
    const SInt32 room = stream.RawDataEnd() - at - 4;
    if (room < 0 && !stream.RecordHasEnd()) {
        throw LException(readErr, "the data ends inside a picture's data length");
    }
    UInt8 length[4] = {};
    if (room >= 0) {
        stream.ReadBlock(length, 4);
    }
    const UInt32 n =
        (UInt32(length[0]) << 24) | (UInt32(length[1]) << 16) | (UInt32(length[2]) << 8) | length[3];
    SInt64 used = 0;
    if (room >= 0 && n == kNoPictureData && room == 0) {
        used = -1; // a sign without picture data
    } else if (room >= 0 && n < UInt32(kMaxPictureData) && SInt64(n) <= room &&
               stream.PictureDataEndsAt(at + 4 + SInt32(n))) {
        used = n;
        stream.NoteDataInTransit();
    } else if (!stream.RecordHasEnd()) {
        throw LException(readErr, "picture data runs past the end of the data");
    } else {
        // A damaged length: the data is what stands before the line that closes it.
        used = std::clamp<SInt64>(room, 0, kMaxPictureData - 1);
        const SInt64 given = room < 0 ? -1 : n == kNoPictureData ? -1 : SInt64(n);
        stream.NoteCountRepair(stream.FieldIndex(), given, room, SInt32(used));
    }
    if (used >= 0) {
        ByteBlock data(static_cast<size_t>(used));
        if (used > 0) {
            stream.ReadBlock(data.data(), static_cast<SInt32>(used));
        }
        SetPictureData(std::move(data));
    }
    stream.PassToFieldsEnd();
}

void CPicture::ReadCountedData(CHandleStream& stream) {
    UInt8 length[4];
    stream.ReadBlock(length, 4);
    const UInt32 n =
        (UInt32(length[0]) << 24) | (UInt32(length[1]) << 16) | (UInt32(length[2]) << 8) | length[3];
    if (n == kNoPictureData) {
        return;
    }
    if (n >= UInt32(kMaxPictureData) || SInt64(n) > SInt64(stream.GetLength()) - stream.GetMarker()) {
        throw LException(readErr, "picture data runs past the end of the data");
    }
    ByteBlock data(n);
    if (n > 0) {
        stream.ReadBlock(data.data(), static_cast<SInt32>(n));
    }
    SetPictureData(std::move(data));
}

CPicture::CPicture(const CPicture& source) : CNonStretchSymbol(source), mPicture(source.mPicture) {}

void CPicture::Initialize() {
    SetPictureData(std::nullopt);
    mFont = 0;
    mFontName.Clear();
}

CSymbol* CPicture::Copy(bool) {
    return new CPicture(*this);
}

void CPicture::SetPictureData(std::optional<ByteBlock> data) {
    mPicture = std::move(data);
    mDecoded = false;
    mDecodedPicture.reset();
}

SDimension32 CPicture::PictureSize(const ByteBlock& data) {
    if (data.size() < kPictFrameEnd) {
        return {0, 0};
    }
    const SInt32 top = BigEndian16(data, 2), left = BigEndian16(data, 4);
    const SInt32 bottom = BigEndian16(data, 6), right = BigEndian16(data, 8);
    return {std::max<SInt32>(0, right - left), std::max<SInt32>(0, bottom - top)};
}

const Picture* CPicture::DecodedPicture() const {
    if (!mDecoded) {
        mDecoded = true;
        if (mPicture) {
            OSErr err = noErr;
            std::unique_ptr<Picture> pic = PictReader::Read(*mPicture, &err);
            if (pic != nullptr && err == noErr && !EmptyRect(pic->picFrame)) {
                mDecodedPicture = std::move(pic);
            }
        }
    }
    return mDecodedPicture.get();
}

// ---------------------------------------------------------------- size and drawing

void CPicture::Enlarge(float factor) {
    const SInt32 w = mFrameSize.width, h = mFrameSize.height;
    const SInt32 dw =
        factor >= 1.0f ? SInt32((factor - 1.0f) * float(w)) : -SInt32((1.0f - factor) * float(w));
    const SInt32 dh =
        factor >= 1.0f ? SInt32((factor - 1.0f) * float(h)) : -SInt32((1.0f - factor) * float(h));
    ResizeFrameBy(dw, dh, true);
    ResizeImageBy(dw, dh, false);
}

void CPicture::DrawSelf() {
    Rect frame;
    CalcLocalFrameRect(frame);
    DoQDInstructions(frame);
}

void CPicture::PrintPanelSelf(const PanelSpec&) {
    Rect frame;
    CalcLocalFrameRect(frame);
    CSymbol::DrawForPICT(frame); // the half pen width of printouts
}

void CPicture::DoQDInstructions(Rect& frame) {
    StColorPenState savedPen;
    StColorPenState::Normalize();
    if (GetMask() != 0) {
        EraseRect(&frame); // the picture hides what lies under it
    }
    PenMode(srcOr);
    // Nothing is drawn outside the frame, however large the picture; the clip only narrows the
    // one the caller set.
    RgnHandle callerClip = NewRgn();
    GetClip(callerClip);
    RgnHandle clip = NewRgn();
    RectRgn(clip, &frame);
    SectRgn(clip, callerClip, clip);
    StClipRgnState restore;
    SetClip(clip);
    DisposeRgn(clip);
    DisposeRgn(callerClip);
    if (const Picture* pic = DecodedPicture()) {
        DrawPicture(const_cast<Picture*>(pic), &frame);
    } else {
        PenNormal();
        Pattern lightGrey;
        GetQDGlobalsLightGray(&lightGrey);
        FillRect(&frame, &lightGrey);
        FrameRect(&frame);
    }
}

// ---------------------------------------------------------------- record

void CPicture::WriteInfoToHandle(CHandleStream& stream, Point origin) {
    if (gVerboseSave) {
        stream << "#Picture\r";
    }
    stream << kRecordType;
    WriteDerivedInfoToHandle(stream, origin);
    // Raw bytes, not tokens: a length and the data.
    if (mPicture) {
        // A longer length could begin with a byte the reader skips as a separator.
        if (mPicture->size() >= size_t(kMaxPictureData)) {
            throw LException(writErr, "the picture is too large to save");
        }
        stream.WriteHandle(*mPicture);
    } else {
        const UInt8 none[4] = {0xFF, 0xFF, 0xFF, 0xFF};
        stream.WriteBlock(none, 4);
    }
    stream << "\r";
    stream << "#End Picture Data\r";
    stream << ";\r";
}

namespace {

CSymbol* SamplePicture() {
    // A black rectangle: enough for a record with picture data in it.
    const Rect frame{0, 0, 10, 20};
    GWorld world(frame, 8);
    world.BeginDrawing();
    std::unique_ptr<Picture> picture(OpenPicture(&frame));
    PaintRect(&frame);
    ClosePicture();
    world.EndDrawing();
    return CPicture::MakePicture(picture.get());
}

const StSignRegistration sPictureKind("CPicture", kPictureRecord, {&ReadElementOf<CPicture>, nullptr},
                                      &SamplePicture);

// Pictures and picture files dropped or pasted onto a score become picture signs.
const bool sPictureSignsInstalled = [] {
    USignRegistry::SetPictureSigns({
        .fromPicture = [](const Picture& picture) -> CSymbol* {
            return CPicture::MakePicture(const_cast<Picture*>(&picture));
        },
        .fromPictureFile = [](CHandleStream& file) -> CSymbol* { return new CPicture(file); },
        .fileMayHoldPicture = &CPicture::FileMayHoldPicture,
        .pictureFileHeaderSize = CPicture::kPictFileHeaderSize,
    });
    return true;
}();

} // namespace
