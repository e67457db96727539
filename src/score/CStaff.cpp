/*
 * Builds, copies, measures, draws, prints and stores a staff, a view that keeps its measures in a
 * list from the bottom upward and its other signs only as subviews. A new staff takes its columns
 * and lines from a record and then has measures stacked from its bottom pad, so its frame must
 * already have its full height. Widths and heights are worked out from counts of squares times the
 * shared square size. Storing writes the staff's own fields, then its measures, then the remaining
 * signs, and the stream constructor reads back the staff's own fields in the same order.
 */
#include "CStaff.h"

#include "CMeasure.h"
#include "CScore.h"
#include "PaneClassAnswers.h"
#include "QuickDraw.h"
#include "ScoreGeometry.h"
#include "ScoreViews.h"
#include "SignRegistry.h"
#include "UQDraw.h"
#include "globals.h"

CStaff::CStaff()
    : mTopPad(static_cast<SInt16>(gDefaultStaffTopPad)),
      mBottomPad(static_cast<SInt16>(gDefaultStaffBottomPad)) {}

// The pads are counted in squares, not pixels; whoever uses them multiplies by gSqSize.
CStaff::CStaff(const SPaneInfo& paneInfo, const SViewInfo& viewInfo)
    : CSymbol(paneInfo, viewInfo), mTopPad(static_cast<SInt16>(gDefaultStaffTopPad)),
      mBottomPad(static_cast<SInt16>(gDefaultStaffBottomPad)) {}

// The pads in d are not read: the staff keeps the default pads, the same ones CScore::AddStaff
// reckons a new staff's height with. The columns are set before the staff goes into its superview.
CStaff::CStaff(LView* super, const SPaneInfo& paneInfo, const SViewInfo& viewInfo, const SStaffData& d)
    : CStaff(paneInfo, viewInfo) {
    mGroupNumber = 0;
    mStaffNumber = d.staffNumber;
    mInteriorColumns = d.interiorColumns;
    mLExteriorColumns = d.lExteriorColumns;
    mRExteriorColumns = d.rExteriorColumns;
    mTopBottomLines = static_cast<UInt8>(d.lineFlags & 0xFF);
    mVertOffset = 0;
    mTextTraits = d.textTraits;
    PutInside(super, true);
}

// The base class reads its part first because WriteInfoToHandle writes it first. Measures and
// signs are not read here, so the staff comes out of this constructor with an empty measure list.
CStaff::CStaff(CHandleStream& stream, SInt16 version) : CSymbol(stream) {
    ApplyRecord(ReadStaffFields(stream, version));
    SetUserCon(static_cast<SInt32>(kUserCon));
    // The next new staff must not take a number that a staff read so far has.
    if (mStaffNumber >= gStaffCount && mStaffNumber < 2147483647) {
        // Reading number 7 while the counter stands at 5 moves the counter to 8. The largest
        // 32-bit number is left out of this, since adding one to it would overflow.
        gStaffCount = mStaffNumber + 1;
    }
}

// A deep copy with a pane ID and a staff number of its own, both taken from the shared counters.
// Measures are copied through the list, to keep their order, and the other signs through the
// subviews.
CStaff::CStaff(const CStaff& source) : CSymbol(source) {
    SetPaneID(gPaneCount++);
    mStaffNumber = gStaffCount++;
    mGroupNumber = source.GetGroupNumber();
    mInteriorColumns = source.GetInteriorColumns();
    mTopBottomLines = source.GetTopBottomLines();
    mTextTraits = source.GetTextTrait();
    mVertOffset = source.GetVertOffset();
    mColor = source.GetColor();
    mLExteriorColumns = source.mLExteriorColumns;
    mRExteriorColumns = source.mRExteriorColumns;
    mTopPad = source.mTopPad;
    mBottomPad = source.mBottomPad;
    for (CMeasure* measure : source.mMeasureList) {
        auto* copy = new CMeasure(*measure);
        copy->PutInside(this, false);
        mMeasureList.AddItem(copy);
    }
    const TArray<LPane*> subs = source.GetSubPanes();
    for (LPane* sub : subs) {
        // Measures are subviews too, but the loop above has already copied them; without this test
        // each would be doubled. Panes that are not signs are not copied.
        auto* sign = dynamic_cast<CSymbol*>(sub);
        if (sign == nullptr || IsExactly<CMeasure>(sign)) {
            continue;
        }
        if (CSymbol* copy = sign->Copy(false)) {
            // Copies of signs on the staff belong to the copy; the originals keep their staff.
            if (copy->GetStaffNumber() == source.mStaffNumber) {
                copy->AttachToStaff(mStaffNumber);
            }
            copy->PutInside(this, false);
        }
    }
}

