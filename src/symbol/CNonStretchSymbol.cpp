/*
 * Turns edits of a one-character sign into table lookups, measurements and frame changes.
 * Mirroring, turning and repeat dots ask UGlyphTables for a replacement for the current mFont and
 * mChar; turning and sizing then go through FitFrameToGlyph, which measures the glyph and adds the
 * mask's margins. Mask edits change a copy of the mask state, which ApplyMask stores before it
 * resizes and moves the frame. Font, size and character must be set before the frame is fitted,
 * since the measurement reads them. Records carry the font by name, and reading turns the name
 * back into mFont.
 */
#include "CNonStretchSymbol.h"

#include "QuickDraw.h"
#include "SysBeep.h"
#include "globals.h"

#include <algorithm>

namespace {

SInt16 ApplyChange(SGlyphChange change) {
    if (change.beep) {
        SysBeep(1);
    }
    return change.ch;
}

Rect PortFrame(const LPane& pane) {
    Rect r;
    pane.CalcPortFrameRect(r);
    return r;
}

// Characters 86 and 87 had frames one pixel too narrow in files up to this width.
constexpr SInt32 kNarrowGlyphFrameWidth = 6;

} // namespace

// ---------------------------------------------------------------- construction

CNonStretchSymbol::CNonStretchSymbol() {
    // Though virtual, the call runs this class's Initialize even while a derived sign is being
    // built; a derived override is not reached from here.
    Initialize();
}

CNonStretchSymbol::CNonStretchSymbol(const SPaneInfo& paneInfo, const SViewInfo& viewInfo)
    : CSymbol(paneInfo, viewInfo) {
    Initialize();
}

CNonStretchSymbol::CNonStretchSymbol(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, SInt16 font,
                                     SInt16 size, SInt16 ch)
    : CNonStretchSymbol(paneInfo, viewInfo) {
    // These follow the delegated constructor because its Initialize sets all three to 0. The frame
    // is not fitted to the glyph here.
    mFont = font;
    mSize = size;
    mChar = ch;
}

CNonStretchSymbol::CNonStretchSymbol(SInt16 id, SInt16 size) {
    // The SInt16 id selects the overload that asks the tables; an SInt32 would select the empty
    // one and leave font and character at 0.
    GetFontInfo(id, mFont, mChar);
    ETanzoFamily family{};
    SInt16 ch = 0;
    if (UGlyphTables::GetPaletteGlyph(id, family, ch)) {
        mFontName.Assign(UGlyphTables::FamilyName(family));
    }
    // The cast drops the fraction: size 15 at magnification 1.5 gives 22, not 22.5.
    mSize = static_cast<SInt16>(size * gMagFactor);
    // The palette path takes a second identifier, so numbering stays as the palettes expect.
    SetPaneID(gPaneCount++);
    SetFrameToCharWidth(true);
}

CNonStretchSymbol::CNonStretchSymbol(CHandleStream& stream, SInt16 version) : CSymbol(stream) {
    ReadGlyphFields(stream, version);
    // Tested after the fields are read, since it needs mChar. A width of 6 becomes 7, while 7
    // stays. The version test keeps narrow frames in later files as they were saved.
    if (version <= kLastNarrowGlyphFrameVersion && (mChar == 86 || mChar == 87) &&
        mFrameSize.width <= kNarrowGlyphFrameWidth) {
        ResizeFrameBy(1, 0, false);
        ResizeImageBy(1, 0, false);
    }
}

// Initialize is not called: it would scale the copied frame by the magnification a second time.
CNonStretchSymbol::CNonStretchSymbol(const CNonStretchSymbol& source)
    : CSymbol(source), mSymbolOffset(source.mSymbolOffset), mMask(source.mMask), mFont(source.mFont),
      mSize(source.mSize), mChar(source.mChar), mFontName(source.mFontName) {}

void CNonStretchSymbol::Initialize() {
    mSymbolOffset = {0, 0};
    mMask = 0;
    mFont = 0;
    mSize = 0;
    mChar = 0;
    mFontName.Clear();
    mColor = RGBBlack;
    mStaffNumber = 0;
    // Scales whatever size the frame has now, so each further call scales again: at magnification
    // 2, a width of 10 becomes 20, then 40.
    ResizeFrameTo(SInt32(mFrameSize.width * gMagFactor), SInt32(mFrameSize.height * gMagFactor), false);
    ResizeImageTo(SInt32(mImageSize.width * gMagFactor), SInt32(mImageSize.height * gMagFactor), false);
}

CSymbol* CNonStretchSymbol::Copy(bool) {
    return new CNonStretchSymbol(*this);
}

// ---------------------------------------------------------------- tables

void CNonStretchSymbol::GetMaskSize(Rect& box) const {
    UGlyphTables::GetMaskSize(mFont, mChar, box);
}

