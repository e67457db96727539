#include "CKSWASTEEdit.h"

#include "CHandleStream.h"
#include "CScore.h"
#include "CSymbol.h"
#include "LApplication.h"
#include "LException.h"
#include "LMenu.h"
#include "LStream.h"
#include "QDText.h"
#include "QDTextFont.h"
#include "QuickDraw.h"
#include "Region.h"
#include "ScoreTypes.h"
#include "StTextState.h"
#include "SymbolRecord.h"
#include "UFontMenu.h"
#include "UFonts.h"
#include "USizeMenu.h"
#include "WASTE.h"
#include "globals.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace {
constexpr SInt16 kEscapeKey = 27;
constexpr SInt32 kFixedOne = 0x10000;
constexpr ResIDT kFontMenuID = 250;
constexpr ResIDT kSizeMenuID = 251;
} // namespace

CKSWASTEEdit::CKSWASTEEdit(const SPaneInfo& paneInfo, const SViewInfo& viewInfo)
    : WTextView(paneInfo, viewInfo, kTextAttributes, 0, 0, kEngineOptions, LCommander::SOutsideChain{}) {
    mScrollerMarginV = 1;
    mScrollerMarginH = 1;
}

CKSWASTEEdit::CKSWASTEEdit(const CKSWASTEEdit& source) : WTextView(source) {
    mScrollerMarginV = 1;
    mScrollerMarginH = 1;
}

// ---------------------------------------------------------------- the keyboard

namespace {
// The commander a text being edited hands commands up to: its window's, else the target's first
// commander that is not a text pane.
LCommander* ChainAbove(const LView& pane) {
    const LView* root = &pane;
    while (root->GetSuperView() != nullptr) {
        root = root->GetSuperView();
    }
    if (auto* window = dynamic_cast<LCommander*>(const_cast<LView*>(root))) {
        return window;
    }
    LCommander* target = LCommander::GetTarget();
    while (target != nullptr && dynamic_cast<WTextView*>(target) != nullptr) {
        target = target->GetSuperCommander();
    }
    return target;
}
} // namespace

void CKSWASTEEdit::TakeKeyboard() {
    if (!IsEditing()) {
        SetSuperCommander(ChainAbove(*this));
    }
    SwitchTarget(this);
}

void CKSWASTEEdit::GiveUpKeyboard(LCommander* back) {
    LCommander* above = GetSuperCommander();
    if (IsTarget()) {
        // Another text's pane takes the keyboard back only while it is still being edited.
        const auto* otherPane = dynamic_cast<CKSWASTEEdit*>(back);
        if (back == nullptr || back == this || (otherPane != nullptr && !otherPane->IsEditing())) {
            back = above != nullptr ? above : LApplication::GetApplication();
        }
        if (!SwitchTarget(back)) {
            ForceTargetSwitch(back);
        }
    }
    // Out of the chain, the pane is nobody's way back to the keyboard.
    SetSuperCommander(nullptr);
}

void CKSWASTEEdit::MakeTextNonEmpty() {
    InsertText(" ", 1, nullptr, nullptr, nullptr, nullptr, insertText_ReplaceAll);
}

TextStyle CKSWASTEEdit::GetStyle() {
    SInt32 start = 0;
    SInt32 end = 0;
    GetTextSelection(start, end);
    WERunInfo info;
    GetRunInfo(start, info);
    return info.runStyle;
}

TextStyle CKSWASTEEdit::GetStyleRun(SInt16 index) {
    const SInt32 runs = WECountRuns(Engine());
    WERunInfo info;
    GetRunInfoByIndex(std::clamp<SInt32>(index, 0, std::max<SInt32>(0, runs - 1)), info);
    return info.runStyle;
}

void CKSWASTEEdit::SavePlace(LStream& outPlace) {
    GrafPtr port = nullptr;
    if (const OSErr err = GetInfo(wePort, &port); err != noErr) {
        throw LException(err, "text engine error " + std::to_string(err));
    }
    outPlace.WriteBlock(&port, sizeof port);
    FeatureFlag(weFInhibitRecal, weBitSet);
}

void CKSWASTEEdit::RestorePlace(LStream& inPlace) {
    GrafPtr port = nullptr;
    inPlace.ReadBlock(&port, sizeof port);
    if (const OSErr err = SetInfo(wePort, &port); err != noErr) {
        throw LException(err, "text engine error " + std::to_string(err));
    }
    FeatureFlag(weFInhibitRecal, weBitClear);
}

