/*
 * Joins one styled text engine instance to a pane of the view framework, so that the engine's view
 * and destination rectangles and the pane's frame and image keep describing the same text.
 * Operations that touch the text first call FocusEngine, which gives the engine its port, then
 * call the engine, and afterwards fit the image with AdjustImageToText and bring its position into
 * line with CheckScroll. Calls from the engine arrive at static functions that find their view
 * through ViewOf. Dragging shares sDragSource between the view a range leaves and the view it
 * lands in, and printing shares mPageBreaks between CountPanels and ScrollToPanel.
 */
#include "WTextView.h"

#include "CKeyFilters.h"
#include "Cursors.h"
#include "FontRegistry.h"
#include "Geometry.h"
#include "LDragTask.h"
#include "LException.h"
#include "LHandleStream.h"
#include "LScrollerView.h"
#include "LStream.h"
#include "LWindow.h"
#include "MacRoman.h"
#include "MouseTracking.h"
#include "QuickDraw.h"
#include "ResourceStore.h"
#include "ResourceTypes.h"
#include "StFeatureFlag.h"
#include "TickClock.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

// The exception carries the engine's own code, so a caller that catches it can still tell one
// failure from another.
void ThrowIfEngineError(OSErr err) {
    if (err != noErr) {
        throw LException(err, "text engine error " + std::to_string(err));
    }
}

// Points an engine at a port for the life of the object and back at the one it had.
class StEnginePort {
public:
    // The old port is read before the new one goes in. If either call fails the constructor
    // throws, and the destructor then does not run.
    StEnginePort(WEReference we, GrafPtr port) : mWE(we) {
        ThrowIfEngineError(WEGetInfo(wePort, &mSaved, we));
        ThrowIfEngineError(WESetInfo(wePort, &port, we));
    }
    // The result is dropped because a destructor must not throw, least of all while another
    // exception is on its way out.
    ~StEnginePort() { WESetInfo(wePort, &mSaved, mWE); }
    StEnginePort(const StEnginePort&) = delete;
    StEnginePort& operator=(const StEnginePort&) = delete;

private:
    WEReference mWE;
    GrafPtr mSaved = nullptr;
};

// The engine features a copy of a view takes over from its source.
constexpr SInt16 kCopiedFeatures[] = {weFInhibitColor, weFMonoStyled,   weFInhibitRedraw, weFDrawOffscreen,
                                      weFUseTempMem,   weFInhibitRecal, weFDragAndDrop,   weFIntCutAndPaste,
                                      weFUndo,         weFReadOnly,     weFOutlineHilite, weFAutoScroll};

// The flavours in which a copy takes over its source's whole text.
constexpr FlavorType kCopiedFlavors[] = {kTypeText, kTypeCharFormat, kTypeStyleTable, kTypeParaFormat,
                                         kTypeRulerTable};

} // namespace

// ---- construction --------------------------------------------------------------------------------

WTextView::WTextView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, UInt16 textAttributes,
                     SInt16 textTraitsID, SInt16 initialTextID, UInt32 engineOptions)
    : LView(paneInfo, viewInfo), LDragAndDrop(static_cast<LPane*>(this)), mTextAttributes(textAttributes),
      mTextTraitsID(textTraitsID), mInitialTextID(initialTextID) {
    // Virtual calls made from here reach WTextView's versions, even when the object being made is
    // of a derived class.
    DisposingEngineOnFailure([&] { StartEngine(engineOptions); });
}

// Differs from the constructor above in its LCommander base alone, which is built with
// SOutsideChain, as in the copy constructor.
WTextView::WTextView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, UInt16 textAttributes,
                     SInt16 textTraitsID, SInt16 initialTextID, UInt32 engineOptions,
                     LCommander::SOutsideChain)
    : LView(paneInfo, viewInfo), LCommander(LCommander::SOutsideChain{}),
      LDragAndDrop(static_cast<LPane*>(this)), mTextAttributes(textAttributes), mTextTraitsID(textTraitsID),
      mInitialTextID(initialTextID) {
    DisposingEngineOnFailure([&] { StartEngine(engineOptions); });
}

void WTextView::StartEngine(UInt32 engineOptions) {
    // The instance must exist before the rectangles are aligned: AlignWasteViewRects goes through
    // Engine(), which raises "asrt" without one.
    InitTextView(engineOptions);
    AlignWasteViewRects();
}

// A copy is made where nothing is to take commands through it: the default commander stays what
// it was.
WTextView::WTextView(const WTextView& source)
    : LView(PaneInfoForCopy(source), ViewInfoForCopy(source)), LCommander(LCommander::SOutsideChain{}),
      WText(source), LDragAndDrop(static_cast<LPane*>(this)), mTextAttributes(source.mTextAttributes),
      mTextTraitsID(source.mTextTraitsID), mInitialTextID(source.mInitialTextID),
      mForeColor(source.mForeColor), mBackColor(source.mBackColor) {
    // WText's copy constructor leaves mWERef null, so the new view has no engine until CopyTextOf
    // makes one.
    DisposingEngineOnFailure([&] { CopyTextOf(source); });
}

// Builds a second engine with the source's options, margins and rectangles, then moves the whole
// text across as streamed flavours. Engine() raises "asrt" at the start if the source has no
// instance to copy.
void WTextView::CopyTextOf(const WTextView& source) {
    WEReference from = source.Engine();
    UInt32 options = 0;
    for (SInt16 feature : kCopiedFeatures) {
        if (WEFeatureFlag(feature, weBitTest, from) != 0) {
            // A feature's number is its bit position in the options: features numbered 1 and 4,
            // for example, would give 2 + 16 = 18.
            options |= UInt32(1) << feature;
        }
    }
    InitTextView(options);
    // The margins are copied after InitTextView, because its call of AdaptToEnclosingScroller sets
    // both to 0.
    mScrollerMarginV = source.mScrollerMarginV;
    mScrollerMarginH = source.mScrollerMarginH;
    LongRect r;
    WEGetViewRect(&r, from);
    SetViewRect(r);
    WEGetDestRect(&r, from);
    SetDestRect(r);

    // The handles array points into blocks, so blocks has to live until WEPut has returned.
    ByteBlock blocks[std::size(kCopiedFlavors)];
    const ByteBlock* handles[std::size(kCopiedFlavors)];
    for (size_t i = 0; i < std::size(kCopiedFlavors); ++i) {
        WEStreamRange(0, kTextEnd, kCopiedFlavors[i], 0, &blocks[i], from);
        handles[i] = &blocks[i];
    }
    // The copy starts with nothing to undo: undoing its making would empty it.
    StFeatureFlag noUndo(weFUndo, weBitClear, this);
    // The range from 0 to kTextEnd is replaced, so a text that InitTextView put in for
    // mInitialTextID gives way to the source's. The first block holds the characters. The other
    // flavours and their blocks go in as parallel arrays that both start one element later, which
    // makes the count 5 - 1 = 4.
    WEPut(0, kTextEnd, blocks[0].data(), SInt32(blocks[0].size()), kTextEncodingMultiRun, 0,
          SInt32(std::size(kCopiedFlavors)) - 1, kCopiedFlavors + 1, handles + 1, mWERef);
}

void WTextView::DisposingEngineOnFailure(const std::function<void()>& construct) {
    try {
        construct();
    } catch (...) {
        // No destructor runs for a view whose construction failed.
        WEDispose(mWERef);
        // The base classes are still destroyed after the rethrow, and mWERef must not point at a
        // disposed instance while that happens.
        mWERef = nullptr;
        throw;
    }
}

// Ends the instance of a view whose construction succeeded. WText's destructor disposes of
// nothing, so this class has to do it.
WTextView::~WTextView() {
    EndLife();
    if (mWERef != nullptr) {
        WEDispose(mWERef);
        mWERef = nullptr;
    }
}

