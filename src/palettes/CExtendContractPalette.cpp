#include "CExtendContractPalette.h"

#include "CMainPalette.h"
#include "CSpaceMeasure.h"
#include "Geometry.h"
#include "LBevelButton.h"
#include "QuickDraw.h"
#include "UPaletteFaces.h"
#include "UReanimator.h"
#include "globals.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <memory>
#include <numbers>
#include <typeinfo>

namespace {

// The sign each button makes, buttons 6001 to 6012 in order.
constexpr SInt16 kSignTypes[] = {
    CSpaceMeasure::Contract1Degree,
    CSpaceMeasure::Contract3D1Degree,
    CSpaceMeasure::Extend1Degree,
    CSpaceMeasure::Extend3D1Degree,
    CSpaceMeasure::SpreadAbduct1Degree,
    CSpaceMeasure::CloseAdduct1Degree,
    CSpaceMeasure::ContractOverFront1Degree,
    CSpaceMeasure::ExpandOverFront1Degree,
    CSpaceMeasure::KSignFront1Degree,
    CSpaceMeasure::AnglingFront1Degree,
    CSpaceMeasure::NoAnglingVertical,
    CSpaceMeasure::NoAnglingHorizontal,
};
static_assert(std::size(kSignTypes) ==
              size_t(CExtendContractPalette::kLastSign - CExtendContractPalette::kFirstSign + 1));

bool IsDegreeButton(MessageT message) {
    return message >= CExtendContractPalette::kFirstDegree && message <= CExtendContractPalette::kLastDegree;
}

// The over-front, K-sign and angling signs are usually turned on the dial or given another
// degree right after they are made, so their buttons leave the palette open.
bool KeepsPaletteOpen(MessageT message) {
    return (message >= 6007 && message <= 6010) || IsDegreeButton(message);
}

// The first queued sign when it is exactly a space-measurement sign.
CSpaceMeasure* QueuedSpaceMeasure() {
    if (gPlacementList.IsEmpty() || typeid(*gPlacementList[1]) != typeid(CSpaceMeasure)) {
        return nullptr;
    }
    return static_cast<CSpaceMeasure*>(gPlacementList[1]);
}

// The dial: a ring with a tick at each of the eight directions a sign can turn to.
void DrawDial(const Rect& frame) {
    const SInt32 side = std::min(frame.Width(), frame.Height()) - 16;
    if (side <= 0) {
        return;
    }
    const SInt32 h = (frame.left + frame.right) / 2;
    const SInt32 v = (frame.top + frame.bottom) / 2;
    const Rect ring = MakeRect(h - side / 2, v - side / 2, h + side / 2, v + side / 2);
    FrameOval(&ring);
    const double outer = side / 2.0;
    const double inner = outer * 0.7;
    for (int step = 0; step < 8; ++step) {
        const double a = step * std::numbers::pi / 4;
        MoveTo(SInt32(std::lround(h + inner * std::sin(a))), SInt32(std::lround(v - inner * std::cos(a))));
        LineTo(SInt32(std::lround(h + outer * std::sin(a))), SInt32(std::lround(v - outer * std::cos(a))));
    }
    const Rect hub = MakeRect(h - 2, v - 2, h + 3, v + 3);
    PaintOval(&hub);
}

} // namespace

CExtendContractPalette::CExtendContractPalette(const SPaneDescription& description)
    : CTanzoPalette(description) {}

SInt16 CExtendContractPalette::SignTypeOf(MessageT message) {
    return message >= kFirstSign && message <= kLastSign ? kSignTypes[message - kFirstSign] : 0;
}

void CExtendContractPalette::FinishCreateSelf() {
    CTanzoPalette::FinishCreateSelf();
    UReanimator::LinkListenerToControls(this, this, kWindowID);
    // Each sign button shows its sign at the first degree, made once, when first drawn.
    for (MessageT message = kFirstSign; message <= kLastSign; ++message) {
        auto* button = dynamic_cast<LBevelButton*>(FindPaneByID(message));
        if (button == nullptr) {
            continue;
        }
        auto sign = std::make_shared<std::unique_ptr<CSpaceMeasure>>();
        const SInt16 type = SignTypeOf(message);
        button->SetFaceDrawer([sign, type](const Rect& frame) {
            if (*sign == nullptr) {
                sign->reset(CSpaceMeasure::MakeSpaceMeasure(type, 1));
            }
            if (*sign != nullptr) {
                UPaletteFaces::DrawSign(**sign, frame);
            }
        });
    }
    if (auto* dial = dynamic_cast<LBevelButton*>(FindPaneByID(kDial))) {
        dial->SetFaceDrawer(&DrawDial);
    }
}

void CExtendContractPalette::ListenToMessage(MessageT message, void* ioParam) {
    if (message != kDial && !IsDegreeButton(message) && message != CMainPalette::kRadioTurnedOn) {
        ClearPlacementList();
    }
    // The dial reads where it was clicked; nothing after this message may take the click for its
    // own.
    const Point click = gLastMouseEvent.whereLocal;
    gLastMouseEvent.macEvent.modifiers = 0;
    gLastMouseEvent.whereLocal = Point{0, 0};
    if (IsDegreeButton(message) && (ioParam == nullptr || *static_cast<SInt32*>(ioParam) != 1)) {
        return;
    }
    if (message == CMainPalette::kRadioTurnedOn) {
        return;
    }
    CMainPalette::SetCurrentMode(CMainPalette::kPlaceSigns);

    if (const SInt16 type = SignTypeOf(message); type != 0) {
        // A degree the kind has no glyph for has been reported by now, and no sign was made.
        CSpaceMeasure* sign = CSpaceMeasure::MakeSpaceMeasure(type, mCurrentDegree);
        if (sign != nullptr && sign->GetDegreesOfRotation() != -1) {
            gPlacementList.InsertItemsAt(1, 1, sign);
        } else {
            delete sign;
        }
    } else if (IsDegreeButton(message)) {
        mCurrentDegree = UInt8(message - kFirstDegree + 1);
        if (!gPlacementList.IsEmpty()) {
            ChangeDegree(mCurrentDegree);
        }
    } else if (message == kDial) {
        if (LPane* dial = FindPaneByID(kDial)) {
            Rect frame{};
            dial->CalcLocalFrameRect(frame);
            dial->Refresh();
            SInt16 angle = 0;
            PtToAngle(&frame, click, &angle);
            UpdateQueuedSymbol(angle);
        }
    }

    if (gClosePalettes && !KeepsPaletteOpen(message)) {
        Hide();
    }
}

void CExtendContractPalette::ChangeDegree(UInt8 degree) {
    MakeAllCold();
    if (CSpaceMeasure* sign = QueuedSpaceMeasure()) {
        sign->ChangeDegree(degree);
    }
}

void CExtendContractPalette::UpdateQueuedSymbol(SInt16 angle) {
    if (gPlacementList.IsEmpty()) {
        return;
    }
    MakeAllCold();
    if (CSpaceMeasure* sign = QueuedSpaceMeasure()) {
        sign->RotateToAngle(angle, true);
    }
}
