/*
 * Places an image in port coordinates behind the view's frame and carries its subpanes along as it
 * scrolls. The scroll position is not stored: it is the frame's location minus the image's. The
 * scrolling methods all end in ScrollImageBy, which moves the image first and then lets each
 * subpane adapt. Changes to the subpane list, or to the frame of a subpane on its own, mark the
 * row index stale, and the next update that needs it builds it again. List positions count from 1,
 * back to front.
 */
#include "LView.h"
#include "StFocusRedirect.h"

#include "Geometry.h"
#include "LWindow.h"
#include "QuickDraw.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {
// A view with this many subpanes finds those an update meets through its index.
constexpr ArrayIndexT kIndexedSubPanes = 32;
// The index's bands: at least this many image rows high, and at most this many of them.
constexpr SInt64 kIndexBand = 128;
constexpr SInt64 kMostIndexBands = 8192;
// A subpane across more bands than this is asked at every update instead of being listed.
constexpr SInt32 kMostBandsOfOnePane = 64;
} // namespace

LView::LView() = default;

LView::LView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo)
    : LPane(paneInfo), mScrollUnit(viewInfo.scrollUnit), mReconcileOverhang(viewInfo.reconcileOverhang),
      mImageSize(viewInfo.imageSize), mImageLocation(mFrameLocation) {
    // The image starts at the frame's corner, position 0,0, so this moves it by exactly scrollPos.
    // During construction the call reaches LView's own ScrollImageBy, not an override.
    ScrollImageTo(viewInfo.scrollPos.h, viewInfo.scrollPos.v, false);
}

LView::~LView() {
    EndLife();
    // Done here and not left to the members: each subpane takes itself out of mSubPanes as it
    // dies, so the list must still exist.
    DeleteAllSubPanes();
}

// --- Subpanes --------------------------------------------------------------------------------

void LView::AddSubPane(LPane* sub) {
    if (sub == nullptr || sub == this) {
        return;
    }
    if (sub->mSuperView != nullptr && sub->mSuperView != this) {
        // Leaving the old view clears mSuperView, so the test below then adds the pane here and it
        // is never in two lists.
        sub->mSuperView->RemoveSubPane(sub);
    }
    // A pane is in our list exactly while we are its superview, so no search is needed.
    if (sub->mSuperView != this) {
        sub->mSuperView = this;
        // Whether it stays put was learned under its former view; the first scroll here finds out
        // again.
        sub->mStaysWhileSuperScrolls = false;
        mSubPanes.AddItem(sub);
        SubPanesChanged();
    }
}

// Ownership returns to the caller. A null pane, or one that belongs to another view, is ignored.
void LView::RemoveSubPane(LPane* sub) {
    if (sub != nullptr && sub->mSuperView == this) {
        // Views are destroyed from the back of the list, so search from there.
        mSubPanes.RemoveItemsAt(1, mSubPanes.FetchLastIndexOf(sub));
        sub->mSuperView = nullptr;
        SubPanesChanged();
    }
}

// The count is read again on each pass because every delete shortens the list. The loop ends when
// there is no last item to fetch, so it depends on the subpane's destructor calling back to leave
// the list.
void LView::DeleteAllSubPanes() {
    LPane* sub = nullptr;
    while (mSubPanes.FetchItemAt(mSubPanes.GetCount(), sub)) {
        delete sub; // leaves our list
    }
}

Boolean LView::MoveSubPaneTo(LPane* sub, ArrayIndexT index) {
    const ArrayIndexT at = mSubPanes.FetchIndexOf(sub);
    if (at == index_Bad) {
        return false;
    }
    if (index < 1) {
        index = 1;
    }
    if (index > mSubPanes.GetCount()) {
        index = mSubPanes.GetCount();
    }
    // The index means the place after the move. With five subpanes, moving the second to 4 first
    // leaves 1, 3, 4, 5 and then gives 1, 3, 4, 2, 5. An index equal to the count appends, as the
    // list is one shorter by then.
    if (index != at) {
        mSubPanes.RemoveItemsAt(1, at);
        mSubPanes.InsertItemsAt(1, index, sub);
        SubPanesChanged();
        sub->Refresh();
    }
    return true;
}