// Creates the engine from the pane's frame, hooks it to this view, gives it a first style and
// alignment and puts in the initial text, if there is one. The destination width has to be settled
// before WENew. It throws on failure and relies on DisposingEngineOnFailure around it to dispose
// of a half-made engine.
void WTextView::InitTextView(UInt32 engineOptions) {
    Rect frame;
    CalcLocalFrameRect(frame);
    mScroller = nullptr;
    mTextModel.reset();
    AdaptToEnclosingScroller();

    SDimension32 image;
    GetImageSize(image);
    // The rectangle starts with no width, its right edge on the frame's left, and the next line
    // widens it. For a frame from 10 to 210, a wrapping text ends at 210. A text that does not
    // wrap ends at 10 plus the image's width, or at 4010 when the image has no width yet.
    LongRect dest{frame.top, frame.left, frame.bottom, frame.left};
    dest.right += HasWordWrap() ? frame.right - frame.left : image.width > 0 ? image.width : 4000;
    {
        // While the image gets its first size, mReconcileOverhang is false, so a
        // ReconcileFrameAndImage that comes of it goes no further than the base class's part. The
        // old value is put back for later resizes.
        const Boolean reconcile = mReconcileOverhang;
        mReconcileOverhang = false;
        ResizeImageTo(dest.right - dest.left, frame.bottom - frame.top, false);
        mReconcileOverhang = reconcile;
    }
    const LongRect view{frame.top, frame.left, frame.bottom, frame.right};
    ThrowIfEngineError(WENew(&dest, &view, engineOptions, &mWERef));
    // Gives the new engine this view's port, or a null one if the pane cannot be focused yet.
    FocusEngine();
    // A view makes thousands of engines as a score is read: its reference and hooks go in at once.
    ThrowIfEngineError(WESetOwner(this, &WTextView::MyClickLoop, &WTextView::RedrawHook,
                                  &WTextView::MyDragHiliteProc, mWERef));

    // These values stand when mTextTraitsID is 0 and also when its resource is not found. A
    // missing initial text, by contrast, throws further down.
    TextStyle style{applFont, normal, 12, WDefaultColor};
    SInt8 alignment = weFlushDefault;
    if (mTextTraitsID != 0) {
        if (const std::optional<TextTraitsRecord> traits = ResourceStore::GetTextTraits(mTextTraitsID)) {
            // A font name wins over the font number, which counts only when the name is empty.
            style.tsFont = traits->fontName.Length() > 0
                               ? FontRegistry::Shared().GetFNum(traits->fontName.View())
                               : traits->fontNumber;
            style.tsSize = traits->size;
            style.tsFace = Style(traits->style & 0xFF);
            style.tsColor = traits->color;
            // Only the low byte is kept and then read as signed, so a justification of -1 becomes
            // 0xFF and comes out as -1 again.
            alignment = SInt8(traits->justification & 0xFF);
        }
    }
    // A new text has nothing to undo: its first style and alignment keep no state for it. Nobody
    // listens to a view being made, so no one is told of them.
    ThrowIfEngineError(WEStyleWhole(&style, alignment, mWERef));

    if (mInitialTextID != 0) {
        const std::optional<std::string> text = ResourceStore::GetText(mInitialTextID);
        if (!text) {
            throw LException(resNotFound, ResourceStore::Describe(FourCC("TEXT"), mInitialTextID));
        }
        // Without this the user's first Undo could take the initial text out. The flag returns to
        // its former state when the block ends.
        StFeatureFlag noUndo(weFUndo, weBitClear, this);
        InsertText(text->data(), SInt32(text->size()), nullptr, nullptr, nullptr, nullptr,
                   insertText_DrawNow);
        // Puts the caret in front of the text just inserted. In a view that is not selectable the
        // call returns without effect.
        SetTextSelection(0, 0);
    }
}

// Takes ownership of model; null removes the present one. Resetting to the pointer already held
// would delete the object and keep its address, hence the comparison.
void WTextView::SetTextModel(WTextModel* model) {
    if (model != mTextModel.get()) {
        mTextModel.reset(model);
    }
}

// ---- the engine and the framework in step ----------------------------------------------------------

bool WTextView::FocusEngine() {
    // The engine draws into the port held under wePort, so this runs ahead of engine calls that
    // may draw. When the pane cannot be focused the engine gets a null port, and callers such as
    // SpendTime and InsideDropArea take the false result as a sign to stop.
    const bool focused = FocusDraw();
    GrafPtr port = focused ? GetPort() : nullptr;
    ThrowIfEngineError(SetInfo(wePort, &port));
    return focused;
}

bool WTextView::IsReadOnly() {
    return FeatureFlag(weFReadOnly, weBitTest) != 0;
}

// Engine callbacks receive nothing but the instance, and the view pointer is kept in its weRefCon.
// InitTextView puts it in as a WTextView pointer, so it must be read back as exactly that type:
// with several base classes, a pointer to one of them may hold another address.
WTextView* WTextView::ViewOf(WEReference we) {
    void* view = nullptr;
    if (WEGetInfo(weRefCon, &view, we) != noErr || view == nullptr) {
        throw LException(err_Assertion, "text engine without a view");
    }
    return static_cast<WTextView*>(view);
}

// Answers the engine's wish to redraw by invalidating, not by drawing. Both corners go from local
// to port coordinates, the result is cut to the part of the view that is revealed, and an area
// with nothing left after that is dropped.
void WTextView::RedrawHook(const LongRect* area, WEReference we) {
    WTextView* view = ViewOf(we);
    Point topLeft{area->top, area->left};
    Point botRight{area->bottom, area->right};
    view->LocalToPortPoint(topLeft);
    view->LocalToPortPoint(botRight);
    Rect portArea{topLeft.v, topLeft.h, botRight.v, botRight.h};
    Rect revealed;
    view->GetRevealedRect(revealed);
    if (view->IsVisible() && SectRect(portArea, revealed, portArea)) {
        view->InvalPortRect(&portArea);
    }
}

// Copies the framework's geometry into the engine: the frame becomes the view rectangle and the
// image becomes the destination, both in local coordinates. AdjustImageToText goes the other way.
// An image 300 wide and 500 high whose corner is at local 0, 0 gives a destination with bottom 500
// and right 300.
void WTextView::AlignWasteViewRects() {
    Rect frame;
    CalcLocalFrameRect(frame);
    const LongRect view{frame.top, frame.left, frame.bottom, frame.right};
    // Local coordinates are the image's: its top-left corner is the origin.
    SPoint32 image;
    GetImageLocation(image);
    Point topLeft{image.v, image.h};
    PortToLocalPoint(topLeft);
    SDimension32 size;
    GetImageSize(size);
    const LongRect dest{topLeft.v, topLeft.h, topLeft.v + size.height, topLeft.h + size.width};
    // Both in one step: a text pane is aligned twice as it is made, and a score makes thousands.
    // The engine lays the text out again in the new width when it is next measured or drawn, so a
    // wrapping text needs no call for that.
    WESetViewAndDestRect(&view, &dest, Engine());
}

// The image takes the size of the engine's destination rectangle, so this belongs after an edit
// and not before it. Reading that rectangle lays the text out, which is the cost
// insertText_FitLater lets a caller put off.
void WTextView::AdjustImageToText() {
    LongRect dest;
    GetDestRect(dest);
    ResizeImageTo(dest.right - dest.left, dest.bottom - dest.top, true);
}

