// The parts of CSymbol that need the score and its staves: finding the score, the staff under a
// sign and its columns, grid alignment, the selection's order, the drawing tools and the record's
// position. They live with the score because a sign's base knows the score only by name.

#include "CSymbol.h"

#include "CFloorplan.h"
#include "CScore.h"
#include "CStaff.h"
#include "CStretchSymbol.h"
#include "Geometry.h"
#include "LException.h"
#include "MacErrors.h"
#include "MouseTracking.h"
#include "ScoreGeometry.h"
#include "SignRegistry.h"
#include "StaffColumns.h"
#include "SymbolRecord.h"
#include "globals.h"

namespace {

// Whether the port frames of two panes overlap.
Rect PortFrame(const LPane& pane) {
    Rect r;
    pane.CalcPortFrameRect(r);
    return r;
}

bool FramesMeet(const LPane& a, const LPane& b) {
    Rect common;
    // SectRect reports no overlap for an empty intersection, so frames that only touch along an
    // edge do not meet: 0 to 10 and 10 to 20 share nothing.
    return SectRect(PortFrame(a), PortFrame(b), common);
}

} // namespace

// The search starts at this view itself, so a score asked for its score returns itself. Outside
// any score the result is nullptr, which callers have to test.
CScore* CSymbol::GetScore() const {
    for (const LView* view = this; view != nullptr; view = view->GetSuperView()) {
        if (IsExactly<CScore>(view)) {
            return static_cast<CScore*>(const_cast<LView*>(view));
        }
    }
    return nullptr;
}

void CSymbol::MarkScoreChanged() const {
    if (CScore* score = GetScore()) {
        score->SetDirty(true);
    }
}

// Writes the record with a zero offset, so its position is relative to the score. The block is
// empty for the score itself and for a sign in no score, where CSymbol's own writing would throw.
ByteBlock CSymbol::SavedRecord() {
    // The score's own writing would clear the very mark this is asked for.
    if (GetScore() == nullptr || IsExactly<CScore>(this)) {
        return {};
    }
    CHandleStream stream;
    WriteInfoToHandle(stream, Point{0, 0});
    return stream.GetDataHandle();
}

void CSymbol::PutOnStaff(CScore* score) {
    if (score == nullptr) {
        return;
    }
    // Walk a copy: the staff list is not ours to change under us.
    const TArray<CStaff*> staves = score->GetStaffList();
    for (CStaff* staff : staves) {
        // The loop goes on after a hit: a sign found to meet several staves is put inside each in
        // turn and ends in the last of them.
        if (FramesMeet(*this, *staff)) {
            PutInside(staff, true);
        }
    }
}

SInt32 CSymbol::IsOnStaff(CScore* score) const {
    const CStaff* staff = GetStaff(score);
    return staff != nullptr ? staff->GetStaffNumber() : 0;
}

// Goes by overlap of the frames, not by the superview, so a sign placed directly in the score is
// still found on its staff. Of several staves met, the first in the score's list is taken.
CStaff* CSymbol::GetStaff(CScore* score) const {
    if (score == nullptr) {
        return nullptr;
    }
    for (CStaff* staff : score->GetStaffList()) {
        if (FramesMeet(*this, *staff)) {
            return staff;
        }
    }
    return nullptr;
}

// Shared by the column questions below, which differ only in the test they pass. It is more than a
// query: when IsOnStaff gives 0, PutOnStaff runs first and may change the sign's superview.
template <class Test> Boolean CSymbol::TestStaffColumns(CScore* score, Test test) {
    if (score == nullptr) {
        return false;
    }
    if (IsOnStaff(score) == 0) {
        PutOnStaff(score);
    }
    CStaff* staff = GetStaff(score);
    if (!IsExactly<CStaff>(staff)) {
        return false;
    }
    SPoint32 mine, theirs;
    GetImageLocation(mine);
    staff->GetImageLocation(theirs);
    SDimension32 staffImage;
    staff->GetImageSize(staffImage);
    const SStaffColumns columns{gSqSize, staffImage.width, staff->GetInteriorColumns(),
                                staff->GetLExteriorColumns(), staff->GetRExteriorColumns()};
    // The test gets the distance from the staff's left edge to the sign's, both in image
    // coordinates: a sign at 130 on a staff at 100 is judged at 30.
    return test(columns, mine.h - theirs.h);
}

Boolean CSymbol::IsOnLeftOutsideOfStaff(CScore* score) {
    return TestStaffColumns(score, [](const SStaffColumns& c, SInt32 d) { return c.IsOnLeftOutside(d); });
}

Boolean CSymbol::IsOnLeftInsideOfStaff(CScore* score) {
    return TestStaffColumns(score, [](const SStaffColumns& c, SInt32 d) { return c.IsOnLeftInside(d); });
}

Boolean CSymbol::IsInLeftBodyColumn() {
    return TestStaffColumns(GetScore(),
                            [](const SStaffColumns& c, SInt32 d) { return c.IsInLeftBodyColumn(d); });
}

Boolean CSymbol::IsOnRightOutsideOfStaff(CScore* score) {
    return TestStaffColumns(score, [](const SStaffColumns& c, SInt32 d) { return c.IsOnRightOutside(d); });
}

Boolean CSymbol::IsOnRightInsideOfStaff(CScore* score) {
    return TestStaffColumns(score, [](const SStaffColumns& c, SInt32 d) { return c.IsOnRightInside(d); });
}

Boolean CSymbol::IsInRightBodyColumn() {
    return TestStaffColumns(GetScore(),
                            [](const SStaffColumns& c, SInt32 d) { return c.IsInRightBodyColumn(d); });
}

