// The score document's edit commands around the internal clipboard: Copy, Cut and Duplicate.

#include "CClipboard.h"
#include "CFloorplan.h"
#include "CKSDoc.h"
#include "CModalDialogs.h"
#include "CScore.h"
#include "CStaff.h"
#include "CStaffRenumbering.h"
#include "CSymbol.h"
#include "Events.h"
#include "LException.h"
#include "LString.h"
#include "LWindow.h"
#include "PictWriter.h"
#include "Picture.h"
#include "TPaneRef.h"
#include "UDeferredDelete.h"
#include "UReanimator.h"
#include "UScrap.h"
#include "globals.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr const char* kCopyAlertTitle = "Copy and Paste Error";
constexpr const char* kOutOfMemoryMessage =
    "I've run out of memory while copying. Please insert another quarter";
constexpr const char* kUncopyableMessage =
    "Some of the selected signs cannot be copied. They are not on the clipboard and stay where they are.";
constexpr const char* kCopyFailedMessage =
    "Copying stopped at a sign that could not be copied. The signs before it are on the clipboard.";

void CopyAlert(const char* message) {
    CModalDialogs::NoteAlert(kCopyAlertTitle, message);
}

// The notice shown, drawn once and closed again before a large copy, so that the user sees why
// the program is busy.
void FlashCopyNotice(LCommander* super) {
    try {
        std::unique_ptr<LWindow> notice(UReanimator::ReadWindow(CKSDoc::kCopyNoticeID, super));
        notice->Show();
        notice->UpdatePort();
    } catch (const LException&) {
        // Without its notice the copy still runs.
    }
}

// The clipboard's copy of a selected sign. A floor plan cut keeps its signs on the clipboard and
// hands them to every paste: Cut leaves nothing to undo, so without them they would be gone.
CSymbol* ClipboardCopyOf(CSymbol* sign, bool cutting) {
    auto* plan = dynamic_cast<CFloorplan*>(sign);
    if (!cutting || plan == nullptr) {
        return sign->Copy(false);
    }
    CFloorplan* copy = plan->CopyWithSigns(true);
    copy->SetCopiesHoldSigns(true);
    return copy;
}

} // namespace

Boolean CKSDoc::ObeyCopy() {
    CopyToClipboard();
    return true;
}

std::vector<CSymbol*> CKSDoc::CopyToClipboard(bool cutting) {
    ClearClipboard();
    std::vector<CSymbol*> copied;
    if (gSelectionList.IsEmpty()) {
        return copied;
    }
    if (gSelectionList.GetCount() >= kCopyNoticeCount) {
        FlashCopyNotice(this);
    }
    // The origin: the smallest frame location on each axis.
    SPoint32 origin{INT32_MAX, INT32_MAX};
    for (CSymbol* sign : gSelectionList) {
        SPoint32 at;
        sign->GetFrameLocation(at);
        origin.h = std::min(origin.h, at.h);
        origin.v = std::min(origin.v, at.v);
    }
    gSelectionList[1]->SortSelectionList();
    gClipboardMagnification = mScore != nullptr ? mScore->GetMagnification() : 1.0f;

    bool uncopyable = false;
    const char* stopped = nullptr;
    // A staff's copy has a number of its own, which the copies of the signs on the staff follow.
    CStaffRenumbering renumbering;
    const TArray<CSymbol*> selection = gSelectionList;
    for (CSymbol* sign : selection) {
        try {
            std::unique_ptr<CSymbol> copy(ClipboardCopyOf(sign, cutting));
            if (copy == nullptr) {
                uncopyable = true; // a kind that makes no copies: the others are still copied
                continue;
            }
            copy->MoveBy(-origin.h, -origin.v, false);
            if (IsExactly<CStaff>(copy.get())) {
                renumbering.StaffRenumbered(sign->GetStaffNumber(), copy->GetStaffNumber());
            } else {
                renumbering.SignMet(*copy, copy->GetStaffNumber());
            }
            gClipboard.AddItem(copy.release());
            copied.push_back(sign);
        } catch (const std::bad_alloc&) {
            stopped = kOutOfMemoryMessage;
        } catch (const LException& e) {
            stopped = e.GetErrorCode() == memFullErr ? kOutOfMemoryMessage : kCopyFailedMessage;
        }
        if (stopped != nullptr) {
            break;
        }
    }

    // The records are relative to the same origin, taken in the score's image.
    ByteBlock records;
    if (CScore* score = mScore; score != nullptr && !copied.empty()) {
        SPoint32 image;
        score->GetImageLocation(image);
        try {
            records = CClipboard::WriteRecords(copied, Point{origin.v - image.v, origin.h - image.h});
        } catch (const LException&) {
            records.clear(); // a sign outside the score: the other programs get the picture only
        }
    }
    UScrap::SetData(CClipboard::kRecordsFlavor, records, true);
    UScrap::SetData(CClipboard::kMagnificationFlavor, CClipboard::MagnificationData(gClipboardMagnification),
                    false);
    SetClipboardData();

    if (stopped != nullptr) {
        CopyAlert(stopped);
    } else if (uncopyable) {
        CopyAlert(kUncopyableMessage);
    }
    return copied;
}

