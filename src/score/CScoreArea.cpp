#include "CScoreArea.h"

#include "CFloorplan.h"
#include "CScore.h"
#include "CStaff.h"
#include "CStaffRenumbering.h"
#include "Geometry.h"
#include "LWindow.h"
#include "MacErrors.h"
#include "PlacementCursor.h"
#include "QuickDraw.h"
#include "SignRegistry.h"
#include "StColorPenState.h"
#include "globals.h"

#include <algorithm>

CScoreArea::CScoreArea(LWindow* window, const SPaneInfo& paneInfo, const SViewInfo& viewInfo)
    : CSymbol(paneInfo, viewInfo), LDragAndDrop(window, this) {}

// An area read or copied is made before it is put anywhere: it takes the drops of the window it
// comes to lie in, not of whichever window happened to be current while it was made.
CScoreArea::CScoreArea(CHandleStream& stream) : CSymbol(stream), LDragAndDrop(static_cast<LPane*>(this)) {}

CScoreArea::CScoreArea(const CScoreArea& source) : CSymbol(source), LDragAndDrop(static_cast<LPane*>(this)) {}

void CScoreArea::PutInView(LView*, LView*, Boolean, Rect&) {}

void CScoreArea::ReceiveDragItem(DragReference drag, DragAttributes, ItemReference item, Rect& bounds) {
    // A drop changes the score it lands in, wherever the drag came from.
    MarkScoreChanged();
    // The first flavour the item carries decides: the sender's own bounds mean a drag within this
    // program, records alone a drag from another copy of it.
    FlavorFlags flags = 0;
    if (GetFlavorFlags(drag, item, kSignBoundsFlavor, &flags) == noErr) {
        ReceiveInternalDrag(drag, item, bounds);
    } else if (GetFlavorFlags(drag, item, kScoreRecordsFlavor, &flags) == noErr) {
        ReceiveExternalDrag(drag, item, bounds);
    } else if (GetFlavorFlags(drag, item, kPictureFlavor, &flags) == noErr) {
        ReceivePICTDragItem(drag, item, bounds);
    } else if (FSSpec file; GetDragItemFile(drag, item, &file) == noErr) {
        ReceiveFileDragItem(drag, item, bounds);
    }
}

void CScoreArea::DoDragReceive(DragReference drag) {
    LDragAndDrop::DoDragReceive(drag);
    EndPlacing(false); // each item received has marked the score
}

Boolean CScoreArea::ItemIsAcceptable(DragReference drag, ItemReference item) {
    // Signs dragged within the program, score records, pictures, and files that may hold a
    // picture (a cheap check while the drag hovers; a file that turns out not to be a picture is
    // ignored when it is dropped).
    for (const OSType flavor : {kSignBoundsFlavor, kScoreRecordsFlavor, kPictureFlavor}) {
        FlavorFlags flags = 0;
        if (GetFlavorFlags(drag, item, flavor, &flags) == noErr) {
            return true;
        }
    }
    const SPictureSigns& pictures = USignRegistry::GetPictureSigns();
    FSSpec file;
    return pictures.fileMayHoldPicture != nullptr && GetDragItemFile(drag, item, &file) == noErr &&
           pictures.fileMayHoldPicture(file);
}

bool CScoreArea::DropHasOption(DragReference drag) {
    // Option held when the drag started or when it ends; what is held in between does not count.
    SInt16 modifiers = 0, down = 0, up = 0;
    GetDragModifiers(drag, &modifiers, &down, &up);
    return ((down | up) & optionKey) != 0;
}

bool CScoreArea::CheckForShiftKey(DragReference drag) {
    SInt16 modifiers = 0, down = 0, up = 0;
    GetDragModifiers(drag, &modifiers, &down, &up);
    return ((modifiers | down) & shiftKey) != 0;
}

bool CScoreArea::DropIsInSenderWindow(DragReference drag) {
    DragAttributes attributes = 0;
    GetDragAttributes(drag, &attributes);
    return (attributes & kDragInsideSenderWindow) != 0;
}

