#include "CText.h"

#include "CHandleStream.h"
#include "CKSWASTEEdit.h"
#include "CMeasure.h"
#include "CRotatedText.h"
#include "CScore.h"
#include "Cursors.h"
#include "LException.h"
#include "LView.h"
#include "MacRoman.h"
#include "MouseTracking.h"
#include "QDText.h"
#include "QuickDraw.h"
#include "ScoreTypes.h"
#include "SignRegistry.h"
#include "StColorPenState.h"
#include "StTextState.h"
#include "SymbolRecord.h"
#include "UDeferredDelete.h"
#include "UFonts.h"
#include "UTextTraits.h"
#include "WASTE.h"
#include "globals.h"

#include <algorithm>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace {
constexpr SInt32 kBand = 4;    // the resize bands at the left and right
constexpr SInt32 kPaneTop = 2; // the pane sits at (kBand, kPaneTop)
constexpr OSType kTextUserCon = FourCC("TxtV");
constexpr OSType kPaneUserCon = FourCC("WAST");
} // namespace

CText* CText::MakeText(GrafPtr port, LView* view) {
    if (port != nullptr) {
        SetPort(port);
    }
    SPaneInfo pane;
    pane.width = 2 * gSqSize + gSqSize / 2;
    pane.height = 2 * gSqSize;
    pane.visible = true;
    pane.enabled = true;
    pane.userCon = static_cast<SInt32>(kTextUserCon);
    pane.superView = view;
    SViewInfo image;
    image.imageSize = {pane.width, pane.height};
    image.scrollUnit = {0, 0};
    return new CText(pane, image);
}

CText::CText(const SPaneInfo& paneInfo, const SViewInfo& viewInfo) : CStretchSymbol(paneInfo, viewInfo) {
    MakeEditPane();
    mEditPane->AdjustImageToText();
    SetResizeMode(1);
}

CText::CText(CHandleStream& stream, SInt16 version) : CStretchSymbol(stream) {
    SetUserCon(static_cast<SInt32>(kTextUserCon));
    MakeEditPane();
    static constexpr const char* kFields[] = {"mask"};
    static constexpr const char* kAlignmentFields[] = {"alignment"};
    static constexpr const char* kLengthFields[] = {"text length"};
    SInt32 alignment = kLeftAligned;
    stream.NameFields(kFields);
    stream >> mMask;
    if (version > 4199) {
        stream.NameFields(kAlignmentFields);
        stream >> alignment;
    }
    SInt32 length = 0;
    stream.NameFields(kLengthFields);
    stream >> length;
    // The bytes are counted, not tokens; they end with the record's NUL whatever a damaged count
    // says.
    length = stream.BytesOfText(length);
    // Read where the pane keeps them; the counted read ends them with a terminator, dropped.
    ByteBlock bytes(static_cast<size_t>(length) + 1);
    stream.ReadLString(reinterpret_cast<char*>(bytes.data()), length);
    bytes.pop_back();
    TextStyle style;
    style.tsColor = GetColor();
    // A text read from a file starts with nothing to undo, as a new text does. Fitted once its
    // style runs are read too (FinishReading).
    PutTextIntoNewPane(std::move(bytes), style, static_cast<SInt8>(alignment & 0xFF));
}

CText::CText(const CText& source) : CStretchSymbol(source), mMask(source.mMask) {
    SetResizeMode(source.IsResizeable());
    mEditPane = new CKSWASTEEdit(*source.mEditPane);
    mEngineAhead = mEditPane->GetWEHandle();
    mEditPane->PutInside(this, false);
    mEditPane->PlaceInSuperImageAt(kBand, kPaneTop, false);
    mEditPane->AdjustImageToText();
}

CText::~CText() = default; // the pane goes with the subviews

void CText::MakeEditPane() {
    SDimension16 frame;
    GetFrameSize(frame);
    SPaneInfo pane;
    pane.width = std::max<SInt32>(1, frame.width - 2 * kBand);
    pane.height = std::max<SInt32>(1, frame.height - 2 * kPaneTop);
    pane.visible = true;
    pane.enabled = true;
    pane.bindings = {true, true, true, true};
    pane.userCon = static_cast<SInt32>(kPaneUserCon);
    pane.superView = this;
    SViewInfo image;
    image.imageSize = {pane.width, pane.height};
    image.scrollUnit = {0, 0};
    mEditPane = new CKSWASTEEdit(pane, image);
    mEngineAhead = mEditPane->GetWEHandle();
    mEditPane->PlaceInSuperImageAt(kBand, kPaneTop, false);
}