SInt32 CKSWASTEEdit::GetTextWidth() {
    const ByteBlock* text = WEGetText(Engine());
    if (text == nullptr || text->empty()) {
        return 0;
    }
    WERunInfo info;
    GetRunInfo(0, info);
    StTextState saved;
    TextFont(info.runStyle.tsFont);
    TextFace(info.runStyle.tsFace);
    TextSize(info.runStyle.tsSize);
    return TextWidth(text->data(), 0, SInt32(text->size()));
}

SInt16 CKSWASTEEdit::GetStyleRunHeight(SInt32 offset) {
    WERunInfo info;
    GetRunInfo(offset, info);
    return info.runHeight;
}

namespace {
// A shift in whole points, rounded to the nearest.
SInt16 WholePoints(Fixed shift) {
    return static_cast<SInt16>((shift + kFixedOne / 2) >> 16);
}
} // namespace

SInt16 CKSWASTEEdit::GetVerticalShift(SInt32 offset) {
    if (offset < 0) {
        SInt32 end = 0;
        GetTextSelection(offset, end);
    }
    SInt32 shift = 0;
    WEGetOneAttribute(offset, weTagVerticalShift, &shift, sizeof shift, Engine());
    return WholePoints(shift);
}

void CKSWASTEEdit::SetVerticalShift(SInt32 points) {
    SInt32 start = 0;
    SInt32 end = 0;
    GetTextSelection(start, end);
    const SInt32 shift = points * kFixedOne;
    WESetOneAttribute(start, end, weTagVerticalShift, &shift, sizeof shift, Engine());
}

void CKSWASTEEdit::SetColor(const RGBColor& color) {
    TextStyle style;
    style.tsColor = color;
    SetSelectionStyle(weDoColor, style, false);
}

void CKSWASTEEdit::PutText(const char* characters, SInt32 byteCount) {
    SInt32 start = 0;
    SInt32 end = 0;
    GetTextSelection(start, end);
    WEPut(start, end, characters, byteCount, kTextEncodingUnicodeDefault, 0, 0, nullptr, nullptr, Engine());
}

float CKSWASTEEdit::Magnification() const {
    // The magnification of the score in front, whose texts the user edits and styles.
    return gMagFactor > 0 ? gMagFactor : 1.0f;
}

float CKSWASTEEdit::OwnMagnification() const {
    if (const auto* sign = dynamic_cast<const CSymbol*>(GetSuperView())) {
        if (const CScore* score = sign->GetScore(); score != nullptr && score->GetMagnification() > 0) {
            return score->GetMagnification();
        }
    }
    return Magnification();
}

SInt16 CKSWASTEEdit::CarriedSize(SInt16 held) {
    // The engine's 0 (12 points at any magnification) goes as it is.
    return held <= 0 ? held : PointSize(held, OwnMagnification());
}

SInt16 CKSWASTEEdit::HeldSize(SInt16 carried) {
    return carried <= 0 ? carried : ShownSize(carried, OwnMagnification());
}

SInt16 CKSWASTEEdit::ShownSize(SInt16 points, float magnification) {
    // The engine takes a size of 0 as 12 points.
    if (points <= 0) {
        points = 12;
    }
    return static_cast<SInt16>(std::max(1.0f, static_cast<float>(points) * magnification));
}

SInt16 CKSWASTEEdit::PointSize(SInt16 shown, float magnification) {
    // Truncated, as the file's size is when the score is saved at magnification 1.
    return static_cast<SInt16>(std::max(1.0f, std::trunc(static_cast<float>(shown) / magnification)));
}

TextStyle CKSWASTEEdit::SelectionStyle() {
    TextStyle style = GetStyle();
    style.tsSize = PointSize(style.tsSize);
    return style;
}

void CKSWASTEEdit::SetSelectionStyle(UInt16 mode, const TextStyle& style, bool refit) {
    TextStyle shown = style;
    if ((mode & weDoSize) != 0) {
        shown.tsSize = ShownSize(style.tsSize);
    }
    WESetStyle(mode, &shown, Engine());
    if (refit) {
        AdjustImageToText();
    }
    UserChangedText();
}

void CKSWASTEEdit::UserChangedText() {
    WTextView::UserChangedText();
    if (IsEditing()) {
        MarkScoreChanged();
    }
}

