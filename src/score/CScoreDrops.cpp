// Receiving score records, pictures and picture files dropped on a score area, and sending signs
// to the back.

#include "CScoreArea.h"

#include "CFloorplan.h"
#include "CMeasure.h"
#include "CScore.h"
#include "CStaff.h"
#include "Geometry.h"
#include "LException.h"
#include "PictReader.h"
#include "ScoreTypes.h"
#include "SignRegistry.h"
#include "UFiles.h"
#include "globals.h"

#include <map>
#include <memory>

void CScoreArea::FinishReadingSymbol(CHandleStream& stream) {
    char c = 0;
    do {
        stream >> c;
    } while (c != ';');
    // The last record of drag data ends with a return and a NUL.
    if (stream.GetLength() - stream.GetMarker() <= 2) {
        stream.SetMarker(0, streamFrom_End);
    }
}

namespace {

bool IsDroppableElement(SInt16 code) {
    return (code >= kAdLibRecord && code <= kSpaceMeasureRecord) || code == kSuccessionRecord ||
           (code >= kTurnRecord && code <= kExclusionBowRecord) ||
           (code >= kPictureRecord && code <= kHalfSupportBowRecord);
}

} // namespace

std::vector<CSymbol*> CScoreArea::ReadDroppedRecords(const ByteBlock& records, Rect& bounds) {
    std::vector<CSymbol*> placed;
    CHandleStream stream{ByteBlock(records)};
    CScore* score = GetScore();
    LView* container = this;
    CSymbol* currentText = nullptr;
    CSymbol* currentRotatedText = nullptr;
    bool skippingFloorplan = false; // inside a floor plan whose class cannot be read
    // Staff numbers of the dropped staves as written, and the numbers they were given here.
    std::map<SInt32, SInt32> renumbered;
    // The other elements with the staff numbers they were written with.
    std::vector<std::pair<CSymbol*, SInt32>> written;
    const SInt16 version = static_cast<SInt16>(gVersionNumber);
    try {
        SInt16 code = 0;
        if (!stream.AtEnd()) {
            stream >> code;
        }
        while (!stream.AtEnd()) {
            const SElementReader reader = FindElementReader(code);
            const bool readable = reader.read != nullptr &&
                                  (code == kStaffRecord || code == kFloorplanRecord || code == kTextRecord ||
                                   code == kRotatedTextRecord || IsDroppableElement(code));
            if (skippingFloorplan) {
                skippingFloorplan = code != kEndFloorplanRecord;
            } else if (code == kEndFloorplanRecord) {
                container = this;
            } else if (code == kEndStaffRecord) {
                container->Refresh();
                container = this;
            } else if (code == kEndTextRecord) {
                currentText = nullptr;
            } else if (code == kTextStyleRecord) {
                ReadStyleRun(currentText, currentRotatedText, stream, version);
            } else if (readable) {
                // Staves and floor plans stand in the area itself, texts are made for it.
                const bool containerRecord = code == kStaffRecord || code == kFloorplanRecord;
                if (containerRecord) {
                    container = this;
                }
                CSymbol* element = reader.read(
                    stream, version, code == kTextRecord || code == kRotatedTextRecord ? this : container);
                if (element == nullptr) {
                    throw LException(code, "no element made");
                }
                if (code != kStaffRecord) {
                    written.emplace_back(element, element->GetStaffNumber());
                    if (const auto it = renumbered.find(element->GetStaffNumber()); it != renumbered.end()) {
                        element->AttachToStaff(it->second);
                    }
                }
                PutInView(element, container, true, bounds);
                placed.push_back(element);
                if (score != nullptr && reader.placed != nullptr) {
                    reader.placed(*score, element);
                }
                if (code == kStaffRecord) {
                    // A fresh number: the dropped staff's own may belong to a staff of this score.
                    const SInt32 former = element->GetStaffNumber();
                    const SInt32 fresh = gStaffCount++;
                    element->AttachToStaff(fresh);
                    renumbered[former] = fresh;
                    for (const auto& [earlier, number] : written) {
                        if (number == former) {
                            earlier->AttachToStaff(fresh);
                        }
                    }
                    if (score != nullptr) {
                        score->AddToStaffList(element);
                    }
                    container = element;
                } else if (code == kFloorplanRecord) {
                    if (auto* plan = dynamic_cast<CFloorplan*>(element);
                        plan != nullptr && score != nullptr) {
                        score->AddToFloorplanList(plan);
                    }
                    container = element;
                } else if (code == kMeasureRecord) {
                    if (auto* staff = dynamic_cast<CStaff*>(container)) {
                        staff->AddToMeasureList(static_cast<CMeasure*>(element));
                    }
                } else if (code == kTextRecord) {
                    currentText = element;
                } else if (code == kRotatedTextRecord) {
                    currentRotatedText = element;
                }
            } else if (code == kFloorplanRecord) {
                skippingFloorplan = true;
            }
            if (stream.AtEnd()) {
                break;
            }
            FinishReadingSymbol(stream);
            if (!stream.AtEnd()) {
                stream >> code;
            }
        }
    } catch (const LException&) {
        // Damaged drop data ends the drop; what was placed stays, each in its lists.
    }
    return placed;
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
