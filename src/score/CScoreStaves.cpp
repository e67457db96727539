// New staves and floor plans: making them from the dialogs' records or from stored ones, the
// confirmations before deleting one that holds signs, and laying them out on the current page,
// with room made on the page for floor plans.

#include "CScore.h"

#include "CFloorplan.h"
#include "CMeasure.h"
#include "CStaff.h"
#include "LException.h"
#include "LString.h"
#include "LWindow.h"
#include "ScoreGeometry.h"
#include "ScorePages.h"
#include "UAlerts.h"
#include "globals.h"

#include <algorithm>
#include <utility>

namespace {

// Where new items go is reckoned on the page, in points, whatever magnification the score is
// shown at when they are added: the margin (the one drawn on the page, whatever the page border
// is set to) and the pads follow the magnification as the page and the items do, and the room
// between items is shared out in whole points, so that a layout at any magnification is the
// layout at magnification 1 enlarged.
constexpr SInt32 kPadPoints = 20;
constexpr SInt32 kRightPadPoints = 5;

SInt32 OnPage(const CScore& score, SInt32 points) {
    return PageDistance(points, score.GetMagnification());
}

SInt32 Margin(const CScore& score) {
    return PageMargin(score.GetMagnification());
}

// Pixels to a point at the score's magnification (a whole number: the magnifications are).
SInt32 PointPixels(const CScore& score) {
    return std::max<SInt32>(1, static_cast<SInt32>(score.GetMagnification()));
}

// room shared out among spaces equal gaps, each truncated toward zero (a negative room, items
// larger than the page, lets them pass the margins). The room is counted in the nearest whole
// points first.
SInt32 EvenGap(const CScore& score, SInt32 room, SInt32 spaces) {
    const SInt32 point = PointPixels(score);
    const SInt32 points = room >= 0 ? (room + point / 2) / point : -((point / 2 - room) / point);
    return points / spaces * point;
}

// The queued items of exactly class T, in queue order. Other signs waiting in the queue (picked
// from a palette before the command) are never taken for staves or floor plans.
template <class T> TArray<T*> Queued() {
    TArray<T*> items;
    for (CSymbol* sign : gPlacementList) {
        if (IsExactly<T>(sign)) {
            items.AddItem(static_cast<T*>(sign));
        }
    }
    return items;
}

// The image row of the bottom edge of the page at the top of the window.
SInt32 CurrentPageBottom(const CScore& score) {
    return (score.GetPageCount() - score.GetCurrentPage() + 1) * score.GetPageHeight();
}

SDimension32 ImageSize(const LView& view) {
    SDimension32 size;
    view.GetImageSize(size);
    return size;
}

// The room a staff takes in a row of staves: its width at magnification 1, enlarged. Its line
// ends are pixels at every magnification, so its own width is a few pixels more than its width
// at 1 enlarged; counted so, a row of staves would drift right staff by staff and share out less
// room than at 1.
SInt32 LaidOutWidth(const CScore& score, const CStaff& staff) {
    const SInt32 point = PointPixels(score);
    return point * StaffWidth(staff.GetInteriorColumns(), staff.GetLExteriorColumns(),
                              staff.GetRExteriorColumns(), gSqSize / point);
}

SInt32 LaidOutWidths(const CScore& score, const TArray<CStaff*>& staves) {
    SInt32 widths = 0;
    for (const CStaff* staff : staves) {
        widths += LaidOutWidth(score, *staff);
    }
    return widths;
}

// Shows, selects and puts item at (x, y) of the score's image.
void PlaceItem(CSymbol& item, SInt32 x, SInt32 y) {
    item.PlaceInSuperImageAt(x, y, true);
    if (!item.IsVisible()) {
        item.Show();
    }
    item.MakeHot();
}

// The measures of a new staff: the bottom one with the opening line, the upbeat and the starting
// position, the top one with the closing line, plain ones between.
void AddNewStaffMeasures(CStaff& staff, SInt32 n, SMeasureInfo info, SInt32 lineFlags) {
    const UInt8 closing = (lineFlags & kDoubleTopLine)   ? UInt8(LastMeasureDoubleLine)
                          : (lineFlags & kSingleTopLine) ? UInt8(SingleBarline)
                                                         : UInt8(NoBarline);
    const UInt8 opening = (lineFlags & kDoubleBottomLine)   ? UInt8(FirstMeasureDoubleLine)
                          : (lineFlags & kSingleBottomLine) ? UInt8(FirstMeasureSingleLine)
                                                            : UInt8(NoBarline);
    if (n == 1) {
        info.topBarline = closing;
        info.bottomBarline = opening;
        staff.AddMeasures(1, CStaff::kAppendMeasures, info);
        return;
    }
    info.bottomBarline = opening;
    staff.AddMeasures(1, CStaff::kAppendMeasures, info);
    if (n < 2) {
        return;
    }
    info.bottomBarline = NoBarline;
    info.upbeat = 0.0f;
    info.startingPosition = 0;
    staff.AddMeasures(UInt32(n - 2), CStaff::kAppendMeasures, info);
    info.topBarline = closing;
    staff.AddMeasures(1, CStaff::kAppendMeasures, info);
}

SPaneInfo NewPane(LView* super, SInt32 width, SInt32 height) {
    SPaneInfo pane;
    pane.paneID = gPaneCount++;
    pane.width = width;
    pane.height = height;
    pane.visible = true;
    pane.enabled = true;
    pane.left = -1;
    pane.top = -1;
    pane.superView = super;
    return pane;
}

SViewInfo NewView(SInt32 width, SInt32 height) {
    SViewInfo view;
    view.imageSize = SDimension32{width, height};
    view.scrollUnit = SPoint32{20, 20};
    view.reconcileOverhang = false;
    return view;
}

Boolean ConfirmDeletion(const char* question) {
    const Str255 message(question);
    const Str255 explanation("The signs on it are deleted with it.");
    AlertStdAlertParamRec param;
    param.defaultText = kAlertDefaultOKText;
    param.cancelText = kAlertDefaultCancelText;
    param.cancelButton = kAlertStdAlertCancelButton;
    SInt16 item = kAlertStdAlertCancelButton;
    StandardAlert(kAlertCautionAlert, message.data, explanation.data, &param, &item);
    return item == kAlertStdAlertOKButton;
}

// The rows of an element's frame in the score's image: its top edge and the row below its lowest.
std::pair<SInt32, SInt32> ImageRows(const CScore& score, const LPane& element) {
    Rect frame;
    element.CalcPortFrameRect(frame);
    SPoint32 image;
    score.GetImageLocation(image);
    return {frame.top - image.v, frame.bottom - image.v};
}

} // namespace