CStaff::~CStaff() {
    // Whatever view holds the staff, no score list may keep it.
    if (CScore* score = GetScore()) {
        score->RemoveStaff(this);
    }
    // The loop runs over a copy of the list, and the member list is emptied first, so nothing that
    // happens while a measure is destroyed can alter the list being walked.
    const TArray<CMeasure*> measures = mMeasureList;
    mMeasureList.RemoveAllItemsAfter(0);
    for (CMeasure* measure : measures) {
        delete measure;
    }
}

// The copy constructor has already taken a new number, so the staff counter moves on even when
// keepNumbers puts the old number back.
CSymbol* CStaff::Copy(bool keepNumbers) {
    auto* copy = new CStaff(*this);
    if (keepNumbers) {
        copy->SetStaffNumber(mStaffNumber);
        copy->SetGroupNumber(mGroupNumber);
    }
    return copy;
}

// The counterpart of the record filled in WriteInfoToHandle: a field added to one has to be added
// to the other. The colour is not set from the record.
void CStaff::ApplyRecord(const SStaffRecord& r) {
    mGroupNumber = r.groupNumber;
    mStaffNumber = r.staffNumber;
    mInteriorColumns = r.interiorColumns;
    mLExteriorColumns = r.lExteriorColumns;
    mRExteriorColumns = r.rExteriorColumns;
    mTopBottomLines = r.topBottomLines;
    mVertOffset = r.vertOffset;
    mTopPad = r.topPad;
    mBottomPad = r.bottomPad;
    mTextTraits = r.textTraits;
}

// The colour is handed on to the measures only; other signs on the staff keep theirs.
void CStaff::SetColor(RGBColor color) {
    mColor = color;
    for (CMeasure* measure : mMeasureList) {
        measure->SetColor(color);
    }
}

// Lists count from 1, and item 1 is the bottom measure, the one with the upbeat and starting
// position. A staff without measures gives a default record.
SMeasureInfo CStaff::GetFirstMeasureInfo() const {
    SMeasureInfo info;
    if (!mMeasureList.IsEmpty()) {
        mMeasureList[1]->FillInfoStruct(info);
    }
    return info;
}

void CStaff::AddMeasures(UInt32 count, SInt32 where, const SMeasureInfo& info) {
    if (where != kAppendMeasures) {
        InsertMeasures(count, where, info);
        return;
    }
    // Appended measures share one record, so height and width are reckoned once. The staff's frame
    // is not enlarged here.
    const SInt32 h = MeasureHeight(MeasureShapeOf(info), gSqSize);
    const SInt32 width = CalcStaffWidth();
    for (UInt32 i = 0; i < count; ++i) {
        SInt32 top = 0;
        if (!mMeasureList.IsEmpty()) {
            Rect staffFrame, topFrame;
            CalcPortFrameRect(staffFrame);
            mMeasureList[mMeasureList.GetCount()]->CalcPortFrameRect(topFrame);
            // The difference of the two port frames is the top measure's place within the staff,
            // wherever the staff stands in the window.
            top = topFrame.top - staffFrame.top;
        } else {
            Rect local;
            CalcLocalFrameRect(local);
            // With squares of 10, a bottom pad of 3 and a local bottom of 200, measures 80 high
            // get their tops at 90 and then at 10.
            top = local.bottom - gSqSize * mBottomPad;
        }
        top -= h;
        CMeasure* measure = MakeMeasure(top, width, h, info);
        mMeasureList.AddItem(measure);
    }
}

// The measure becomes a subview at top, counted from the staff's own top edge, but it is not
// entered in mMeasureList; the caller does that, since the list order is the order of the
// measures.
CMeasure* CStaff::MakeMeasure(SInt32 top, SInt32 width, SInt32 height, const SMeasureInfo& info) {
    SPaneInfo pane;
    pane.paneID = gPaneCount;
    pane.width = width;
    pane.height = height;
    pane.visible = true;
    pane.enabled = true;
    pane.left = 0;
    pane.top = top;
    pane.superView = this;
    SViewInfo view;
    view.imageSize = SDimension32{width, height};
    auto* measure = new CMeasure(pane, view, info);
    measure->FinishCreate();
    return measure;
}

