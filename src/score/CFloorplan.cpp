/*
 * Draws, edits, copies, prints and stores a floor plan: a stage outline within a frame that keeps
 * mWings free at each side and mCaptionPad free at the bottom. Its signs are subpanes placed
 * relative to the plan, and the editing passes walk a copy of the subpane list. Pins and texts are
 * known here only through the sign hooks and endpoint handlers, so these must be installed before
 * pins can be made or captions told from other signs. The registration at the end connects the
 * stored record with its reader, the score's floor plan list and a sample.
 */
#include "CFloorplan.h"

#include "ScoreViews.h"

#include "CRotator.h"
#include "CScore.h"
#include "CStaff.h"
#include "CStretchSymbol.h"
#include "CSymbolMarquee.h"
#include "Geometry.h"
#include "LCommander.h"
#include "LWindow.h"
#include "MouseTracking.h"
#include "QuickDraw.h"
#include "ScoreRecords.h"
#include "SignRegistry.h"
#include "StColorPenState.h"
#include "SymbolRecord.h"
#include "UQDraw.h"
#include "globals.h"

#include <algorithm>

namespace {

// More division marks than this cannot be told apart on any stage a page holds.
constexpr SInt32 kMaxMarks = 1000;

// Built on the first call, so hooks can be set even while other files' static objects are still
// being constructed.
CFloorplan::SSignHooks& Hooks() {
    static CFloorplan::SSignHooks hooks;
    return hooks;
}

std::vector<CFloorplan::EndpointHandler>& EndpointHandlers() {
    static std::vector<CFloorplan::EndpointHandler> handlers;
    return handlers;
}

// A value scaled by the magnification, truncated toward zero.
SInt32 Scaled(SInt32 value, float x) {
    return static_cast<SInt32>(static_cast<float>(value) * x);
}

} // namespace

void CFloorplan::SetSignHooks(const SSignHooks& hooks) {
    Hooks() = hooks;
}

const CFloorplan::SSignHooks& CFloorplan::GetSignHooks() {
    return Hooks();
}

// Handlers are kept in the order they were added, which matters because CopyEndpoints stops at the
// first one that accepts a sign. Null and repeated handlers are ignored.
void CFloorplan::AddEndpointHandler(EndpointHandler handler) {
    auto& handlers = EndpointHandlers();
    if (handler != nullptr && std::find(handlers.begin(), handlers.end(), handler) == handlers.end()) {
        handlers.push_back(handler);
    }
}

// ---------------------------------------------------------------- construction

CFloorplan::CFloorplan(LWindow* window, const SPaneInfo& paneInfo, const SViewInfo& viewInfo)
    : CScoreArea(window, paneInfo, viewInfo) {
    SetUserCon(static_cast<SInt32>(kUserCon));
}

CFloorplan::CFloorplan(LWindow* window, LView* parent, const SPaneInfo& paneInfo, const SViewInfo& viewInfo,
                       const SFloorplanInfo& info)
    : CScoreArea(window, paneInfo, viewInfo), mMeasureNumber(info.measureNumber),
      mSideMarks(NotNegative(info.sideMarks)), mBottomMarks(NotNegative(info.bottomMarks)), mGrid(info.grid),
      mCenterMark(info.centerMark), mCaptionPad(NotNegative(info.captionPad)),
      mWings(NotNegative(info.wings)), mAtBottom(info.atBottom), mAtRight(info.atRight),
      mResizeMode(info.resize) {
    SetUserCon(static_cast<SInt32>(kUserCon));
    // The magnification is truncated but never gives less than 1: 2.5 gives a thickness of 2, and
    // 0.5 gives 1.
    SetLineThickness(std::max<SInt32>(1, static_cast<SInt32>(gMagFactor)));
    ResizeFrameTo(info.size.width, info.size.height, false);
    PutInside(parent, true);
    PlaceInSuperFrameAt(info.location.h, info.location.v, true);
}

