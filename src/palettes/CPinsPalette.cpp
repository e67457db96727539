#include "CPinsPalette.h"

#include "CBodyArea.h"
#include "CMainPalette.h"
#include "CNonStretchSymbol.h"
#include "CPin.h"
#include "CPinClockEventButton.h"
#include "CTanzoDialog.h"
#include "UGlyphTables.h"
#include "globals.h"

namespace {

// The body-area sign of the box button: the surfaces palette's 5951.
constexpr SInt32 kBoxButtonArea = 5951;

SInt16 Magnified(SInt16 size) {
    return SInt16(float(size) * gMagFactor);
}

// A pin of the identifier with another glyph size, its frame fitted to the glyph at that size.
CPin* PinOfSize(MessageT message, SInt16 size) {
    CPin* pin = CPin::MakePin(SInt16(message));
    // Magnified like every new sign: a smaller glyph left at magnification 1 would be drawn at
    // half scale at magnification 2 and halved again when the score is saved at 1.
    pin->SetSize(Magnified(size));
    pin->SetFrameToCharWidth(false);
    return pin;
}

} // namespace

CPinsPalette::CPinsPalette(const SPaneDescription& description)
    : CSignPalette(description, kWindowID, true) {}

CSymbol* CPinsPalette::MakeSign(MessageT message) const {
    if ((message >= 5601 && message <= 5610) || message == kStageMessage) {
        return CPin::MakePin(SInt16(message));
    }
    if (message == 5611 || message == 5612 || message == 5619 || message == 5620) {
        return PinOfSize(message, 14);
    }
    if (message == 5621) {
        return PinOfSize(message, 15);
    }
    if (message >= 5613 && message <= 5618) {
        return MakeGlyphSign(message, 14);
    }
    if (message == kBoxMessage) {
        return new CBodyArea(kBoxButtonArea);
    }
    return nullptr;
}

void CPinsPalette::ListenToMessage(MessageT message, void*) {
    const bool shift = TakeShiftOfLastClick();
    CMainPalette::SetCurrentMode(CMainPalette::kPlaceSigns);
    MakeAllCold();
    if (message == kPinClockID) {
        if (gClosePalettes) {
            Hide();
        }
        return;
    }
    if (shift && message == kBoxMessage) {
        DrawPinInClock(dynamic_cast<CPin*>(PutInBox()));
        return;
    }
    if (shift && message == kStageMessage) {
        DrawPinInClock(dynamic_cast<CPin*>(PutOnStage()));
        return;
    }
    ClearPlacementList();
    CSymbol* sign = MakeSign(message);
    if (sign == nullptr) {
        return;
    }
    gPlacementList.InsertItemsAt(1, 1, sign);
    DrawPinInClock(dynamic_cast<CPin*>(sign));
}

std::optional<SInt16> CPinsPalette::BoxedChar(SInt16 ch) {
    if (ch >= 33 && ch <= 48) {
        return SInt16(ch + 70);
    }
    if (ch >= 51 && ch <= 66) {
        return SInt16(ch + 68);
    }
    if (ch >= 69 && ch <= 84) {
        return SInt16(ch + 18);
    }
    if (ch >= 157 && ch <= 164) {
        return SInt16(ch + 56);
    }
    return std::nullopt;
}

std::optional<CPinsPalette::SStageForm> CPinsPalette::StageForm(SInt16 ch) {
    // The two-position pins have stage forms in the misc font; of every turning pin only the
    // glyphs of the eight main directions (the odd characters) have one.
    switch (ch) {
    case 49:
        return SStageForm{201, true};
    case 50:
        return SStageForm{202, true};
    case 67:
        return SStageForm{203, true};
    case 68:
        return SStageForm{204, true};
    default:
        break;
    }
    const struct {
        SInt16 first;
        SInt16 stage;
    } groups[] = {{33, 173}, {51, 181}, {69, 189}};
    for (const auto& group : groups) {
        if (ch >= group.first && ch < group.first + 16 && (ch - group.first) % 2 == 0) {
            return SStageForm{SInt16(group.stage + (ch - group.first) / 2), false};
        }
    }
    return std::nullopt;
}

const char* CPinsPalette::PinAlertText(SInt16 which) {
    switch (which) {
    case kNoBoxAlert:
        return "This Pin can not be put in a box";
    case kNoStageAlert:
        return "This pin cannot be used to show a surface for a design drawing";
    default:
        return "";
    }
}

CPin* CPinsPalette::QueuedPinsFontPin(SInt16 alert) {
    if (gPlacementList.IsEmpty()) {
        return nullptr;
    }
    MakeAllCold();
    CSymbol* first = gPlacementList[1];
    if (!IsExactly<CPin>(first)) {
        return nullptr;
    }
    auto* pin = static_cast<CPin*>(first);
    if (pin->GetFont() != UGlyphTables::FamilyNumber(ETanzoFamily::TanzoPins)) {
        DoPinAlert(alert);
        return nullptr;
    }
    return pin;
}

void CPinsPalette::TakeGlyph(CPin& pin, SInt16 ch) {
    pin.SetChar(ch);
    pin.SetDegreesOfRotation(pin.FindDegreesOfRotation(pin.GetFont(), ch));
    // Turning steps through the glyph's group from the pin's direction, which must therefore be
    // the new glyph's place in its group: a stage group has half the steps of its pin's group.
    SInt16 first = ch;
    SInt16 steps = 0;
    pin.SetDirection(CPin::FindGroup(pin.GetFont(), ch, first, steps) ? SInt16(ch - first) : 0);
    pin.SetFrameToCharWidth(true);
}

CSymbol* CPinsPalette::PutInBox() {
    CPin* pin = QueuedPinsFontPin(kNoBoxAlert);
    if (pin == nullptr) {
        return nullptr;
    }
    const std::optional<SInt16> boxed = BoxedChar(pin->GetChar());
    if (!boxed) {
        DoPinAlert(kNoBoxAlert);
        return nullptr;
    }
    TakeGlyph(*pin, *boxed);
    return pin;
}

CSymbol* CPinsPalette::PutOnStage() {
    CPin* pin = QueuedPinsFontPin(kNoStageAlert);
    if (pin == nullptr) {
        return nullptr;
    }
    const std::optional<SStageForm> stage = StageForm(pin->GetChar());
    if (!stage) {
        DoPinAlert(kNoStageAlert);
        return nullptr;
    }
    if (stage->misc) {
        pin->SetFont(UGlyphTables::FamilyNumber(ETanzoFamily::TanzoMisc));
        pin->SetSize(Magnified(14));
    }
    TakeGlyph(*pin, stage->ch);
    return pin;
}

void CPinsPalette::DrawPinInClock(CPin* pin) {
    if (pin == nullptr || pin->GetDegreesOfRotation() == 0) {
        return;
    }
    if (auto* clock = dynamic_cast<CPinClockEventButton*>(FindPaneByID(kPinClockID))) {
        clock->SetPin(pin);
        clock->Refresh();
    }
}

void CPinsPalette::DoPinAlert(SInt16 which) {
    CTanzoDialog::HandleGenericError(LCommander::GetDefaultCommander(), 8000, Str255(PinAlertText(which)));
}