// Two passes: the first stacks the measures without gaps from the bottom pad up, the second shifts
// the whole stack so that the top measure meets the top pad. With a height of 300, squares of 10,
// pads of 2 and 3 and measures of 100 and 120, the tops go to 170 and 50, then both move up 30.
// When the height equals CalcStaffHeight, the second shift is zero.
void CStaff::AdjustAllMeasures() {
    if (mMeasureList.IsEmpty()) {
        return;
    }
    SPoint32 staffImage;
    GetImageLocation(staffImage);
    SDimension32 staffSize;
    GetImageSize(staffSize);
    SInt32 y = staffImage.v + staffSize.height - gSqSize * mBottomPad;
    for (CMeasure* measure : mMeasureList) {
        SPoint32 at;
        measure->GetImageLocation(at);
        SDimension32 size;
        measure->GetImageSize(size);
        const SInt32 dv = (y - size.height) - at.v;
        if (dv != 0) {
            measure->MoveBy(0, dv, false);
        }
        y -= size.height;
    }
    SPoint32 topAt;
    mMeasureList[mMeasureList.GetCount()]->GetImageLocation(topAt);
    const SInt32 d = topAt.v - (staffImage.v + gSqSize * mTopPad);
    for (CMeasure* measure : mMeasureList) {
        measure->MoveBy(0, -d, true);
    }
}

void CStaff::FillDataStruct(SStaffData& d) const {
    d.groupNumber = mGroupNumber;
    d.staffNumber = mStaffNumber;
    d.interiorColumns = mInteriorColumns;
    d.lExteriorColumns = mLExteriorColumns;
    d.rExteriorColumns = mRExteriorColumns;
    // The record describes the staff's form only; the number of measures is not carried in it.
    d.measureCountBase = 0;
    d.measureCount = 0;
    d.lineFlags = mTopBottomLines;
    d.topPad = mTopPad;
    d.bottomPad = mBottomPad;
    d.textTraits = mTextTraits;
    d.color = mColor;
}

SInt32 CStaff::CalcStaffWidth(const SStaffData& d) const {
    return StaffWidth(d.interiorColumns, d.lExteriorColumns, d.rExteriorColumns, gSqSize);
}

SInt32 CStaff::CalcStaffWidth() const {
    SStaffData d;
    FillDataStruct(d);
    return CalcStaffWidth(d);
}

// Uses the default pads, as for a staff yet to be made, where CalcStaffHeight uses this staff's
// own.
SInt32 CStaff::CalcNewStaffHeight(const SStaffData& d, const SMeasureInfo& m) const {
    return NewStaffHeight(d, m, gSqSize, gDefaultStaffTopPad, gDefaultStaffBottomPad);
}

SInt32 CStaff::CalcStaffHeight() const {
    SInt32 h = gSqSize * mTopPad + gSqSize * mBottomPad;
    for (const CMeasure* measure : mMeasureList) {
        h += measure->CalcHeight();
    }
    return h;
}

SInt32 CStaff::CalcCenter() const {
    return StaffCenter(mInteriorColumns, mLExteriorColumns, gSqSize, gMagFactor);
}

// Depends on the bottom measure alone. When staves are lined up, one with 30 here beside one with
// 50 has its bottom edge 20 higher, so that the first beats are level.
SInt32 CStaff::GetPreStaffSize() const {
    return PreStaffSize(GetFirstMeasureInfo(), mTopBottomLines, gSqSize);
}

// ---------------------------------------------------------------- hit tests

Boolean CStaff::PointIsInsideStaff(SInt32 h, SInt32 v) const {
    if (!LPane::PointIsInFrame(h, v)) {
        return false;
    }
    if (!gInStaffMode) {
        return true;
    }
    Rect frame;
    CalcPortFrameRect(frame);
    // In staff mode only the interior columns count. With 8 of them, 2 exterior columns on the
    // left and squares of 10, h may run from 20 to 100 past the left edge, both ends included. An
    // odd interior count is rounded down to an even one.
    const SInt32 half = mInteriorColumns / 2;
    return h >= frame.left + gSqSize * mLExteriorColumns &&
           h <= frame.left + gSqSize * (mLExteriorColumns + 2 * half);
}