CFloorplan::CFloorplan(CHandleStream& stream, SInt16 version) : CScoreArea(stream) {
    SetUserCon(static_cast<SInt32>(kUserCon));
    static constexpr const char* kFields[] = {
        "measure number", "side marks", "bottom marks",  "grid",         "centre mark",
        "caption pad",    "wings",      "at the bottom", "at the right", "type"};
    SInt16 sideMarks = 0, bottomMarks = 0, captionPad = 0, wings = 0;
    stream.NameFields(kFields);
    // The order must match the one in WriteInfoToHandle. The counts and pads go into locals first,
    // so that the members receive clamped values only.
    stream >> mMeasureNumber >> sideMarks >> bottomMarks >> mGrid >> mCenterMark >> captionPad >> wings >>
        mAtBottom >> mAtRight;
    // Records before this version end without a type; reading one anyway would consume bytes that
    // belong to whatever follows.
    if (version >= kFirstTypedVersion) {
        stream >> mType;
    }
    // Counts divide the stage and pads cut it: a negative one would divide by zero or turn
    // the stage inside out.
    mSideMarks = static_cast<SInt16>(ClampRead(sideMarks, 0, kMaxMarks, "floor plan side marks"));
    mBottomMarks = static_cast<SInt16>(ClampRead(bottomMarks, 0, kMaxMarks, "floor plan bottom marks"));
    mCaptionPad = static_cast<SInt16>(ClampRead(captionPad, 0, kMaxPageSide, "floor plan caption pad"));
    mWings = static_cast<SInt16>(ClampRead(wings, 0, kMaxPageSide, "floor plan wings"));
    mLineThickness = 1;
}

CFloorplan::CFloorplan(const CFloorplan& source)
    : CScoreArea(source), mDoc(source.mDoc), mMeasureNumber(source.mMeasureNumber),
      mSideMarks(source.mSideMarks), mBottomMarks(source.mBottomMarks), mGrid(source.mGrid),
      mCenterMark(source.mCenterMark), mCaptionPad(source.mCaptionPad), mWings(source.mWings),
      mAtBottom(source.mAtBottom), mAtRight(source.mAtRight), mType(source.mType),
      mResizeMode(source.mResizeMode) {}

CFloorplan::~CFloorplan() {
    // The score has to drop the plan, or its floor plan list would keep a dangling pointer. The
    // direct superview is used when it is exactly a CScore; otherwise GetScore() supplies the
    // owner, if there is one.
    if (auto* score = dynamic_cast<CScore*>(GetSuperView()); IsExactly<CScore>(score)) {
        score->RemoveFloorplan(this);
    } else if (CScore* owner = GetScore()) {
        owner->RemoveFloorplan(this);
    }
}

// ---------------------------------------------------------------- attributes

void CFloorplan::SetCaptionPad(SInt16 pad, UInt8 resize) {
    pad = NotNegative(pad);
    // With resize the frame grows by the difference and the stage keeps its height: a pad going
    // from 10 to 14 adds 4. Without it the stage gives up the room. The difference needs the old
    // pad, so the member is set last.
    if (resize != 0) {
        ResizeFrameBy(0, pad - mCaptionPad, true);
        ResizeImageBy(0, pad - mCaptionPad, true);
    }
    mCaptionPad = pad;
}

void CFloorplan::SetWings(SInt16 wings, UInt8 resize) {
    wings = NotNegative(wings);
    // Wings lie on both sides, hence the factor 2: going from 7 to 10 widens the frame by 6 and
    // leaves the stage width unchanged.
    if (resize != 0) {
        ResizeFrameBy(2 * (wings - mWings), 0, true);
        ResizeImageBy(2 * (wings - mWings), 0, true);
    }
    mWings = wings;
}