// Searches depth first, this view before its subpanes and back before front, so with duplicate IDs
// the first one met in that order wins.
LPane* LView::FindPaneByID(PaneIDT id) {
    if (id == mPaneID) {
        return this;
    }
    for (LPane* sub : mSubPanes) {
        if (LPane* found = sub->FindPaneByID(id)) {
            return found;
        }
    }
    return nullptr;
}

LPane* LView::FindSubPaneHitBy(SInt32 h, SInt32 v) const {
    // From the front backwards, so of overlapping subpanes the one drawn last gets the hit.
    for (ArrayIndexT i = mSubPanes.GetCount(); i >= 1; --i) {
        LPane* sub = mSubPanes[i];
        if (sub->IsVisible() && sub->IsHitBy(h, v)) {
            return sub;
        }
    }
    return nullptr;
}

LPane* LView::FindDeepSubPaneContaining(SInt32 h, SInt32 v) {
    LPane* hit = FindSubPaneHitBy(h, v);
    if (hit == nullptr) {
        return this;
    }
    // The point stays in port coordinates at every depth, so it is passed down unconverted. The
    // descent ends at a plain pane or at a view with no subpane hit.
    if (auto* view = dynamic_cast<LView*>(hit)) {
        return view->FindDeepSubPaneContaining(h, v);
    }
    return hit;
}

// Subpanes finish before the view's own LPane part. The count is read on each pass, so a subpane
// appended meanwhile is finished too.
void LView::FinishCreate() {
    for (ArrayIndexT i = 1; i <= mSubPanes.GetCount(); ++i) {
        mSubPanes[i]->FinishCreate();
    }
    LPane::FinishCreate();
}

void LView::SuperShowChanged(Boolean shown) {
    LPane::SuperShowChanged(shown);
    for (ArrayIndexT i = 1; i <= mSubPanes.GetCount(); ++i) {
        // A subpane hidden by its own setting stays hidden whatever its superview does, so it and
        // what it holds are not told.
        if (mSubPanes[i]->mVisible) {
            mSubPanes[i]->SuperShowChanged(shown);
        }
    }
}

void LView::SuperActivateChanged(Boolean active) {
    LPane::SuperActivateChanged(active);
    for (ArrayIndexT i = 1; i <= mSubPanes.GetCount(); ++i) {
        // As with showing: a subpane that is itself inactive sees no change.
        if (mSubPanes[i]->mActive) {
            mSubPanes[i]->SuperActivateChanged(active);
        }
    }
}

// --- Frame and image -------------------------------------------------------------------------

void LView::ShiftInPort(SInt32 dh, SInt32 dv) {
    LPane::ShiftInPort(dh, dv);
    // The image moves as far as the frame, so the scroll position stays the same.
    mImageLocation.h += dh;
    mImageLocation.v += dv;
    if (mSubPanes.IsEmpty()) { // most signs
        return;
    }
    // The former value is put back at the end instead of false, so a move within a larger move
    // does not clear the flag too early.
    const bool wasMoving = mMovingSubPanes;
    mMovingSubPanes = true;
    for (ArrayIndexT i = 1; i <= mSubPanes.GetCount(); ++i) {
        // Items() counts from 0, unlike the list's own positions.
        mSubPanes.Items()[std::size_t(i - 1)]->ShiftInPort(dh, dv);
    }
    mMovingSubPanes = wasMoving;
}

void LView::ResizeFrameBy(SInt32 dw, SInt32 dh, Boolean refresh) {
    if (dw == 0 && dh == 0) {
        return;
    }
    // The order matters: the frame takes its new size, the subpanes adapt to it, and only then is
    // the image reconciled against the final frame.
    LPane::ResizeFrameBy(dw, dh, refresh);
    for (ArrayIndexT i = 1; i <= mSubPanes.GetCount(); ++i) {
        mSubPanes[i]->AdaptToSuperFrameSize(dw, dh, refresh);
    }
    ReconcileFrameAndImage(refresh);
}

void LView::GetScrollPosition(SPoint32& outPosition) const {
    // With the frame at 10 and the image at -90, the position is 100: the image's column 100 is at
    // the frame's left edge.
    outPosition = SPoint32{mFrameLocation.h - mImageLocation.h, mFrameLocation.v - mImageLocation.v};
}