void CKSWASTEEdit::DragChangedText() {
    WTextView::UserChangedText();
    MarkScoreChanged();
}

void CKSWASTEEdit::MarkScoreChanged() {
    if (auto* sign = dynamic_cast<CSymbol*>(GetSuperView())) {
        sign->MarkScoreChanged();
    }
}

// ---------------------------------------------------------------- style-run records

void CKSWASTEEdit::WriteInfoToHandle(CHandleStream& stream) {
    const SInt32 length = GetTextLength();
    const WEReference we = Engine();
    for (SInt32 p = 0; p < length;) {
        // The run's style alone: the metrics of its font are no part of the record.
        SInt32 runEnd = 0;
        WERunStyle style;
        WEGetRunStyle(p, nullptr, &runEnd, &style, we);
        WriteRecordStart(stream, kTextStyleRecord);
        stream << p;
        unsigned char name[256] = {};
        UFonts::GetFontNameFromNumber(style.font, name);
        stream << static_cast<UInt8>(name[0]);
        stream.WriteLString(reinterpret_cast<const char*>(name + 1), name[0]);
        stream << static_cast<UInt8>(style.face) << style.size << style.color
               << static_cast<SInt32>(WholePoints(style.shift));
        WriteRecordEnd(stream);
        // A run always ends after its start; the guard keeps a faulty engine from looping.
        p = std::max(runEnd, p + 1);
    }
}

void CKSWASTEEdit::ReadStyle(CHandleStream& stream, SInt16 version) {
    const WEReference we = Engine();
    // A run starts inside its text.
    const SStyleRunRecord run = ReadStyleRunFields(stream, version, WEGetTextLength(we));
    const SInt32 start = run.start;
    TextStyle style;
    style.tsFont = UFonts::GetFontNumberFromName(run.fontName.data);
    style.tsFace = run.face;
    style.tsSize = run.size;
    if (version >= kFirstStyleRunColourVersion) {
        style.tsColor = run.color;
    }
    const SInt32 shift = run.shift;
    // A text read from a file starts with nothing to undo, as a new text does. The run is
    // selected to be set (the sign puts the caret back at the start once every run is read); a
    // text being read is shown by nobody yet, so the view has no focus to set nor scroll to follow
    // for it.
    SetUpdateCommandStatus(true);
    WESetRunStyleToEnd(start, &style, shift * kFixedOne, we);
    // The sign fits its text once all its runs are read (CText::FinishReading).
}

void CKSWASTEEdit::Enlarge(float x) {
    // The runs as they are before any is rescaled: a run rescaled to the size of its next one
    // merges with it, and the merged run must not be rescaled again from where it starts.
    struct SRun {
        SInt32 start, end;
        TextStyle style;
    };
    std::vector<SRun> runs;
    const SInt32 length = GetTextLength();
    for (SInt32 p = 0; p < length;) {
        WERunInfo info;
        GetRunInfo(p, info);
        runs.push_back({info.runStart, info.runEnd, info.runStyle});
        p = std::max(info.runEnd, p + 1);
    }
    for (SRun& run : runs) {
        run.style.tsSize = static_cast<SInt16>(static_cast<float>(run.style.tsSize) * x);
        SetTextSelection(run.start, run.end);
        WESetStyle(weDoSize, &run.style, Engine());
    }
    // The width a text follows is rescaled with it, never worked out anew here: a score being
    // rescaled tells its old magnification until all its signs are, and at 100 % the text is
    // again as wide as it is at 100 %, whatever it was shown at.
    mFollowedWidth *= x;
    if (mWidthFollowsText) {
        const StHoldFitting held(*this);
        FitSignToFollowedWidth();
        AdjustImageToText();
        return;
    }
    AdjustImageToText();
}

// ---------------------------------------------------------------- the sign around the pane

void CKSWASTEEdit::DoQDInstructions(Rect& r) {
    if (!FocusEngine()) {
        return;
    }
    const Region area(r);
    Update(&area);
    FrameRect(&r);
}