void WTextView::CheckScroll() {
    // Only where the text begins matters until it has moved: a text that stays where it is is
    // not laid out for the check (a text read from a file is checked at every style run).
    LongPt origin;
    // Worked through: the engine has scrolled the text up by 20, so its origin is at -20 while the
    // image's corner is at 0, and dv is -20. The image is scrolled by 20. Both engine rectangles
    // then move by 20, the destination back to 0 and a view rectangle of 0 to 100 on to 20 to 120.
    GetDestOrigin(origin);
    SPoint32 image;
    GetImageLocation(image);
    Point imageTopLeft{image.v, image.h};
    PortToLocalPoint(imageTopLeft);
    const SInt32 dh = origin.h - imageTopLeft.h;
    const SInt32 dv = origin.v - imageTopLeft.v;
    if (dh == 0 && dv == 0) {
        return;
    }
    LongRect dest;
    GetDestRect(dest);
    // The image goes where the engine put the text. That moves the local coordinates, in which
    // the engine holds its rectangles, by as much.
    LView::ScrollImageBy(-dh, -dv, false);
    LongRect view;
    GetViewRect(view);
    OffsetRect(view, -dh, -dv);
    SetViewRect(view);
    OffsetRect(dest, -dh, -dv);
    SetDestRect(dest);
    // The local coordinates have just moved, so the port has to be focused afresh before the
    // engine draws again.
    FocusEngine();
}

// Sends a framework scroll through the engine. For a dv of 30 the engine scrolls by -30,
// CheckScroll finds the text 30 away from the image and moves the image by 30 to match.
// CheckScroll calls LView's version by name, so it does not come back here.
void WTextView::ScrollImageBy(SInt32 dh, SInt32 dv, Boolean refresh) {
    if (dh == 0 && dv == 0) {
        return;
    }
    // The guard is declared outside the if so that it lasts to the end of the function and covers
    // both Scroll and CheckScroll.
    std::optional<StFeatureFlag> holdRedraw;
    if (!refresh) {
        holdRedraw.emplace(weFInhibitRedraw, weBitSet, this);
    }
    FocusEngine();
    Scroll(-dh, -dv);
    CheckScroll();
}

// Gives the engine the new geometry before reading anything back. In a wrapping text the image
// first takes the frame's new width with its old height, then AlignWasteViewRects passes that
// width to the engine, and AdjustImageToText finally picks up the height that the new line breaks
// give. Drawing waits for the single Refresh near the end.
void WTextView::ResizeFrameBy(SInt32 dw, SInt32 dh, Boolean refresh) {
    LView::ResizeFrameBy(dw, dh, false);
    if (HasWordWrap()) {
        SDimension32 image;
        GetImageSize(image);
        ResizeImageTo(mFrameSize.width, image.height, false);
    }
    AlignWasteViewRects();
    AdjustImageToText();
    if (HasWordWrap()) {
        FocusEngine();
        // New line breaks can carry the selection to another line, so it is brought into view
        // again, and CheckScroll lets the image follow.
        SelView();
        CheckScroll();
    }
    if (refresh) {
        Refresh();
    }
    // The margins are distances between this frame and the scroller's, so a change of size calls
    // for measuring them again.
    if (mHasScroller) {
        AdaptToEnclosingScroller();
    }
}

void WTextView::MoveBy(SInt32 dh, SInt32 dv, Boolean refresh) {
    LView::MoveBy(dh, dv, refresh);
    // The engine keeps its own copy of the frame, which is out of date after a move.
    AlignWasteViewRects();
}

void WTextView::AdaptToNewSurroundings() {
    LView::AdaptToNewSurroundings();
    AdaptToEnclosingScroller();
}

void WTextView::ReconcileFrameAndImage(Boolean refresh) {
    LView::ReconcileFrameAndImage(refresh);
    // The image is already resized in InitTextView before an engine exists, and GetDestRect needs
    // one.
    if (!mReconcileOverhang || mWERef == nullptr) {
        return;
    }
    LongRect dest, view;
    GetDestRect(dest);
    GetViewRect(view);
    // A text shorter than the view is shown from its top.
    if (dest.bottom - dest.top < view.bottom - view.top && dest.top != view.top) {
        // With a view from 0 to 200 and a text from -50 to 50, the text is moved down by 0 - (-50)
        // = 50 and lies from 0 to 100. CheckScroll then moves the image to the same place.
        OffsetRect(dest, 0, view.top - dest.top);
        SetDestRect(dest);
        Refresh();
        CheckScroll();
    }
}

// Finds the nearest scroller around this view. The one remembered from last time counts only while
// it is still among the superviews, so a view that has been moved elsewhere looks again.
// mHasScroller is brought up to date either way, and the result is null when no scroller encloses
// the view.
LScrollerView* WTextView::GetScroller() {
    LScrollerView* scroller = mScroller.Get();
    bool encloses = false;
    for (LView* v = GetSuperView(); v != nullptr && scroller != nullptr; v = v->GetSuperView()) {
        encloses = encloses || v == scroller;
    }
    if (!encloses) {
        scroller = nullptr;
        for (LView* v = GetSuperView(); v != nullptr && scroller == nullptr; v = v->GetSuperView()) {
            scroller = dynamic_cast<LScrollerView*>(v);
        }
        mScroller = scroller;
    }
    mHasScroller = scroller != nullptr;
    return scroller;
}

void WTextView::AdaptToEnclosingScroller() {
    mScroller = nullptr;
    mScrollerMarginH = mScrollerMarginV = 0;
    if ((mTextAttributes & textAttr_ScrollerMargins) == 0) {
        // Nothing to measure: whatever needs the scroller looks for it then (GetScroller), and
        // a resize has no margins to measure again.
        mHasScroller = false;
        return;
    }
    LScrollerView* scroller = GetScroller();
    if (scroller == nullptr) {
        return;
    }
    Rect mine, theirs;
    CalcPortFrameRect(mine);
    scroller->CalcPortFrameRect(theirs);
    // A margin is measured only in a direction where the frame is bound on both sides. A text
    // starting at 20 in a scroller starting at 5 gets a margin of 15. In other directions it stays
    // at the 0 set above.
    if (mFrameBinding.left && mFrameBinding.right) {
        mScrollerMarginH = SInt16(mine.left - theirs.left);
    }
    if (mFrameBinding.top && mFrameBinding.bottom) {
        mScrollerMarginV = SInt16(mine.top - theirs.top);
    }
}

// Tests whether the point of an offset lies within the enclosing scroller's frame. The answer is
// true without a test when there is no scroller or when the scroller is the direct superview. The
// line's height is not considered, so a line counts as in view by its point alone.
bool WTextView::CursorInView(SInt32 offset) {
    LScrollerView* scroller = GetScroller();
    if (scroller == nullptr || scroller == GetSuperView()) {
        return true;
    }
    LongPt pt;
    SInt16 lineHeight = 0;
    GetPoint(offset, 0, pt, lineHeight);
    Point port{pt.v, pt.h};
    LocalToPortPoint(port);
    Rect frame;
    scroller->CalcPortFrameRect(frame);
    return PtInRect(port, frame);
}

// ---- drawing -------------------------------------------------------------------------------------

Boolean WTextView::FocusDraw(LPane* subPane) {
    const Boolean focused = LView::FocusDraw(subPane);
    if (!focused) {
        return false;
    }
    if (mScrollerMarginH != 0 || mScrollerMarginV != 0) {
        // Drawing may reach past the frame by the margins, within what the superview reveals.
        Rect clip;
        CalcPortFrameRect(clip);
        // A negative inset widens: with a margin of 10, a frame from 50 to 250 becomes 40 to 260,
        // before the superview's revealed part cuts it down again.
        InsetRect(clip, -mScrollerMarginH, -mScrollerMarginV);
        if (mSuperView != nullptr) {
            Rect superRevealed;
            mSuperView->GetRevealedRect(superRevealed);
            SectRect(clip, superRevealed, clip);
            // The rectangle is in port coordinates up to here. ClipRect takes it in the port's
            // current coordinates, so the origin is added first.
            const Point origin = GetPortOrigin();
            OffsetRect(clip, origin.h, origin.v);
            ClipRect(clip);
        }
    }
    // The port keeps its colours from one pane to the next, so this view's own are set at each
    // successful focus.
    ApplyForeAndBackColors();
    return true;
}

