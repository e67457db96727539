/*
 * Keeps a pane's frame in port coordinates together with its visible, enabled and active flags.
 * The pane has no port of its own: requests for port, focus, origin and update areas climb through
 * the superviews, and a pane without a superview gets none. Size changes go through ResizeFrameBy
 * and moves through ShiftInPort, and both tell the superview. Drawing, printing, clicks and cursor
 * changes are offered to the attachments first, and the matching Self method runs only when they
 * agree.
 */
#include "LPane.h"

#include "Geometry.h"
#include "LStream.h"
#include "LView.h"
#include "QuickDraw.h"
#include "StFocusRedirect.h"
#include "TickClock.h"

#include <cstdlib>

namespace {
// Two clicks on the same pane make a double click when they come this close in time and place.
constexpr UInt32 kDoubleClickTicks = 30;
// The limit holds for each direction by itself and is inclusive: 4 across and 4 down still counts.
constexpr SInt32 kDoubleClickSlop = 4;
} // namespace

SInt16 LPane::sClickCount = 0;
UInt32 LPane::sLastClickTick = 0;
Point LPane::sLastClickPort;
// The click history is shared by all panes. The last pane is remembered by a weak token and not by
// its address, so a new pane made at the address of a destroyed one does not continue its clicks.
std::weak_ptr<void> LPane::sLastClickedPane;

LPane::LPane() = default;

LPane::LPane(const SPaneInfo& info)
    : mPaneID(info.paneID), mUserCon(info.userCon), mFrameSize{info.width, info.height},
      mFrameBinding(info.bindings), mVisible(info.visible), mEnabled(info.enabled) {
    if (info.superView != nullptr) {
        PutInside(info.superView, false);
        // Inside a view, left and top count from the view's image; without one they are port
        // coordinates. In a constructor the virtual MoveBy runs as LPane's own version, so
        // overrides in subclasses do not see this first placement.
        PlaceInSuperImageAt(info.left, info.top, false);
    } else {
        mFrameLocation = SPoint32{info.left, info.top};
    }
}

LPane::~LPane() {
    EndLife();
    if (mSuperView != nullptr) {
        mSuperView->RemoveSubPane(this);
    }
}

LPane* LPane::FindPaneByID(PaneIDT id) {
    return id == mPaneID ? this : nullptr;
}

void LPane::FinishCreate() {
    FinishCreateSelf();
    ExecuteAttachments(msg_FinishCreate, this);
}

void LPane::PutInside(LView* view, Boolean orient) {
    // A null view takes the pane out of its present superview, if it has one.
    if (view != nullptr) {
        view->AddSubPane(this);
    } else if (mSuperView != nullptr) {
        mSuperView->RemoveSubPane(this);
    }
    if (orient) {
        AdaptToNewSurroundings();
    }
}

GrafPtr LPane::GetMacPort() const {
    return mSuperView != nullptr ? mSuperView->GetMacPort() : nullptr;
}

LView* LPane::GetRootView() const {
    const LPane* pane = this;
    while (pane->mSuperView != nullptr) {
        pane = pane->mSuperView;
    }
    // The topmost pane need not be a view: a lone pane gives nullptr here.
    return const_cast<LView*>(dynamic_cast<const LView*>(pane));
}

// --- States ----------------------------------------------------------------------------------

Boolean LPane::IsVisible() const {
    // A view drawn elsewhere (printed, say) shows whether or not its window does.
    return mVisible && (mSuperView == nullptr || StFocusRedirect::IsRoot(*this) || mSuperView->IsVisible());
}
Boolean LPane::IsEnabled() const {
    return mEnabled && (mSuperView == nullptr || mSuperView->IsEnabled());
}
Boolean LPane::IsActive() const {
    return mActive && (mSuperView == nullptr || mSuperView->IsActive());
}