void CFloorplan::FillInfoStruct(SFloorplanInfo& info) const {
    GetFrameLocation(info.location);
    GetFrameSize(info.size);
    info.measureNumber = mMeasureNumber;
    info.sideMarks = mSideMarks;
    info.bottomMarks = mBottomMarks;
    info.grid = mGrid;
    info.centerMark = mCenterMark;
    info.captionPad = mCaptionPad;
    info.wings = mWings;
    info.atBottom = mAtBottom;
    info.atRight = mAtRight;
    info.lineThickness = mLineThickness;
    // This points back at the live plan rather than a copy, so the info must not outlive the plan.
    info.floorplan = const_cast<CFloorplan*>(this);
}

SInt32 CFloorplan::CalcFrameHeight() const {
    return mFrameSize.height - mCaptionPad;
}

SInt32 CFloorplan::CalcVerticalMiddle() const {
    return (mFrameSize.height - mCaptionPad) / 2;
}

// ---------------------------------------------------------------- drawing

void CFloorplan::DrawSelf() {
    Rect frame;
    CalcLocalFrameRect(frame);
    DoQDInstructions(frame);
}

void CFloorplan::DoQDInstructions(Rect& frame) {
    StColorPenState saved;
    StColorPenState::Normalize();
    RGBForeColor(&mColor);
    RGBBackColor(&RGBWhite);
    const SInt32 t = mLineThickness;
    UQDraw::SetPenSize(mLineThickness);
    // Wide coordinates: a picture of a long score puts its first pages far down its image.
    const auto line = [](SInt32 h1, SInt32 v1, SInt32 h2, SInt32 v2) {
        MoveTo(h1, v1);
        LineTo(h2, v2);
    };
    const SInt32 top = frame.top;
    const SInt32 left = frame.left;
    const SInt32 right = frame.right;
    const SInt32 B = frame.bottom - mCaptionPad;
    const SInt32 L = left + mWings;
    // Without wings the right edge is the last column inside the frame. For a frame from 0 to 70,
    // wings of 7 give L = 7 and R = 63, while no wings give L = 0 and R = 69.
    const SInt32 R = mWings != 0 ? right - mWings : right - 1;
    // The pen hangs below and right of its point: the strokes end one thickness short.
    if (mType == NormalFloorplan) {
        // Three strokes leave the top open; the other type below leaves the bottom open instead.
        // With R = 69 and t = 2 the right stroke runs at 68 and so covers columns 68 and 69.
        MoveTo(L, top);
        LineTo(L, B - t);
        LineTo(R - t + 1, B - t);
        LineTo(R - t + 1, top);
    } else {
        MoveTo(L, B - t);
        LineTo(L, top);
        LineTo(R - t + 1, top);
        LineTo(R - t + 1, B - t);
    }
    if (mGrid != 0) {
        // A square of 0 (a low magnification) would never step on.
        const SInt32 s = std::max<SInt32>(gSqSize, 1);
        // A line that ends where it starts leaves a dot. The grid spans the wings too but stops
        // above the caption, and each row gets a closing dot in the last column, whatever the
        // step.
        for (SInt32 v = top; v < B; v += s) {
            for (SInt32 h = left; h < right; h += s) {
                line(h, v, h, v);
            }
            line(right - 1, v, right - 1, v);
        }
    }
    if (mSideMarks > 0) {
        // Integer division: a stage 100 high with 2 marks has a step of 33, so the marks fall at
        // 33 and 66 and the last gap takes the remainder. With more marks than pixels the step is
        // 0 and they all fall on the top edge.
        const SInt32 step = (B - top) / (mSideMarks + 1);
        for (SInt32 i = 1; i <= mSideMarks; ++i) {
            const SInt32 v = top + i * step;
            line(L, v, L + 3, v);
            line(R - 4, v, R - 1, v);
        }
    }
    if (mBottomMarks > 0) {
        const SInt32 step = (R - L) / (mBottomMarks + 1);
        for (SInt32 i = 1; i <= mBottomMarks; ++i) {
            const SInt32 h = L + i * step;
            line(h, B - 4, h, B - 1);
            line(h, top, h, top + 3);
        }
    }
    if (mCenterMark != 0) {
        // The full frame width serves here because the wings are equal; vertically the caption
        // must be left out, so B stands in for the bottom.
        const SInt32 cx = left + (right - left) / 2;
        const SInt32 cy = top + (B - top) / 2;
        line(cx - 2, cy, cx + 2, cy);
        line(cx, cy - 2, cx, cy + 2);
    }
}