namespace {
std::vector<CScoreArea::MovedSignHandler>& MovedSignHandlers() {
    static std::vector<CScoreArea::MovedSignHandler> handlers;
    return handlers;
}
} // namespace

void CScoreArea::AddMovedSignHandler(MovedSignHandler handler) {
    auto& handlers = MovedSignHandlers();
    if (handler != nullptr && std::find(handlers.begin(), handlers.end(), handler) == handlers.end()) {
        handlers.push_back(handler);
    }
}

void CScoreArea::ReceiveInternalDrag(DragReference drag, ItemReference item, Rect& bounds) {
    Rect dragged;
    if (!ReadSignBounds(drag, item, dragged)) {
        return;
    }
    const bool option = DropHasOption(drag);
    const bool sameWindow = DropIsInSenderWindow(drag);
    // Each sign keeps its offset from the dragged outline's corner, so that it lands exactly as
    // far from where it was as the mouse moved: a drag and a drop back in place leave it where it
    // stood. A copy of the selection is walked: copying changes the selection.
    const TArray<CSymbol*> selection = gSelectionList;
    // A staff's copy has a number of its own, which the copies of the signs on the staff follow.
    CStaffRenumbering renumbering;
    const CScore* into = GetScore();
    for (CSymbol* sign : selection) {
        // A copy from a score shown at another magnification takes this one's, so that its size
        // in points stays what it was; its offset from the outline's corner scales with it.
        const CScore* from = sign->GetScore();
        const float r = into != nullptr && from != nullptr
                            ? CScore::RescaleFactor(from->GetMagnification(), into->GetMagnification())
                            : 1.0f;
        SPoint32 p;
        sign->FindPanePositionInScrolledView(p);
        const SInt32 dh = p.h - dragged.left;
        const SInt32 dv = p.v - dragged.top;
        Rect target = bounds;
        target.left = bounds.left + dh + CScore::ScaledShift(dh, r);
        target.top = bounds.top + dv + CScore::ScaledShift(dv, r);
        if (sign->GetSuperView() != this) {
            sign->Refresh();
        }
        if (sameWindow && !option) {
            PutInView(sign, this, false, target);
            if (!gInStaffMode && !gDoingCmdMarqueeSelection) {
                for (const MovedSignHandler handler : MovedSignHandlers()) {
                    handler(*this, sign);
                }
            }
            if (IsExactly<CStaff>(sign) && gInStaffMode) {
                SendToBack(sign);
            }
            continue;
        }
        CSymbol* copy = sign->Copy(false);
        if (copy == nullptr) {
            continue; // a class that cannot be copied stays where it is, selected
        }
        if (r != 1.0f) {
            copy->Enlarge(r);
        }
        sign->ToggleHeat();
        copy->MakeHot();
        PutInView(copy, this, false, target);
        // After PutInView, which gives a sign the staff it lands on: a staff copied along is no
        // staff of the score's list outside staff mode.
        if (IsExactly<CStaff>(copy)) {
            renumbering.StaffRenumbered(sign->GetStaffNumber(), copy->GetStaffNumber());
        } else {
            renumbering.SignMet(*copy, sign->GetStaffNumber());
        }
        if (IsExactly<CStaff>(copy) && gInStaffMode) {
            SendToBack(copy);
            AddToStaffList(copy);
        }
        if (auto* plan = dynamic_cast<CFloorplan*>(copy)) {
            // A floor plan arrives with its signs: a copy made while Option is down has them
            // already, any other copy is empty.
            if (auto* source = dynamic_cast<CFloorplan*>(sign); source != nullptr && plan->IsEmpty()) {
                plan->CopySubpanes(source);
            }
            if (auto* score = dynamic_cast<CScore*>(this)) {
                score->AddToFloorplanList(plan);
            }
        }
    }
    if (gDoingCmdMarqueeSelection) {
        MakeAllCold();
    }
}