void CText::FinishCreateText() {
    mSavedTarget = LCommander::GetTarget();
    mEditPane->SelectAll();
    // With an empty text the engine sets the insertion point's style and its only run's alike;
    // the size is the points chosen, shown at the score's magnification.
    mEditPane->SetSelectionStyle(weDoAll, gTextStyle, false);
    mEditPane->SetAlignment(gTextAlignment);
    mEditPane->AdjustImageToText();
    mEditPane->TakeKeyboard();
}

void CText::FinishCreateTextNoStyle() {
    mSavedTarget = LCommander::GetTarget();
    mEditPane->AdjustImageToText();
    mEditPane->TakeKeyboard();
}

void CText::SetText(const char* bytes, SInt32 length, const TextStyle& style, SInt8 alignment) {
    PutText(bytes, length, style, alignment);
    mEditPane->AdjustImageToText();
}

void CText::PutText(const char* bytes, SInt32 length, const TextStyle& style, SInt8 alignment) {
    // Every caller fits the sign to its text once the text's style is set (SetText) or its
    // style runs are read (FinishReading).
    mEditPane->InsertText(bytes, length, nullptr, nullptr, nullptr, nullptr,
                          WTextView::insertText_ReplaceAll | WTextView::insertText_FitLater);
    mEditPane->SelectAll();
    WESetStyle(weDoAll, &style, mEditPane->GetWEHandle());
    mEditPane->SetAlignment(alignment);
    mEditPane->SetTextSelection(0, 0);
}

void CText::PutTextIntoNewPane(ByteBlock bytes, const TextStyle& style, SInt8 alignment) {
    // The engine of a new pane holds nothing, not even a selection: the text goes in whole and is
    // styled and aligned as PutText does it, with nothing to undo, in one step, without the view's
    // work around each step for a selection someone could see (focusing, scrolling).
    WEUseStyledText(std::move(bytes), &style, alignment, mEditPane->GetWEHandle());
    LCommander::SetUpdateCommandStatus(true);
    mEditPane->UserChangedText();
}

void CText::SetStyle(UInt16 mode, const TextStyle& style) {
    SInt32 start = 0;
    SInt32 end = 0;
    mEditPane->GetTextSelection(start, end);
    mEditPane->SelectAll();
    mEditPane->SetSelectionStyle(mode, style, false);
    mEditPane->SetTextSelection(start, end);
    mEditPane->AdjustImageToText();
    mEditPane->Refresh();
}

void CText::StepSize(bool up) {
    SInt32 start = 0;
    SInt32 end = 0;
    mEditPane->GetTextSelection(start, end);
    mEditPane->SelectAll();
    mEditPane->ObeyCommand(up ? CKSWASTEEdit::cmd_SizeUp : CKSWASTEEdit::cmd_SizeDown, nullptr);
    mEditPane->SetTextSelection(start, end);
    mEditPane->Refresh();
}

std::string CText::GetTextBytes() {
    const ByteBlock* text = mEditPane->GetText();
    return text == nullptr ? std::string() : std::string(text->begin(), text->end());
}

void CText::ReadStyle(CHandleStream& stream, SInt16 version) {
    mEditPane->ReadStyle(stream, version);
}

void CText::FinishReading() {
    // Each style run was selected to be set; the text starts with its caret at the start, as a new
    // text does, so that a colour or style given to the sign reaches all of it.
    WESetSelection(0, 0, mEditPane->GetWEHandle());
    mEditPane->AdjustImageToText();
}

void CText::AdjustImageToText() {
    mEditPane->AdjustImageToText();
}

bool CText::IsInResizeBand(Point local) const {
    Rect frame;
    CalcLocalFrameRect(frame);
    if (local.v < frame.top || local.v >= frame.bottom) {
        return false;
    }
    return (local.h >= frame.right - kBand && local.h < frame.right) ||
           (local.h >= frame.left && local.h < frame.left + kBand);
}

CSymbol* CText::Copy(bool) {
    return new CText(*this);
}

// ---------------------------------------------------------------- record