void CFloorplan::DoSubpaneQDInstructions(Rect& frame) {
    // Each sign draws for the picture with the half pen in force.
    const TArray<LPane*> subs = GetSubPanes();
    for (LPane* sub : subs) {
        auto* sign = dynamic_cast<CSymbol*>(sub);
        if (sign == nullptr) {
            continue;
        }
        SPoint32 position;
        sign->FindPanePositionInSuperView(position);
        Rect r;
        sign->CalcLocalFrameRect(r);
        // Shifts the sign's own rectangle to its place in the picture. With frame.left 100,
        // position.h 20 and r.left 5 the shift is 115, which puts the left edge at 120.
        OffsetRect(r, frame.left + position.h - r.left, frame.top + position.v - r.top);
        MoveTo(r.left, r.top);
        sign->DrawForPICT(r);
    }
}

void CFloorplan::PrintPanelSelf(const PanelSpec&) {
    Rect frame;
    CalcLocalFrameRect(frame);
    if (gPrintFloorplanMarks) {
        DrawForPICT(frame);
        return;
    }
    // The guides help placing signs; the printed plan is the stage alone.
    const UInt8 grid = mGrid, center = mCenterMark;
    const SInt16 sideMarks = mSideMarks, bottomMarks = mBottomMarks;
    // DoQDInstructions reads the guides from the members, so hiding them means clearing them for
    // this one drawing. An early return before they are put back would strip the guides from the
    // plan itself.
    mGrid = mCenterMark = 0;
    mSideMarks = mBottomMarks = 0;
    DrawForPICT(frame);
    mGrid = grid;
    mCenterMark = center;
    mSideMarks = sideMarks;
    mBottomMarks = bottomMarks;
}

void CFloorplan::Enlarge(float x) {
    // At least 1: a thickness truncated to 0 would stay 0 at every later magnification.
    mLineThickness = static_cast<SInt16>(std::max<SInt32>(1, Scaled(mLineThickness, x)));
    ScaleSignFrame(*this, x);
    // Truncated like every value put through Scaled: wings of 7 at 1.5 become 10.
    mWings = static_cast<SInt16>(Scaled(mWings, x));
    mCaptionPad = static_cast<SInt16>(Scaled(mCaptionPad, x));
    const TArray<LPane*> subs = GetSubPanes();
    for (LPane* sub : subs) {
        auto* sign = dynamic_cast<CSymbol*>(sub);
        if (sign == nullptr) {
            continue;
        }
        sign->Enlarge(x);
        SPoint32 offset;
        sign->FindPanePositionInSuperView(offset);
        // The sign has been scaled in size; this moves it in proportion to the stage. At x = 1.5 a
        // sign at 40 moves by 20, to 60.
        sign->MoveBy(static_cast<SInt32>((x - 1.0f) * static_cast<float>(offset.h)),
                     static_cast<SInt32>((x - 1.0f) * static_cast<float>(offset.v)), true);
    }
}

// ---------------------------------------------------------------- records

void CFloorplan::WriteInfoToHandle(CHandleStream& stream, Point origin) {
    // The plan's own record is closed before its signs are written, and a separate end record
    // closes the group. A new field belongs after mType, with a version test in the stream
    // constructor, since that reads the fields in this same order.
    WriteRecordStart(stream, kFloorplanRecord);
    CSymbol::WriteInfoToHandle(stream, origin);
    stream << mMeasureNumber << mSideMarks << mBottomMarks << mGrid << mCenterMark << mCaptionPad << mWings
           << mAtBottom << mAtRight << mType;
    WriteRecordEnd(stream);
    // Its signs (a floor plan holds a text) are asked for ahead, as the score's and a staff's are.
    WriteInTurn(GetSubPanes().Items(), CSymbol::FromPane,
                [&](CSymbol* sign) { sign->WriteInfoToHandle(stream, origin); });
    WriteEndRecord(stream, kEndFloorplanRecord);
}