void LView::ResizeImageBy(SInt32 dw, SInt32 dh, Boolean refresh) {
    if (dw == 0 && dh == 0) {
        return;
    }
    mImageSize.width += dw;
    mImageSize.height += dh;
    // Reconciled before the superview hears of it, so SubImageChanged sees the final size and
    // position. If reconciling scrolls, the superview is told once for that as well.
    ReconcileFrameAndImage(refresh);
    if (refresh) {
        Refresh();
    }
    if (mSuperView != nullptr) {
        mSuperView->SubImageChanged(this);
    }
}

void LView::ResizeImageTo(SInt32 width, SInt32 height, Boolean refresh) {
    ResizeImageBy(width - mImageSize.width, height - mImageSize.height, refresh);
}

void LView::ScrollImageBy(SInt32 dh, SInt32 dv, Boolean refresh) {
    if (dh == 0 && dv == 0) {
        return;
    }
    // Subtracted because showing more of the right means moving the image left.
    mImageLocation.h -= dh;
    mImageLocation.v -= dv;
    Rect revealed;
    GetRevealedRect(revealed);
    auto* window = dynamic_cast<LWindow*>(GetRootView());
    // Copying pays only while some pixels stay in view: a scroll of 300 in a revealed width of 200
    // leaves nothing to reuse and is drawn whole.
    const bool copy = refresh && ScrollsByCopying() && IsVisible() && window != nullptr &&
                      std::abs(dh) < revealed.Width() && std::abs(dv) < revealed.Height();
    // Subpanes that do not move with the image (rulers), where they were and are: their pixels
    // would be moved with the image's.
    std::vector<Rect> stayed;
    const bool wasMoving = mMovingSubPanes;
    mMovingSubPanes = true;
    // A score scrolls thousands of signs: each pane is looked at once, and only a pane that did
    // not simply move with the image is looked at further.
    for (ArrayIndexT i = 1; i <= mSubPanes.GetCount(); ++i) {
        LPane* sub = mSubPanes.Items()[std::size_t(i - 1)];
        // Where the subpane must end up if it simply follows the image; noted before it adapts, as
        // its frame changes in that call.
        const SPoint32 moved{sub->mFrameLocation.h - dh, sub->mFrameLocation.v - dv};
        const SDimension32 size = sub->mFrameSize;
        sub->AdaptToSuperScroll(dh, dv);
        if (sub->mFrameLocation.h == moved.h && sub->mFrameLocation.v == moved.v &&
            sub->mFrameSize.width == size.width && sub->mFrameSize.height == size.height) {
            continue;
        }
        // The mark moves the subpane to the index's separate list, so the index is rebuilt once,
        // at the first scroll that shows it. It lasts until the pane is next added to a view.
        if (!sub->mStaysWhileSuperScrolls) {
            sub->mStaysWhileSuperScrolls = true;
            SubPanesChanged();
        }
        if (copy) {
            // Two places need drawing. For a ruler at 0 and a scroll of 16, copying carries its
            // pixels to -16, where the image belongs, and brings the image's pixels to 0, where
            // the ruler still is.
            stayed.push_back(MakeRect(moved.h, moved.v, moved.h + size.width, moved.v + size.height));
            Rect after;
            sub->CalcPortFrameRect(after);
            stayed.push_back(after);
        }
    }
    mMovingSubPanes = wasMoving;
    // When the window cannot move the pixels, the whole view is refreshed instead.
    if (copy && window->ScrollPortRect(revealed, -dh, -dv)) {
        for (Rect r : stayed) {
            if (SectRect(r, revealed, r)) {
                InvalPortRect(&r);
            }
        }
    } else if (refresh) {
        Refresh();
    }
    // Told even without a refresh, since the position has changed all the same.
    if (mSuperView != nullptr) {
        mSuperView->SubImageChanged(this);
    }
}

void LView::ScrollImageTo(SInt32 left, SInt32 top, Boolean refresh) {
    SPoint32 position;
    GetScrollPosition(position);
    ScrollImageBy(left - position.h, top - position.v, refresh);
}