bool CText::FetchPartsForWriting(int step) const {
    if (mEditPane == nullptr) {
        return false;
    }
    if (step == 1) {
        // The engine from the handle kept in the sign's own object, beside the pane (its class
        // pointer and handle, which the write reads): neither waits for the other.
        WEFetchForReading(mEngineAhead);
        __builtin_prefetch(static_cast<const void*>(mEditPane));
        mEditPane->FetchEngineHandle();
        return true;
    }
    WEFetchContentsForReading(mEngineAhead);
    return false;
}

void CText::WriteInfoToHandle(CHandleStream& stream, Point offset) {
    if (mEditPane->IsEmpty()) {
        return; // an empty text is not kept
    }
    WriteRecordStart(stream, kTextRecord);
    CStretchSymbol::WriteInfoToHandle(stream, offset);
    // The engine's bytes where they are: writing changes no text, and a copy would cost an
    // allocation for each text.
    const ByteBlock* const text = mEditPane->GetText();
    const auto length = static_cast<SInt32>(text == nullptr ? 0 : text->size());
    stream << mMask << static_cast<SInt32>(WEGetAlignment(mEditPane->GetWEHandle())) << length;
    stream.WriteLString(reinterpret_cast<const char*>(text == nullptr ? nullptr : text->data()), length);
    WriteRecordEnd(stream);
    mEditPane->WriteInfoToHandle(stream);
    WriteEndRecord(stream, kEndTextRecord);
}

// ---------------------------------------------------------------- clicks and selection

Boolean CText::PointIsInFrame(SInt32 h, SInt32 v) const {
    if (gInStaffMode || gInMeasureMode || gInFloorplanMode) {
        return false;
    }
    // The sign base answers no to every drawing tool; the text tool is the one that edits a text,
    // so with it a click in the text reaches the edit pane instead of making a new text.
    return (gDrawingMode == NormalTool || gDrawingMode == TextTool) && LView::PointIsInFrame(h, v);
}

void CText::AdjustMouseSelf(Point portMouse, const EventRecord&, RgnHandle) {
    if (gDrawingMode != TextTool || !IsHot()) {
        return;
    }
    Point local = portMouse;
    PortToLocalPoint(local);
    SetCursor(IsInResizeBand(local) ? nullptr : GetCursor(iBeamCursor));
}

void CText::CreateDragEvent(const SMouseDownEvent& event) {
    if (IsResizeable() != 0 && IsInResizeBand(event.whereLocal)) {
        MarkScoreChangedBy([&] { ResizeSelf(event); });
    } else {
        CSymbol::CreateDragEvent(event);
    }
}

void CText::MakeHotSelf() {
    if (LCommander::GetTarget() != mEditPane) {
        mSavedTarget = LCommander::GetTarget();
    }
    CStretchSymbol::MakeHotSelf();
    SetResizeMode(1);
    Refresh();
}

void CText::MakeColdSelf() {
    CStretchSymbol::MakeColdSelf();
    mEditPane->GiveUpKeyboard(mSavedTarget);
    if (mEditPane->IsEmpty()) {
        // The deselection loop that called us may still walk the selection: the sign leaves
        // its view now and is destroyed after the event.
        Hide();
        PutInside(nullptr, false);
        UDeferredDelete::Schedule(this);
    } else {
        Refresh();
    }
}

void CText::SetColor(RGBColor color) {
    SInt32 start = 0;
    SInt32 end = 0;
    mEditPane->GetTextSelection(start, end);
    if (start == end) {
        mEditPane->SelectAll();
    }
    mEditPane->SetColor(color);
    if (start == end) {
        mEditPane->SetTextSelection(start, end);
    }
    CStretchSymbol::SetColor(color);
    mEditPane->Refresh();
}

void CText::Enlarge(float x) {
    SDimension16 frame;
    GetFrameSize(frame);
    const float grow = x >= 1 ? x - 1 : -(1 - x);
    const auto dw = static_cast<SInt32>(grow * static_cast<float>(frame.width));
    const auto dh = static_cast<SInt32>(grow * static_cast<float>(frame.height));
    ResizeImageBy(dw, dh, false);
    ResizeFrameBy(dw, dh, true);
    mEditPane->Enlarge(x);
}