void LPane::Show() {
    if (mVisible) {
        return;
    }
    mVisible = true;
    // Under a hidden superview only the flag changes; ShowSelf is not called as long as nothing
    // can be seen.
    if (IsVisible()) {
        SuperShowChanged(true);
        Refresh();
    }
}

void LPane::Hide() {
    if (!mVisible) {
        return;
    }
    // The state is read and the area refreshed before the flag is cleared: afterwards IsVisible is
    // false and Refresh would return without marking anything.
    const bool wasVisible = IsVisible();
    Refresh(); // what lies underneath shows at the next update
    mVisible = false;
    if (wasVisible) {
        SuperShowChanged(false);
    }
}

void LPane::SuperShowChanged(Boolean shown) {
    if (shown) {
        ShowSelf();
    } else {
        HideSelf();
    }
}

void LPane::Enable() {
    if (!mEnabled) {
        mEnabled = true;
        // Unlike Show and Activate, this does not ask the superviews: EnableSelf runs even while a
        // disabled superview keeps IsEnabled false.
        EnableSelf();
    }
}

void LPane::Disable() {
    if (mEnabled) {
        mEnabled = false;
        DisableSelf();
    }
}

void LPane::Activate() {
    if (!mActive) {
        mActive = true;
        if (IsActive()) {
            SuperActivateChanged(true);
        }
    }
}

void LPane::Deactivate() {
    if (mActive) {
        // Read before the flag is cleared, because IsActive depends on it. DeactivateSelf is thus
        // called only on a real change from active to inactive.
        const bool wasActive = IsActive();
        mActive = false;
        if (wasActive) {
            SuperActivateChanged(false);
        }
    }
}

void LPane::SuperActivateChanged(Boolean active) {
    if (active) {
        ActivateSelf();
    } else {
        DeactivateSelf();
    }
}

// --- Frame -----------------------------------------------------------------------------------

void LPane::GetFrameSize(SDimension16& outSize) const {
    outSize.width = static_cast<SInt16>(mFrameSize.width);
    outSize.height = static_cast<SInt16>(mFrameSize.height);
}

Boolean LPane::CalcPortFrameRect(Rect& outRect) const {
    outRect = MakeRect(mFrameLocation.h, mFrameLocation.v, mFrameLocation.h + mFrameSize.width,
                       mFrameLocation.v + mFrameSize.height);
    return true;
}

Boolean LPane::CalcLocalFrameRect(Rect& outRect) const {
    CalcPortFrameRect(outRect);
    // Point and Rect both list the vertical coordinate first. The two corners are converted one by
    // one.
    Point topLeft{outRect.top, outRect.left};
    Point botRight{outRect.bottom, outRect.right};
    PortToLocalPoint(topLeft);
    PortToLocalPoint(botRight);
    outRect = Rect{topLeft.v, topLeft.h, botRight.v, botRight.h};
    return true;
}

void LPane::GetRevealedRect(Rect& outRect) const {
    // For the root of a redirected drawing the redirect's area takes the place of both the frame
    // and the superviews' limits.
    if (StFocusRedirect::IsRoot(*this)) {
        if (const StFocusRedirect* redirect = StFocusRedirect::Of(*this)) {
            outRect = redirect->GetArea();
            return;
        }
    }
    Rect frame;
    CalcPortFrameRect(frame);
    if (mSuperView == nullptr) {
        outRect = frame;
        return;
    }
    Rect superRevealed;
    mSuperView->GetRevealedRect(superRevealed);
    // What is revealed is the part of the frame that each superview up the chain reveals too: a
    // frame from 0 to 100 in a view revealed from 20 to 60 gives 20 to 60. Without overlap the
    // result is empty, which callers test with EmptyRect.
    SectRect(frame, superRevealed, outRect);
}

Boolean LPane::FrameMeets(RgnHandle region) const {
    // No region means no limit, so the frame counts as met.
    if (region == nullptr) {
        return true;
    }
    Rect frame, common;
    return !CalcPortFrameRect(frame) || SectRect(frame, region->Bounds(), common);
}