void WTextView::ApplyForeAndBackColors() const {
    RGBForeColor(&mForeColor);
    RGBBackColor(&mBackColor);
}

// A null argument leaves that colour as it is. Nothing is redrawn here; the colours reach the port
// at the next focus.
void WTextView::SetForeAndBackColor(const RGBColor* fore, const RGBColor* back) {
    if (fore != nullptr) {
        mForeColor = *fore;
    }
    if (back != nullptr) {
        mBackColor = *back;
    }
}

void WTextView::EraseUpdateArea(const Region& area) {
    Region copy = area;
    EraseRgn(&copy);
}

void WTextView::DrawSelf() {
    // Drawn into the port being drawn (a window, a printout, a picture) with its clip, which is
    // the area to update.
    StEnginePort drawing(Engine(), GetPort());
    Region update;
    GetClip(&update);
    Region area = update;
    // With margins of 10, a frame from 0 to 100 is widened by 9 to run from -9 to 109. The ring
    // between the two joins the area to erase, while Update below still gets the plain clip.
    if (mScrollerMarginH != 0 || mScrollerMarginV != 0) {
        Rect frame, wide;
        CalcLocalFrameRect(frame);
        wide = frame;
        InsetRect(wide, -(mScrollerMarginH - 1), -(mScrollerMarginV - 1));
        area = Region::Union(Region::Difference(Region(wide), Region(frame)), update);
    }
    EraseUpdateArea(area);
    Update(&update);
    if (mDropHilited) {
        // The update drew the text afresh under the highlight.
        InvertDropHilite();
    }
}

void WTextView::SuperPrintPanel(const PanelSpec& superPanel, RgnHandle superRegion) {
    // The engine draws into the printer's port for the printout and returns to its own after.
    StEnginePort printing(Engine(), GetPort());
    LView::SuperPrintPanel(superPanel, superRegion);
}

// Writes the port, the base class's part, the view rectangle and the destination, in that order,
// which RestorePlace must follow exactly. The port is written as a bare pointer, so the record
// means something only within the same run of the program.
void WTextView::SavePlace(LStream& outPlace) {
    GrafPtr port = nullptr;
    ThrowIfEngineError(GetInfo(wePort, &port));
    outPlace.WriteBlock(&port, sizeof port);
    LView::SavePlace(outPlace);
    LongRect view, dest;
    GetViewRect(view);
    GetDestRect(dest);
    outPlace.WriteBlock(&view, sizeof view);
    outPlace.WriteBlock(&dest, sizeof dest);
}

void WTextView::RestorePlace(LStream& inPlace) {
    GrafPtr port = nullptr;
    inPlace.ReadBlock(&port, sizeof port);
    ThrowIfEngineError(SetInfo(wePort, &port));
    LView::RestorePlace(inPlace);
    LongRect view, dest;
    inPlace.ReadBlock(&view, sizeof view);
    inPlace.ReadBlock(&dest, sizeof dest);
    // The rectangles go in last, so they replace whatever the steps before have left in the
    // engine.
    SetViewRect(view);
    SetDestRect(dest);
}

// ---- target, caret and cursor --------------------------------------------------------------------------

void WTextView::BeTarget() {
    TargetChanged(true);
}

void WTextView::DontBeTarget() {
    TargetChanged(false);
}

void WTextView::TargetChanged(bool isTarget) {
    // The selection shows active and the caret blinks while the view is the target.
    FocusEngine();
    // The class name is needed because panes have an Activate and a Deactivate too, as the calls
    // on the scroller below show. These two go to the engine.
    isTarget ? WText::Activate() : WText::Deactivate();
    isTarget ? StartIdling() : StopIdling();
    if ((mTextAttributes & textAttr_ActivateScroller) != 0) {
        if (LScrollerView* scroller = GetScroller()) {
            isTarget ? scroller->Activate() : scroller->Deactivate();
        }
    }
}

void WTextView::SpendTime(const EventRecord&) {
    if (!IsSelectable() || !IsVisible() || !FocusEngine()) {
        return;
    }
    SInt32 start, end;
    GetTextSelection(start, end);
    // A selected range has no caret to blink, and one outside the scroller's frame should not be
    // drawn, so the engine gets its idle time only for a caret in sight.
    if (start == end && CursorInView(start)) {
        UInt32 sleep = 0;
        Idle(sleep);
    }
}

void WTextView::AdjustMouseSelf(Point portMouse, const EventRecord&, RgnHandle) {
    if (!FocusEngine()) {
        return;
    }
    // The engine wants a global point. If the port belongs to no window, the port point is passed
    // on as it came.
    Point global = portMouse;
    if (LWindow* window = LWindow::FetchWindowObject(GetMacPort())) {
        window->PortToGlobalPoint(global);
    }
    // The whole frame is the text's: where the engine sets no cursor (outside its view
    // rectangle) the I-beam shows all the same.
    if (!AdjustCursor(global, nullptr)) {
        SetCursor(GetCursor(iBeamCursor));
    }
}

// ---- selection and text --------------------------------------------------------------------------------

void WTextView::SetTextSelection(SInt32 start, SInt32 end) {
    // A view that is not selectable ignores the program's calls as well as the user's. Otherwise
    // the engine may scroll to show the selection, so CheckScroll follows, and the menus are
    // refreshed because Cut, Copy and Clear depend on whether anything is selected.
    if (!IsSelectable()) {
        return;
    }
    FocusEngine();
    WText::SetTextSelection(start, end);
    CheckScroll();
    SetUpdateCommandStatus(true);
}

void WTextView::SelectAll() {
    // With automatic scrolling off, selecting the whole text leaves the part on show where it is.
    StFeatureFlag noAutoScroll(weFAutoScroll, weBitClear, this);
    SetTextSelection(0, kTextEnd);
}

void WTextView::UserChangedText() {
    BroadcastMessage(msg_TextViewChanged, this);
}

void WTextView::InsertText(const void* text, SInt32 length, const ByteBlock* styles, const ByteBlock* soup,
                           const ByteBlock* paraFormats, const ByteBlock* rulers, SInt16 flags) {
    // A null pointer with length 0 passes as an empty text; with another length there would be
    // nothing to read.
    if (text == nullptr && length != 0) {
        throw LException(err_Assertion, "no text to insert");
    }
    InsertBytes(text, length, styles, soup, paraFormats, rulers, flags);
}

void WTextView::InsertText(const ByteBlock* text, const ByteBlock* styles, const ByteBlock* soup,
                           const ByteBlock* paraFormats, const ByteBlock* rulers, SInt16 flags) {
    if (text == nullptr) {
        throw LException(err_Assertion, "no text to insert");
    }
    InsertBytes(text->data(), SInt32(text->size()), styles, soup, paraFormats, rulers, flags);
}