// ---------------------------------------------------------------- making staves and floor plans

void CScore::AddStaff(SStaffData data, SMeasureInfo info, SInt32) {
    const SInt32 n = data.measureCount - data.measureCountBase;
    const SInt32 width =
        StaffWidth(data.interiorColumns, data.lExteriorColumns, data.rExteriorColumns, gSqSize);
    const SInt32 height = NewStaffHeight(data, info, gSqSize, gDefaultStaffTopPad, gDefaultStaffBottomPad);
    const SPaneInfo pane = NewPane(this, width, height);
    data.staffNumber = gStaffCount++;
    auto* staff = new CStaff(this, pane, NewView(width, height), data);
    staff->FinishCreate();
    staff->Hide();
    gPlacementList.AddItem(staff);
    AddNewStaffMeasures(*staff, n, info, data.lineFlags);
    // It waits in the queue without a superview until a layout takes it.
    staff->PutInside(nullptr);
    SetDirty(true);
}

CStaff* CScore::AddStaff(SPaneInfo pane, const SViewInfo& view, SStaffData data, SMeasureInfo info) {
    SInt32 n = data.measureCount - data.measureCountBase;
    if (n == 0 && info.startingPosition == 1) {
        // A stored staff without measures but with a starting position: one beat to show it.
        n = 1;
        info.beats = 1;
        info.startingPosition = 0;
    }
    pane.superView = this;
    data.staffNumber = gStaffCount++;
    auto* staff = new CStaff(this, pane, view, data);
    staff->FinishCreate();
    mStaffList.AddItem(staff);
    AddNewStaffMeasures(*staff, n, info, data.lineFlags);
    return staff;
}