Boolean CStaff::PointIsInFrame(SInt32 h, SInt32 v) const {
    if (!LPane::PointIsInFrame(h, v)) {
        return false;
    }
    // Outside these modes, and with nothing queued, a cold staff reports a miss even for a point
    // within its frame.
    return gInStaffMode || !gPlacementList.IsEmpty() || gDrawingMode != 0 || gInMeasureMode || IsHot();
}

Boolean CStaff::IntersectsIn(const Rect& marquee, LView* view, Boolean select, Boolean needStaffMode) {
    bool hit = false;
    // The staff's own frame counts only while it is cold, so a staff already selected is not a hit
    // by itself. Passing needStaffMode as false lets this test run in any mode.
    if (InsideRect(FrameInView(*this, view), marquee) && !IsHot() && (gInStaffMode || !needStaffMode)) {
        hit = true;
        if (select) {
            MakeHot();
        }
    }
    // The signs inside are asked with selecting on, whatever the caller asked.
    if (!gInStaffMode && SubviewsIntersect(*this, marquee, view, true)) {
        hit = true;
    }
    return hit;
}

Boolean CStaff::Intersects(const Rect& marquee, LView* view, Boolean select) {
    return IntersectsIn(marquee, view, select, true);
}

Boolean CStaff::IntersectsWithNoMode(const Rect& marquee, LView* view, Boolean select) {
    return IntersectsIn(marquee, view, select, false);
}

// ---------------------------------------------------------------- drawing

void CStaff::DrawSelf() {
    PenNormal();
    RGBForeColor(&mColor);
    const RGBColor white{65535, 65535, 65535};
    RGBBackColor(&white);
    // A cold staff only sets the pen and colours here. The closing PenNormal keeps the gray
    // pattern and the xor mode out of whatever is drawn next.
    if (IsHot()) {
        Rect r;
        CalcLocalFrameRect(r);
        const Pattern gray = UQDraw::GetGrayPat();
        PenPat(&gray);
        PenMode(patXor);
        FrameRect(&r);
        PenNormal();
    }
}

void CStaff::DrawSubviewsAt(Rect& r, bool forPicture) {
    const TArray<LPane*> subs = GetSubPanes();
    for (LPane* sub : subs) {
        auto* sign = dynamic_cast<CSymbol*>(sub);
        if (sign == nullptr) {
            continue;
        }
        Rect mine, theirs;
        CalcPortFrameRect(mine);
        sign->CalcPortFrameRect(theirs);
        // Each sign keeps its distance from the staff's corner, moved to the corner of r. With the
        // staff at top 100, left 50, a sign at 130, 70 and r at 10, 5, the sign goes to 40, 25.
        // Its size is its own: nothing is scaled to r.
        Rect at{theirs.top - mine.top + r.top, theirs.left - mine.left + r.left, 0, 0};
        at.bottom = at.top + theirs.Height();
        at.right = at.left + theirs.Width();
        MoveTo(at.left, at.top);
        if (forPicture) {
            sign->DrawForPICT(at);
        } else {
            sign->DoQDInstructions(at);
        }
    }
}

void CStaff::DoQDInstructions(Rect& r) {
    DrawSubviewsAt(r, false);
}

void CStaff::DrawForPICT(Rect& r) {
    DrawSubviewsAt(r, true);
}

void CStaff::PrintPanel(const PanelSpec& panel, RgnHandle region) {
    if (!IsVisible()) {
        return;
    }
    LPane::PrintPanel(panel, region);
    // The measures print last, over the other subviews.
    const TArray<LPane*> subs = GetSubPanes();
    for (LPane* sub : subs) {
        // The test is for the exact class, so a class derived from CMeasure would print in this
        // first pass. Subviews that do not meet the region are skipped in both passes.
        if (!IsExactly<CMeasure>(sub) && sub->FrameMeets(region)) {
            sub->SuperPrintPanel(panel, region);
        }
    }
    for (LPane* sub : subs) {
        if (IsExactly<CMeasure>(sub) && sub->FrameMeets(region)) {
            sub->SuperPrintPanel(panel, region);
        }
    }
}

void CStaff::PrintPanelSelf(const PanelSpec&) {
    if (IsHot()) {
        // Cooling the staff while it draws keeps the gray selection frame off the printed page;
        // the second toggle restores the selection.
        ToggleHeat();
        DrawSelf();
        ToggleHeat();
    } else {
        DrawSelf();
    }
}

