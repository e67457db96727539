/*
 * Holds what signs share as panes: numbering, geometry, key queries and fallback behaviour for
 * derived signs to replace. Each constructor here takes its pane number from one global counter,
 * and the record constructor also fills frame, image, color and staff from the stream. The
 * destructor takes the sign out of the selection, placement and clipboard lists, which are shared
 * by all signs. For pictures, drawing runs through DoQDInstructions under a temporary pen width.
 */
#include "CSymbol.h"

#include "Geometry.h"
#include "MouseTracking.h"
#include "PaneClassAnswers.h"
#include "QuickDraw.h"
#include "StaffColumns.h"
#include "SymbolRecord.h"
#include "SysBeep.h"
#include "globals.h"

namespace {

PaneIDT NextPaneID() {
    // The value before the increment is handed out: at 7 the sign gets 7 and the next one 8.
    return gPaneCount++;
}

// Hairlines at a fraction of a pixel while it lives: the port draws them thinner when printing,
// and a picture being recorded keeps a note of the width.
class StFractionalPenWidth {
public:
    // Saves the port's fraction before changing it, so that nested uses unwind in order. Without a
    // port, both constructor and destructor do nothing.
    StFractionalPenWidth(SInt32 numerator, SInt32 denominator) : mPort(GetPort()) {
        if (mPort != nullptr) {
            mSavedNum = mPort->penFractionNum;
            mSavedDen = mPort->penFractionDen;
            Apply(numerator, denominator);
        }
    }
    ~StFractionalPenWidth() {
        if (mPort != nullptr) {
            // Goes through Apply rather than setting the fields, so that a picture being recorded
            // also gets a note of the old width.
            Apply(mSavedNum, mSavedDen);
        }
    }
    // A copy would restore the saved width a second time, at the end of its own life.
    StFractionalPenWidth(const StFractionalPenWidth&) = delete;
    StFractionalPenWidth& operator=(const StFractionalPenWidth&) = delete;

private:
    static constexpr SInt16 kSetLineWidthComment = 182;
    // A width of 1 over 2 becomes the bytes 0, 1, 0, 2. The port keeps both numbers whole, while
    // the note carries only their low 16 bits.
    void Apply(SInt32 numerator, SInt32 denominator) {
        mPort->penFractionNum = numerator;
        mPort->penFractionDen = denominator;
        // The width as a point: numerator over denominator, 16 bits each, high byte first.
        const ByteBlock data{UInt8(numerator >> 8), UInt8(numerator), UInt8(denominator >> 8),
                             UInt8(denominator)};
        PicComment(kSetLineWidthComment, data);
    }
    GrafPtr mPort;
    SInt32 mSavedNum = 1;
    SInt32 mSavedDen = 1;
};

// Whether each class of pane met so far is a sign.
PaneClassAnswers sSignClasses;

} // namespace

// ---------------------------------------------------------------- construction

CSymbol* CSymbol::FromPane(LPane* pane) {
    // This test has to come before typeid, which throws std::bad_typeid on a dereferenced null
    // pointer.
    if (pane == nullptr) {
        return nullptr;
    }
    // LPane is a base of CSymbol that is neither virtual nor repeated: a pane whose class is a
    // sign is that sign's pane part.
    return sSignClasses.Answer(typeid(*pane), [pane] { return dynamic_cast<CSymbol*>(pane) != nullptr; })
               ? static_cast<CSymbol*>(pane)
               : nullptr;
}

CSymbol::CSymbol() {
    SetPaneID(NextPaneID());
}