// Both forms of InsertText end here. The flags decide whether the whole text is replaced, whether
// drawing happens at once, whether the image is fitted now or by the caller later, and whether the
// sizes in styles are carried ones.
void WTextView::InsertBytes(const void* text, SInt32 length, const ByteBlock* styles, const ByteBlock* soup,
                            const ByteBlock* paraFormats, const ByteBlock* rulers, SInt16 flags) {
    // Called for its check alone: without an instance it throws before any flag or selection has
    // been touched.
    Engine();
    if ((flags & insertText_ReplaceAll) != 0) {
        // Layout is held only while the selection is made. The guard ends with this block, before
        // the insertion.
        StFeatureFlag holdLayout(weFInhibitRecal, weBitSet, this);
        SelectAll();
    }
    {
        std::optional<StFeatureFlag> holdRedraw;
        if ((flags & insertText_DrawNow) == 0) {
            holdRedraw.emplace(weFInhibitRedraw, weBitSet, this);
        }
        // What the program inserts goes in even where the user may not type.
        StFeatureFlag writable(weFReadOnly, weBitClear, this);
        FocusEngine();
        // The guards in this block are undone when it is left, also by this exception, so a failed
        // insertion leaves the text as read-only as it was.
        ThrowIfEngineError(InsertFormattedText(text, length, styles, soup, paraFormats, rulers,
                                               (flags & insertText_CarriedSizes) != 0));
    }
    if ((flags & insertText_FitLater) == 0) {
        AdjustImageToText();
    }
    CheckScroll();
    if ((flags & insertText_DrawNow) != 0) {
        FocusEngine();
        Refresh();
    }
    UserChangedText();
}

void WTextView::InsertCopyText(const ByteBlock* text, const ByteBlock* styles, const ByteBlock* soup,
                               const ByteBlock* paraFormats, const ByteBlock* rulers, SInt16 flags) {
    // With insertText_ReplaceAll taken out of the flags, the text goes in at the selection and the
    // rest stays.
    InsertText(text, styles, soup, paraFormats, rulers, SInt16(flags & ~insertText_ReplaceAll));
}

namespace {
// The flavours of a transfer block, in their order.
constexpr FlavorType kTransferFlavors[] = {kTypeText, kTypeStyles, kTypeSoup, kTypeParaFormat,
                                           kTypeRulerTable};
} // namespace

// Streams the range once for each entry of kTransferFlavors and writes the results one after
// another into a single block. InsertFromNativeH reads them back by position, so the list's order
// is the format. The last argument asks for carried sizes, which the reading side has to be told
// of.
ByteBlock WTextView::CopyIntoNativeH(SInt32 start, SInt32 end) {
    LHandleStream out;
    for (const FlavorType flavour : kTransferFlavors) {
        ByteBlock scratch;
        ThrowIfEngineError(StreamRange(start, end, flavour, 0, &scratch, true));
        out.WriteHandle(scratch);
    }
    ByteBlock native = out.DetachDataHandle();
    if (native.empty()) {
        throw LException(err_Assertion, "no transfer block made");
    }
    return native;
}

void WTextView::InsertFromNativeH(const ByteBlock& native, SInt16 flags) {
    LHandleStream in{ByteBlock(native)};
    ByteBlock blocks[std::size(kTransferFlavors)];
    for (ByteBlock& block : blocks) {
        // A missing block (count -1) or one that runs past the data is refused.
        in.ReadHandle(block);
    }
    // Index 2 is kTypeSoup in kTransferFlavors. An empty soup goes on as null, while the other
    // blocks are passed even when empty. insertText_CarriedSizes is added because CopyIntoNativeH
    // streams the sizes that way.
    const ByteBlock* soup = blocks[2].empty() ? nullptr : &blocks[2];
    InsertText(&blocks[0], &blocks[1], soup, &blocks[3], &blocks[4], SInt16(flags | insertText_CarriedSizes));
}

OSErr WTextView::AESetStyle(UInt16 mode, const TextStyle& style, bool) {
    FocusEngine();
    return Changed(SetStyle(mode, style));
}

OSErr WTextView::AESetRuler(UInt32 mode, const WERuler& ruler, bool) {
    FocusEngine();
    return Changed(SetRuler(mode, ruler));
}

// Takes the result of an engine call its caller has already made. The image, the scroll position,
// the listeners and the menus are brought up to date even for an error, which goes back to the
// caller and is not thrown.
OSErr WTextView::Changed(OSErr result) {
    AdjustImageToText();
    CheckScroll();
    UserChangedText();
    SetUpdateCommandStatus(true);
    return result;
}

void WTextView::StyleCheck(const TextStyle& style, Boolean& outEnabled, Boolean& outUsesMark,
                           UInt16& outMark) {
    outEnabled = true;
    outUsesMark = true;
    outMark = noMark;
    UInt16 mode = weDoFace;
    TextStyle shared;
    if (ContinuousStyle(mode, shared) && (mode & weDoFace) != 0) {
        // Plain has no bit of its own, so it needs a separate test. A selection that is bold and
        // italic throughout has face 1 + 2 = 3, and the Bold item tests 3 & 1, which is not 0, so
        // it gets its mark.
        const bool bothPlain = shared.tsFace == normal && style.tsFace == normal;
        if (bothPlain || (shared.tsFace & style.tsFace) != 0) {
            outMark = checkMark;
        }
    }
}

// ---- dragging the selection ----------------------------------------------------------------------------

bool WTextView::IsInSelection(Point local) {
    SInt32 start, end;
    GetTextSelection(start, end);
    if (start == end) {
        return false;
    }
    // GetHiliteRgn returns a new region that belongs to the caller, so the unique_ptr disposes of
    // it on the way out.
    const std::unique_ptr<Region> area(GetHiliteRgn(start, end));
    return area != nullptr && area->Contains(local);
}

// ClickSelf asks this before starting a drag as well, so a selection in a read-only text cannot be
// dragged out either.
bool WTextView::TakesDrops() {
    return FeatureFlag(weFDragAndDrop, weBitTest) == 1 && FeatureFlag(weFReadOnly, weBitTest) == 0;
}

namespace {

// The range of a text being dragged, while its drag runs: a drop in this program takes the range
// out of its text when it moves it.
struct SDragSource {
    // A TPaneRef reads null once its view is gone, so a drop can tell that the source no longer
    // exists.
    TPaneRef<WTextView> view;
    SInt32 start = 0;
    SInt32 end = 0;
};
// Holds a view only while BeginDrag has a drag running. InsideDropArea and DoDragReceive read it
// to recognise a drag that started in this program's own text.
SDragSource sDragSource;

class StDragSource {
public:
    StDragSource(WTextView& view, SInt32 start, SInt32 end) { sDragSource = SDragSource{&view, start, end}; }
    // Clearing in a destructor also covers a drag that ends with an exception.
    ~StDragSource() { sDragSource = SDragSource{}; }
    StDragSource(const StDragSource&) = delete;
    StDragSource& operator=(const StDragSource&) = delete;
};

// A drag of selected text: its characters for any program, and the range with its formatting for
// the program's own texts.
class WTextDragTask : public LDragTask {
public:
    WTextDragTask(const EventRecord& mouseDown, ByteBlock text, ByteBlock native, const Rect& localBounds)
        : LDragTask(mouseDown), mText(std::move(text)), mNative(std::move(native)), mBounds(localBounds) {}

protected:
    void AddFlavors(DragReference) override {
        // The number 1 is part of an agreement with DoDragReceive, which asks item 1 for
        // kTransferFlavor. That flavour is marked as sender-only, so other programs are offered
        // just the characters.
        constexpr ItemReference kItem = 1;
        mDrag.AddFlavor(kItem, kTypeText, mText);
        mDrag.AddFlavor(kItem, WTextView::kTransferFlavor, mNative, flavorSenderOnly);
        AddRectDragItem(kItem, mBounds);
    }

private:
    ByteBlock mText;
    ByteBlock mNative;
    Rect mBounds;
};

// An item without the flavour, or with no data in it, gives an empty block. The block is cut at
// the end to the size that GetFlavorData reports back.
ByteBlock FlavorBytes(DragReference drag, ItemReference item, OSType type) {
    SInt32 size = 0;
    if (GetFlavorDataSize(drag, item, type, &size) != noErr || size <= 0) {
        return {};
    }
    ByteBlock bytes(static_cast<size_t>(size));
    GetFlavorData(drag, item, type, bytes.data(), &size);
    bytes.resize(static_cast<size_t>(size));
    return bytes;
}

bool DragHasOption(DragReference drag) {
    // Option held when the drag started or when it ends copies.
    SInt16 modifiers = 0, down = 0, up = 0;
    GetDragModifiers(drag, &modifiers, &down, &up);
    return ((down | up) & optionKey) != 0;
}

} // namespace