Boolean LPane::CalcRevealedLocalRect(Rect& outRect) const {
    GetRevealedRect(outRect);
    const Point origin = GetPortOrigin();
    // Adding the origin turns port into local coordinates: with an origin of 50, port position 10
    // is local 60.
    OffsetRect(outRect, origin.h, origin.v);
    return !EmptyRect(outRect);
}

void LPane::ResizeFrameBy(SInt32 dw, SInt32 dh, Boolean refresh) {
    if (dw == 0 && dh == 0) {
        return;
    }
    // Refreshed before and after the change, so that both the area left and the area newly covered
    // are redrawn.
    if (refresh) {
        Refresh();
    }
    mFrameSize.width += dw;
    mFrameSize.height += dh;
    FrameChangedInSuper();
    if (refresh) {
        Refresh();
    }
}

void LPane::ResizeFrameTo(SInt32 width, SInt32 height, Boolean refresh) {
    ResizeFrameBy(width - mFrameSize.width, height - mFrameSize.height, refresh);
}

void LPane::MoveBy(SInt32 dh, SInt32 dv, Boolean refresh) {
    if (dh == 0 && dv == 0) {
        return;
    }
    if (refresh) {
        Refresh();
    }
    // The move itself is left to ShiftInPort, which scrolling also uses and which refreshes
    // nothing.
    ShiftInPort(dh, dv);
    if (refresh) {
        Refresh();
    }
}

void LPane::ShiftInPort(SInt32 dh, SInt32 dv) {
    mFrameLocation.h += dh;
    mFrameLocation.v += dv;
    FrameChangedInSuper();
}

void LPane::FrameChangedInSuper() {
    // Asked for every sign of a score at every scroll: while the view moves its subpanes with
    // its image there is nothing to tell it.
    if (mSuperView != nullptr && !mSuperView->mMovingSubPanes) {
        mSuperView->SubPaneFrameChanged(*this);
    }
}

void LPane::PlaceInSuperFrameAt(SInt32 h, SInt32 v, Boolean refresh) {
    SPoint32 superFrame;
    if (mSuperView != nullptr) {
        mSuperView->GetFrameLocation(superFrame);
    }
    // MoveBy wants a distance, so the present place is taken off: with the superview's frame at
    // 100, h 10 and the pane at 30, it moves by 80 to 110.
    MoveBy(superFrame.h + h - mFrameLocation.h, superFrame.v + v - mFrameLocation.v, refresh);
}

void LPane::PlaceInSuperImageAt(SInt32 h, SInt32 v, Boolean refresh) {
    SPoint32 superImage;
    if (mSuperView != nullptr) {
        mSuperView->GetImageLocation(superImage);
    }
    // Measured from the image instead of the frame, so the place asked for is one in the view's
    // contents.
    MoveBy(superImage.h + h - mFrameLocation.h, superImage.v + v - mFrameLocation.v, refresh);
}

void LPane::AdaptToSuperFrameSize(SInt32 dw, SInt32 dh, Boolean refresh) {
    // In each direction the pane does one thing at most. When the superview grows by 20, a pane
    // bound left and right gets 20 wider, one bound only right moves 20 to the right, and one not
    // bound right stays as it is.
    SInt32 grow_w = 0, grow_h = 0, move_h = 0, move_v = 0;
    if (mFrameBinding.right) {
        (mFrameBinding.left ? grow_w : move_h) = dw;
    }
    if (mFrameBinding.bottom) {
        (mFrameBinding.top ? grow_h : move_v) = dh;
    }
    ResizeFrameBy(grow_w, grow_h, refresh);
    MoveBy(move_h, move_v, refresh);
}

void LPane::AdaptToSuperScroll(SInt32 dh, SInt32 dv) {
    // Contents move against the scroll: scrolling by 20 down puts the pane 20 higher in the port.
    ShiftInPort(-dh, -dv);
}