CFloorplan* CScore::AddFloorplan(const SFloorplanInfo& info) {
    const SPaneInfo pane = NewPane(this, info.size.width, info.size.height);
    auto* plan = new CFloorplan(LWindow::FetchWindowObject(GetMacPort()), this, pane,
                                NewView(info.size.width, info.size.height), info);
    plan->PutInside(this, true);
    plan->SetDoc(mDoc);
    plan->Hide();
    gPlacementList.AddItem(plan);
    SetDirty(true);
    return plan;
}

CFloorplan* CScore::AddFloorplan(SPaneInfo pane, const SViewInfo& view, const SFloorplanInfo& info) {
    pane.superView = this;
    auto* plan = new CFloorplan(LWindow::FetchWindowObject(GetMacPort()), this, pane, view, info);
    plan->FinishCreate();
    plan->PutInside(this, true);
    mFloorplanList.AddItem(plan);
    plan->PlaceInSuperImageAt(info.location.h, info.location.v, true);
    plan->SetDoc(mDoc);
    return plan;
}

Boolean CScore::RemoveStaffOK() {
    return ConfirmDeletion("Delete the staff and the signs written on it?");
}

Boolean CScore::RemoveFloorplanOK() {
    return ConfirmDeletion("Delete the floor plan and the signs on it?");
}

// ---------------------------------------------------------------- pages

SInt32 CScore::PageOf(const LPane& element) const {
    return PageOfRow(ImageRows(*this, element).first);
}

SInt32 CScore::StandingPageOf(const LPane& element) const {
    return PageOfRow(ImageRows(*this, element).second - 1);
}

TArray<CStaff*> CScore::StavesStandingOnPage(SInt32 page) const {
    TArray<CStaff*> staves;
    for (CStaff* staff : mStaffList) {
        if (StandingPageOf(*staff) == page) {
            staves.AddItem(staff);
        }
    }
    return staves;
}

SInt32 CScore::PageOfRow(SInt32 row) const {
    return mPageHeight <= 0 ? 1 : mPageCount - row / mPageHeight;
}

bool CScore::CrossesPageTop(const LPane& element, SInt32 rise) const {
    if (rise <= 0 || mPageHeight <= 0) {
        return false;
    }
    const SInt32 top = ImageRows(*this, element).first;
    return top - rise < PageTopRow(PageOfRow(top), mPageCount, mPageHeight);
}

std::vector<CStaff*> CScore::StavesOverPageTopForFloorplans(SInt32 height, Boolean right) {
    std::vector<CStaff*> crossing;
    const SInt32 page = GetCurrentPage();
    TArray<CFloorplan*> existing;
    SInt32 total = 0;
    if (right || CountFloorplansOnPage(page, right, existing, total) > 0) {
        return crossing;
    }
    const SInt32 pageTop = PageTopRow(page, mPageCount, mPageHeight);
    for (CStaff* staff : StavesStandingOnPage(page)) {
        if (ImageRows(*this, *staff).first - height < pageTop) {
            crossing.push_back(staff);
        }
    }
    return crossing;
}

SInt32 CScore::CountStavesOnPage(SInt32 page, TArray<CStaff*>& out, SInt32& total) {
    // The staves that stand on the page: one of the page below whose top reaches up into it keeps
    // its place in the row of its own page.
    for (CStaff* staff : mStaffList) {
        if (StandingPageOf(*staff) == page) {
            out.AddItem(staff);
            total += ImageSize(*staff).width;
        }
    }
    return out.GetCount();
}