void CNonStretchSymbol::GetFontInfo(SInt16 id, SInt16& font, SInt16& ch) const {
    UGlyphTables::GetFontInfo(id, font, ch);
}

// Leaves the caller's font and character untouched, so they need values before the call.
void CNonStretchSymbol::GetFontInfo(SInt32, SInt16&, SInt16&) const {}

void CNonStretchSymbol::FlipHorizontal(UInt8) {
    mChar = ApplyChange(UGlyphTables::FlipHorizontal(mFont, mChar));
}

void CNonStretchSymbol::FlipVertical(UInt8) {
    mChar = ApplyChange(UGlyphTables::FlipVertical(mFont, mChar));
}

void CNonStretchSymbol::ChangeRepeatDot(unsigned char remove, unsigned char second) {
    mChar = ApplyChange(UGlyphTables::ChangeRepeatDot(mFont, mChar, remove != 0, second != 0));
}

bool CNonStretchSymbol::IsRotateable() const {
    return UGlyphTables::IsRotateable(mFont, mChar);
}

void CNonStretchSymbol::RotateCounterClockwise(bool, bool) {
    mChar = UGlyphTables::RotateCounterClockwise(mFont, mChar);
    SetFrameToCharWidth(true);
}

void CNonStretchSymbol::RotateClockwise(bool, bool redraw) {
    // Refreshed while the old glyph and frame still stand. The flag governs this step alone; the
    // refit below asks for a redraw either way.
    if (redraw) {
        Refresh();
    }
    mChar = UGlyphTables::RotateClockwise(mFont, mChar);
    SetFrameToCharWidth(true);
}

void CNonStretchSymbol::CalcSquareOffset(SInt16& dh, SInt16& dv) const {
    if (gMagFactor == 2.0f) {
        CalcSquareOffset200(dh, dv);
    } else {
        UGlyphTables::CalcSquareOffset(mFont, mChar, dh, dv);
    }
}

void CNonStretchSymbol::CalcSquareOffset200(SInt16& dh, SInt16& dv) const {
    UGlyphTables::CalcSquareOffset200(mFont, mChar, dh, dv);
}

// ---------------------------------------------------------------- size

SDimension16 CNonStretchSymbol::CalcSymbolSize(SInt16 ch) const {
    return CalcGlyphSize(GetFont(), GetSize(), ch);
}

void CNonStretchSymbol::FitFrameToGlyph(bool refresh) {
    const SDimension16 glyph = CalcSymbolSize(mChar);
    const SGlyphMask mask = CurrentMask();
    // The margin counts once on each side: a glyph 10 wide with a horizontal margin of 3 gets a
    // frame 16 wide.
    const SInt32 width = glyph.width + 2 * mask.HPad();
    const SInt32 height = glyph.height + 2 * mask.VPad();
    ResizeFrameTo(width, height, refresh);
    ResizeImageTo(width, height, refresh);
}

void CNonStretchSymbol::SetFrameToCharWidth(bool refresh) {
    // Taken before the fit, because a smaller new frame would no longer cover all that the old one
    // had drawn.
    const Rect before = PortFrame(*this);
    FitFrameToGlyph(refresh);
    if (refresh) {
        InvalPortRect(&before);
        Refresh();
    }
}

void CNonStretchSymbol::ChangeSize(SInt16 newSize) {
    // The new size must be in place before the fit, which measures through GetSize.
    SetSize(newSize);
    const Rect before = PortFrame(*this);
    FitFrameToGlyph(false);
    InvalPortRect(&before);
    Refresh();
}

void CNonStretchSymbol::Enlarge(float factor) {
    ChangeSize(static_cast<SInt16>(GetSize() * factor));
}

// ---------------------------------------------------------------- mask

void CNonStretchSymbol::ApplyMask(const SGlyphMask& mask, SGlyphMask::SPadChange change) {
    mMask = mask.mask;
    SetSymbolOffset(mask.offset);
    // Mask and offset are already stored, so a change that leaves the margins alone ends here with
    // the frame as it was.
    if (!change.Any()) {
        return;
    }
    const Rect before = PortFrame(*this);
    const bool grows = change.hPad >= 0 && change.vPad >= 0;
    // Resizing keeps the top-left corner, so the move shares the growth between both sides: a
    // margin change of 3 widens the frame by 6 and moves it 3 left; a change of -3 narrows it by 6
    // and moves it 3 right.
    ResizeFrameBy(2 * change.hPad, 2 * change.vPad, false);
    ResizeImageBy(2 * change.hPad, 2 * change.vPad, false);
    MoveBy(-change.hPad, -change.vPad, grows);
    // The old frame, taken before the resize, still covers the strip that a shrunken frame has
    // given up.
    if (!grows) {
        InvalPortRect(&before);
    }
}