void CText::ResizeFrameBy(SInt32 dw, SInt32 dh, Boolean refresh) {
    CStretchSymbol::ResizeFrameBy(dw, dh, refresh);
    if (dw == 0 || mEditPane == nullptr) {
        return; // the pane's refits change only the height
    }
    // The sign's image keeps its frame's width (the pane's refit sizes the frame to the image).
    SDimension16 own;
    GetFrameSize(own);
    SDimension32 ownImage;
    GetImageSize(ownImage);
    ResizeImageTo(own.width, ownImage.height, false);
    // The pane's frame followed through its bindings; the lines break at its image's width.
    SDimension16 frame;
    mEditPane->GetFrameSize(frame);
    SDimension32 image;
    mEditPane->GetImageSize(image);
    mEditPane->ResizeImageTo(frame.width, image.height, false);
    mEditPane->AlignWasteViewRects();
    mEditPane->AdjustImageToText();
}

void CText::SizeSelf(const SMouseDownEvent& event) {
    if (!IsHot()) {
        ToggleHeat();
    }
    const Rect start = SuperLocalFrame();
    Rect last = start;
    Point down = event.wherePort;
    if (const LView* super = GetSuperView()) {
        super->PortToLocalPoint(down);
    }
    Refresh();
    while (StillDown()) {
        const Point m = SuperLocalMouse();
        if (m == down) {
            continue;
        }
        Rect n{start.top, start.left, start.bottom, m.h};
        ConstrainSizeSelfWidth(n, true);
        const bool bigEnough = n.right - n.left > gSqSize / 2 && n.bottom - n.top > gSqSize / 2;
        if (bigEnough && !(n == last)) {
            ApplyDragFrame(n, last);
            last = n;
        }
    }
    SetResizeMode(1);
    // A text made by a click, not dragged to a width, would break a title into a letter a line:
    // it widens as it is typed instead.
    mEditPane->SetWidthFollowsText(last == start);
    mEditPane->AdjustImageToText();
}

void CText::ResizeDragStep(const Rect& dragged, Rect& o) {
    if (dragged.right - dragged.left <= gSqSize / 2) {
        return;
    }
    Rect n = dragged;
    // The drag stops where the text would be narrower than its widest character, which would
    // then be drawn nowhere: the edge that moves stays there.
    if (const SInt32 narrowest = mEditPane->NarrowestWidth() + 2 * kBand; n.right - n.left < narrowest) {
        if (n.right == o.right) {
            n.left = n.right - narrowest;
        } else {
            n.right = n.left + narrowest;
        }
    }
    if (n == o) {
        return;
    }
    mEditPane->SetWidthFollowsText(false); // the notator has chosen the width
    ApplyDragFrame(n, o);
    o = n;
    // The feedback: the text as it flows in the new width, framed in gray.
    StColorPenState saved;
    StColorPenState::Normalize();
    Pattern gray;
    GetQDGlobalsGray(&gray);
    PenPat(&gray);
    mEditPane->FocusDraw();
    Rect r;
    mEditPane->CalcLocalFrameRect(r);
    mEditPane->DoQDInstructions(r);
}

SInt32 CText::CalcBottomSideOfFrame() const {
    return mFrameLocation.v + mEditPane->GetStyleRunHeight(1);
}

// ---------------------------------------------------------------- turning

namespace {
// The frame's place in its super view's image.
SPoint32 PlaceInSuperImage(const LPane& pane) {
    SPoint32 at;
    pane.GetFrameLocation(at);
    if (const LView* super = pane.GetSuperView()) {
        SPoint32 image;
        super->GetImageLocation(image);
        at.h -= image.h;
        at.v -= image.v;
    }
    return at;
}
} // namespace