SInt32 CScore::CountFloorplansOnPage(SInt32 page, Boolean useHeight, TArray<CFloorplan*>& out,
                                     SInt32& total) {
    // Page membership alone: a floor plan of the page scrolled above the window is still there.
    for (CFloorplan* plan : mFloorplanList) {
        if (PageOf(*plan) == page) {
            out.InsertItemsAt(1, index_First, plan);
            const SDimension32 size = ImageSize(*plan);
            total += useHeight ? size.height : size.width;
        }
    }
    return out.GetCount();
}

// ---------------------------------------------------------------- staves

void CScore::PlaceStaves(Boolean addToList) {
    const TArray<CStaff*> staves = Queued<CStaff>();
    const SInt32 n = staves.GetCount();
    if (n == 0) {
        return;
    }
    MakeAllCold();
    const SDimension32 ref = ImageSize(*staves[1]);
    const SInt32 width = LaidOutWidth(*this, *staves[1]);
    const SInt32 bottom = CurrentPageBottom(*this);
    const SInt32 margin = Margin(*this);
    const SInt32 pad = OnPage(*this, kPadPoints);
    const SInt32 gap = EvenGap(*this, mPageWidth - (2 * margin + n * width), n + 1);
    for (SInt32 i = 1; i <= n; ++i) {
        CStaff* staff = staves[i];
        gPlacementList.Remove(staff);
        staff->PutInside(this, true);
        PlaceItem(*staff, gap * i + margin + (i - 1) * width, bottom - margin - ref.height - pad);
        if (addToList) {
            AddToStaffList(staff);
        }
    }
    GrowToHoldElements();
}

TArray<CStaff*> CScore::TakeQueuedStaves() {
    TArray<CStaff*> staves = Queued<CStaff>();
    for (CStaff* staff : staves) {
        gPlacementList.Remove(staff);
    }
    return staves;
}

void CScore::AutoPlaceStaves(const TArray<CStaff*>& staves) {
    MakeAllCold();
    const SInt32 page = GetCurrentPage();
    const auto pageWidth = static_cast<SInt32>(static_cast<float>(gDefaultPageWidth) * gMagFactor);
    // Each new staff waits at the page's right edge standing on the page's bottom edge, so that it
    // is one of the staves that stand on the page, however tall it is, when they are spaced and
    // lined up.
    const SInt32 pageBottom = CurrentPageBottom(*this);
    for (CStaff* staff : staves) {
        staff->PutInside(this, true);
        AddToStaffList(staff);
        Rect frame;
        staff->CalcPortFrameRect(frame);
        PlaceItem(*staff, pageWidth, pageBottom - (frame.bottom - frame.top));
    }
    RespaceStavesOnPage(page);
    AlignStavesOnPageVertically(page);
    GrowToHoldElements();
}

void CScore::MoveExistingStaves(TArray<CStaff*>& staves, SInt32 margin, SInt32 gap, SInt32& used) {
    SPoint32 image;
    GetImageLocation(image);
    for (SInt32 i = 1; i <= staves.GetCount(); ++i) {
        CStaff* staff = staves[i];
        Rect frame;
        staff->CalcPortFrameRect(frame);
        const SInt32 dh = gap * i + margin + used - (frame.left - image.h);
        staff->MoveAllSubpanesBy(dh, 0, true);
        staff->MoveBy(dh, 0, true);
        used += LaidOutWidth(*this, *staff);
    }
}

void CScore::MoveExistingStavesUp(TArray<CStaff*>& staves, SInt32 dv) {
    for (CStaff* staff : staves) {
        staff->MoveAllSubpanesBy(0, dv, true);
        staff->MoveBy(0, dv, true);
    }
}

void CScore::RespaceStavesOnPage(SInt32 page) {
    TArray<CStaff*> staves;
    SInt32 imageWidths = 0;
    const SInt32 c = CountStavesOnPage(page, staves, imageWidths);
    const SInt32 widths = LaidOutWidths(*this, staves);
    const auto room = static_cast<SInt32>(
        static_cast<float>(gDefaultPageWidth) * gMagFactor -
        (static_cast<float>(widths) + 2.0f * static_cast<float>(gPageBorder) * gMagFactor));
    SInt32 used = 0;
    MoveExistingStaves(staves, static_cast<SInt32>(static_cast<float>(gPageBorder) * gMagFactor),
                       EvenGap(*this, room, c + 1), used);
}