// ---------------------------------------------------------------- editing

void CFloorplan::ClickSelf(const SMouseDownEvent& event) {
    // The order decides who gets the click: an active drawing mode comes first, then signs waiting
    // to be placed, then the contents of a plan that is not selected. In floor-plan mode all
    // clicks go to the base class, as do those on a hot plan with nothing to draw or place.
    if (!gInFloorplanMode && gDrawingMode != 0) {
        MakeAllCold();
        HandleDrawingClick(event);
    } else if (!gInFloorplanMode && !gPlacementList.IsEmpty()) {
        PlaceSymbol(event);
    } else if (!gInFloorplanMode && !IsHot()) {
        // Outside floor-plan mode the plan itself is no target: its signs take the clicks, and
        // a drag over its empty stage selects among them.
        const Boolean moved = WaitMouseMoved(event.macEvent.where);
        MakeAllCold();
        // A plain click only deselects; a drag goes on to select signs.
        if (moved) {
            TrackContentsMarquee(event);
        }
    } else {
        CScoreArea::ClickSelf(event);
    }
}

void CFloorplan::TrackContentsMarquee(const SMouseDownEvent& event) {
    LView* container = GetSuperView();
    if (container == nullptr) {
        return;
    }
    // The marquee is tracked in the superview's coordinates, so it may reach beyond the plan, yet
    // only this plan is tested against it. Selection happens once, with the last rectangle, after
    // the button is released.
    Point local = event.wherePort;
    container->PortToLocalPoint(local);
    CSymbolMarquee marquee;
    marquee.Initialize(container, local, true);
    Rect r = marquee.Rect32ToRect(marquee.GetRect());
    while (StillDown()) {
        r = marquee.Continue();
    }
    Intersects(r, container, true);
    LCommander::SetUpdateCommandStatus(true);
}

void CFloorplan::PlaceSymbolSelf(const SMouseDownEvent& event) {
    if (Hooks().makeFloorPinOf != nullptr) {
        // A copy, so that the hook may change gPlacementList while the loop runs. The conversion
        // has to come before the base class places the queued signs.
        const TArray<CSymbol*> queued = gPlacementList;
        for (CSymbol* sign : queued) {
            Hooks().makeFloorPinOf(sign);
        }
    }
    Refresh();
    CScoreArea::PlaceSymbolSelf(event);
}

Point CFloorplan::PinOffset(UInt8 step) {
    // Indexed by sixteenths of a turn; the step wraps, so 26 reads the same entry as 10, which is
    // h -7 and v -2. Note that Point takes v first.
    static constexpr SInt16 dh[16] = {2, -2, -2, -2, -2, -2, -2, -2, -2, -4, -7, -9, -9, -8, -7, -4};
    static constexpr SInt16 dv[16] = {-9, -9, -7, -4, -2, -2, -2, -2, -2, -2, -2, -2, -2, -4, -7, -9};
    return Point{dv[step % 16], dh[step % 16]};
}