namespace {
// Pins a scroll delta d along one axis: the image (at I, size S) may not uncover the frame (at F,
// size Z) where it covers it now; where it already leaves a gap, the gap may only shrink.
SInt32 PinScroll(SInt32 d, SInt32 I, SInt32 F, SInt32 S, SInt32 Z) {
    if (d == 0) {
        return 0;
    }
    // Where the image would begin after the unpinned scroll.
    const SInt32 n = I - d;
    if (F < n) {
        if (I <= F) {
            // Stops with the near edges together: I = -30, F = 0 and d = -50 would put the image
            // at 20, so d becomes -30 and it lands on 0.
            d = I - F;
        } else if (d < 0) {
            // There is a gap at the near edge already and this scroll would widen it. A positive
            // d, which narrows it, passes unchanged.
            d = 0;
        }
    } else if (n + S < F + Z) {
        if (I + S >= F + Z) {
            // Stops with the far edges together: I = -30, S = 200, F = 0, Z = 100 and d = 100
            // would end the image at 70, so d becomes 70 and it ends at 100.
            d = I - F + S - Z;
        } else if (d > 0) {
            d = 0;
        }
    }
    return d;
}
} // namespace

void LView::CalcPinnedScroll(SInt32& ioDh, SInt32& ioDv) const {
    ioDh = PinScroll(ioDh, mImageLocation.h, mFrameLocation.h, mImageSize.width, mFrameSize.width);
    ioDv = PinScroll(ioDv, mImageLocation.v, mFrameLocation.v, mImageSize.height, mFrameSize.height);
}

Boolean LView::ScrollPinnedImageBy(SInt32 dh, SInt32 dv, Boolean refresh) {
    CalcPinnedScroll(dh, dv);
    // The axes are pinned separately, so a diagonal scroll may still move along one of them. False
    // means neither could move.
    if (dh == 0 && dv == 0) {
        return false;
    }
    ScrollImageBy(dh, dv, refresh);
    return true;
}

Boolean LView::AutoScrollImage(Point localPoint) {
    Rect frame;
    CalcLocalFrameRect(frame);
    // A point exactly on an edge does not scroll. Beyond a corner both axes scroll at once.
    const SInt32 dh = localPoint.h < frame.left    ? -mScrollUnit.h
                      : localPoint.h > frame.right ? mScrollUnit.h
                                                   : 0;
    const SInt32 dv = localPoint.v < frame.top      ? -mScrollUnit.v
                      : localPoint.v > frame.bottom ? mScrollUnit.v
                                                    : 0;
    if ((dh == 0 && dv == 0) || !ScrollPinnedImageBy(dh, dv, true)) {
        return false;
    }
    // A tracking loop keeps drawing feedback over the view: it must see the scrolled contents now,
    // and its own focus back.
    if (auto* window = dynamic_cast<LWindow*>(GetRootView())) {
        window->UpdatePort();
    }
    FocusDraw();
    return true;
}

void LView::ReconcileFrameAndImage(Boolean refresh) {
    if (!mReconcileOverhang) {
        return;
    }
    SPoint32 position;
    GetScrollPosition(position);
    SInt32 dh = 0;
    SInt32 dv = 0;
    // How far the frame reaches past the image's far edge. At position 150 with a frame of 100 and
    // an image of 200 it is 50, so the image scrolls back to 100. With an image of 60 it is 190,
    // but the step is limited to 150, so the position stops at 0.
    const SInt32 overH = position.h + mFrameSize.width - mImageSize.width;
    if (overH > 0 && position.h > 0) {
        dh = -(overH < position.h ? overH : position.h);
    }
    const SInt32 overV = position.v + mFrameSize.height - mImageSize.height;
    if (overV > 0 && position.v > 0) {
        dv = -(overV < position.v ? overV : position.v);
    }
    ScrollImageBy(dh, dv, refresh);
}

// --- Coordinates -----------------------------------------------------------------------------

Point LView::GetPortOrigin() const {
    // Point takes the vertical coordinate first. With this origin a local point equals the image
    // point.
    return Point{-mImageLocation.v, -mImageLocation.h};
}