void CScore::RespaceStavesHorizontally(SInt32 extra) {
    // The room beside the page's first right-hand floor plans, shared by the staves that stand
    // on the page.
    TArray<CStaff*> staves = StavesStandingOnPage(GetCurrentPage());
    const SInt32 c = staves.GetCount();
    const SInt32 widths = LaidOutWidths(*this, staves);
    SInt32 used = 0;
    const SInt32 margin = Margin(*this);
    MoveExistingStaves(staves, margin, EvenGap(*this, mPageWidth - (2 * margin + extra + widths), c + 1),
                       used);
}

SInt32 CScore::CalcStaffVertOffset(TArray<CStaff*>& staves) {
    SInt32 largest = 0;
    for (CStaff* staff : staves) {
        largest = std::max(largest, staff->GetPreStaffSize());
    }
    return largest;
}

SInt32 CScore::CalcBottomFloorplanOffset(SInt32 page) {
    TArray<CFloorplan*> plans;
    SInt32 total = 0;
    CountFloorplansOnPage(page, false, plans, total);
    SInt32 largest = 0;
    for (CFloorplan* plan : plans) {
        if (plan->IsAtBottom()) {
            largest = std::max(largest, ImageSize(*plan).height);
        }
    }
    return largest;
}

void CScore::AlignStavesOnPageVertically(SInt32 page) {
    TArray<CStaff*> staves;
    SInt32 widths = 0;
    CountStavesOnPage(page, staves, widths);
    const SInt32 largest = CalcStaffVertOffset(staves);
    // The first beats line up: a staff with less before its first beat (upbeat, starting position,
    // opening line) stands that much higher than the one with the most.
    const SInt32 base = mPageCount * mPageHeight - (page - 1) * mPageHeight -
                        static_cast<SInt32>(static_cast<float>(gPageBorder) * gMagFactor) -
                        OnPage(*this, kPadPoints) - CalcBottomFloorplanOffset(page);
    SPoint32 image;
    GetImageLocation(image);
    for (CStaff* staff : staves) {
        Rect frame;
        staff->CalcPortFrameRect(frame);
        const SInt32 dv = base + staff->GetPreStaffSize() - largest - (frame.bottom - image.v);
        staff->MoveAllSubpanesBy(0, dv, true);
        staff->MoveBy(0, dv, true);
        if (!staff->IsVisible()) {
            staff->Show();
        }
    }
}

// ---------------------------------------------------------------- floor plans

void CScore::PlaceFloorplans() {
    const TArray<CFloorplan*> plans = Queued<CFloorplan>();
    const SInt32 n = plans.GetCount();
    if (n == 0) {
        throw LException(FourCC("nilP"), "no floor plan is waiting to be placed");
    }
    MakeAllCold();
    const SDimension32 ref = ImageSize(*plans[1]);
    const SInt32 bottom = CurrentPageBottom(*this);
    const SInt32 margin = Margin(*this);
    const SInt32 pad = OnPage(*this, kPadPoints);
    const SInt32 gap = plans[1]->IsAtRight()
                           ? EvenGap(*this, mPageHeight - (2 * margin + n * ref.height), n + 1)
                           : EvenGap(*this, mPageWidth - (2 * margin + n * ref.width), n + 1);
    SInt32 column = 0;
    SInt32 row = 0;
    for (SInt32 k = 1; k <= n; ++k) {
        CFloorplan* plan = plans[k];
        gPlacementList.Remove(plan);
        plan->PutInside(this, true);
        if (plan->IsAtRight()) {
            PlaceItem(*plan, mPageWidth - margin - ref.width - pad,
                      bottom - margin - ref.height - gap * k - column - pad);
            column += ref.height;
        } else {
            PlaceItem(*plan, gap * k + margin + row, bottom - margin - ref.height - pad);
            row += ref.width;
        }
    }
    GrowToHoldElements();
}