// --- Coordinates -----------------------------------------------------------------------------

void LPane::PortToLocalPoint(Point& ioPoint) const {
    if (mSuperView != nullptr) {
        mSuperView->PortToLocalPoint(ioPoint);
    }
}

void LPane::LocalToPortPoint(Point& ioPoint) const {
    if (mSuperView != nullptr) {
        mSuperView->LocalToPortPoint(ioPoint);
    }
}

Point LPane::GetPortOrigin() const {
    return mSuperView != nullptr ? mSuperView->GetPortOrigin() : Point{};
}

// --- Drawing ---------------------------------------------------------------------------------

Boolean LPane::FocusDraw(LPane*) {
    // The superview is told which pane wants the focus. Without a superview there is nothing to
    // draw into, and the answer is false.
    return mSuperView != nullptr && mSuperView->FocusDraw(this);
}

Boolean LPane::FocusExposed(Boolean alwaysFocus) {
    Rect revealed;
    GetRevealedRect(revealed);
    const bool exposed = IsVisible() && !EmptyRect(revealed);
    bool focused = false;
    // With alwaysFocus the port is focused even for a hidden pane, but the result still says
    // false, since nothing of it can be seen.
    if (exposed || alwaysFocus) {
        focused = FocusDraw();
    }
    return exposed && focused;
}

namespace {
// Focuses pane and clips to where region (port coordinates) meets its revealed frame; false
// when nothing of it is to be drawn.
bool FocusWithin(LPane& pane, RgnHandle region) {
    if (!pane.IsVisible()) {
        return false;
    }
    Rect revealed;
    pane.GetRevealedRect(revealed);
    if (EmptyRect(revealed)) {
        return false;
    }
    Region drawRgn(revealed);
    if (region != nullptr) {
        drawRgn = Region::Intersection(drawRgn, *region);
    }
    // The focus is taken only when something is left to draw.
    if (drawRgn.IsEmpty() || !pane.FocusDraw()) {
        return false;
    }
    const Point origin = pane.GetPortOrigin();
    // The region was worked out in port coordinates but the clip is set in local ones, so it is
    // shifted by the origin first.
    drawRgn.Offset(origin.h, origin.v);
    SetClip(&drawRgn);
    return true;
}
} // namespace

void LPane::Draw(RgnHandle region) {
    if (!FocusWithin(*this, region)) {
        return;
    }
    Rect frame;
    CalcLocalFrameRect(frame);
    ApplyForeAndBackColors();
    if (ExecuteAttachments(msg_DrawOrPrint, &frame)) {
        DrawSelf();
    }
}

void LPane::Refresh() {
    if (!IsVisible()) {
        return;
    }
    Rect revealed;
    GetRevealedRect(revealed);
    if (!EmptyRect(revealed)) {
        InvalPortRect(&revealed);
    }
}

void LPane::DontRefresh() {
    Rect revealed;
    GetRevealedRect(revealed);
    ValidPortRect(&revealed);
}

void LPane::InvalPortRect(const Rect* portRect) {
    // Passed up from view to view; in a pane without a superview the request ends here.
    if (mSuperView != nullptr) {
        mSuperView->InvalPortRect(portRect);
    }
}

void LPane::InvalPortRgn(RgnHandle portRgn) {
    if (mSuperView != nullptr) {
        mSuperView->InvalPortRgn(portRgn);
    }
}

void LPane::ValidPortRect(const Rect* portRect) {
    if (mSuperView != nullptr) {
        mSuperView->ValidPortRect(portRect);
    }
}

void LPane::ApplyForeAndBackColors() const {
    RGBForeColor(&RGBBlack);
    RGBBackColor(&RGBWhite);
}

// --- Mouse -----------------------------------------------------------------------------------