void LView::PortToLocalPoint(Point& ioPoint) const {
    const Point origin = GetPortOrigin();
    ioPoint.h += origin.h;
    ioPoint.v += origin.v;
}

void LView::LocalToPortPoint(Point& ioPoint) const {
    const Point origin = GetPortOrigin();
    ioPoint.h -= origin.h;
    ioPoint.v -= origin.v;
}

void LView::LocalToImagePoint(Point local, SPoint32& outImage) const {
    // Goes through the port so that a subclass with another port origin still gets the right image
    // point.
    LocalToPortPoint(local);
    outImage = SPoint32{local.h - mImageLocation.h, local.v - mImageLocation.v};
}

void LView::ImageToLocalPoint(const SPoint32& image, Point& outLocal) const {
    outLocal = Point{image.v + mImageLocation.v, image.h + mImageLocation.h};
    PortToLocalPoint(outLocal);
}

Boolean LView::ImageRectIntersectsFrame(const SRect32& imageRect) const {
    const Rect portRect = MakeRect(imageRect.left + mImageLocation.h, imageRect.top + mImageLocation.v,
                                   imageRect.right + mImageLocation.h, imageRect.bottom + mImageLocation.v);
    Rect frame;
    CalcPortFrameRect(frame);
    Rect common;
    return SectRect(portRect, frame, common);
}

// --- Drawing and mouse -----------------------------------------------------------------------

Boolean LView::FocusDraw(LPane*) {
    const StFocusRedirect* redirect = StFocusRedirect::Of(*this);
    GrafPtr port = redirect != nullptr ? redirect->GetPort() : GetMacPort();
    if (port == nullptr) {
        return false;
    }
    // The port comes first because SetOrigin and ClipRect act on the current one, and the origin
    // before the clip because the revealed rectangle is in local coordinates. A redirect replaces
    // the port and adds its shift to the origin.
    SetPort(port);
    const Point origin = GetPortOrigin();
    const Point shift = redirect != nullptr ? redirect->OriginShift() : Point{};
    SetOrigin(origin.h + shift.h, origin.v + shift.v);
    Rect revealed;
    CalcRevealedLocalRect(revealed);
    ClipRect(revealed);
    return true;
}

void LView::Draw(RgnHandle region) {
    LPane::Draw(region);
    if (!IsVisible()) {
        return;
    }
    // The view itself is already drawn, so subpanes land on top of it. Without a region there are
    // no bounds to look up, and a short list is asked directly.
    if (region != nullptr && mSubPanes.GetCount() >= kIndexedSubPanes) {
        std::vector<LPane*> meeting;
        CollectSubPanesMeeting(region, meeting);
        for (LPane* sub : meeting) {
            sub->Draw(region);
        }
        return;
    }
    for (ArrayIndexT i = 1; i <= mSubPanes.GetCount(); ++i) {
        LPane* sub = mSubPanes[i];
        if (sub->FrameMeets(region)) {
            sub->Draw(region);
        }
    }
}

// --- The index of subpanes by image rows -----------------------------------------------------

void LView::SubPanesChanged() {
    // Only marked here, so adding a thousand subpanes costs one rebuild at the next lookup. Before
    // the first lookup there is no index to mark.
    if (mRowIndex != nullptr) {
        mRowIndex->stale = true;
    }
}

void LView::SubPaneFrameChanged(const LPane& sub) {
    // While the view moves its subpanes with its image, their places in the image stay; a subpane
    // that does not follow is found by the scroll itself.
    if (!mMovingSubPanes && !sub.mStaysWhileSuperScrolls) {
        SubPanesChanged();
    }
}