SInt32 CKSWASTEEdit::WidestParagraphWidth(float magnification) {
    const ByteBlock* text = GetText();
    if (text == nullptr) {
        return 0;
    }
    const auto length = SInt32(text->size());
    const auto* bytes = reinterpret_cast<const char*>(text->data());
    SInt32 widest = 0;
    SInt32 width = 0;
    for (SInt32 p = 0; p < length;) {
        WERunInfo run;
        GetRunInfo(p, run);
        SInt32 end = std::min(std::max(run.runEnd, p + 1), length);
        const char* cr = static_cast<const char*>(std::memchr(bytes + p, '\r', size_t(end - p)));
        if (cr != nullptr) {
            end = SInt32(cr - bytes);
        }
        const SInt16 size =
            magnification == 1.0f ? run.runStyle.tsSize : PointSize(run.runStyle.tsSize, magnification);
        const QDTextFont font(run.runStyle.tsFont, size, run.runStyle.tsFace);
        width += font.TextWidth(std::string_view(bytes + p, size_t(end - p)));
        widest = std::max(widest, width);
        if (cr != nullptr) {
            width = 0;
            ++end; // past the return
        }
        p = end;
    }
    return widest;
}

SInt32 CKSWASTEEdit::NarrowestWidth() {
    const SInt32 widest = WEGetWidestCharWidth(Engine());
    // One pixel more for the caret after the character.
    return widest > 0 ? widest + 1 : 0;
}

SInt32 CKSWASTEEdit::SignMargins() const {
    const LView* sign = GetSuperView();
    if (sign == nullptr) {
        return 0;
    }
    SPoint32 paneAt;
    GetFrameLocation(paneAt);
    SPoint32 at;
    sign->GetFrameLocation(at);
    return 2 * (paneAt.h - at.h);
}

SInt32 CKSWASTEEdit::SignRoom() const {
    const LView* sign = GetSuperView();
    const LView* holder = sign != nullptr ? sign->GetSuperView() : nullptr;
    if (holder == nullptr) {
        return 0;
    }
    SPoint32 at;
    sign->GetFrameLocation(at);
    SPoint32 image;
    holder->GetImageLocation(image);
    SDimension32 room;
    holder->GetImageSize(room);
    return room.width - (at.h - image.h);
}

void CKSWASTEEdit::WidenSignTo(SInt32 width, bool onlyWithoutRoom) {
    LView* sign = GetSuperView();
    if (sign == nullptr || sign->GetSuperView() == nullptr) {
        return;
    }
    const SInt32 margins = SignMargins();
    SDimension16 signFrame;
    sign->GetFrameSize(signFrame);
    if (onlyWithoutRoom && signFrame.width > margins) {
        return;
    }
    // Not past the right edge of the holder's image.
    const SInt32 dw = std::min(width + margins, SignRoom()) - signFrame.width;
    if (dw > 0) {
        ResizeSign(dw);
    }
}

void CKSWASTEEdit::ResizeSign(SInt32 dw) {
    LView* sign = GetSuperView();
    sign->ResizeImageBy(dw, 0, false);
    sign->ResizeFrameBy(dw, 0, true);
    SDimension16 signFrame;
    sign->GetFrameSize(signFrame);
    // A pane made in a sign narrower than its bands (a file may hold one) was made a pixel wide,
    // wider than the sign less its bands; resized with the sign, it takes that width again.
    const SInt32 margins = SignMargins();
    SDimension16 frame;
    GetFrameSize(frame);
    if (const SInt32 off = signFrame.width - margins - frame.width; off != 0 && signFrame.width > margins) {
        ResizeFrameBy(off, 0, true);
    }
}

void CKSWASTEEdit::SetWidthFollowsText(bool on) {
    mWidthFollowsText = on;
    SDimension16 frame{};
    if (const LView* sign = GetSuperView(); on && sign != nullptr) {
        sign->GetFrameSize(frame);
    }
    mFollowedWidth = static_cast<float>(frame.width);
}

void CKSWASTEEdit::FollowText() {
    const LView* sign = GetSuperView();
    if (sign == nullptr || sign->GetSuperView() == nullptr) {
        return;
    }
    const SInt32 margins = SignMargins();
    const float magnification = OwnMagnification();
    // The sign as wide as the widest paragraph with a pixel more for the caret after the last
    // character and one for rounding, worked out at 100 % from the sizes in points and kept times
    // the magnification: the letters of one text at 200 % are not always twice as wide as at
    // 100 %, and a text typed at any magnification takes the width it takes at 100 %.
    const SInt32 atFull = WidestParagraphWidth(magnification) + 2 + margins;
    mFollowedWidth = std::max(mFollowedWidth, static_cast<float>(atFull) * magnification);
    mFollowedWidth = std::min(mFollowedWidth, static_cast<float>(SignRoom()));
    // The letters shown may take a pixel or two more than their points times the magnification:
    // they stay on their lines.
    WidenSignTo(std::max(static_cast<SInt32>(mFollowedWidth) - margins, WidestParagraphWidth(1.0f) + 2));
}