CSymbol::CSymbol(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : LView(paneInfo, viewInfo) {
    SetPaneID(NextPaneID());
}

CSymbol::CSymbol(const CSymbol& source)
    : LView(PaneInfoForCopy(source), ViewInfoForCopy(source)), mColor(source.mColor),
      mStaffNumber(source.mStaffNumber), mLineThickness(source.mLineThickness),
      mNextMarchTick(source.mNextMarchTick), mAntsPattern(source.mAntsPattern) {
    // Takes a fresh number instead of the source's, so the two signs can be told apart by pane ID.
    SetPaneID(NextPaneID());
}

CSymbol::CSymbol(CHandleStream& stream) {
    const SSymbolPart part = ReadSymbolPart(stream);
    // A pane being made is in no view and holds none: there is no one to tell of its size.
    mFrameSize = SDimension32{part.width, part.height};
    // Image and frame start with the same size and the same location, both from the one stored
    // rectangle.
    mImageSize = mFrameSize;
    mFrameLocation = SPoint32{part.h, part.v};
    mImageLocation = SPoint32{part.h, part.v};
    mColor = part.color;
    mStaffNumber = part.staffNumber;
    SetPaneID(NextPaneID());
}

CSymbol::~CSymbol() {
    EndLife();
    // A list that still held this sign would be left with a dangling pointer.
    gSelectionList.Remove(this);
    gPlacementList.Remove(this);
    gClipboard.Remove(this);
}

// ---------------------------------------------------------------- accessors

void CSymbol::SetLineThickness(SInt32 thickness) {
    // Zero and negative values leave the old thickness in place. Enlarging a line of 1 by 0.5
    // truncates to 0, so it stays 1.
    if (thickness > 0) {
        mLineThickness = static_cast<SInt16>(thickness);
    }
}

Boolean CSymbol::IsKeyPressed(UInt32 mask) const {
    // One matching key is enough when the mask combines several. The keys are read at the moment
    // of the call, so a drag loop notices a key pressed or let go midway.
    return (GetCurrentKeyModifiers() & mask) != 0;
}
Boolean CSymbol::IsShiftPressed() const {
    return IsKeyPressed(shiftKey);
}
Boolean CSymbol::IsOptionPressed() const {
    return IsKeyPressed(optionKey);
}
Boolean CSymbol::IsCommandPressed() const {
    return IsKeyPressed(cmdKey);
}
Boolean CSymbol::IsControlPressed() const {
    return IsKeyPressed(controlKey);
}

void CSymbol::FlipHorizontal(UInt8) {
    SysBeep(1);
}
void CSymbol::FlipVertical(UInt8) {
    SysBeep(1);
}

CSymbol* CSymbol::Copy(bool) {
    // Callers must be ready for null from a sign that does not override this.
    return nullptr;
}

// ---------------------------------------------------------------- geometry

void CSymbol::FindPanePositionInSuperView(SPoint32& outPosition) const {
    outPosition = {};
    if (const LView* super = GetSuperView()) {
        SPoint32 superLocation;
        super->GetFrameLocation(superLocation);
        // A sign at h 120 in a superview at h 100 is at 20. Without a superview the answer stays
        // 0, 0.
        outPosition = SPoint32{mFrameLocation.h - superLocation.h, mFrameLocation.v - superLocation.v};
    }
}

void CSymbol::FindPanePositionInScrolledView(SPoint32& outPosition) const {
    outPosition = {};
    if (const LView* super = GetSuperView()) {
        const Point origin = super->GetPortOrigin();
        // Adds the superview's port origin instead of subtracting its frame location: h 120 with
        // an origin of -30 gives 90.
        outPosition = SPoint32{mFrameLocation.h + origin.h, mFrameLocation.v + origin.v};
    }
}

void CSymbol::GetFlipFrameSize(SDimension16& outSize) const {
    GetFrameSize(outSize);
}

SInt32 CSymbol::CalcTopSideOfFrame() const {
    return mFrameLocation.v;
}
SInt32 CSymbol::CalcBottomSideOfFrame() const {
    return mFrameLocation.v + mFrameSize.height;
}
SInt32 CSymbol::CalcLeftSideOfFrame() const {
    return mFrameLocation.h;
}
SInt32 CSymbol::CalcRightSideOfFrame() const {
    return mFrameLocation.h + mFrameSize.width;
}
SInt32 CSymbol::FindPinPlacementPosition() const {
    // Integer division rounds down: a height of 25 gives 12.
    return mFrameSize.height / 2;
}

Boolean CSymbol::InsideRect(const Rect& a, const Rect& b) const {
    // Shared edges count as inside, so a rectangle lies inside itself.
    return a.top >= b.top && a.left >= b.left && a.bottom <= b.bottom && a.right <= b.right;
}

// ---------------------------------------------------------------- drawing and records

void CSymbol::DrawForCursor() {
    DrawSelf();
}

void CSymbol::DrawForPICT(Rect& frame) {
    // Needs a name: an unnamed temporary would restore the old width before the drawing on the
    // next line.
    StFractionalPenWidth half(1, 2);
    DoQDInstructions(frame);
}

void CSymbol::WriteTextTraitsToHandle(CHandleStream& stream, const TextTraitsRecord& traits) {
    WriteTextTraitsPart(stream, traits);
}

TextTraitsRecord CSymbol::ReadTextTraits(CHandleStream& stream, SInt16 version) {
    return ReadTextTraitsPart(stream, version);
}