void CScoreArea::ReceiveExternalDrag(DragReference drag, ItemReference item, Rect& bounds) {
    SInt32 size = 0;
    if (GetFlavorDataSize(drag, item, kScoreRecordsFlavor, &size) != noErr || size <= 0) {
        return;
    }
    ByteBlock records(static_cast<size_t>(size));
    if (GetFlavorData(drag, item, kScoreRecordsFlavor, records.data(), &size) != noErr) {
        return;
    }
    records.resize(static_cast<size_t>(size));
    ReadDroppedRecords(records, bounds);
}

void CScoreArea::HiliteDropArea(DragReference) {
    RefreshDropHilite();
}

void CScoreArea::UnhiliteDropArea(DragReference) {
    RefreshDropHilite();
}

void CScoreArea::RefreshDropHilite() {
    Rect revealed;
    GetRevealedRect(revealed);
    if (EmptyRect(revealed)) {
        return;
    }
    const SInt32 w = kDropHiliteWidth;
    const Rect bands[4] = {
        MakeRect(revealed.left, revealed.top, revealed.right, revealed.top + w),
        MakeRect(revealed.left, revealed.bottom - w, revealed.right, revealed.bottom),
        MakeRect(revealed.left, revealed.top, revealed.left + w, revealed.bottom),
        MakeRect(revealed.right - w, revealed.top, revealed.right, revealed.bottom),
    };
    for (const Rect& band : bands) {
        InvalPortRect(&band);
    }
}

void CScoreArea::Draw(RgnHandle region) {
    CSymbol::Draw(region);
    DrawDropHilite();
}

void CScoreArea::DrawDropHilite() {
    Rect ring;
    if (!IsHilited() || !IsVisible() || !CalcRevealedLocalRect(ring) || !FocusDraw()) {
        return;
    }
    StColorPenState savedPen;
    StColorPenState::Normalize();
    PenSize(kDropHiliteWidth, kDropHiliteWidth);
    FrameRect(&ring);
}

ByteBlock CScoreArea::PackSignBounds(const Rect& bounds) {
    const SInt32 values[4] = {bounds.top, bounds.left, bounds.bottom, bounds.right};
    const auto* bytes = reinterpret_cast<const UInt8*>(values);
    return ByteBlock(bytes, bytes + sizeof values);
}

Boolean CScoreArea::ReadSignBounds(DragReference drag, ItemReference item, Rect& outBounds) {
    SInt32 data[4] = {0, 0, 0, 0};
    SInt32 size = 0;
    if (GetFlavorDataSize(drag, item, kSignBoundsFlavor, &size) != noErr || size != SInt32(sizeof data) ||
        GetFlavorData(drag, item, kSignBoundsFlavor, data, &size) != noErr || size != SInt32(sizeof data)) {
        return false;
    }
    outBounds = Rect{data[0], data[1], data[2], data[3]};
    return true;
}

Boolean CScoreArea::PointIsInFrame(SInt32 h, SInt32 v) const {
    return LView::PointIsInFrame(h, v);
}

void CScoreArea::PrintPanelSelf(const PanelSpec&) {
    // Out of the selection while it draws, back at the same index afterwards, without redrawing
    // or stopping the ants: the order of the selection is what commands walk.
    const ArrayIndexT index = gSelectionList.FetchIndexOf(this);
    if (index != index_Bad) {
        gSelectionList.RemoveItemsAt(1, index);
    }
    DrawSelf();
    if (index != index_Bad) {
        gSelectionList.InsertItemsAt(1, index, this);
    }
}

void CScoreArea::PasteSymbol(CSymbol* sign, const SMouseDownEvent& event) {
    HideCursor();
    sign->PutInside(this, true);
    sign->PlaceInSuperImageAt(event.whereLocal.h, event.whereLocal.v, true);
    sign->MakeHot();
    sign->PasteSelf();
    ShowCursor();
    ShowArrowCursor();
}
