#include "CClipboard.h"

#include "CHandleStream.h"
#include "CScoreArea.h"
#include "CStaffRenumbering.h"
#include "CSymbol.h"
#include "GWorld.h"
#include "Geometry.h"
#include "LException.h"
#include "PictReader.h"
#include "Picture.h"
#include "QuickDraw.h"
#include "ScoreTypes.h"
#include "SignRegistry.h"
#include "StClipRgnState.h"
#include "StColorPenState.h"
#include "StPictureRecording.h"
#include "UExactClass.h"
#include "globals.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace {

// Signs read but not yet handed to gClipboard; destroyed unless taken.
class StReadSigns {
public:
    StReadSigns() = default;
    ~StReadSigns() {
        for (CSymbol* sign : mSigns) {
            delete sign;
        }
    }
    StReadSigns(const StReadSigns&) = delete;
    StReadSigns& operator=(const StReadSigns&) = delete;

    void Add(CSymbol* sign) { mSigns.push_back(sign); }
    bool IsEmpty() const { return mSigns.empty(); }
    std::vector<CSymbol*> Take() { return std::exchange(mSigns, {}); }

private:
    std::vector<CSymbol*> mSigns;
};

// Records whose elements stand on their own in the clipboard (measures too: they are pasted like
// any sign); the end and style codes are handled by the reader itself.
bool IsClipboardElement(SInt16 code) {
    return code >= kStaffRecord && code <= kLastScoreRecord && code != kSplineRecord &&
           code != kEndFloorplanRecord && code != kEndStaffRecord && code != kEndTextRecord &&
           code != kTextStyleRecord && code != kEndRotatedTextRecord;
}

// Reads every record of the stream into signs; throws LException on damaged data.
void ReadClipboardRecords(CHandleStream& stream, StReadSigns& read) {
    CSymbol* currentText = nullptr;
    CSymbol* currentRotatedText = nullptr;
    bool skippingFloorplan = false; // inside a floor plan of a kind this program cannot read
    // Each staff read takes a new number, which the signs on it follow.
    CStaffRenumbering renumbering;
    SInt16 code = 0;
    stream >> code;
    while (!stream.AtEnd()) {
        if (skippingFloorplan) {
            skippingFloorplan = code != kEndFloorplanRecord;
        } else if (code == kEndTextRecord || code == kEndRotatedTextRecord) {
            if (currentText != nullptr) {
                currentText->FinishReading();
                currentText->Show();
            }
            currentText = nullptr;
            currentRotatedText = nullptr;
        } else if (code == kTextStyleRecord) {
            ReadStyleRun(currentText, currentRotatedText, stream, SInt16(gVersionNumber));
        } else if (IsClipboardElement(code)) {
            const SElementReader reader = FindElementReader(code);
            if (reader.read == nullptr) {
                skippingFloorplan = code == kFloorplanRecord;
            } else {
                CSymbol* element = reader.read(stream, SInt16(gVersionNumber), nullptr);
                if (element == nullptr) {
                    throw LException(code, "no element made");
                }
                read.Add(element);
                if (code == kStaffRecord) {
                    const SInt32 former = element->GetStaffNumber();
                    const SInt32 fresh = gStaffCount++;
                    element->AttachToStaff(fresh);
                    renumbering.StaffRenumbered(former, fresh);
                } else {
                    renumbering.SignMet(*element, element->GetStaffNumber());
                }
                if (code == kTextRecord) {
                    if (currentText != nullptr) {
                        currentText->FinishReading();
                    }
                    currentText = element;
                } else if (code == kRotatedTextRecord) {
                    currentRotatedText = element;
                }
            }
        }
        // Codes 0, 1, 19 and any unknown code: nothing but the rest of their record.
        if (stream.AtEnd()) {
            break;
        }
        CClipboard::FinishReadingSymbol(stream);
        if (stream.AtEnd()) {
            break;
        }
        stream >> code;
    }
    if (currentText != nullptr) {
        currentText->FinishReading();
    }
}

} // namespace

void CClipboard::FinishReadingSymbol(CHandleStream& stream) {
    CScoreArea::FinishReadingSymbol(stream);
}