void CNonStretchSymbol::SetMask(SInt16 mask) {
    SGlyphMask m = CurrentMask();
    const SGlyphMask::SPadChange change = m.Set(mask);
    ApplyMask(m, change);
}

void CNonStretchSymbol::SetMask(SInt16 mask, SInt16 vPad, SInt16 hPad) {
    SGlyphMask m = CurrentMask();
    const SGlyphMask::SPadChange change = m.Set(mask, vPad, hPad);
    ApplyMask(m, change);
}

void CNonStretchSymbol::IncreaseMask() {
    SGlyphMask m = CurrentMask();
    const SGlyphMask::SPadChange change = m.Increase();
    ApplyMask(m, change);
}

void CNonStretchSymbol::DecreaseMask() {
    SGlyphMask m = CurrentMask();
    const SGlyphMask::SPadChange change = m.Decrease();
    ApplyMask(m, change);
}

void CNonStretchSymbol::ChangeSymbolOffsetBy(SInt16 dh, SInt16 dv) {
    Point offset = GetSymbolOffset();
    // The sum is formed in a wider type than the offset and clamped before it is stored. With a
    // width of 20, h 18 moved by 5 stops at 20; v -3 moved by 5 stops at 0.
    offset.h = std::clamp<SInt32>(offset.h + dh, 0, mFrameSize.width);
    offset.v = std::clamp<SInt32>(offset.v + dv, -mFrameSize.height, 0);
    SetSymbolOffset(offset);
}

// ---------------------------------------------------------------- placement, hits, drawing

void CNonStretchSymbol::PlaceSelf(const SMouseDownEvent& event) {
    if ((event.macEvent.modifiers & cmdKey) == 0) {
        CenterInColumn();
    }
}

void CNonStretchSymbol::CenterInColumn() {
    SInt16 dh = 0;
    SInt16 dv = 0;
    CalcSquareOffset(dh, dv);
    // The staff's centre line glyph belongs in the middle of the staff, not of a column.
    if (UGlyphTables::IsFamily(mFont, ETanzoFamily::TanzoMisc) && mChar == 78) {
        CenterInStaff();
    } else {
        MoveBy(dh, dv, true);
    }
}

Boolean CNonStretchSymbol::IsHitBy(SInt32 h, SInt32 v) {
    // The list is asked first, so the base class's hit test does not run while signs wait.
    return gPlacementList.IsEmpty() && CSymbol::IsHitBy(h, v);
}

void CNonStretchSymbol::SpendTime(const EventRecord&) {
    BlinkFrame(kBlinkInterval);
}

void CNonStretchSymbol::DrawSelf() {
    Rect frame;
    CalcLocalFrameRect(frame);
    DoQDInstructions(frame);
}

void CNonStretchSymbol::DoQDInstructions(Rect& frame) {
    // GetMaskSize works on a copy, so DrawGlyph still receives the frame as it was passed in.
    Rect box = frame;
    GetMaskSize(box);
    DrawGlyph(frame, box, SGlyphMask{mMask, mSymbolOffset}, mColor, mFont, mSize, mChar);
}

// ---------------------------------------------------------------- records

void CNonStretchSymbol::WriteInfoToHandle(CHandleStream& stream, Point origin) {
    if (gVerboseSave) {
        stream << "#NonStretchSymbol\r";
    }
    stream << kRecordType;
    // A virtual call: a derived sign can replace the fields while the type code and end mark here
    // stay the same.
    WriteDerivedInfoToHandle(stream, origin);
    stream << ";\r";
}

void CNonStretchSymbol::WriteDerivedInfoToHandle(CHandleStream& stream, Point origin) {
    // The class name is needed: an unqualified call would dispatch back to the whole-record writer
    // and never end.
    CSymbol::WriteInfoToHandle(stream, origin);
    WriteGlyphFields(stream);
}

void CNonStretchSymbol::WriteGlyphFields(CHandleStream& stream) const {
    // The kept name is written from where it is kept: two copies of it for every sign cost
    // more than writing the rest of its fields.
    if (GlyphKeepsFontName(mFont, mFontName.View())) {
        WriteGlyphPart(stream, mSymbolOffset, mMask, mFontName.View(), mSize, mChar);
    } else {
        // The temporary name lives until the call returns, so the view into it holds while it is
        // written.
        WriteGlyphPart(stream, mSymbolOffset, mMask, GetFontNameForRecord().View(), mSize, mChar);
    }
}

void CNonStretchSymbol::ReadGlyphFields(CHandleStream& stream, SInt16 version) {
    ReadGlyphPart(stream, version, mSymbolOffset, mMask, mFontName, mSize, mChar);
    // Looked up after the read has filled mFontName. The name itself is kept for the next save.
    mFont = GlyphFontNumber(mFontName.View());
}