// False means the mouse did not move far enough for a drag, and ClickSelf then treats the press as
// an ordinary click. Once a drag has run the result is true, whether or not anything accepted it.
bool WTextView::BeginDrag(const SMouseDownEvent& mouseDown) {
    if (!WaitMouseMovedForTextDrag(mouseDown.macEvent.where)) {
        return false;
    }
    SInt32 start, end;
    GetTextSelection(start, end);
    // Both forms are made before the drag starts, so what is dropped is the range as it was then.
    // The formatted form has carried sizes.
    ByteBlock native = CopyIntoNativeH(start, end);
    ByteBlock text;
    ThrowIfEngineError(StreamRange(start, end, kTypeText, 0, &text));
    FocusDraw();
    const std::unique_ptr<Region> area(GetHiliteRgn(start, end));
    const Rect bounds = area != nullptr ? area->Bounds() : Rect{};
    // The source has to stay registered for the whole of DoDrag, since a drop within this program
    // reads it while that call is still running.
    const StDragSource source(*this, start, end);
    WTextDragTask task(mouseDown.macEvent, std::move(text), std::move(native), bounds);
    task.DoDrag();
    return true;
}

// ---- the view as a drop area -----------------------------------------------------------------------------

Point WTextView::GlobalToLocalPoint(Point global) const {
    if (const LWindow* window = GetDropWindow()) {
        window->GlobalToPortPoint(global);
    }
    PortToLocalPoint(global);
    return global;
}

Boolean WTextView::DragIsAcceptable(DragReference drag) {
    // The text's end has to be in sight for a drop, by CursorInView's rules, so a text that has no
    // scroller, or sits directly in one, passes this part.
    if (!TakesDrops() || !CursorInView(GetTextLength())) {
        return false;
    }
    UInt16 count = 0;
    if (CountDragItems(drag, &count) != noErr || count == 0) {
        return false;
    }
    // Drag items are numbered from 1. One item without text is enough to refuse the whole drag.
    for (UInt16 i = 1; i <= count; ++i) {
        ItemReference item = 0;
        FlavorFlags flags = 0;
        if (GetDragItemReferenceNumber(drag, i, &item) != noErr ||
            GetFlavorFlags(drag, item, kTypeText, &flags) != noErr) {
            return false;
        }
    }
    return true;
}

Boolean WTextView::PointInDropArea(Point globalPoint) {
    if (GetScroller() == nullptr) {
        return LDragAndDrop::PointInDropArea(globalPoint);
    }
    const LWindow* window = GetDropWindow();
    Rect frame;
    if (window == nullptr || !CalcPortFrameRect(frame)) {
        return false;
    }
    window->GlobalToPortPoint(globalPoint);
    // The area reaches beyond the frame by sMaxScrollDelta, so a drag held just outside still
    // arrives at InsideDropArea, which scrolls the text for it.
    InsetRect(frame, -sMaxScrollDelta, -sMaxScrollDelta);
    return PtInRect(globalPoint, frame);
}

void WTextView::EnterDropArea(DragReference drag, Boolean) {
    // The answer is kept for as long as the drag stays, so InsideDropArea need not go through the
    // items at each movement.
    mDragAcceptable = DragIsAcceptable(drag);
    mDragOutsideSince = 0;
}

void WTextView::InsideDropArea(DragReference drag) {
    if (!mDragAcceptable || !FocusEngine()) {
        return;
    }
    Point mouse, pinned;
    GetDragMouse(drag, &mouse, &pinned);
    const Point local = GlobalToLocalPoint(mouse);
    Rect frame;
    CalcLocalFrameRect(frame);
    if (PtInRect(local, frame)) {
        mDragOutsideSince = 0;
        SInt8 edge = 0;
        const SInt32 offset = GetOffset(LongPt{local.v, local.h}, edge);
        // Both ends count as inside, in step with DoDragReceive, which ignores such a drop. With 5
        // to 10 being dragged, offsets 5 to 10 show no drop caret and 11 does.
        const bool inOwnSelection =
            sDragSource.view.Get() == this && offset >= sDragSource.start && offset <= sDragSource.end;
        inOwnSelection ? WEHideDropCaret(Engine()) : WEShowDropCaret(offset, Engine());
        DragAttributes attributes = 0;
        GetDragAttributes(drag, &attributes);
        WEHiliteDropAreaProcPtr hook = nullptr;
        // The area is highlighted only after the drag has left the window it started in.
        if ((attributes & kDragHasLeftSenderWindow) != 0 && GetInfo(weHiliteDropAreaHook, &hook) == noErr &&
            hook != nullptr) {
            hook(drag, true, Engine());
        }
        return;
    }
    WEHideDropCaret(Engine());
    const UInt32 now = TickCount();
    // A value of 0 stands for a drag that is not outside, so a tick count of 0 is stored as 1.
    // Scrolling begins after more than 10 ticks, about a sixth of a second: outside since tick
    // 100, nothing happens at 110 and the first step comes at 111.
    if (mDragOutsideSince == 0) {
        mDragOutsideSince = now == 0 ? 1 : now;
    } else if (now - mDragOutsideSince > 10) {
        MyClickLoop(Engine());
    }
}

void WTextView::LeaveDropArea(DragReference drag) {
    if (FocusEngine()) {
        WEHideDropCaret(Engine());
    }
    WEHiliteDropAreaProcPtr hook = nullptr;
    // The hook is called even if nothing was highlighted; UnhiliteDropArea returns at once when
    // mDropHilited is false.
    if (GetInfo(weHiliteDropAreaHook, &hook) == noErr && hook != nullptr) {
        hook(drag, false, Engine());
    }
    mDragAcceptable = false;
}

// Highlighting is an inversion, so a second one would wipe it out. The flag makes repeated calls
// harmless.
void WTextView::HiliteDropArea(DragReference) {
    if (mDropHilited) {
        return;
    }
    InvertDropHilite();
    mDropHilited = true;
}

void WTextView::UnhiliteDropArea(DragReference) {
    if (!mDropHilited) {
        return;
    }
    InvertDropHilite();
    mDropHilited = false;
}

// Inverts a band 2 pixels wide along the inside of the frame. The same call draws the band and
// removes it, as long as the pixels below have not been redrawn in between; DrawSelf inverts again
// for that case.
void WTextView::InvertDropHilite() {
    if (!FocusDraw()) {
        return;
    }
    Rect frame;
    CalcLocalFrameRect(frame);
    Rect inner = frame;
    InsetRect(inner, 2, 2);
    Region band = Region::Difference(Region(frame), Region(inner));
    InvertRgn(&band);
}

// The engine holds this function as its hook, so exceptions are turned into result codes here and
// do not pass through the engine's code.
OSErr WTextView::MyDragHiliteProc(void* drag, bool hilite, WEReference we) {
    try {
        WTextView* view = ViewOf(we);
        hilite ? view->HiliteDropArea(drag) : view->UnhiliteDropArea(drag);
        return noErr;
    } catch (const LException& e) {
        return OSErr(e.GetErrorCode());
    } catch (...) {
        return OSErr(err_Assertion);
    }
}