bool CClipboard::PutInClipboard(const ByteBlock& records, float magnification) {
    StReadSigns read;
    const SInt32 staffCount = gStaffCount;
    try {
        CHandleStream stream{ByteBlock(records)};
        ReadClipboardRecords(stream, read);
    } catch (const LException&) {
        gStaffCount = staffCount; // the numbers went to signs that are thrown away
        return false;
    }
    if (read.IsEmpty()) {
        return false;
    }
    ClearOwnedSignList(gClipboard);
    for (CSymbol* sign : read.Take()) {
        gClipboard.AddItem(sign);
    }
    gClipboardMagnification = magnification;
    return true;
}

ByteBlock CClipboard::MagnificationData(float magnification) {
    const std::string percent = std::to_string(std::lround(magnification * 100.0f));
    return ByteBlock(percent.begin(), percent.end());
}

float CClipboard::MagnificationOf(const ByteBlock& data) {
    // Any program can put bytes here: only a few digits of a magnification the program shows.
    if (data.empty() || data.size() > 4 ||
        !std::all_of(data.begin(), data.end(), [](UInt8 c) { return c >= '0' && c <= '9'; })) {
        return 1.0f;
    }
    const int percent = std::stoi(std::string(data.begin(), data.end()));
    return percent >= 25 && percent <= 1600 ? float(percent) / 100.0f : 1.0f;
}

void CClipboard::SortClipboard(TArray<CSymbol*>& signs) {
    std::vector<CSymbol*> order = signs.Items();
    std::stable_partition(order.begin(), order.end(), [](CSymbol* sign) {
        const std::string name = ExactClassName(*sign);
        return name != "CPin" && name != "CNonStretchSymbol";
    });
    signs.RemoveAllItemsAfter(0);
    for (CSymbol* sign : order) {
        signs.AddItem(sign);
    }
}

ByteBlock CClipboard::WriteRecords(const std::vector<CSymbol*>& signs, Point origin) {
    CHandleStream stream;
    for (CSymbol* sign : signs) {
        sign->WriteInfoToHandle(stream, origin);
    }
    return stream.GetDataHandle();
}

std::unique_ptr<Picture> CClipboard::DrawSigns(const std::vector<CSymbol*>& signs,
                                               const std::vector<Rect>& rects) {
    if (signs.empty() || signs.size() != rects.size()) {
        return nullptr;
    }
    Rect bounds = rects.front();
    for (const Rect& r : rects) {
        UnionRect(bounds, r, bounds);
    }
    const SInt32 dh = -bounds.left, dv = -bounds.top;
    OffsetRect(bounds, dh, dv);
    StPictureRecording recording(bounds);
    {
        StColorPenState pen;
        StColorPenState::Normalize();
        StClipRgnState clip(MakeRect(-10000, -10000, 10000, 10000));
        for (size_t i = 0; i < signs.size(); ++i) {
            Rect r = rects[i];
            OffsetRect(r, dh, dv);
            MoveTo(r.left, r.top);
            signs[i]->DrawForPICT(r);
            signs[i]->DoSubpaneQDInstructions(r);
        }
    }
    return recording.Take();
}

void CClipboard::ImportSelf() {
    // Records that cannot be read leave the clipboard as it was; their picture is no substitute
    // for the signs.
    ByteBlock data;
    if (GetDataSelf(kRecordsFlavor, &data) > 0) {
        // Records without their magnification (an older copy of the program) are taken as
        // points, as a file holds them.
        ByteBlock magnification;
        if (GetDataSelf(kMagnificationFlavor, &magnification) <= 0) {
            magnification.clear();
        }
        PutInClipboard(data, MagnificationOf(magnification));
        return;
    }
    data.clear();
    if (GetDataSelf(kPictureFlavor, &data) <= 0) {
        return;
    }
    const SPictureSigns& pictures = USignRegistry::GetPictureSigns();
    OSErr err = noErr;
    const std::unique_ptr<Picture> picture = PictReader::Read(data, &err);
    if (picture == nullptr || err != noErr || EmptyRect(picture->picFrame) ||
        pictures.fromPicture == nullptr) {
        return;
    }
    CSymbol* sign = pictures.fromPicture(*picture);
    if (sign == nullptr) {
        return;
    }
    ClearOwnedSignList(gClipboard);
    gClipboard.AddItem(sign);
    gClipboardMagnification = 0; // a picture is pasted at its own size
}
