// The commands that change the selected signs themselves: flips, mirroring to the other side of
// the staff, enlarging, levels and fills, degrees, colours and glyph sizes. None of them can be
// undone, so each clears the undoer: an older action must not be undone against signs these
// commands have changed since.

#include "CDirection.h"
#include "CKSDoc.h"
#include "CNonStretchSymbol.h"
#include "CScore.h"
#include "CShape.h"
#include "CSpaceMeasure.h"
#include "CStaff.h"
#include "CStretchSymbol.h"
#include "CSymbol.h"
#include "CText.h"
#include "CTurn.h"
#include "ColorDialogService.h"
#include "SysBeep.h"
#include "UExactClass.h"
#include "globals.h"

#include <algorithm>
#include <array>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

// The static inside the function is created on first use, so the dialog can be set at any time,
// even during start-up. Until SetEnlargeDialog is called it tests as false, and ObeyEnlargeReduce
// relies on that.
CKSDoc::EnlargeDialog& TheEnlargeDialog() {
    static CKSDoc::EnlargeDialog dialog;
    return dialog;
}

// The colours of commands 25000 to 25080, one every 10.
constexpr std::array<RGBColor, 9> kColors = {{{0, 0, 0},
                                              {65535, 0, 0},
                                              {0, 65535, 0},
                                              {0, 0, 65535},
                                              {0, 65535, 65535},
                                              {65535, 0, 65535},
                                              {65535, 65535, 0},
                                              {65535, 65535, 65535},
                                              {32767, 32767, 32767}}};

// The level a command of a ten-step range gives: low, middle, high.
constexpr std::array<UInt8, 3> kFillLevels = {CDirection::LowLevel, CDirection::MiddleLevel,
                                              CDirection::HighLevel};

// The step is counted from first, not from zero. Callers index their tables with (command - first)
// / 10 straight afterwards, so this test is also what keeps those indices within bounds.
bool InTensRange(CommandT command, CommandT first, CommandT last) {
    return command >= first && command <= last && (command - first) % 10 == 0;
}

// Grows the bottom or top part of a direction or turn sign by one grid square at level.
template <class Sign> void Fill(Sign& sign, UInt8 level, bool fromBottom) {
    // The sizes are incremented in percent, so one grid square is converted for each sign
    // separately; the same square can be a different percentage in another sign.
    const SInt16 percent = sign.SquareToPercent(1);
    if (fromBottom) {
        sign.SetBottomLevel(level);
        sign.IncrementBottomSize(percent);
    } else {
        sign.SetTopLevel(level);
        sign.IncrementTopSize(percent);
    }
    sign.Refresh();
}

// The exact type tests make the casts valid. The template lets both classes share the steps
// without needing a common base for them, and selected signs of other classes are left alone.
void FillSelected(UInt8 level, bool fromBottom) {
    for (CSymbol* sign : LiveSelection()) {
        const std::type_info& kind = typeid(*sign);
        if (kind == typeid(CDirection)) {
            Fill(static_cast<CDirection&>(*sign), level, fromBottom);
        } else if (kind == typeid(CTurn)) {
            Fill(static_cast<CTurn&>(*sign), level, fromBottom);
        }
    }
}

} // namespace

void CKSDoc::SetEnlargeDialog(EnlargeDialog dialog) {
    TheEnlargeDialog() = std::move(dialog);
}