void CKSWASTEEdit::FitSignToFollowedWidth() {
    LView* sign = GetSuperView();
    if (sign == nullptr || sign->GetSuperView() == nullptr) {
        return;
    }
    const SInt32 shown = WidestParagraphWidth(1.0f) + 2 + SignMargins();
    const SInt32 width = std::min(std::max(static_cast<SInt32>(mFollowedWidth), shown), SignRoom());
    SDimension16 frame;
    sign->GetFrameSize(frame);
    if (width > 0 && width != frame.width) {
        ResizeSign(width - frame.width);
    }
}

void CKSWASTEEdit::AdjustImageToText() {
    if (!mRefitting && !mHoldFitting) {
        if (mWidthFollowsText) {
            FollowText();
        } else {
            // A sign with no room between its bands (a file may hold one) would draw its text
            // nowhere: it takes its widest character's width. Any other keeps the width it has.
            WidenSignTo(NarrowestWidth(), true);
        }
    }
    WTextView::AdjustImageToText();
    LView* sign = GetSuperView();
    // Resizing the sign resizes this pane, which refits again: the outer refit sets the height.
    if (sign == nullptr || mRefitting) {
        return;
    }
    mRefitting = true;
    struct StDone {
        bool& flag;
        ~StDone() { flag = false; }
    } done{mRefitting};
    SDimension32 paneImage;
    GetImageSize(paneImage);
    SDimension32 signImage;
    sign->GetImageSize(signImage);
    const SInt32 dh = paneImage.height - signImage.height + 4;
    sign->ResizeImageBy(0, dh, false);
    SDimension16 frame;
    sign->GetFrameSize(frame);
    sign->GetImageSize(signImage);
    // Only the height: a refit may run while the sign's frame is being widened, before its
    // image follows.
    sign->ResizeFrameBy(0, static_cast<SInt32>(signImage.height) - frame.height, true);
}

Boolean CKSWASTEEdit::PointIsInFrame(SInt32 h, SInt32 v) const {
    return gDrawingMode == TextTool && WTextView::PointIsInFrame(h, v);
}

void CKSWASTEEdit::ClickSelf(const SMouseDownEvent& mouseDown) {
    auto* sign = dynamic_cast<CSymbol*>(GetSuperView());
    if (gDrawingMode != TextTool) {
        if (sign != nullptr) {
            sign->ClickSelf(mouseDown);
        }
        return;
    }
    FocusDraw();
    if (IsEmpty()) {
        // Going cold below would destroy an empty sign under the click.
        MakeTextNonEmpty();
    }
    if (sign != nullptr) {
        CSymbol::MakeAllCold();
        sign->MakeHot();
    }
    TakeKeyboard();
    WTextView::ClickSelf(mouseDown);
    SInt32 start = 0;
    SInt32 end = 0;
    GetTextSelection(start, end);
    if (start != end) {
        // Only the face the whole selection shares: the engine leaves font, size and colour
        // empty in its answer, and new texts must keep typing in the current font and size.
        UInt16 mode = weDoFace;
        TextStyle shared;
        if (ContinuousStyle(mode, shared)) {
            gTextStyle.tsFace = shared.tsFace;
        }
    }
}

Boolean CKSWASTEEdit::HandleKeyPress(const EventRecord& keyEvent) {
    if ((keyEvent.message & 0xFF) == kEscapeKey) {
        if (IsEmpty()) {
            MakeTextNonEmpty();
        }
        LCommander* super = GetSuperCommander();
        CSymbol::MakeAllCold();
        if (super != nullptr) {
            super->ProcessKeyPress(keyEvent);
        }
        return true;
    }
    WTextView::HandleKeyPress(keyEvent);
    return true;
}