// Takes the drop in one of two ways. Within the same text the range is moved or copied as one
// action; from elsewhere it is inserted here first and then, for a move between this program's
// texts, deleted from its source. Both ways end by selecting what arrived.
void WTextView::DoDragReceive(DragReference drag) {
    if (!TakesDrops()) {
        return;
    }
    FocusEngine();
    // The caret and the highlight go before the text changes, while the pixels they were drawn
    // over are still there.
    WEHideDropCaret(Engine());
    UnhiliteDropArea(drag);
    Point mouse, pinned;
    GetDragMouse(drag, &mouse, &pinned);
    const Point local = GlobalToLocalPoint(mouse);
    SInt8 edge = 0;
    SInt32 offset = GetOffset(LongPt{local.v, local.h}, edge);
    const bool copying = DragHasOption(drag);

    // The program's own drag brings its range with the formatting; any other, its characters.
    WTextView* const from = sDragSource.view.Get();
    const SInt32 start = sDragSource.start;
    const SInt32 end = sDragSource.end;
    FlavorFlags flags = 0;
    // Both conditions are needed: a live source view to take the range from, and the formatted
    // flavour under item 1.
    const bool own = from != nullptr && GetFlavorFlags(drag, 1, kTransferFlavor, &flags) == noErr;
    ByteBlock native;
    ByteBlock text;
    if (own) {
        native = FlavorBytes(drag, 1, kTransferFlavor);
    } else {
        UInt16 count = 0;
        CountDragItems(drag, &count);
        for (UInt16 i = 1; i <= count; ++i) {
            ItemReference item = 0;
            GetDragItemReferenceNumber(drag, i, &item);
            const ByteBlock bytes = FlavorBytes(drag, item, kTypeText);
            // Lines end in a return here, whatever the other program ends them with.
            const std::string lines = ReturnsForLineEnds(
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
            text.insert(text.end(), lines.begin(), lines.end());
        }
    }
    // Counted after the line ends have been converted, since the length is used below to select
    // what actually went in.
    const SInt32 length = own ? end - start : SInt32(text.size());
    const auto insert = [&](WTextView& into) {
        own ? into.InsertFromNativeH(native, 0)
            : into.InsertText(text.data(), SInt32(text.size()), nullptr, nullptr, nullptr, nullptr, 0);
    };

    // Inserting, deleting and reporting the change run code that may end this view, so the steps
    // after them test this reference first.
    const TPaneRef<WTextView> self(this);
    if (own && from == this) {
        if (offset >= start && offset <= end) {
            return; // dropped on itself
        }
        // One action to undo: taking the range out and putting it in at the drop.
        ThrowIfEngineError(BeginAction());
        if (!copying) {
            SetTextSelection(start, end);
            ThrowIfEngineError(Delete());
            if (offset > end) {
                // Taking out the range shifts everything behind it. For 5 to 10 dropped at 20 the
                // insertion goes to 20 - 5 = 15, and 15 to 20 is selected at the end. A drop at 3
                // stays at 3.
                offset -= end - start;
            }
        }
        SetTextSelection(offset, offset);
        insert(*this);
        ThrowIfEngineError(EndAction(weAKDrag));
    } else {
        SetTextSelection(offset, offset);
        insert(*this);
        // The source loses its range only after the insertion has worked; an exception there
        // leaves the source text whole.
        if (own && !copying) {
            from->FocusEngine();
            from->SetTextSelection(start, end);
            ThrowIfEngineError(from->Delete());
            from->AdjustImageToText();
            from->DragChangedText();
        }
        if (self) {
            DropReceived();
        }
    }
    if (self) {
        // The text dropped stays selected where it landed.
        SetTextSelection(offset, offset + length);
        AdjustImageToText();
        CheckScroll();
        // The insertion ran without insertText_DrawNow, which held back the engine's drawing, so
        // the view is redrawn as a whole here.
        Refresh();
        DragChangedText();
        SetUpdateCommandStatus(true);
    }
}

// ---- pages of the view printed itself ------------------------------------------------------------------

void WTextView::CountPanels(UInt32& outHoriz, UInt32& outVert) const {
    // The framework asks for the count on a const view, while the engine queries used here are not
    // const. The page starts are kept in mPageBreaks for ScrollToPanel. An empty image or a text
    // without lines gives 0 pages.
    auto& self = const_cast<WTextView&>(*this);
    mPageBreaks.clear();
    SDimension32 image;
    GetImageSize(image);
    SDimension16 frame;
    GetFrameSize(frame);
    const SInt32 lines = self.CountLines();
    SInt32 top = 0;
    SInt32 line = 0;
    while (top < image.height && line < lines) {
        mPageBreaks.push_back(top);
        const SInt32 first = line;
        SInt32 sum = 0;
        SInt32 last = 0;
        while (sum < frame.height && line < lines) {
            last = self.GetHeight(line, line + 1);
            sum += last;
            ++line;
        }
        // A line that reaches or passes the frame's bottom starts the next page, but a page
        // always keeps its first line.
        if (sum >= frame.height && line - 1 > first) {
            sum -= last;
            --line;
        }
        top += sum;
    }
    outHoriz = 1;
    outVert = UInt32(mPageBreaks.size());
}

Boolean WTextView::ScrollToPanel(const PanelSpec& panel) {
    // The pages come from the last CountPanels; before that mPageBreaks is empty and each request
    // is refused. Pages count from 1, and there is one column.
    if (panel.horizIndex > 1 || panel.vertIndex < 1 || panel.vertIndex > mPageBreaks.size()) {
        return false;
    }
    const size_t page = panel.vertIndex - 1;
    const SInt32 top = mPageBreaks[page];
    const SInt32 bottom = page + 1 < mPageBreaks.size() ? mPageBreaks[page + 1] : GetHeight(0, CountLines());
    SDimension16 frame;
    GetFrameSize(frame);
    // The frame gets exactly the page's height, so no part of the next page's first line shows.
    // For a page from 0 to 90 in a frame of 100 the change is -10. LPane's version is called by
    // name because this class's own would fit the image and might wrap the text again.
    LPane::ResizeFrameBy(0, bottom - top - frame.height, false);
    AlignWasteViewRects();
    ScrollImageTo(0, top, false);
    return true;
}

// ---- keys, commands and clicks -------------------------------------------------------------------------

Boolean WTextView::HandleKeyPress(const EventRecord& keyEvent) {
    const SInt16 c = SInt16(keyEvent.message & 0xFF);
    EKeyStatus status = CKeyFilters::PrintingCharField(keyEvent);
    if (IsReadOnly()) {
        // In a read-only text the cursor keys still work, and the rest go up the chain of command.
        if (status != keyStatus_TECursor) {
            return PassKeyUp(keyEvent);
        }
        FocusEngine();
        Key(c, keyEvent.modifiers);
        return true;
    }

    // Handling a key may take the keyboard elsewhere or even end this view: what follows the key
    // is done only while the view lives and is still the target it was.
    LCommander* const target = GetTarget();
    const TPaneRef<WTextView> self(this);
    SInt32 start, end;
    GetTextSelection(start, end);
    const bool wasEmpty = start == end;
    FocusEngine();
    // Command combinations are turned into pass-up first, and the test for Return and Tab below
    // then picks those two out again, so the order of these steps counts.
    if ((keyEvent.modifiers & cmdKey) != 0 && status != keyStatus_TECursor) {
        status = keyStatus_PassUp;
    }
    if (status == keyStatus_ExtraEdit && c == kForwardDeleteKey) {
        status = keyStatus_TEDelete;
    } else if (status == keyStatus_PassUp && (c == kReturnKey || c == '\t')) {
        status = keyStatus_Input; // Command-Return and Command-Tab type a return or a tab
    }

    Boolean handled = true;
    switch (status) {
    case keyStatus_Input:
        // The menus are refreshed at the first key of a stretch of typing, not at each one.
        // mDeleting does the same for a stretch of deletions and is cleared by the next key that
        // is not a delete.
        if (!IsTyping()) {
            SetUpdateCommandStatus(true);
        }
        FocusEngine();
        Key(c, keyEvent.modifiers);
        UserChangedText();
        break;
    case keyStatus_TEDelete:
        FocusEngine();
        Key(c, keyEvent.modifiers);
        UserChangedText();
        if (!mDeleting) {
            mDeleting = true;
            SetUpdateCommandStatus(true);
        }
        break;
    case keyStatus_TECursor: {
        // The run and the alignment are noted before the key, so that the menus are refreshed only
        // if the caret has moved to text with another style run or alignment.
        const SInt32 run = OffsetToRun(start);
        const SInt8 alignment = GetAlignment();
        FocusEngine();
        Key(c, keyEvent.modifiers);
        GetTextSelection(start, end);
        if (OffsetToRun(start) != run || GetAlignment() != alignment) {
            SetUpdateCommandStatus(true);
        }
        break;
    }
    default:
        handled = PassKeyUp(keyEvent);
        break;
    }
    if (self.Get() == nullptr) {
        return handled;
    }

    GetTextSelection(start, end);
    if ((start == end) != wasEmpty) {
        SetUpdateCommandStatus(true);
    }
    if (status != keyStatus_TEDelete) {
        mDeleting = false;
    }
    if (GetTarget() == target) {
        // The first check brings the image to where the key has left the text, so the fitting
        // starts from matching positions. Fitting may move the text once more, as
        // ReconcileFrameAndImage does for a short one, and the second check follows that.
        CheckScroll();
        AdjustImageToText();
        CheckScroll();
    }
    return handled;
}

Boolean WTextView::ObeyCommand(CommandT command, void* ioParam) {
    FocusEngine();
    const bool readOnly = IsReadOnly();
    switch (command) {
    case cmd_Undo:
    case cmd_Redo:
    case cmd_Cut:
    case cmd_Paste:
    case cmd_Clear:
        // In a read-only text these commands do nothing, yet they count as handled and are not
        // passed on.
        if (!readOnly) {
            if (command == cmd_Clear) {
                Delete(); // an empty selection leaves nothing to clear
            } else {
                ThrowIfEngineError(command == cmd_Undo   ? Undo()
                                   : command == cmd_Redo ? Redo()
                                   : command == cmd_Cut  ? Cut()
                                                         : Paste());
            }
            UserChangedText();
            SetUpdateCommandStatus(true);
        }
        break;
    case cmd_Copy:
        if (IsSelectable()) {
            ThrowIfEngineError(Copy());
        }
        // Copying leaves the text as it was, so the fitting and the scroll check at the end are
        // skipped.
        return true;
    case cmd_SelectAll:
        if (IsSelectable()) {
            SelectAll();
        }
        break;
    case msg_TabSelect:
        // False tells the sender that a disabled view does not take the selection.
        if (!IsEnabled()) {
            return false;
        }
        if (IsSelectable()) {
            SelectAll();
        }
        break;
    default:
        return LCommander::ObeyCommand(command, ioParam);
    }
    AdjustImageToText();
    CheckScroll();
    return true;
}

void WTextView::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark,
                                  UInt16& outMark, Str255& outName) {
    outUsesMark = false;
    // Commands numbered from cmd_Undo to cmd_SelectAll are answered here and the rest by
    // LCommander. One within the range but without a case below keeps the outEnabled it came with.
    if (command < cmd_Undo || command > cmd_SelectAll) {
        LCommander::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
        return;
    }
    FocusEngine();
    const bool readOnly = IsReadOnly();
    SInt32 start, end;
    GetTextSelection(start, end);
    switch (command) {
    case cmd_Undo:
        if (readOnly) {
            outEnabled = false;
        } else if (const SInt16 undoKind = GetIndUndoInfo(1); undoKind > 0) {
            outEnabled = true;
            // The strings are counted from 1 and the first belongs to kind 0, so kind 1 takes the
            // second.
            GetIndString(outName, kUndoTextsID, SInt16(undoKind + 1));
        } else {
            // Undo redoes what was undone last, of whatever kind it was.
            const SInt16 redoKind = GetIndUndoInfo(-1);
            outEnabled = redoKind > 0;
            GetIndString(outName, kRedoTextsID, SInt16(redoKind + 1));
        }
        break;
    case cmd_Cut:
    case cmd_Clear:
        outEnabled = !readOnly && start != end;
        break;
    case cmd_Copy:
        if (IsSelectable()) {
            outEnabled = start != end;
        }
        break;
    case cmd_Paste:
        outEnabled = !readOnly && CanPaste();
        break;
    case cmd_SelectAll:
        outEnabled = GetTextLength() > 0;
        break;
    default:
        break;
    }
}