void CKSDoc::SetClipboardData() {
    SortClipboard();
    std::vector<CSymbol*> signs;
    std::vector<Rect> frames;
    for (CSymbol* sign : gClipboard) {
        Rect frame;
        sign->CalcPortFrameRect(frame);
        signs.push_back(sign);
        frames.push_back(frame);
    }
    const std::unique_ptr<Picture> picture = CClipboard::DrawSigns(signs, frames);
    if (picture != nullptr) {
        UScrap::SetData(CClipboard::kPictureFlavor, PictWriter::Write(*picture), false);
    }
}

void CKSDoc::SortClipboard() {
    CClipboard::SortClipboard(gClipboard);
}

void CKSDoc::ClearClipboard() {
    ClearOwnedSignList(gClipboard);
}

void CKSDoc::ClearPlacementList() {
    ClearOwnedSignList(gPlacementList);
}

Boolean CKSDoc::ObeyCut() {
    const std::vector<CSymbol*> copied = CopyToClipboard(true);
    // A staff takes its measures and signs along, which may be selected too.
    const std::vector<TPaneRef<CSymbol>> doomed(copied.begin(), copied.end());
    for (const TPaneRef<CSymbol>& ref : doomed) {
        if (CSymbol* sign = ref.Get()) {
            gSelectionList.Remove(sign);
            sign->Refresh();
            delete sign;
        }
    }
    PostAction(nullptr);
    return true;
}

void CKSDoc::ObeyDuplicate() {
    if (gSelectionList.IsEmpty()) {
        return;
    }
    const TArray<CSymbol*> selection = gSelectionList;
    // The copies that wait for a click, each with the sign it copies.
    std::vector<std::pair<CSymbol*, CSymbol*>> queued;
    bool intoScore = false;
    for (CSymbol* sign : selection) {
        CSymbol* copy = sign->Copy(false);
        if (copy == nullptr) {
            continue;
        }
        auto* score = dynamic_cast<CScore*>(sign->GetSuperView());
        const bool staff = IsExactly<CStaff>(sign);
        if ((staff || IsExactly<CFloorplan>(sign)) && score != nullptr) {
            // The copy stands where the original does, 5 pixels right and down; a staff copy
            // has a staff number of its own already, which its contents follow.
            SPoint32 at, image;
            sign->GetImageLocation(at);
            score->GetImageLocation(image);
            copy->PutInside(score, true);
            copy->PlaceInSuperImageAt(at.h - image.h + 5, at.v - image.v + 5, true);
            if (staff) {
                score->AddToStaffList(copy);
            } else {
                score->AddToFloorplanList(static_cast<CFloorplan*>(copy));
            }
            intoScore = true;
        } else {
            queued.emplace_back(sign, copy);
        }
    }
    CSymbol::MakeAllCold();
    if (gDrawingMode == 1) {
        // The text tool gives way to selection, as the A key does. Changing the tool empties the
        // placement queue, so the copies join it only afterwards.
        EventRecord key{};
        key.what = keyDown;
        key.message = 'A';
        ProcessKeyPress(key);
    }
    for (const auto& [sign, copy] : queued) {
        if (UDeferredDelete::IsScheduled(sign)) {
            // A sign that took itself away as it was deselected (a text left empty) has nothing
            // to place again.
            delete copy;
        } else {
            gPlacementList.InsertItemsAt(1, 1, copy);
        }
    }
    // Copies that wait for a click are no part of the score yet: placing them marks it.
    if (intoScore) {
        PostAction(nullptr);
    } else {
        PostActionChangingNothing();
    }
}