Boolean CKSWASTEEdit::ObeyCommand(CommandT command, void* ioParam) {
    TextStyle style = gTextStyle;
    ResIDT menu = 0;
    SInt16 item = 0;
    if (LMenu::IsSyntheticCommand(command, menu, item) && (menu == kFontMenuID || menu == kSizeMenuID)) {
        if (menu == kFontMenuID) {
            style.tsFont = gTextStyle.tsFont = UFontMenu::GetFontNumber(item);
            SetSelectionStyle(weDoFont, style);
        } else {
            style.tsSize = gTextStyle.tsSize = USizeMenu::GetFontSize(item);
            SetSelectionStyle(weDoSize, style);
        }
        return true;
    }
    switch (command) {
    case cmd_SizeUp:
    case cmd_SizeDown: {
        style = SelectionStyle();
        if (command == cmd_SizeUp && style.tsSize < kLargestSize) {
            ++style.tsSize;
        } else if (command == cmd_SizeDown && style.tsSize > 1) {
            --style.tsSize;
        }
        SetSelectionStyle(weDoSize, style);
        return true;
    }
    case cmd_Plain:
        gTextStyle.tsFace = 0;
        SetSelectionStyle(weDoFace, TextStyle{});
        return true;
    case cmd_AlignLeft:
    case cmd_AlignCenter:
    case cmd_AlignRight:
        // Only the text being edited: gTextAlignment is the document's, for new texts.
        SetAlignment(command == cmd_AlignLeft ? -2 : command == cmd_AlignCenter ? 1 : -1);
        Refresh();
        return true;
    case cmd_Superscript:
    case cmd_Subscript:
        ToggleShift(command == cmd_Superscript);
        return true;
    default:
        break;
    }
    if (command > cmd_Plain && command <= cmd_Extend) {
        gTextStyle.tsFace = static_cast<Style>(gTextStyle.tsFace ^ (1 << (command - cmd_Bold)));
        // The whole selection takes exactly the new face of gTextStyle.
        const TextStyle plain;
        WESetStyle(weDoFace, &plain, Engine());
        style.tsFace = gTextStyle.tsFace;
        SetSelectionStyle(weDoFace, style);
        return true;
    }
    return WTextView::ObeyCommand(command, ioParam);
}

void CKSWASTEEdit::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark,
                                     UInt16& outMark, Str255& outName) {
    ResIDT menu = 0;
    SInt16 item = 0;
    if (LMenu::IsSyntheticCommand(command, menu, item) && menu == kSizeMenuID) {
        UInt16 mode = weDoSize;
        TextStyle shared;
        const SInt16 points = ContinuousStyle(mode, shared) ? PointSize(shared.tsSize) : 0;
        USizeMenu::AdjustMenu(item, points, GetStyle().tsFont, outEnabled, outUsesMark, outMark);
        outEnabled = true;
        return;
    }
    WTextView::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}

void CKSWASTEEdit::ToggleShift(bool raise) {
    const SInt16 shift = GetVerticalShift(-1);
    if (raise ? shift > 0 : shift < 0) {
        SetVerticalShift(0);
        TextStyle style = SelectionStyle();
        style.tsSize = static_cast<SInt16>(style.tsSize + 2);
        SetSelectionStyle(weDoSize, style, false);
        Refresh();
        return;
    }
    SInt32 start = 0;
    SInt32 end = 0;
    GetTextSelection(start, end);
    const Boolean on = true;
    WESetOneAttribute(start, end, raise ? weTagSuperscript : weTagSubscript, &on, sizeof on, Engine());
    TextStyle style = SelectionStyle();
    if (style.tsSize > 3) {
        style.tsSize = static_cast<SInt16>(style.tsSize - 2);
    }
    SetSelectionStyle(weDoSize, style);
    Refresh();
}

void CKSWASTEEdit::DropReceived() {
    if (IsEditing()) {
        return;
    }
    SInt32 start = 0;
    SInt32 end = 0;
    GetTextSelection(start, end);
    if (auto* sign = dynamic_cast<CSymbol*>(GetSuperView())) {
        CSymbol::MakeAllCold();
        sign->MakeHot();
    }
    TakeKeyboard();
    SetTextSelection(start, end);
}

void CKSWASTEEdit::EraseUpdateArea(const Region& area) {
    // An unmasked text lets the staff lines and signs under it show through.
    if (const auto* sign = dynamic_cast<const CSymbol*>(GetSuperView());
        sign != nullptr && sign->GetMask() != 0) {
        WTextView::EraseUpdateArea(area);
    }
}