CRotatedText* CText::Rotate() {
    SDimension16 frame;
    GetFrameSize(frame);
    const SPoint32 at = PlaceInSuperImage(*this);
    SPaneInfo pane;
    pane.paneID = gPaneCount++;
    pane.width = frame.height;
    pane.height = frame.width;
    pane.visible = true;
    pane.enabled = true;
    pane.left = at.h;
    pane.top = at.v;
    SViewInfo image;
    image.imageSize = {pane.width, pane.height};
    image.scrollUnit = {20, 20};

    const WEReference we = mEditPane->GetWEHandle();
    SRotatedTextInfo info;
    const std::string bytes = GetTextBytes();
    for (const char c : bytes) {
        info.text.push_back(static_cast<char16_t>(MacRomanToUnicode(static_cast<unsigned char>(c))));
    }
    const TextStyle first = mEditPane->GetStyleRun(0);
    info.traits.size = first.tsSize;
    info.traits.style = first.tsFace;
    info.traits.fontNumber = first.tsFont;
    unsigned char name[256] = {};
    UFonts::GetFontNameFromNumber(first.tsFont, name);
    info.traits.fontName.Assign(std::string_view(reinterpret_cast<const char*>(name + 1), name[0]));
    info.traits.color = GetColor();
    auto* turned = new CRotatedText(pane, image, std::move(info));
    try {
        const SInt32 runs = bytes.empty() ? 0 : WECountRuns(we);
        turned->SetStyleRunCount(static_cast<UInt32>(runs));
        for (SInt32 i = 0; i < runs; ++i) {
            WERunInfo run;
            WEGetIndRunInfo(i, &run, we);
            const auto index = static_cast<SInt16>(i);
            turned->SetStyleRun(index, run.runStyle);
            turned->SetRunRange(index, run.runEnd - run.runStart);
            if (const SInt16 shift = mEditPane->GetVerticalShift(run.runStart); shift != 0) {
                turned->SetVerticalShift(index, shift);
            }
        }
        const SInt32 lines = bytes.empty() ? 0 : WECountLines(we);
        turned->SetLineCount(lines);
        for (SInt32 line = 0; line < lines; ++line) {
            SInt32 start = 0;
            SInt32 end = 0;
            WEGetLineRange(line, &start, &end, we);
            turned->SetLineLength(static_cast<SInt16>(line), end - start);
        }
    } catch (...) {
        delete turned;
        throw;
    }
    return turned;
}

void CText::RotateCounterClockwise(bool, bool refresh) {
    LView* super = GetSuperView();
    if (super == nullptr || UDeferredDelete::IsScheduled(this)) {
        return;
    }
    // Turned as it is at 100 % and then shown at the magnification: a text's height is its lines'
    // at the size shown and 4 pixels, not its height at 100 % times the magnification, and the
    // rotated text keeps the frame it is given, in points as every frame is.
    const CScore* score = GetScore();
    const float magnification =
        score != nullptr && score->GetMagnification() > 0 ? score->GetMagnification() : 1;
    if (magnification != 1) {
        Enlarge(1 / magnification);
    }
    const SPoint32 at = PlaceInSuperImage(*this);
    CRotatedText* turned = Rotate();
    if (magnification != 1) {
        turned->Enlarge(magnification);
    }
    SDimension16 frame;
    turned->GetFrameSize(frame);
    turned->PutInside(super, false);
    // The bottom edges coincide (the rotated text is the text's height wide and its width high).
    turned->PlaceInSuperImageAt(at.h, at.v + frame.width - frame.height, false);
    if (refresh) {
        turned->Refresh();
    }
    // Deselecting may leave this text (when empty) scheduled for deletion already.
    CSymbol::MakeAllCold();
    turned->MakeHot();
    if (!UDeferredDelete::IsScheduled(this)) {
        Refresh();
        Hide();
        PutInside(nullptr, false);
        UDeferredDelete::Schedule(this);
    }
}

// ---------------------------------------------------------------- drawing

void CText::DrawSelf() {
    Rect frame;
    CalcLocalFrameRect(frame);
    if (gDrawingMode == TextTool && IsHot()) {
        StColorPenState saved;
        StColorPenState::Normalize();
        Pattern gray;
        GetQDGlobalsGray(&gray);
        PenPat(&gray);
        FrameRect(&frame);
    }
    if (IsResizeable() != 0 && IsHot()) {
        DrawResizeHandles();
    }
}

void CText::DrawResizeHandles() {
    Rect frame;
    CalcLocalFrameRect(frame);
    const SInt32 m = frame.bottom / 2;
    const Rect left{m - 2, frame.left, m + 2, frame.left + kBand};
    const Rect right{m - 2, frame.right - kBand, m + 2, frame.right};
    StColorPenState saved;
    StColorPenState::Normalize();
    PaintRect(&left);
    PaintRect(&right);
}