CSymbol* CFloorplan::InsertNewPin(SInt32 v, SInt32 h, UInt8 step) {
    if (Hooks().makeFloorPin == nullptr) {
        return nullptr;
    }
    // Reduced before use, so that a step of 18 turns the pin twice and is stored as direction 2.
    step %= 16;
    CRotator* pin = Hooks().makeFloorPin(gFloorPinSex);
    if (pin == nullptr) {
        return nullptr;
    }
    pin->PutInside(this, true);
    for (UInt8 i = 0; i < step; ++i) {
        pin->RotateClockwise(false, false);
    }
    pin->SetDirection(step);
    pin->PlaceInSuperImageAt(h, v, false);
    // The offsets fit the pins' glyphs, which grow with the magnification.
    const Point offset = PinOffset(step);
    // The pin was placed with its corner at the point asked for and is now shifted from there.
    // Step 0 at magnification 1.5 turns the offset h 2, v -9 into 3 and -13, as -13.5 is truncated
    // toward zero.
    pin->MoveBy(Scaled(offset.h, gMagFactor), Scaled(offset.v, gMagFactor), true);
    return pin;
}

void CFloorplan::RemoveSign(CSymbol* sign) {
    // A sign that is not directly in this plan is left alone. Otherwise it is deleted, and the
    // caller's pointer is no longer valid.
    if (sign == nullptr || sign->GetSuperView() != this) {
        return;
    }
    // Refreshed while it is still in the plan, because once detached it has no place there to
    // redraw.
    sign->Refresh();
    sign->PutInside(nullptr, false);
    delete sign;
}

Rect CFloorplan::SignRect(const CSymbol* sign) const {
    SPoint32 location;
    sign->GetFrameLocation(location);
    SDimension32 size;
    sign->GetFrameSize(size);
    // Both locations must be in the same coordinates; their difference is the offset from the
    // plan's corner. A sign at 130 in a plan at 100 gives 30.
    const SInt32 top = location.v - mFrameLocation.v;
    const SInt32 left = location.h - mFrameLocation.h;
    return Rect{top, left, top + size.height, left + size.width};
}

void CFloorplan::CopyEndpoints() {
    // A snapshot, so signs that a handler adds or removes do not disturb the iteration; added ones
    // are not visited in this pass.
    const TArray<LPane*> snapshot = GetSubPanes();
    for (LPane* sub : snapshot) {
        auto* sign = dynamic_cast<CSymbol*>(sub);
        if (sign == nullptr) {
            continue;
        }
        for (const EndpointHandler handler : EndpointHandlers()) {
            // The first handler to accept the sign ends the search for it.
            if (handler(*this, sign)) {
                Refresh();
                break;
            }
        }
    }
}

bool CFloorplan::IsCaptionText(const CSymbol* sign) const {
    if (sign == nullptr || mCaptionPad == 0 || Hooks().isText == nullptr || !Hooks().isText(sign)) {
        return false;
    }
    // Allows 5 pixels of overlap with the stage: in a frame 60 high with a pad of 14, a text
    // counts as caption from top 41 on.
    return SignRect(sign).top >= mFrameSize.height - mCaptionPad - 5;
}

void CFloorplan::FlipVertical(UInt8) {
    // Despite the name this is a half turn. The open side of the stage changes over, and each sign
    // is flipped both ways in itself and mirrored about both middles. Caption texts keep their
    // place, since the pad stays at the bottom.
    if (mType == NormalFloorplan) {
        mType = DirectorsFloorplan;
    } else if (mType == DirectorsFloorplan) {
        mType = NormalFloorplan;
    }
    const TArray<LPane*> subs = GetSubPanes();
    for (LPane* sub : subs) {
        auto* sign = dynamic_cast<CSymbol*>(sub);
        if (sign == nullptr || IsCaptionText(sign)) {
            continue;
        }
        sign->FlipVertical(false);
        sign->FlipHorizontal(false);
        FlipUpDownStage(sign, false);
        FlipStageLeftRight(sign, false);
    }
    Refresh();
}

void CFloorplan::FlipUpDownStage(CSymbol* sign, UInt8 refresh) {
    const SInt32 m = CalcVerticalMiddle();
    SPoint32 p;
    sign->FindPanePositionInSuperView(p);
    SDimension16 size;
    sign->GetFlipFrameSize(size);
    // Mirrors the sign's extent, not just its corner, hence the size term. With the middle at 23,
    // a sign at 10 with height 8 moves by 26 - 8 = 18, so 10 to 18 becomes 28 to 36.
    sign->MoveBy(0, -2 * (p.v - m) - size.height, refresh != 0);
}

