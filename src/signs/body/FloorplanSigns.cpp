// What floor plans do with the sign kinds they hold: the floor pins they make, the palette pins
// that become floor pins when placed in them, their captions, and the arrowed lines that turn
// into floor pins at their arrow ends.

#include "CFloorplan.h"
#include "CLine.h"
#include "CPin.h"
#include "CText.h"
#include "UGlyphTables.h"
#include "globals.h"

namespace {

SInt16 TackSize() {
    // Scaled like every other pin: at magnification 2 a tack beside 32-point pins is 28 points.
    return static_cast<SInt16>(CPin::kTackFloorPinSize * gMagFactor);
}

CRotator* MakeFloorPin(SInt32 kind) {
    switch (kind) {
    case CPin::kBlackFloorPinKind:
        return CPin::MakePin(CPin::BlackFloorPin);
    case CPin::kTackFloorPinKind: {
        CPin* pin = CPin::MakePin(CPin::TackFloorPin);
        pin->ChangeSize(TackSize());
        return pin;
    }
    default:
        // White, and whatever an edited preferences file may hold instead of 1 to 3.
        return CPin::MakePin(CPin::WhiteFloorPin);
    }
}

bool MakeFloorPinOf(CSymbol* queued) {
    if (!IsExactly<CPin>(queued)) {
        return false;
    }
    auto* pin = static_cast<CPin*>(queued);
    if (!UGlyphTables::IsFamily(pin->GetFont(), ETanzoFamily::TanzoPins)) {
        return false;
    }
    const SInt16 c = pin->GetChar();
    if (c >= 33 && c <= 48) {
        pin->SetChar(static_cast<SInt16>(c - 33 + 221));
    } else if (c >= 51 && c <= 66) {
        pin->SetChar(static_cast<SInt16>(c - 51 + 237));
    } else if (c >= 69 && c <= 84) {
        pin->SetFont(UGlyphTables::FamilyNumber(ETanzoFamily::TanzoMisc));
        pin->SetChar(static_cast<SInt16>(c - 69 + 205));
        pin->ChangeSize(TackSize());
    } else {
        return false;
    }
    pin->SetFrameToCharWidth(false);
    return true;
}

bool IsText(const CSymbol* sign) {
    return IsExactly<CText>(sign);
}

// A line with an arrowhead leaves a pin at that end, facing along the line.
bool LineEndpoint(CFloorplan& plan, CSymbol* sign) {
    if (!IsExactly<CLine>(sign)) {
        return false;
    }
    auto* line = static_cast<CLine*>(sign);
    const Rect r = plan.SignRect(line);
    const UInt8 direction = line->GetDirection();
    const bool head = line->GetHeadArrowhead() != CLine::NoArrowhead;
    const bool tail = !head && line->GetTailArrowhead() != CLine::NoArrowhead;
    const UInt8 rotation = line->CalcRotation();
    plan.RemoveSign(line);
    if (!head && !tail) {
        return true;
    }
    SInt32 v = 0, h = 0;
    bool known = true;
    // The head belongs to the end point, the tail to the start: the pin stands at that corner.
    switch (direction) {
    case CLine::UpRightLine:
    case CLine::StraightRightLine:
        v = head ? r.top : r.bottom;
        h = head ? r.right : r.left;
        break;
    case CLine::UpLeftLine:
    case CLine::StraightUpLine:
        v = head ? r.top : r.bottom;
        h = head ? r.left : r.right;
        break;
    case CLine::DownLeftLine:
    case CLine::StraightLeftLine:
        v = head ? r.bottom : r.top;
        h = head ? r.left : r.right;
        break;
    case CLine::DownRightLine:
    case CLine::StraightDownLine:
        v = head ? r.bottom : r.top;
        h = head ? r.right : r.left;
        break;
    default:
        known = false;
        break;
    }
    if (known) {
        plan.InsertNewPin(v, h, static_cast<UInt8>(head ? rotation % 16 : (rotation + 8) % 16));
    }
    return true;
}

struct StFloorplanSigns {
    StFloorplanSigns() {
        CFloorplan::SSignHooks hooks;
        hooks.makeFloorPin = &MakeFloorPin;
        hooks.makeFloorPinOf = &MakeFloorPinOf;
        hooks.isText = &IsText;
        CFloorplan::SetSignHooks(hooks);
        CFloorplan::AddEndpointHandler(&LineEndpoint);
    }
};
const StFloorplanSigns sFloorplanSigns;

} // namespace