// Works in two passes: the first collects each subpane's rows and the full range, the second files
// list positions into bands sized for that range. The result holds positions, not panes, so it is
// valid only until the list changes.
const LView::SRowIndex& LView::FreshRowIndex() const {
    if (mRowIndex == nullptr) {
        mRowIndex = std::make_unique<SRowIndex>();
    }
    SRowIndex& index = *mRowIndex;
    if (!index.stale) {
        return index;
    }
    index.bands.clear();
    index.apart.clear();
    struct SRows {
        ArrayIndexT at;
        SInt64 top, bottom;
    };
    std::vector<SRows> rows;
    rows.reserve(std::size_t(mSubPanes.GetCount()));
    SInt64 lowest = 0, highest = 0;
    for (ArrayIndexT i = 1; i <= mSubPanes.GetCount(); ++i) {
        const LPane* sub = mSubPanes[i];
        Rect frame;
        sub->CalcPortFrameRect(frame);
        if (sub->mStaysWhileSuperScrolls) {
            index.apart.push_back(i);
        } else if (!EmptyRect(frame)) { // an empty frame meets nothing
            // Rows are counted from the image's top, not the port's, which is why scrolling leaves
            // them valid. They are 64-bit so that the subtraction cannot overflow.
            const SRows r{i, SInt64(frame.top) - mImageLocation.v, SInt64(frame.bottom) - mImageLocation.v};
            lowest = rows.empty() ? r.top : std::min(lowest, r.top);
            highest = rows.empty() ? r.bottom : std::max(highest, r.bottom);
            rows.push_back(r);
        }
    }
    // Bands at least kIndexBand rows high, and never more than kMostIndexBands of them, however
    // far apart the subpanes lie; a subpane across very many bands is asked always instead.
    const SInt64 span = highest - lowest;
    // A span of 10000 rows keeps the minimum of 128. A span of 2000000 gives 244 + 1 = 245 rows a
    // band and so 8164 bands, under the limit.
    index.bandHeight = SInt32(std::max<SInt64>(kIndexBand, span / kMostIndexBands + 1));
    const auto band = [&](SInt64 row) { return SInt32((row - lowest) / index.bandHeight); };
    index.bands.assign(std::size_t(rows.empty() ? 0 : band(highest - 1) + 1), {});
    for (const SRows& r : rows) {
        // The bottom row is exclusive: a subpane from row 0 to 128 lies in band 0 alone when bands
        // are 128 high.
        const SInt32 first = band(r.top), last = band(r.bottom - 1);
        if (last - first >= kMostBandsOfOnePane) {
            index.apart.push_back(r.at);
            continue;
        }
        for (SInt32 b = first; b <= last; ++b) {
            index.bands[std::size_t(b)].push_back(r.at);
        }
    }
    // Lookups must subtract this row before dividing, as band 0 begins at the highest subpane and
    // not at the image's top.
    index.firstRow = lowest;
    // Cleared last, so if an allocation throws halfway the index is still stale and is built
    // again.
    index.stale = false;
    return index;
}

void LView::CollectSubPanesMeeting(RgnHandle region, std::vector<LPane*>& outPanes) const {
    outPanes.clear();
    if (region == nullptr || mSubPanes.GetCount() < kIndexedSubPanes) {
        for (LPane* sub : mSubPanes) {
            if (sub->FrameMeets(region)) {
                outPanes.push_back(sub);
            }
        }
        return;
    }
    const Rect bounds = region->Bounds();
    if (EmptyRect(bounds)) {
        return;
    }
    const SRowIndex& index = FreshRowIndex();
    // A copy, since the bands' entries are appended to it.
    std::vector<ArrayIndexT> found = index.apart;
    if (!index.bands.empty()) {
        // From port rows to rows below the first band's start. With bands of 128, a top of 200 and
        // a bottom of 400 select bands 1 to 3.
        const SInt64 top = SInt64(bounds.top) - mImageLocation.v - index.firstRow;
        const SInt64 bottom = SInt64(bounds.bottom) - mImageLocation.v - index.firstRow;
        const SInt64 last = SInt64(index.bands.size()) - 1;
        const SInt64 from = std::max<SInt64>(0, top < 0 ? -1 : top / index.bandHeight);
        const SInt64 to = std::min<SInt64>(last, (bottom - 1) / index.bandHeight);
        // The test on bottom is needed for an update wholly above the first band: division rounds
        // toward zero, so a small negative row would otherwise select band 0.
        for (SInt64 b = from; b <= to && bottom > 0; ++b) {
            const auto& listed = index.bands[std::size_t(b)];
            found.insert(found.end(), listed.begin(), listed.end());
        }
    }
    // A subpane is listed once in each band it crosses, so duplicates must go or it would be drawn
    // twice. Sorting by position also restores the back-to-front order.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (const ArrayIndexT i : found) {
        LPane* sub = mSubPanes[i];
        // Bands narrow the choice by rows only; the frame itself still decides, columns included.
        if (sub->FrameMeets(region)) {
            outPanes.push_back(sub);
        }
    }
}