void CText::PrintPanelSelf(const PanelSpec&) {
    if (mEditPane->IsEmpty() || mMask == 0) {
        return;
    }
    Rect frame;
    CalcLocalFrameRect(frame);
    EraseRect(&frame);
}

void CText::DoQDInstructions(Rect& r) {
    if (mMask != 0) {
        EraseRect(&r);
    }
    // The lines as the pane lays them out, so that pictures break where the screen does.
    const std::string text = GetTextBytes();
    const WEReference we = mEditPane->GetWEHandle();
    StColorPenState saved;
    StColorPenState::Normalize();
    TextMode(srcOr);
    SInt32 baseline = r.top + kPaneTop;
    for (SInt32 line = 0, lines = WECountLines(we); line < lines; ++line) {
        SInt32 start = 0;
        SInt32 end = 0;
        WEGetLineRange(line, &start, &end, we);
        SInt32 ascent = 0;
        for (SInt32 p = start; p < end;) {
            WERunInfo run;
            WEGetRunInfo(p, &run, we);
            ascent = std::max<SInt32>(ascent, run.runAscent);
            p = std::max(run.runEnd, p + 1);
        }
        baseline += ascent;
        // Where the engine starts the line within its width: a right-aligned or centred line (a
        // measure number, say) stands in the picture where it stands on screen.
        LongRect dest;
        WEGetDestRect(&dest, we);
        LongPt lineStart;
        SInt16 lineHeight = 0;
        WEGetPoint(start, 0, &lineStart, &lineHeight, we);
        MoveTo(r.left + kBand + SInt32(lineStart.h - dest.left), baseline);
        for (SInt32 p = start; p < end;) {
            WERunInfo run;
            WEGetRunInfo(p, &run, we);
            const SInt32 stop = std::min(std::max(run.runEnd, p + 1), end);
            TextFont(run.runStyle.tsFont);
            TextFace(run.runStyle.tsFace);
            TextSize(run.runStyle.tsSize);
            RGBForeColor(&run.runStyle.tsColor);
            SInt32 count = stop - p;
            while (count > 0 && (text[static_cast<size_t>(p + count - 1)] == '\r')) {
                --count;
            }
            DrawText(text.data(), p, count);
            p = stop;
        }
        baseline += WEGetHeight(line, line + 1, we) - ascent;
    }
}

SInt32 CText::CalcNumCharsOnLine(SInt32 width, const char* text, SInt32 first, SInt32 length) {
    SInt32 n = 1;
    SInt32 w = 0;
    while (w < width && first + n <= length) {
        w = TextWidth(text, first, n);
        ++n;
    }
    for (SInt32 i = first; i < first + n && i < length; ++i) {
        if (text[i] == '\r') {
            return i - first + 1;
        }
    }
    if (first + n >= length) {
        return n;
    }
    for (SInt32 i = first + n; i > first; --i) {
        if (text[i] == ' ' || text[i] == '\t') {
            return i - first + 1;
        }
    }
    return n;
}

void CText::DrawForCursor() {
    Rect frame;
    CalcLocalFrameRect(frame);
    StColorPenState savedPen;
    StTextState savedText;
    StColorPenState::Normalize();
    const RGBColor colour = GetColor();
    RGBForeColor(&colour);
    RGBBackColor(&RGBWhite);
    if (mMask != 0) {
        EraseRect(&frame);
    }
    const TextStyle style = mEditPane->GetStyleRun(0);
    TextFont(style.tsFont);
    TextFace(style.tsFace);
    TextSize(style.tsSize);
    TextMode(srcOr);
    const SInt32 lineHeight = mEditPane->GetStyleRunHeight(0);
    const std::string text = GetTextBytes();
    const SInt32 length = SInt32(text.size());
    const SInt32 width = frame.right - frame.left - 2 * kBand;
    for (SInt32 p = 0, k = 1; p < length; ++k) {
        MoveTo(frame.left + kBand, frame.top + k * lineHeight);
        const SInt32 n = std::min(CalcNumCharsOnLine(width, text.data(), p, length), length - p);
        // A line's return ends it; it is not drawn.
        const SInt32 shown = text[size_t(p + n - 1)] == '\r' ? n - 1 : n;
        DrawText(text.data(), p, shown);
        p += n;
    }
}