void CFloorplan::FlipStageLeftRight(CSymbol* sign, UInt8 refresh) {
    // The frame's middle is also the stage's, as both wings are equally wide. At width 70 a sign
    // at 10, 8 wide, moves by 42 to 52.
    const SInt32 m = mFrameSize.width / 2;
    SPoint32 p;
    sign->FindPanePositionInSuperView(p);
    SDimension16 size;
    sign->GetFlipFrameSize(size);
    sign->MoveBy(-2 * (p.h - m) - size.width, 0, refresh != 0);
}

// The argument is ignored: signs come along when mCopiesHoldSigns is set or the Option key is
// held.
CSymbol* CFloorplan::Copy(bool) {
    return CopyWithSigns(mCopiesHoldSigns || IsOptionPressed());
}

CFloorplan* CFloorplan::CopyWithSigns(bool withSigns) {
    // The copy is a view of its own: a fresh identifier (the copy constructor's), never the
    // original's.
    auto* copy = new CFloorplan(*this);
    if (withSigns) {
        copy->CopySubpanes(this);
    }
    return copy;
}

void CFloorplan::CopySubpanes(CFloorplan* source) {
    // Copying from itself would double the plan's own signs.
    if (source == nullptr || source == this) {
        return;
    }
    const TArray<LPane*> subs = source->GetSubPanes();
    for (LPane* sub : subs) {
        auto* sign = dynamic_cast<CSymbol*>(sub);
        if (sign == nullptr) {
            continue;
        }
        CSymbol* copy = sign->Copy(false);
        if (copy == nullptr) {
            continue;
        }
        // Taken from the original relative to its plan, so the copy lands on the same spot of the
        // new stage wherever that plan stands.
        SPoint32 position;
        sign->FindPanePositionInSuperView(position);
        copy->PutInside(this, true);
        copy->PlaceInSuperFrameAt(position.h, position.v, true);
    }
}

// Moves every subpane, signs or not, and asks for no redraw; refreshing is left to the caller.
void CFloorplan::MoveSubpanesBy(SInt32 dh, SInt32 dv) {
    const TArray<LPane*> subs = GetSubPanes();
    for (LPane* sub : subs) {
        sub->MoveBy(dh, dv, false);
    }
}

Boolean CFloorplan::ItemIsAcceptable(DragReference drag, ItemReference item) {
    FlavorFlags flags = 0;
    // When this flavour is present it settles the matter: a single staff or floor plan in the
    // selection refuses the whole drag. Otherwise score records or a picture are enough.
    if (GetFlavorFlags(drag, item, kSignBoundsFlavor, &flags) == noErr) {
        // Staves and floor plans stand in the score only.
        for (CSymbol* sign : gSelectionList) {
            if (IsExactly<CStaff>(sign) || IsExactly<CFloorplan>(sign)) {
                return false;
            }
        }
        return true;
    }
    return GetFlavorFlags(drag, item, kScoreRecordsFlavor, &flags) == noErr ||
           GetFlavorFlags(drag, item, kPictureFlavor, &flags) == noErr;
}