void CSymbol::CenterInStaff() {
    LView* start = GetSuperView();
    // A sign directly in the score goes inside its staff for the calculation; start remembers the
    // score so that the sign can be put back at the end.
    if (IsExactly<CScore>(start)) {
        PutOnStaff(static_cast<CScore*>(start));
    }
    LView* super = GetSuperView();
    if (!IsExactly<CStaff>(super)) {
        return;
    }
    SDimension32 staffImage, myImage;
    super->GetImageSize(staffImage);
    GetImageSize(myImage);
    SPoint32 mine, theirs;
    GetImageLocation(mine);
    super->GetImageLocation(theirs);
    const SInt32 x = mine.h - theirs.h;
    // Brings the sign's middle to one pixel left of half the staff's width. For a staff 200 wide
    // and a sign 20 wide at x 30, the move is 99 - 30 - 10 = 59: the sign then starts at 89 and
    // its middle is at 99.
    MoveBy((staffImage.width / 2 - 1) - x - myImage.width / 2, 0, true);
    if (start != super) {
        PutInside(start, true);
    }
}

void CSymbol::WriteInfoToHandle(CHandleStream& stream, Point offset) {
    const CScore* score = GetScore();
    if (score == nullptr) {
        throw LException(paramErr, "an element outside any score has no record position");
    }
    SPoint32 mine, theirs;
    GetImageLocation(mine);
    score->GetImageLocation(theirs);
    SSymbolPart part;
    // The position is relative to the score's image, less the caller's offset: a sign at 340 in a
    // score at 100, with an offset of 40, is written as 200.
    part.h = mine.h - theirs.h - offset.h;
    part.v = mine.v - theirs.v - offset.v;
    part.height = static_cast<SInt16>(mFrameSize.height);
    part.width = static_cast<SInt16>(mFrameSize.width);
    part.color = mColor;
    part.staffNumber = mStaffNumber;
    WriteSymbolPart(stream, part);
}

void CSymbol::SortSelectionList() {
    LView* super = GetSuperView();
    if (!IsExactly<CScore>(super)) {
        return;
    }
    const TArray<LPane*> order = super->GetSubPanes();
    const SInt32 n = gSelectionList.GetCount();
    // A bubble sort of the shared selection into the order of the score's sub-panes. Indexes start
    // at 1, so i + 1 reaches the last item, n. With sub-panes A, B, C, the selection C, A, B
    // becomes A, C, B and then A, B, C within the first pass.
    for (SInt32 pass = 0; pass < n; ++pass) {
        for (ArrayIndexT i = 1; i < n; ++i) {
            if (order.FetchIndexOf(gSelectionList[i + 1]) < order.FetchIndexOf(gSelectionList[i])) {
                gSelectionList.SwapItems(i, i + 1);
            }
        }
    }
}

CSymbol* CSymbol::HandleDrawingClick(const SMouseDownEvent& event) {
    ClearPlacementList();
    const Boolean moved = WaitMouseMoved(event.macEvent.where);

    const SDrawingTool tool = USignRegistry::GetDrawingTool(gDrawingMode);
    CStretchSymbol* made = tool.make != nullptr ? tool.make(this, moved) : nullptr;
    if (made != nullptr) {
        // The sign is placed while it is inside the clicked view, because whereLocal is measured
        // in that view; changing the superview first would put it elsewhere.
        made->PutInside(this, true);
        made->PlaceInSuperImageAt(event.whereLocal.h, event.whereLocal.v, true);
        // A sign drawn on a staff ends up beside the staff in the staff's own superview, tied to
        // it by the staff number.
        if (IsExactly<CStaff>(this)) {
            made->PutInside(GetSuperView(), true);
            made->AttachToStaff(GetStaffNumber());
        }
        if (!made->IsVisible()) {
            made->Show();
        }
        made->SizeSelf(event);
        made->SetResizeMode(0);
        made->MakeHot();
        if (tool.finish != nullptr) {
            tool.finish(made);
        }
    }
    // An empty text is no part of the score (it is never written and goes when deselected):
    // its typing marks the score, not the click that made it.
    EndPlacing(made != nullptr && !made->SavedRecord().empty());
    return made;
}

void CSymbol::AlignToSquare() {
    LView* super = GetSuperView();
    if (super == nullptr || IsExactly<CFloorplan>(super)) {
        return;
    }
    SPoint32 image;
    GetImageLocation(image);
    SGridMove move;
    // Directly in the score the sign snaps by its image position, in a staff by its distance from
    // the staff's top-left corner. Under any other superview it stays where it is.
    if (IsExactly<CScore>(super)) {
        move = SnapInScore(image.h, image.v, mFrameSize.height, gSqSize);
    } else if (auto* staff = dynamic_cast<CStaff*>(super)) {
        SPoint32 staffImage;
        staff->GetImageLocation(staffImage);
        SDimension32 staffSize;
        staff->GetImageSize(staffSize);
        SStaffSnap snap;
        snap.sq = gSqSize;
        // The cast drops a fraction, so 1.5 counts as 1.
        snap.magnification = static_cast<SInt32>(gMagFactor);
        snap.centre = staff->CalcCenter();
        snap.interior = staff->GetInteriorColumns();
        snap.width = staffSize.width;
        // Point holds v before h. This test takes the sign's image position, not the
        // staff-relative one that SnapInStaff gets.
        snap.inStartingPosition = staff->ClickIsInStartingPosition(Point{image.v, image.h});
        snap.doubleTopLine = (staff->GetTopBottomLines() & 0x20) != 0;
        snap.leftExterior = staff->GetLExteriorColumns();
        if (!SnapInStaff(snap, image.h - staffImage.h, image.v - staffImage.v, mFrameSize.height, move)) {
            return;
        }
    } else {
        return;
    }
    if (move.dh != 0 || move.dv != 0) {
        MoveBy(move.dh, move.dv, true);
    }
}