void CText::GetFlipFrameSize(SDimension16& outSize) const {
    GetFrameSize(outSize);
    outSize.width = SInt16(outSize.width - 2 * kBand);
    outSize.height = SInt16(outSize.height - kPaneTop);
    const SInt32 textWidth = mEditPane->GetTextWidth();
    if (outSize.width > textWidth) {
        outSize.width = SInt16(textWidth + 2 * kBand);
    }
}

// ---------------------------------------------------------------- registration

namespace {
CSymbol* ReadText(CHandleStream& stream, SInt16 version, LView*) {
    return new CText(stream, version);
}

CSymbol* SampleText() {
    CText* text = CText::MakeText(nullptr, nullptr);
    TextStyle style;
    style.tsFont = 1;
    style.tsSize = 12;
    text->SetText("Arms; up\r# (3)", 14, style, 1);
    // A second run, bold and raised, from offset 6 on.
    text->GetEditPane().SetTextSelection(6, 14);
    style.tsFace = bold;
    WESetStyle(weDoFace, &style, text->GetEditPane().GetWEHandle());
    text->GetEditPane().SetVerticalShift(3);
    text->GetEditPane().SetTextSelection(0, 0);
    return text;
}

const StSignRegistration sTextKind("CText", kTextRecord, {&ReadText, nullptr}, &SampleText);

// A measure number or beat count: typed in as a new text would be, then handed back.
void MakeMeasureText(LView* staff, SInt32 h, SInt32 bottom, SInt32 widen, const std::string& digits,
                     const TextTraitsRecord& traits) {
    CText* text = CText::MakeText(staff->GetMacPort(), staff);
    SDimension16 frame;
    text->GetFrameSize(frame);
    text->PlaceInSuperImageAt(h, bottom - frame.height, true);
    if (const auto* staffSign = dynamic_cast<const CSymbol*>(staff)) {
        text->AttachToStaff(staffSign->GetStaffNumber());
    }
    if (LView* score = staff->GetSuperView()) {
        text->PutInside(score, false); // keeps its place on the page
    }
    text->FinishCreateText();
    text->ResizeImageBy(widen, 0, false);
    text->ResizeFrameBy(widen, 0, false);
    TextStyle style;
    style.tsFont = UTextTraits::FontNumber(traits);
    style.tsFace = static_cast<Style>(traits.style);
    // The staff's size is in points, as printed.
    style.tsSize = text->GetEditPane().ShownSize(traits.size);
    style.tsColor = traits.color;
    const auto alignment = static_cast<SInt8>(WEGetAlignment(text->GetEditPane().GetWEHandle()));
    text->SetText(digits.data(), static_cast<SInt32>(digits.size()), style, alignment);
    text->Show();
    text->Refresh();
    // Never selected: the keyboard goes back to whoever had it before the text took it.
    text->MakeColdSelf();
}

const bool sTextToolInstalled = [] {
    CMeasure::SetTextMaker(&MakeMeasureText);
    USignRegistry::SetStyleRunReader([](CSymbol* sign, CHandleStream& stream, SInt16 version) {
        // A score holds thousands of runs, each read for a sign of exactly one of the two classes:
        // its type says so at once, where a cast that fails walks the whole class tree first.
        // The casts answer for any class made from them.
        if (sign == nullptr) {
            return;
        }
        if (IsExactly<CText>(sign)) {
            static_cast<CText*>(sign)->ReadStyle(stream, version);
        } else if (IsExactly<CRotatedText>(sign)) {
            static_cast<CRotatedText*>(sign)->ReadStyle(stream, version);
        } else if (auto* text = dynamic_cast<CText*>(sign)) {
            text->ReadStyle(stream, version);
        } else if (auto* turned = dynamic_cast<CRotatedText*>(sign)) {
            turned->ReadStyle(stream, version);
        }
    });
    USignRegistry::SetDrawingTool(TextTool, {
                                                .make = [](LView* clicked, Boolean) -> CStretchSymbol* {
                                                    return CText::MakeText(clicked->GetMacPort(),
                                                                           clicked->GetSuperView());
                                                },
                                                .finish =
                                                    [](CStretchSymbol* made) {
                                                        made->SetResizeMode(1);
                                                        if (auto* text = dynamic_cast<CText*>(made)) {
                                                            text->FinishCreateText();
                                                        }
                                                    },
                                            });
    return true;
}();
} // namespace