void CFloorplan::PutInView(LView* element, LView* container, Boolean viaScore, Rect& bounds) {
    auto* sign = dynamic_cast<CSymbol*>(element);
    if (sign == nullptr || container == nullptr) {
        return;
    }
    Point corner{bounds.top, bounds.left};
    FocusDraw();
    LocalToPortPoint(corner);
    LView* score = GetSuperView();
    // Climbs to the nearest view that is exactly a CScore; if there is none, the direct placement
    // below is used even when viaScore is set.
    while (score != nullptr && !IsExactly<CScore>(score)) {
        score = score->GetSuperView();
    }
    if (viaScore && score != nullptr) {
        // The element's location as read is its offset from the drop corner: placed through
        // the score, so that the floor plan keeps that position.
        SPoint32 offset;
        sign->GetFrameLocation(offset);
        sign->PutInside(score, true);
        Rect scoreFrame;
        static_cast<CScore*>(score)->CalcPortFrameRect(scoreFrame);
        // Port coordinates turned into the score's own: a corner at 200 with offset 15 and a score
        // frame starting at 50 gives 165.
        sign->PlaceInSuperFrameAt(corner.h + offset.h - scoreFrame.left, corner.v + offset.v - scoreFrame.top,
                                  false);
        sign->PutInside(container, true);
        sign->Refresh();
    } else {
        // Here the location read with the element is not used: its corner goes exactly to the drop
        // corner, measured from the container's frame.
        sign->PutInside(container, true);
        Rect frame;
        CalcPortFrameRect(frame);
        auto* target = dynamic_cast<LPane*>(container);
        Rect targetFrame = frame;
        if (target != nullptr) {
            target->CalcPortFrameRect(targetFrame);
        }
        sign->PlaceInSuperFrameAt(corner.h - targetFrame.left, corner.v - targetFrame.top, true);
    }
    // Signs in a floor plan never belong to a staff.
    sign->AttachToStaff(0);
}

Boolean CFloorplan::Intersects(const Rect& marquee, LView* view, Boolean select) {
    const Rect local = FrameInView(*this, view);
    Rect common;
    if (!SectRect(local, marquee, common)) {
        return false;
    }
    Boolean hit = false;
    // The plan itself can be hit only in floor-plan mode and while not yet selected. Its signs are
    // tested below in either mode.
    if (gInFloorplanMode && !IsHot()) {
        hit = true;
        if (select) {
            MakeHot();
        }
    }
    // The call has to stand before hit: the other way round, a hit on the plan would short-circuit
    // it and leave the signs unselected.
    return SubviewsIntersect(*this, marquee, view, select) || hit;
}

Boolean CFloorplan::IntersectsWithNoMode(const Rect& marquee, LView* view, Boolean select) {
    const Rect local = FrameInView(*this, view);
    Rect common;
    // A plan that is already hot reports no hit, so a true result means it was newly caught.
    // Neither the mode nor the signs matter here.
    if (!SectRect(local, marquee, common) || IsHot()) {
        return false;
    }
    if (select) {
        MakeHot();
    }
    return true;
}

namespace {

// Floor plans join the score's list wherever they are read; the drop reader does so itself.
void FloorplanPlaced(CScore& score, CSymbol* element) {
    if (auto* plan = dynamic_cast<CFloorplan*>(element)) {
        if (!score.GetFloorplanList().ContainsItem(plan)) {
            score.AddToFloorplanList(plan);
        }
    }
}

CSymbol* SampleFloorplan() {
    SPaneInfo pane;
    pane.width = 70;
    pane.height = 60;
    pane.visible = true;
    pane.enabled = true;
    SViewInfo view;
    view.imageSize = {70, 60};
    auto* plan = new CFloorplan(nullptr, pane, view);
    plan->SetMeasureNumber(3);
    plan->SetSideMarks(2);
    plan->SetBottomMarks(3);
    plan->SetGrid(1);
    plan->SetCenterMark(1);
    // Resize is 0 for the pad and the wings, so the frame stays 70 by 60 and the stage shrinks to
    // 56 by 46.
    plan->SetCaptionPad(14, 0);
    plan->SetWings(7, 0);
    plan->SetAtBottom(true);
    plan->SetType(CFloorplan::DirectorsFloorplan);
    return plan;
}

// Constructed during static initialization, so the kind is registered without any explicit call.
const StSignRegistration sFloorplanKind("CFloorplan", kFloorplanRecord,
                                        {&ReadElementOf<CFloorplan>, &FloorplanPlaced}, &SampleFloorplan);

} // namespace
