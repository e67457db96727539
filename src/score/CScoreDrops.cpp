// Receiving score records, pictures and picture files dropped on a score area, and sending signs
// to the back.

#include "CScoreArea.h"

#include "CFloorplan.h"
#include "CMeasure.h"
#include "CScore.h"
#include "CScoreRecordReader.h"
#include "CStaff.h"
#include "CStaffRenumbering.h"
#include "Geometry.h"
#include "LException.h"
#include "PictReader.h"
#include "ScoreTypes.h"
#include "SignRegistry.h"
#include "UFiles.h"
#include "globals.h"

#include <memory>

void CScoreArea::FinishReadingSymbol(CHandleStream& stream) {
    stream.SkipPastRecordEnd();
    // The last record of drag data ends with a return and a NUL.
    if (stream.GetLength() - stream.GetMarker() <= 2) {
        stream.SetMarker(0, streamFrom_End);
    }
}

namespace {

bool IsDroppableElement(SInt16 code) {
    return (code >= kAdLibRecord && code <= kSpaceMeasureRecord) || code == kSuccessionRecord ||
           (code >= kTurnRecord && code <= kExclusionBowRecord) ||
           (code >= kPictureRecord && code <= kHalfSupportBowRecord) || code == kStaffRecord ||
           code == kFloorplanRecord || code == kTextRecord || code == kRotatedTextRecord;
}

// Records dropped or pasted: no header and no end record, locations relative to the dropped
// bounds, and each dropped staff under a fresh number that its elements follow.
class CDropRecordReader : public CScoreRecordReader {
public:
    CDropRecordReader(CScoreArea& area, CHandleStream& stream, Rect& bounds)
        : CScoreRecordReader(area, area.GetScore(), stream, static_cast<SInt16>(gVersionNumber)),
          mBounds(bounds) {}
    std::vector<CSymbol*> mPlaced;

protected:
    bool EndsRecords(SInt16) override { return mStream.AtEnd(); }
    bool Takes(SInt16 code) const override { return IsDroppableElement(code); }
    LView* ReadingContainer(SInt16 code, LView* container) override {
        // Texts are made for the area itself.
        return code == kTextRecord || code == kRotatedTextRecord ? &mArea : container;
    }
    void Put(CSymbol* element, SInt16 code, LView* container) override {
        if (code != kStaffRecord) {
            mRenumbering.SignMet(*element, element->GetStaffNumber());
        }
        mArea.PutInView(element, container, true, mBounds);
        mPlaced.push_back(element);
    }
    void StaffRead(CSymbol* staff) override {
        // A fresh number: the dropped staff's own may belong to a staff of this score.
        const SInt32 former = staff->GetStaffNumber();
        const SInt32 fresh = gStaffCount++;
        staff->AttachToStaff(fresh);
        mRenumbering.StaffRenumbered(former, fresh);
        if (mScore != nullptr) {
            mScore->AddToStaffList(staff);
        }
    }
    // The last record of drag data ends with a return and a NUL.
    bool MoreRecords() override { return mStream.GetLength() - mStream.GetMarker() > 2; }

private:
    Rect& mBounds;
    CStaffRenumbering mRenumbering;
};

} // namespace

std::vector<CSymbol*> CScoreArea::ReadDroppedRecords(const ByteBlock& records, Rect& bounds) {
    CHandleStream stream{ByteBlock(records)};
    CDropRecordReader reader(*this, stream, bounds);
    try {
        if (!stream.AtEnd()) {
            SInt16 code = 0;
            stream >> code;
            reader.ReadRecords(code);
        }
    } catch (const LException&) {
        // Damaged drop data ends the drop; what was placed stays, each in its lists.
    }
    return reader.mPlaced;
}

void CScoreArea::ReceivePICTDragItem(DragReference drag, ItemReference item, Rect& bounds) {
    SInt32 size = 0;
    if (GetFlavorDataSize(drag, item, kPictureFlavor, &size) != noErr || size <= 0) {
        return;
    }
    // A picture of the selection dropped back where it came from is the selection itself.
    if (DropIsInSenderWindow(drag) && !DropHasOption(drag)) {
        return;
    }
    ByteBlock data(static_cast<size_t>(size));
    if (GetFlavorData(drag, item, kPictureFlavor, data.data(), &size) != noErr) {
        return;
    }
    data.resize(static_cast<size_t>(size));
    OSErr err = noErr;
    const std::unique_ptr<Picture> picture = PictReader::Read(data, &err);
    if (picture == nullptr || err != noErr || EmptyRect(picture->picFrame)) {
        return;
    }
    const SPictureSigns& pictures = USignRegistry::GetPictureSigns();
    if (pictures.fromPicture == nullptr) {
        return;
    }
    CSymbol* sign = pictures.fromPicture(*picture);
    sign->PutInside(this, true);
    Refresh();
    sign->MakeHot();
    FSSpec file;
    PutInView(sign, this, GetDragItemFile(drag, item, &file) == noErr, bounds);
}

void CScoreArea::ReceiveFileDragItem(DragReference drag, ItemReference item, Rect& bounds) {
    FSSpec file;
    ByteBlock bytes;
    const SPictureSigns& pictures = USignRegistry::GetPictureSigns();
    if (pictures.fromPicture == nullptr || pictures.fromPictureFile == nullptr ||
        pictures.fileMayHoldPicture == nullptr || GetDragItemFile(drag, item, &file) != noErr ||
        !pictures.fileMayHoldPicture(file) || !UFiles::ReadWholeFile(file, bytes)) {
        return;
    }
    CSymbol* sign = nullptr;
    const size_t header = pictures.pictureFileHeaderSize;
    if (bytes.size() > header &&
        GetPictInfo(ByteBlock(bytes.begin() + header, bytes.end()), nullptr) == noErr) {
        CHandleStream stream{std::move(bytes)};
        sign = pictures.fromPictureFile(stream);
    } else if (const std::unique_ptr<Picture> image = PictureFromImageData(bytes)) {
        sign = pictures.fromPicture(*image);
    } else {
        return; // not a picture: nothing to add
    }
    PutInView(sign, this, true, bounds);
}

Boolean CScoreArea::SendToBack(CSymbol* sign) {
    const TArray<LPane*>& subs = GetSubPanes();
    if (!subs.ContainsItem(sign)) {
        return false;
    }
    if (IsExactly<CStaff>(sign) || IsExactly<CFloorplan>(sign)) {
        MoveSubPaneTo(sign, 1);
        return true;
    }
    for (ArrayIndexT i = 1; i <= subs.GetCount(); ++i) {
        if (!IsExactly<CStaff>(subs[i]) && !IsExactly<CFloorplan>(subs[i])) {
            MoveSubPaneTo(sign, i);
            break;
        }
    }
    return true;
}
