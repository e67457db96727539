// What floor plans do with the sign kinds they hold: the floor pins they make, the palette pins
// that become floor pins when placed in them, their captions, and the arrowed lines, curves and
// spirals that turn into floor pins at their arrow ends.

#include "CFloorplan.h"
#include "CLine.h"
#include "CPin.h"
#include "CShape.h"
#include "CSpiral.h"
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

// Where a curve's arrow end leaves its pin, and which way the pin faces, by the corner of the
// curve's head end. The tail rows stand a little in from the corner, where the curve ends.
struct SCurveEnd {
    UInt8 direction;
    bool atBottom, atRight;
    SInt16 dv, dh;
    UInt8 step;
};
constexpr SCurveEnd kCurveHeads[] = {
    {CShape::UpRight, false, true, 0, 0, 4},
    {CShape::UpLeft, false, false, 0, 0, 0},
    {CShape::DownRight, true, true, -1, 1, 8},
    {CShape::DownLeft, true, false, 0, 0, 12},
};
constexpr SCurveEnd kCurveTails[] = {
    {CShape::UpRight, true, false, -1, 8, 8},
    {CShape::UpLeft, true, true, -6, 0, 4},
    {CShape::DownRight, false, false, 8, 1, 12},
    {CShape::DownLeft, false, true, 0, -8, 0},
};

bool CurveEndpoint(CFloorplan& plan, CSymbol* sign) {
    if (!IsExactly<CShape>(sign) || static_cast<CShape*>(sign)->GetType() != curveType) {
        return false;
    }
    auto* curve = static_cast<CShape*>(sign);
    const bool head = curve->GetArrowHeadType() != CShape::NoArrowhead;
    const bool tail = !head && curve->GetArrowTailType() != CShape::NoArrowhead;
    const UInt8 direction = curve->GetDirection();
    if ((head || tail) && direction == 0) {
        return true; // an arrow with no known end: the curve stays
    }
    const Rect r = plan.SignRect(curve);
    plan.RemoveSign(curve);
    if (!head && !tail) {
        return true;
    }
    for (const SCurveEnd& end : head ? kCurveHeads : kCurveTails) {
        if (end.direction == direction) {
            plan.InsertNewPin((end.atBottom ? r.bottom : r.top) + end.dv,
                              (end.atRight ? r.right : r.left) + end.dh, end.step);
            break;
        }
    }
    return true;
}

// A spiral with one arrow leaves a pin at the arrow's tip, facing the way it points.
bool SpiralEndpoint(CFloorplan& plan, CSymbol* sign) {
    if (!IsExactly<CSpiral>(sign)) {
        return false;
    }
    auto* spiral = static_cast<CSpiral*>(sign);
    const bool head = spiral->GetHeadArrow();
    if (head == spiral->GetTailArrow()) {
        return true; // both arrows or none: nothing says which end the dancer reaches
    }
    const Point tip = head ? spiral->GetHeadArrowPosition() : spiral->GetTailArrowPosition();
    const UInt8 step = head ? spiral->GetHeadArrowDirection() : spiral->GetTailArrowDirection();
    const Rect r = plan.SignRect(spiral);
    plan.RemoveSign(spiral);
    plan.InsertNewPin(r.top + tip.v, r.left + tip.h, step);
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
        CFloorplan::AddEndpointHandler(&CurveEndpoint);
        CFloorplan::AddEndpointHandler(&SpiralEndpoint);
    }
};
const StFloorplanSigns sFloorplanSigns;

} // namespace