// Returns whether the command belongs to this group, while outResult says whether it succeeded. It
// starts as true, so the handlers that return nothing count as successful. CKSDoc::ObeyCommand
// ignores outResult when the return value is false.
bool CKSDoc::ObeySignCommand(CommandT command, void* ioParam, Boolean& outResult) {
    outResult = true;
    // The range stops at 25080, the last entry of the table, and 25090 goes to the picker in the
    // switch below. Command 25030 gives index 3, which is blue.
    if (InTensRange(command, 25000, 25080)) {
        ObeyChangeColor(kColors[size_t((command - 25000) / 10)]);
    } else if (InTensRange(command, 13000, 13030)) {
        ObeyChangeLevel(command);
    } else if (InTensRange(command, 17000, 17020)) {
        ObeyFillFromBottom(kFillLevels[size_t((command - 17000) / 10)]);
    } else if (InTensRange(command, 18000, 18020)) {
        ObeyFillFromTop(kFillLevels[size_t((command - 18000) / 10)]);
    } else if (InTensRange(command, 23000, 23020)) {
        static constexpr std::array<UInt8, 3> kShapes = {rectType, diamondType, ovalType};
        ObeyEnclose(kShapes[size_t((command - 23000) / 10)]);
    } else if (InTensRange(command, 14010, 14080)) {
        // The subtraction uses 14000 although the range starts at 14010, so the commands give the
        // degrees 1 to 8 and never 0.
        ObeyChangeDegree(UInt8((command - 14000) / 10));
    } else {
        switch (command) {
        case 24000: {
            // The main palette's popup item: 1, 2 or 3 for the factors 1, 2 and 4.
            const SInt32 item = ioParam != nullptr ? *static_cast<const SInt32*>(ioParam) : 0;
            // A missing ioParam was read as item 0 and is refused here along with anything above
            // 3. The command still counts as claimed, so no other handler sees it.
            if (item < 1 || item > 3) {
                outResult = false;
                break;
            }
            outResult = ObeyEnlarge(SInt16(item == 3 ? 4 : item));
            break;
        }
        case 3000:
            ObeyResize();
            break;
        case 3010:
            outResult = ObeyEnlargeReduce();
            break;
        case 3020:
            outResult = ObeyForce1Col();
            break;
        case 3030:
            ObeyFlipHorizontal();
            break;
        case 3040:
            ObeyFlipVertical();
            break;
        case 3050:
            ObeyFlipOppositeSide();
            break;
        case 3055:
            ObeyCopyAndFlipOppositeSide();
            break;
        case 14090:
            ObeyIncrementDegree(1);
            break;
        case 14091:
            // 255 is minus one in arithmetic modulo 256: degree 5 becomes 260 % 256 = 4.
            ObeyIncrementDegree(255);
            break;
        case 25090:
            outResult = ObeyPickColor();
            break;
        case 301:
            ObeyChangeFontSize(1);
            break;
        case 302:
            ObeyChangeFontSize(-1);
            break;
        default:
            // Tells CKSDoc::ObeyCommand to go on with its own switch, where for example 3060 is
            // handled.
            return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- flips

namespace {
// The selection, or the placement queue when nothing is selected: signs can be flipped before
// they are placed.
std::vector<CSymbol*> FlipTargets() {
    std::vector<CSymbol*> signs = LiveSelection();
    // It is one list or the other, never both: while anything is selected, the waiting signs stay
    // as they are.
    if (signs.empty()) {
        signs = gPlacementList.Items();
    }
    return signs;
}
} // namespace

void CKSDoc::ObeyFlipHorizontal() {
    const std::vector<CSymbol*> signs = FlipTargets();
    for (CSymbol* sign : signs) {
        sign->FlipHorizontal(true);
        sign->Refresh();
    }
    // With no targets nothing is posted, so a flip without effect neither drops the last undo nor
    // counts as a change.
    if (!signs.empty()) {
        PostAction(nullptr);
    }
}

void CKSDoc::ObeyFlipVertical() {
    const std::vector<CSymbol*> signs = FlipTargets();
    for (CSymbol* sign : signs) {
        sign->FlipVertical(true);
        sign->Refresh();
    }
    if (!signs.empty()) {
        PostAction(nullptr);
    }
}

// Mirrors one sign across its staff and leaves it in the view it came from. The sign must already
// be inside some view, since the type of that view is examined at once. Posting is left to the
// callers, so that one command makes one step however many signs it flips.
void CKSDoc::FlipOppositeSide(CSymbol* sign) {
    LView* home = sign->GetSuperView();
    if (typeid(*home) != typeid(CStaff)) {
        sign->PutOnStaff(mScore);
    }
    // The view is read again because PutOnStaff may have changed it. If the sign is still not
    // directly on a CStaff there is no centre to mirror about, so it beeps and stops before the
    // sign is flipped.
    LView* staffView = sign->GetSuperView();
    if (staffView == nullptr || typeid(*staffView) != typeid(CStaff)) {
        SysBeep(1);
        return;
    }
    auto* staff = static_cast<CStaff*>(staffView);
    SPoint32 signImage, staffImage;
    sign->GetImageLocation(signImage);
    staff->GetImageLocation(staffImage);
    SDimension32 frame;
    sign->GetFrameSize(frame);
    const SInt32 c = staff->CalcCenter();
    // The left edge of the sign within the staff. With the centre c at 50, x at 70 and a width of
    // 11, the move is 100 - 140 - 11 + 1 = -50, which puts the sign at 20. From there the move is
    // 100 - 40 - 11 + 1 = 50, back to 70.
    const SInt32 x = signImage.h - staffImage.h;
    const SInt32 w = frame.width;
    sign->FlipHorizontal(false);
    // About the line half a pixel right of the centre line: mirroring twice comes back exactly.
    sign->MoveBy(2 * c - 2 * x - w + 1, 0, true);
    // The staff was only borrowed for the calculation, so a sign that came from another view goes
    // back there.
    if (home != staffView) {
        sign->PutInside(home, true);
    }
}

void CKSDoc::ObeyFlipOppositeSide() {
    for (CSymbol* sign : LiveSelection()) {
        FlipOppositeSide(sign);
    }
    PostAction(nullptr);
}

// The copy takes the old place and the original is the one that moves across. The copy must be
// made before the flip, or it would be mirrored as well. If no copy can be made, the original is
// flipped all the same.
void CKSDoc::ObeyCopyAndFlipOppositeSide() {
    for (CSymbol* sign : LiveSelection()) {
        if (CSymbol* copy = sign->Copy(false); copy != nullptr) {
            SPoint32 at;
            sign->FindPanePositionInSuperView(at);
            // The copy enters the view first, because the position set next is relative to the
            // view it lies in.
            copy->PutInside(sign->GetSuperView(), false);
            copy->PlaceInSuperImageAt(at.h, at.v, false);
            copy->Show();
            copy->Refresh();
        }
        FlipOppositeSide(sign);
    }
    PostAction(nullptr);
}

// ---------------------------------------------------------------- size

void CKSDoc::ObeyResize() {
    if (gDrawingMode == 3 && sPaletteModeSetter != nullptr) {
        // The handles are not shown while drawing curves: go back to the selection tool, as the
        // key "a" does, keeping the selection.
        const std::vector<CSymbol*> selected = LiveSelection();
        // The selection was saved before this because MakeAllCold empties it.
        sPaletteModeSetter(617);
        CSymbol::MakeAllCold();
        // Goes backwards, so the sign that was first in the saved list is made hot last. The order
        // of the selection matters elsewhere: ObeyBringToFront stacks by it, and ObeyPickColor
        // starts from the first sign.
        for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
            (*it)->MakeHot();
        }
    }
    for (CSymbol* sign : LiveSelection()) {
        // dynamic_cast takes in every class derived from CStretchSymbol; other selected signs get
        // no handles.
        if (dynamic_cast<CStretchSymbol*>(sign) != nullptr) {
            sign->SetResizeMode(1);
            sign->Refresh();
        }
    }
    PostAction(nullptr);
}

// Works on exactly two CDirection signs. With any other selection it returns false and posts
// nothing, so the undo state is kept.
Boolean CKSDoc::ObeyForce1Col() {
    const std::vector<CSymbol*> signs = LiveSelection();
    const auto isDirection = [](const CSymbol* sign) { return typeid(*sign) == typeid(CDirection); };
    if (signs.size() != 2 || !isDirection(signs[0]) || !isDirection(signs[1])) {
        return false;
    }
    SPoint32 first, second;
    signs[0]->GetImageLocation(first);
    signs[1]->GetImageLocation(second);
    // a is the left sign and b the right one, whatever the order of selection. At equal positions
    // the second selected sign becomes a.
    CSymbol* a = first.h < second.h ? signs[0] : signs[1];
    CSymbol* b = a == signs[0] ? signs[1] : signs[0];
    // Each gives up 2 pixels on the side facing the other.
    a->ResizeFrameBy(-2, 0, true);
    a->ResizeImageBy(-2, 0, true);
    // Narrowing leaves the left edge in place, so this move puts the right edge back where it was:
    // a sign from 10 to 30 becomes 12 to 30. The sign b is not moved here and keeps its left edge,
    // so 30 to 50 becomes 30 to 48.
    a->MoveBy(2, 0, true);
    b->ResizeFrameBy(-2, 0, true);
    b->ResizeImageBy(-2, 0, true);
    SInt32 shift = 0;
    // The place of b decides for both signs, and both move by the same amount, so they stay
    // together. From the example above, a shift of -2 gives 10 to 28 and 28 to 46, keeping the
    // pair's original left edge; a shift of 2 gives 14 to 32 and 32 to 50, keeping its right edge.
    // If no test fits, nothing is shifted.
    if (b->IsOnRightOutsideOfStaff(mScore)) {
        shift = -2;
    } else if (b->IsOnRightInsideOfStaff(mScore)) {
        shift = 2;
    } else if (b->IsOnLeftInsideOfStaff(mScore)) {
        shift = -2;
    } else if (b->IsOnLeftOutsideOfStaff(mScore)) {
        shift = 2;
    }
    if (shift != 0) {
        a->MoveBy(shift, 0, true);
        b->MoveBy(shift, 0, true);
    }
    PostAction(nullptr);
    return true;
}

Boolean CKSDoc::ObeyEnlargeReduce() {
    float factor = 1.0f;
    // Evaluated from left to right: no dialog set, a dialog that returns false, and a factor that
    // is no use. Writing !(factor > 0.0f) instead of factor <= 0.0f also refuses a NaN.
    if (!TheEnlargeDialog() || !TheEnlargeDialog()(this, kEnlargeDialogID, factor) || !(factor > 0.0f)) {
        return false;
    }
    factor = std::min(factor, 10.0f);
    for (CSymbol* sign : LiveSelection()) {
        sign->Enlarge(factor);
        sign->Refresh();
    }
    PostAction(nullptr);
    return true;
}

// Texts and glyph signs are stepped differently: a CText receives only the direction, while a
// glyph sign changes by delta itself. Other classes are passed over.
void CKSDoc::ObeyChangeFontSize(SInt16 delta) {
    static const std::array<std::string, 7> kGlyphClasses = {
        "CNonStretchSymbol", "CBodyArea", "CJoint", "CLimb", "CPin", "CRotator", "CSpaceMeasure"};
    for (CSymbol* sign : LiveSelection()) {
        const std::string name = ExactClassName(*sign);
        if (auto* text = dynamic_cast<CText*>(sign); text != nullptr && name == "CText") {
            text->StepSize(delta > 0);
            continue;
        }
        if (std::find(kGlyphClasses.begin(), kGlyphClasses.end(), name) == kGlyphClasses.end()) {
            continue;
        }
        auto* glyphSign = dynamic_cast<CNonStretchSymbol*>(sign);
        if (glyphSign == nullptr) {
            continue;
        }
        CNonStretchSymbol& glyph = *glyphSign;
        // A glyph of no size could never be found or made larger again.
        const auto size = SInt16(std::clamp(SInt32(glyph.GetSize()) + delta, SInt32(1), SInt32(32767)));
        // At either limit the size does not change and the sign needs no redrawing: size 1 with
        // delta -1 is clamped back to 1. The sum is formed in SInt32, so 32767 + 1 does not wrap
        // before the clamp.
        if (size == glyph.GetSize()) {
            continue;
        }
        // Refreshed once before and once after, because the frame changes with the size: the first
        // call covers the area the old glyph took up, the second the area of the new one.
        glyph.Refresh();
        glyph.SetSize(size);
        glyph.SetFrameToCharWidth(true);
        glyph.Refresh();
    }
    PostAction(nullptr);
}

// ---------------------------------------------------------------- magnification

Boolean CKSDoc::ObeyEnlarge(SInt16 factor) {
    // The second test protects the division below and, written this way, refuses a NaN as well as
    // zero and negative values.
    if (factor <= 0 || !(gMagFactor > 0.0f)) {
        return false;
    }
    // The factor is absolute, so the grid square is scaled by the change from the present
    // magnification: going from 2 to 4 gives a ratio of 2, and a square of 20 becomes 40.
    // Fractions are cut off by the conversion to SInt32.
    const float ratio = float(factor) / gMagFactor;
    gSqSize = SInt32(float(gSqSize) * ratio);
    // The score receives the absolute factor, not the ratio. It runs while gSqSize is already new
    // and gMagFactor still old, so check what it reads before changing this order.
    mScore->Enlarge(float(factor));
    gMagFactor = float(factor);
    // Older actions hold places and sizes at the old magnification.
    PostActionChangingNothing();
    return true;
}

// ---------------------------------------------------------------- enclosing

void CKSDoc::ObeyEnclose(UInt8 shapeType) {
    for (CSymbol* sign : LiveSelection()) {
        LView* home = sign->GetSuperView();
        if (home == nullptr) {
            continue;
        }
        SDimension16 size;
        sign->GetFrameSize(size);
        SPoint32 at, scroll;
        sign->FindPanePositionInSuperView(at);
        home->GetScrollPosition(scroll);
        // Adding the scroll position turns a place in the visible frame into a place in the image,
        // which is what PlaceInSuperImageAt takes below. Without it the shape would land in the
        // wrong place in a scrolled view.
        at.h += scroll.h;
        at.v += scroll.v;
        SInt32 dh = 1;
        SInt32 dv = 1;
        if (shapeType == diamondType) {
            // A diamond needs room at its corners: a little wider, reaching a little higher.
            dh = size.width / 8;
            // For a sign 80 wide and 160 high, dh and dv are both 10 and the diamond is 90 wide.
            // The sign is then moved 10 to the right, so it ends flush with the right side of the
            // diamond's frame. The height is not changed.
            dv = size.height / 16;
            size.width = SInt16(size.width + dh);
        }
        CShape* shape = CShape::MakeShape(shapeType, size);
        // Tested before the sign is moved, so a sign for which no shape could be made stays
        // exactly where it was.
        if (shape == nullptr) {
            continue;
        }
        sign->MoveBy(dh, 0, true);
        SInt32 k = 0;
        // The extra 4 pixels are applied to the sign here and to the shape below, so the two keep
        // their position relative to each other.
        if (typeid(*home) == typeid(CStaff)) {
            // Clear of the staff's lines.
            k = 4;
            sign->MoveBy(k, 0, true);
        }
        shape->PutInside(home, false);
        shape->PlaceInSuperImageAt(at.h + k, at.v - dv, true);
        shape->SetResizeMode(0);
        shape->Show();
        // Drawn after the shape, so in front of it.
        sign->PutInside(nullptr, false);
        sign->PutInside(home, false);
    }
    PostAction(nullptr);
}

// ---------------------------------------------------------------- levels and fills

void CKSDoc::ObeyChangeLevel(CommandT command) {
    // This table runs from high to low, the opposite of kFillLevels, and ends with NoLevel, so
    // 13000 gives high and 13030 no level. The remainder in the lookup keeps the index within the
    // table for numbers past the end.
    static constexpr std::array<UInt8, 4> kLevels = {CDirection::HighLevel, CDirection::MiddleLevel,
                                                     CDirection::LowLevel, CDirection::NoLevel};
    const UInt8 level = kLevels[size_t((command - 13000) / 10) % kLevels.size()];
    bool any = false;
    for (CSymbol* sign : LiveSelection()) {
        if (typeid(*sign) == typeid(CDirection)) {
            auto& direction = static_cast<CDirection&>(*sign);
            direction.SetMiddleLevel(level);
            direction.SetMiddleSize(100);
            direction.Refresh();
            any = true;
        }
    }
    // With no direction sign selected, the command is offered to the commander above this
    // document, if there is one. Its answer is not used, and the post below happens either way.
    if (!any && GetSuperCommander() != nullptr) {
        GetSuperCommander()->ObeyCommand(command, nullptr);
    }
    PostAction(nullptr);
}

void CKSDoc::ObeyFillFromBottom(UInt8 level) {
    FillSelected(level, true);
    PostAction(nullptr);
}

void CKSDoc::ObeyFillFromTop(UInt8 level) {
    FillSelected(level, false);
    PostAction(nullptr);
}

// ---------------------------------------------------------------- degrees

namespace {
// The degree of each selected space-measurement sign, from its present degree.
template <class NewDegree> void ChangeDegrees(NewDegree newDegree) {
    for (CSymbol* sign : LiveSelection()) {
        if (typeid(*sign) == typeid(CSpaceMeasure)) {
            auto& measure = static_cast<CSpaceMeasure&>(*sign);
            // The callback is given each sign's own degree, so a relative step keeps the
            // differences between signs, while ObeyChangeDegree ignores the argument and sets them
            // all alike.
            measure.ChangeDegree(newDegree(measure.GetDegree()));
            measure.Refresh();
        }
    }
}
} // namespace

void CKSDoc::ObeyChangeDegree(UInt8 degree) {
    // Leaves before the post, so choosing a degree with nothing selected keeps the last undo.
    // ObeyIncrementDegree does the same.
    if (gSelectionList.GetCount() == 0) {
        return;
    }
    ChangeDegrees([degree](UInt8) { return degree; });
    PostAction(nullptr);
}

void CKSDoc::ObeyIncrementDegree(UInt8 step) {
    if (gSelectionList.GetCount() == 0) {
        return;
    }
    // The sum is formed as an int, so it cannot overflow before the remainder is taken. Degree 0
    // with step 255 gives 255, and that value is passed on to ChangeDegree as it is.
    ChangeDegrees([step](UInt8 degree) { return UInt8((degree + step) % 256); });
    PostAction(nullptr);
}

// ---------------------------------------------------------------- colour

void CKSDoc::ObeyChangeColor(RGBColor color) {
    for (CSymbol* sign : LiveSelection()) {
        sign->SetColor(color);
        sign->Refresh();
    }
    PostAction(nullptr);
}

Boolean CKSDoc::ObeyPickColor() {
    const std::vector<CSymbol*> signs = LiveSelection();
    // Black, the colour of most signs, would leave the picker nothing to show: start from white.
    RGBColor color{65535, 65535, 65535};
    // The first selected sign supplies the starting colour. The test for an empty list must come
    // first, because front() on an empty vector is undefined.
    if (!signs.empty() && !(signs.front()->GetColor() == RGBColor{0, 0, 0})) {
        color = signs.front()->GetColor();
    }
    // The same variable is the starting colour and the result. If the picker returns false, the
    // command ends here with no sign recoloured and nothing posted; otherwise ObeyChangeColor does
    // the posting.
    if (!UColorPicker::GetColor("Choose a pretty color!", color, color)) {
        return false;
    }
    ObeyChangeColor(color);
    return true;
}
