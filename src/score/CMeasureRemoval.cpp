// Removing a measure from its staff and putting it back: the signs in it go, the staff closes
// the gap from the top, and the opening line stays with the staff's first measure.

#include "CMeasure.h"

#include "CModalDialogs.h"
#include "CStaff.h"
#include "LString.h"

namespace {

Rect PortFrame(const LPane& pane) {
    Rect r;
    pane.CalcPortFrameRect(r);
    return r;
}

bool IsOpeningLine(SInt32 type) {
    return type == FirstMeasureSingleLine || type == FirstMeasureDoubleLine;
}

} // namespace

void CMeasure::RemoveOverlappingSymbols() {
    CStaff* staff = GetStaffView();
    if (staff == nullptr) {
        return;
    }
    // Only the signs written on this measure's staff: floor plans, rulers and other staves' signs
    // that merely overlap it stay. The frame itself is tested, whatever editing mode is on.
    for (CSymbol* sign : staff->FindSubPanes()) {
        const Rect r = PortFrame(*sign);
        const Point corners[] = {
            {r.top + 1, r.left}, {r.top + 1, r.right}, {r.bottom - 1, r.left}, {r.bottom - 1, r.right}};
        for (const Point& c : corners) {
            if (LPane::PointIsInFrame(c.h, c.v)) {
                sign->Refresh();
                delete sign;
                break;
            }
        }
    }
}

Boolean CMeasure::RemoveFromStaff() {
    CStaff* staff = GetStaffView();
    if (staff == nullptr || GetPositionInStaffList() == 0) {
        return false;
    }
    TArray<CMeasure*>& measures = staff->GetMeasureList();
    if (measures.GetCount() == 1) {
        DoMeasureError(1);
        return false;
    }
    SInt32 grown = 0;
    // The opening line passes to the new first measure; a staff drawn without one stays so.
    if (GetPositionInStaffList() == 1 && IsOpeningLine(mBottomBarlineType) &&
        measures[2]->GetBottomBarlineType() == NoBarline) {
        measures[2]->SetBottomBarlineType(FirstMeasureSingleLine);
        grown = measures[2]->FitHeightToLines();
    }
    RemoveOverlappingSymbols();
    measures.Remove(this);
    const Rect frame = PortFrame(*this);
    const SInt32 h = frame.Height() - grown;
    // The signs above the measure's bottom go down with the measures above it; those below stay.
    staff->AdjustSymbolsAboveCutoff(frame.bottom, h);
    staff->AdjustAllMeasures();
    staff->ResizeFrameBy(0, -h, false);
    staff->ResizeImageBy(0, -h, false);
    staff->MoveBy(0, h, false);
    return true;
}

void CMeasure::AddToStaff(SInt32 position) {
    CStaff* staff = GetStaffView();
    if (staff == nullptr) {
        return;
    }
    TArray<CMeasure*>& measures = staff->GetMeasureList();
    position = position < 1 ? 1 : (position > measures.GetCount() + 1 ? measures.GetCount() + 1 : position);
    SInt32 shrunk = 0;
    if (position == 1 && !measures.IsEmpty()) {
        // A measure that brings an opening line of its own keeps it: putting back a first
        // measure restores a double opening line that its removal made single.
        if (!IsOpeningLine(mBottomBarlineType)) {
            SetBottomBarlineType(measures[1]->GetBottomBarlineType());
            FitHeightToLines();
        }
        measures[1]->SetBottomBarlineType(NoBarline);
        shrunk = -measures[1]->FitHeightToLines();
    }
    measures.InsertItemsAt(1, position, this);
    const SInt32 h = PortFrame(*this).Height() - shrunk;
    staff->ResizeFrameBy(0, h, false);
    staff->ResizeImageBy(0, h, false);
    staff->AdjustAllMeasures();
    staff->MoveBy(0, -h, true);
    // Back where they were: the signs that went down lie at or above the measure's bottom again.
    staff->AdjustSymbolsAboveCutoff(PortFrame(*this).bottom, -h);
}

SInt32 CMeasure::FitHeightToLines() {
    SDimension32 frame;
    GetFrameSize(frame);
    const SInt32 height = CalcHeight();
    if (height != frame.height) {
        ResizeTo(frame.width, height);
    }
    return height - frame.height;
}

void CMeasure::DoMeasureError(SInt16 code) {
    const Str255 title("Measure Error");
    const Str255 message(code == 1 ? "A staff must keep at least one measure."
                                   : "The measures cannot be changed.");
    CModalDialogs::CautionAlert(title.data, message.data);
}