// ---------------------------------------------------------------- scaling and records

void CStaff::Enlarge(float factor) {
    SetLineThickness(static_cast<SInt32>(static_cast<float>(mLineThickness) * factor));
    SDimension32 frame;
    GetFrameSize(frame);
    ResizeFrameBy(static_cast<SInt32>((factor - 1.0f) * static_cast<float>(frame.width)),
                  static_cast<SInt32>((factor - 1.0f) * static_cast<float>(frame.height)), true);
    // The fraction is dropped: size 9 enlarged by 1.5 becomes 13, and shrinking that by two thirds
    // gives 8, not 9.
    mTextTraits.size = static_cast<SInt16>(static_cast<float>(mTextTraits.size) * factor);
    Rect staffFrame;
    CalcPortFrameRect(staffFrame);
    const TArray<LPane*> subs = GetSubPanes();
    for (LPane* sub : subs) {
        if (auto* sign = dynamic_cast<CSymbol*>(sub)) {
            // The sign is enlarged first, then its distance from the staff's top is stretched: at
            // factor 2, a sign then standing 40 below the top moves down another 40. Only the
            // vertical distance is handled here.
            sign->Enlarge(factor);
            Rect frameOfSign;
            sign->CalcPortFrameRect(frameOfSign);
            sign->MoveBy(
                0,
                static_cast<SInt32>((factor - 1.0f) * static_cast<float>(frameOfSign.top - staffFrame.top)),
                true);
        }
    }
}

void CStaff::WriteInfoToHandle(CHandleStream& stream, Point offset) {
    WriteRecordStart(stream, kStaffRecord);
    CSymbol::WriteInfoToHandle(stream, offset);
    SStaffRecord r;
    r.groupNumber = mGroupNumber;
    r.staffNumber = mStaffNumber;
    r.interiorColumns = mInteriorColumns;
    r.lExteriorColumns = mLExteriorColumns;
    r.rExteriorColumns = mRExteriorColumns;
    r.topBottomLines = mTopBottomLines;
    r.vertOffset = mVertOffset;
    r.topPad = mTopPad;
    r.bottomPad = mBottomPad;
    r.textTraits = mTextTraits;
    WriteStaffFields(stream, r);
    WriteRecordEnd(stream);
    // Measures in list order, so that a staff reads back with the same measure order whatever
    // order insertions left its subviews in; then everything else on the staff.
    WriteInTurn(
        mMeasureList.Items(), [](CMeasure* measure) -> CSymbol* { return measure; },
        [&](CSymbol* measure) { measure->WriteInfoToHandle(stream, offset); });
    // A staff's signs stand among its subviews: only a measure needs the search of the list, and
    // whether a class is a measure's is kept for each class, where a dynamic_cast and a search of
    // the whole list for every sign cost more than writing most signs.
    static PaneClassAnswers sMeasureClasses;
    WriteInTurn(
        GetSubPanes().Items(),
        [this](LPane* sub) -> CSymbol* {
            auto* sign = CSymbol::FromPane(sub);
            if (sign == nullptr) {
                return nullptr;
            }
            // The answer depends only on the object's actual class, so one kept answer serves all
            // objects of that class, on any staff.
            const bool measure = sMeasureClasses.Answer(
                typeid(*sign), [sign] { return dynamic_cast<CMeasure*>(sign) != nullptr; });
            // Null leaves out a measure already written from the list; a measure that is a subview
            // but not in the list is still written here. The cast is reached only once the class
            // is known to be a measure's.
            return measure && mMeasureList.ContainsItem(static_cast<CMeasure*>(sign)) ? nullptr : sign;
        },
        [&](CSymbol* sign) { sign->WriteInfoToHandle(stream, offset); });
    // WriteRecordEnd above closes the staff's own fields; this marker comes after the nested
    // measures and signs and so ends the staff as a whole.
    WriteEndRecord(stream, kEndStaffRecord);
}

namespace {
// Ties the tag that WriteInfoToHandle starts a staff with to the function that reads one. Being a
// static object, it needs no call from elsewhere.
const StSignRegistration sStaffKind("CStaff", kStaffRecord, {&ReadElementOf<CStaff>, nullptr});
} // namespace