void LPane::Click(SMouseDownEvent& ioEvent) {
    if (!IsEnabled()) {
        return;
    }
    // Worked out before the attachments and ClickSelf run, so both find the local point filled in.
    ioEvent.whereLocal = ioEvent.wherePort;
    PortToLocalPoint(ioEvent.whereLocal);

    // An event without a time of its own gets the current tick count.
    const UInt32 now = ioEvent.macEvent.when != 0 ? ioEvent.macEvent.when : TickCount();
    const bool samePane = sLastClickedPane.lock().get() == LifeToken().get();
    // Each click is compared with the one before it. After a click at tick 100 in 10, 10, one at
    // tick 125 in 12, 13 raises the count to 2; a third at tick 200 comes 75 ticks later and
    // starts again at 1. The difference is unsigned, so it stays right when the tick counter
    // wraps.
    if (samePane && now - sLastClickTick <= kDoubleClickTicks &&
        std::abs(ioEvent.wherePort.h - sLastClickPort.h) <= kDoubleClickSlop &&
        std::abs(ioEvent.wherePort.v - sLastClickPort.v) <= kDoubleClickSlop) {
        ++sClickCount;
    } else {
        sClickCount = 1;
    }
    sLastClickTick = now;
    sLastClickPort = ioEvent.wherePort;
    sLastClickedPane = LifeToken();

    if (ExecuteAttachments(msg_Click, &ioEvent)) {
        ClickSelf(ioEvent);
    }
}

Boolean LPane::PointIsInFrame(SInt32 h, SInt32 v) const {
    // The right and bottom edges do not belong to the pane: a frame at 10 with width 20 holds 10
    // to 29, so panes side by side never share a point.
    return h >= mFrameLocation.h && h < mFrameLocation.h + mFrameSize.width && v >= mFrameLocation.v &&
           v < mFrameLocation.v + mFrameSize.height;
}

void LPane::AdjustMouse(Point portMouse, const EventRecord& event, RgnHandle outMouseRgn) {
    // The attachments get a copy, so AdjustMouseSelf still sees the event as it came.
    EventRecord copy = event;
    if (ExecuteAttachments(msg_AdjustCursor, &copy)) {
        AdjustMouseSelf(portMouse, event, outMouseRgn);
    }
}

// --- Printing --------------------------------------------------------------------------------

void LPane::PrintPanel(const PanelSpec& panel, RgnHandle region) {
    // The same steps as in Draw, ending in PrintPanelSelf.
    if (!FocusWithin(*this, region)) {
        return;
    }
    Rect frame;
    CalcLocalFrameRect(frame);
    ApplyForeAndBackColors();
    if (ExecuteAttachments(msg_DrawOrPrint, &frame)) {
        PrintPanelSelf(panel);
    }
}

void LPane::SuperPrintPanel(const PanelSpec& superPanel, RgnHandle superRegion) {
    PrintPanel(superPanel, superRegion);
}

void LPane::SavePlace(LStream& outPlace) {
    // Four values of 4 bytes each, 16 bytes in this order; RestorePlace reads them back by
    // position, so change the two together.
    const SInt32 place[] = {mFrameLocation.h, mFrameLocation.v, mFrameSize.width, mFrameSize.height};
    outPlace.WriteBlock(place, sizeof place);
}

void LPane::RestorePlace(LStream& inPlace) {
    SInt32 place[4] = {};
    inPlace.ReadBlock(place, sizeof place);
    // Size and place are set through the virtual methods and without refreshing, so subclasses
    // that override these follow the change. Values that are already right cause no call.
    if (place[2] != mFrameSize.width || place[3] != mFrameSize.height) {
        ResizeFrameBy(place[2] - mFrameSize.width, place[3] - mFrameSize.height, false);
    }
    if (place[0] != mFrameLocation.h || place[1] != mFrameLocation.v) {
        MoveBy(place[0] - mFrameLocation.h, place[1] - mFrameLocation.v, false);
    }
}

void LPane::CountPanels(UInt32& outHoriz, UInt32& outVert) const {
    // A plain pane prints on a single panel.
    outHoriz = outVert = 1;
}