void WTextView::ClickSelf(const SMouseDownEvent& mouseDown) {
    if (!IsSelectable()) {
        return;
    }
    if (!IsTarget()) {
        // The first click makes the view the target and puts the caret at the start, unless the
        // selection is out of sight, when the view stays as it is.
        SInt32 start, end;
        GetTextSelection(start, end);
        if (!CursorInView(start) && (start == end || !CursorInView(end))) {
            return;
        }
        {
            // Automatic scrolling is off so that moving the caret to the start does not scroll the
            // text away under the mouse.
            StFeatureFlag noAutoScroll(weFAutoScroll, weBitClear, this);
            FocusEngine();
            SetTextSelection(0, 0);
        }
        SwitchTarget(this);
        return;
    }
    FocusEngine();
    // BeginDrag comes last because it already follows the mouse; the tests before it keep that
    // from happening for other clicks. Shift is left out so that a Shift-click reaches the engine.
    if ((mouseDown.macEvent.modifiers & shiftKey) == 0 && TakesDrops() &&
        IsInSelection(mouseDown.whereLocal) && BeginDrag(mouseDown)) {
        return;
    }
    WText::Click(mouseDown.whereLocal, mouseDown.macEvent.modifiers, mouseDown.macEvent.when);
    AdjustImageToText();
    CheckScroll();
}

bool WTextView::MyClickLoop(WEReference we) {
    try {
        WTextView* view = ViewOf(we);
        LScrollerView* scroller = view->GetScroller();
        if (scroller == nullptr) {
            return true;
        }
        Rect frame;
        view->CalcLocalFrameRect(frame);
        Point mouse;
        GetMouse(&mouse);
        SInt32 dh = 0, dv = 0;
        // One direction is served at a time, in the order below, right, above, left, so a mouse
        // beyond the lower right corner scrolls down. The step grows with the distance up to
        // sMaxScrollDelta, and a mouse exactly on an edge gives 0 and scrolls nothing.
        if (mouse.v >= frame.bottom) {
            dv = std::min(mouse.v - frame.bottom, sMaxScrollDelta);
        } else if (mouse.h >= frame.right) {
            dh = std::min(mouse.h - frame.right, sMaxScrollDelta);
        } else if (mouse.v <= frame.top) {
            dv = -std::min(frame.top - mouse.v, sMaxScrollDelta);
        } else if (mouse.h <= frame.left) {
            dh = -std::min(frame.left - mouse.h, sMaxScrollDelta);
        }
        // The scroller's own scrolling view is moved, which need not be this one. The window is
        // updated only if that view reports that it did scroll.
        LView* scrolled = scroller->GetScrollingView();
        if ((dh != 0 || dv != 0) && scrolled != nullptr && scrolled->ScrollPinnedImageBy(dh, dv, true)) {
            // Updates wait while the mouse is tracked: the window shows the scrolled text now.
            if (LWindow* window = LWindow::FetchWindowObject(view->GetMacPort())) {
                window->UpdatePort();
            }
            // Updating the window may have focused other panes, and the engine goes on working
            // with the mouse after this returns.
            view->FocusEngine();
        }
        return true;
    } catch (...) {
        // An exception must not pass through the engine that called, so it ends here as a false
        // result.
        return false;
    }
}