void CScore::AutoPlaceFloorplans() {
    const TArray<CFloorplan*> plans = Queued<CFloorplan>();
    if (plans.IsEmpty()) {
        return;
    }
    MakeAllCold();
    const SDimension32 ref = ImageSize(*plans[1]);
    const Boolean right = plans[1]->IsAtRight();
    const SInt32 page = GetCurrentPage();
    TArray<CFloorplan*> existing;
    SInt32 total = 0;
    const SInt32 e = CountFloorplansOnPage(page, right, existing, total);
    // The staves that stand on the page make the room: one that stands on the page below and
    // reaches up into this one keeps its place in the row of its own page.
    TArray<CStaff*> staves = StavesStandingOnPage(page);
    if (e == 0) {
        // The first floor plan on the page makes room for itself.
        if (right) {
            RespaceStavesHorizontally(ref.width);
        } else {
            MoveExistingStavesUp(staves, -ref.height);
        }
    }
    const SInt32 margin = Margin(*this);
    if (right) {
        AutoPlaceRightFloorplans(existing, total, margin);
    } else {
        AutoPlaceBottomFloorplans(existing, total, margin);
    }
    // The staves moved up to make room may now reach past the top page.
    GrowToHoldElements();
}

void CScore::AutoPlaceRightFloorplans(TArray<CFloorplan*>& existing, SInt32 total, SInt32 margin) {
    const TArray<CFloorplan*> queued = Queued<CFloorplan>();
    const SInt32 k = queued.GetCount();
    const SInt32 e = existing.GetCount();
    if (k + e == 0) {
        return;
    }
    const SDimension32 ref = ImageSize(k > 0 ? *queued[1] : *existing[1]);
    const SInt32 bottom = CurrentPageBottom(*this);
    const SInt32 gap = EvenGap(*this, mPageHeight - (2 * margin + k * ref.height + total), k + e + 1);
    const SInt32 x = mPageWidth - margin - ref.width - OnPage(*this, kRightPadPoints);
    const auto y = [&](SInt32 i) { return bottom - margin - gap * i - i * ref.height; };
    for (SInt32 i = 1; i <= e; ++i) {
        PlaceItem(*existing[i], x, y(i));
    }
    for (SInt32 i = 1; i <= k; ++i) {
        CFloorplan* plan = queued[i];
        gPlacementList.Remove(plan);
        PlaceItem(*plan, x, y(e + i));
        plan->SetAtRight(true);
        mFloorplanList.AddItem(plan);
    }
}

void CScore::AutoPlaceBottomFloorplans(TArray<CFloorplan*>& existing, SInt32 total, SInt32 margin) {
    const TArray<CFloorplan*> queued = Queued<CFloorplan>();
    const SInt32 k = queued.GetCount();
    const SInt32 e = existing.GetCount();
    if (k + e == 0) {
        return;
    }
    const SDimension32 ref = ImageSize(k > 0 ? *queued[1] : *existing[1]);
    const SInt32 bottom = CurrentPageBottom(*this);
    const SInt32 gap = EvenGap(*this, mPageWidth - (2 * margin + k * ref.width + total), k + e + 1);
    const SInt32 y = bottom - ref.height - margin - OnPage(*this, kPadPoints);
    const auto x = [&](SInt32 i) { return gap * i + margin + (i - 1) * ref.width; };
    for (SInt32 i = 1; i <= e; ++i) {
        PlaceItem(*existing[i], x(i), y);
    }
    for (SInt32 i = 1; i <= k; ++i) {
        CFloorplan* plan = queued[i];
        gPlacementList.Remove(plan);
        PlaceItem(*plan, x(e + i), y);
        plan->SetAtBottom(true);
        mFloorplanList.AddItem(plan);
    }
}