void LView::Click(SMouseDownEvent& ioEvent) {
    // The view handles the click itself only when no visible subpane is hit; a subview repeats the
    // same search among its own.
    if (LPane* hit = FindSubPaneHitBy(ioEvent.wherePort.h, ioEvent.wherePort.v)) {
        hit->Click(ioEvent);
    } else {
        LPane::Click(ioEvent);
    }
}

void LView::AdjustMouse(Point portMouse, const EventRecord& event, RgnHandle outMouseRgn) {
    if (LPane* hit = FindSubPaneHitBy(portMouse.h, portMouse.v)) {
        hit->AdjustMouse(portMouse, event, outMouseRgn);
    } else {
        LPane::AdjustMouse(portMouse, event, outMouseRgn);
    }
}

// --- Printing --------------------------------------------------------------------------------

void LView::PrintPanel(const PanelSpec& panel, RgnHandle region) {
    LPane::PrintPanel(panel, region);
    if (!IsVisible()) {
        return;
    }
    for (ArrayIndexT i = 1; i <= mSubPanes.GetCount(); ++i) {
        LPane* sub = mSubPanes[i];
        // Each subpane that meets the region is printed back to front, after the view itself.
        if (sub->FrameMeets(region)) {
            sub->SuperPrintPanel(panel, region);
        }
    }
}

Boolean LView::ScrollToPanel(const PanelSpec& panel) {
    UInt32 across = 0;
    UInt32 down = 0;
    CountPanels(across, down);
    // Panels count from 1, so 0 is refused, as is a panel past the last.
    if (panel.horizIndex < 1 || panel.vertIndex < 1 || panel.horizIndex > across || panel.vertIndex > down) {
        return false;
    }
    // The third panel across with a frame 500 wide begins at 1000. The scroll is not pinned, so
    // the last panel may run past the image's end and still begin where the previous one stopped.
    ScrollImageTo(SInt32(panel.horizIndex - 1) * mFrameSize.width,
                  SInt32(panel.vertIndex - 1) * mFrameSize.height, false);
    return true;
}

void LView::CountPanels(UInt32& outHoriz, UInt32& outVert) const {
    auto count = [](SInt32 image, SInt32 frame) -> UInt32 {
        // Also keeps a frame of zero size out of the division; there is always at least one panel.
        if (frame <= 0 || image <= frame) {
            return 1;
        }
        // Rounds up: an image of 1200 in a frame of 500 gives 1699 / 500 = 3 panels, the last
        // partly filled.
        return UInt32((image + frame - 1) / frame);
    };
    outHoriz = count(mImageSize.width, mFrameSize.width);
    outVert = count(mImageSize.height, mFrameSize.height);
}

// --- Copies ----------------------------------------------------------------------------------

SPaneInfo PaneInfoForCopy(const LPane& source) {
    SPaneInfo info;
    SDimension32 size;
    source.GetFrameSize(size);
    SPoint32 location;
    source.GetFrameLocation(location);
    info.width = size.width;
    info.height = size.height;
    info.left = location.h;
    info.top = location.v;
    // The pane's own setting: a copy of a pane inside a hidden view (a staff waiting to be
    // placed) must show once its own view is shown.
    info.visible = source.IsShown();
    info.enabled = source.IsEnabled();
    source.GetFrameBinding(info.bindings);
    info.userCon = source.GetUserCon();
    return info;
}

SViewInfo ViewInfoForCopy(const LView& source) {
    SViewInfo info;
    source.GetImageSize(info.imageSize);
    // The position is taken, not the image's place in the port, so the constructor can restore the
    // same view of the image wherever the copy's frame lies.
    source.GetScrollPosition(info.scrollPos);
    source.GetScrollUnit(info.scrollUnit);
    info.reconcileOverhang = source.GetReconcileOverhang();
    return info;
}
