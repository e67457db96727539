// The score document's commands: what they do, when they are available, and the keys.

#include "CFloorplan.h"
#include "CKSDoc.h"
#include "CKSSymbolAlignAction.h"
#include "CKSSymbolDeleteAction.h"
#include "CKSSymbolPasteAction.h"
#include "CNonStretchSymbol.h"
#include "CRotatedText.h"
#include "CRotator.h"
#include "CScore.h"
#include "CStaff.h"
#include "CSymbol.h"
#include "CText.h"
#include "LMenu.h"
#include "LWindow.h"
#include "UDeferredDelete.h"
#include "UExactClass.h"
#include "UFontMenu.h"
#include "UScoreCommands.h"
#include "USizeMenu.h"
#include "UTextMenusBase.h"
#include "WASTE.h"
#include "globals.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

namespace {

// At least one selected sign is exactly one of the classes.
bool SelectedExactly(std::initializer_list<std::string_view> classes) {
    // The first match ends the search, so one fitting sign among many is enough, and an empty
    // selection gives false. The comparison is by exact class name: a sign of a derived class does
    // not count under the name of its base, so each class that should enable a command has to be
    // listed by itself.
    for (CSymbol* sign : gSelectionList.Items()) {
        const std::string name = ExactClassName(*sign);
        if (std::find(classes.begin(), classes.end(), name) != classes.end()) {
            return true;
        }
    }
    return false;
}

// Counts all matches instead of stopping at the first, because the staff commands 7030 and 7040
// need at least two CStaff signs.
SInt32 CountSelectedExactly(std::string_view className) {
    return SInt32(std::count_if(gSelectionList.Items().begin(), gSelectionList.Items().end(),
                                [className](CSymbol* s) { return ExactClassName(*s) == className; }));
}

// Uses dynamic_cast, so classes derived from CFloorplan count too, unlike the exact name tests of
// the other helpers here.
bool SelectedFloorplan() {
    return std::any_of(gSelectionList.Items().begin(), gSelectionList.Items().end(),
                       [](CSymbol* s) { return dynamic_cast<CFloorplan*>(s) != nullptr; });
}

// One sign that can turn is enough, so a mixed selection still enables the rotate commands. A CPin
// counts without further question, a CSpaceMeasure only when a nonzero rotation is found for its
// present font and character, and a CNonStretchSymbol answers for itself.
bool SelectedRotateable() {
    for (CSymbol* sign : gSelectionList.Items()) {
        const std::string name = ExactClassName(*sign);
        if (name == "CPin") {
            return true;
        }
        if (name == "CSpaceMeasure") {
            if (auto* rotator = dynamic_cast<CRotator*>(sign);
                rotator != nullptr &&
                rotator->FindDegreesOfRotation(rotator->GetFont(), rotator->GetChar()) != 0) {
                return true;
            }
        }
        // The static_cast is valid because the exact name has just been compared; the order of the
        // two operands must stay as it is.
        if (name == "CNonStretchSymbol" && static_cast<CNonStretchSymbol*>(sign)->IsRotateable()) {
            return true;
        }
    }
    return false;
}

// The three editing modes that block most commands on signs. Drawing is kept apart in AnyMode,
// since several commands stay available while drawing.
bool SpecialMode() {
    return gInStaffMode || gInMeasureMode || gInFloorplanMode;
}
bool AnyMode() {
    return SpecialMode() || gDrawingMode != 0;
}

constexpr UInt16 kCheckMark = 18;

// The four move directions, each in pixels per unit of step.
struct SMove {
    SInt32 dh, dv;
};

} // namespace

// ---------------------------------------------------------------- enabling

void CKSDoc::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                               Str255& outName) {
    // The answers are sought in a fixed order: the text menus, then printing, then synthetic
    // commands, and only after those the selection rules below. The || asks the print commands
    // only when the text menus have not claimed the command, so outEnabled is not overwritten once
    // it is answered.
    if (UTextMenusBase::FindCommandStatus(command, gTextStyle, gTextAlignment, outEnabled, outUsesMark,
                                          outMark) ||
        FindPrintCommandStatus(command, outEnabled)) {
        return;
    }
    // A synthetic command carries a menu and an item instead of a command number of its own, so
    // none of the numeric cases below could fit it. The base class decides about it.
    ResIDT menuID = 0;
    SInt16 item = 0;
    if (LMenu::IsSyntheticCommand(command, menuID, item)) {
        LSingleDoc::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
        return;
    }
    const SInt32 s = gSelectionList.GetCount();
    const SInt32 q = gPlacementList.GetCount();
    const SInt32 c = gClipboard.GetCount();
    // base and moves both accept signs that are selected or still waiting in the placement queue.
    // They differ in the staff, measure and floorplan modes, where base is false and moves still
    // holds. Drawing mode affects neither.
    const bool base = (s > 0 || q > 0) && !SpecialMode();
    const bool moves = s > 0 || q > 0;
    // This works as a veto: a single CRepeat, CHandFoot or CEffort anywhere in the selection turns
    // off 3010 and 3040, whatever else is selected.
    const bool noGlyphTrouble = !SelectedExactly({"CRepeat", "CHandFoot", "CEffort"});
    // Captures the outputs by reference and also clears outUsesMark. The cases that assign
    // outEnabled directly leave the mark as the caller passed it in.
    const auto noMark = [&](bool on) {
        outEnabled = on;
        outUsesMark = false;
    };
    switch (command) {
    // A document that has no file yet can be saved even when nothing has changed, hence the test
    // of IsSpecified.
    case 5:
        // A file in a form of transit is saved in the writer's form, changed or not.
        outEnabled = IsModified() || !IsSpecified() || mFileInTransitForm;
        return;
    case 6:
    case 1000:
    case 1010:
    case 6000:
    case 6010:
    case 6020:
    case 6025:
    case 6030:
    case 24000:
    case 30030:
    case 30100:
    case 30105:
    case 30110:
    case 30120:
    case 30150:
    case 30160:
        outEnabled = true;
        return;
    // Cut and copy are refused in measure mode, while clear, 15, asks only for a selection.
    case 12:
    case 13:
        noMark(s > 0 && !gInMeasureMode);
        return;
    case 14:
        noMark(c > 0);
        return;
    case 15:
        noMark(s > 0);
        return;
    case 2000:
        outEnabled = s > 0 && !gInMeasureMode;
        return;
    // Drawing mode 3 is let through although AnyMode is true there, because ObeyResize itself
    // leaves that mode before it shows the handles. Any other drawing mode disables the command.
    case 3000:
        outEnabled =
            (!AnyMode() || gDrawingMode == 3) &&
            SelectedExactly({"CStretchSymbol", "CAdLib", "CBow", "CEffort", "CSupportBow", "CHalfSupportBow",
                             "CExclusionBow", "CDirection", "CJump", "CLine", "CPath", "CRepeat", "CShape",
                             "CSpiral", "CSuccession", "CText", "CTurn"});
        return;
    case 3010:
    case 3040:
        outEnabled = base && noGlyphTrouble;
        return;
    // This test is wider than the handler's: ObeyForce1Col wants exactly two CDirection signs and
    // returns false for anything else, leaving the score as it was.
    case 3020:
        outEnabled = s >= 2 && !AnyMode();
        return;
    case 3030:
    case 3050:
    case 3055:
        outEnabled = base;
        return;
    case 3060:
    case 3080:
        outEnabled = SelectedExactly({"CNonStretchSymbol", "CAdLib", "CBodyArea", "CDirection", "CJoint",
                                      "CJump", "CLimb", "CLine", "CPin", "CRotator", "CSpaceMeasure",
                                      "CShape", "CSuccession", "CText", "CTurn"});
        return;
    case 3090:
    case 3095:
        outEnabled = s > 0 && !gInFloorplanMode && !gInMeasureMode && gDrawingMode == 0;
        return;
    // outUsesMark is set in both states, so that switching the rulers off reports a mark of 0 and
    // does not leave the old check mark standing.
    case 6040:
        outEnabled = true;
        outUsesMark = true;
        outMark = gShowRulers ? kCheckMark : 0;
        return;
    case 7000:
        outEnabled = gInStaffMode;
        return;
    case 7010:
    case 7020:
        outEnabled = CountSelectedExactly("CStaff") > 0;
        return;
    // Two staffs are needed here, and staff mode as well; 7010 and 7020 above are content with one
    // staff in any mode.
    case 7030:
    case 7040:
        outEnabled = gInStaffMode && CountSelectedExactly("CStaff") >= 2;
        return;
    case 9000:
        outEnabled = gInFloorplanMode;
        return;
    case 9010:
    case 9030:
    case 9040:
        outEnabled = SelectedFloorplan();
        return;
    case 15000:
    case 15010:
    case 30050:
        outEnabled = SelectedRotateable();
        return;
    case 30060:
        outEnabled = SelectedExactly(
            {"CNonStretchSymbol", "CBodyArea", "CJoint", "CLimb", "CPin", "CRotator", "CSpaceMeasure"});
        return;
    case 30000:
    case 30010:
        outEnabled = moves;
        return;
    case 30065:
    case 30130:
        outEnabled = s > 0;
        return;
    case 30040:
    case 14090:
    case 14091:
        outEnabled = SelectedExactly({"CSpaceMeasure"});
        return;
    case 30070:
    case 30080:
        outEnabled = SelectedExactly({"CDirection", "CTurn"});
        return;
    case 30140:
        outEnabled = SelectedExactly({"CText", "CRotatedText", "CNonStretchSymbol"});
        return;
    default:
        break;
    }
    // From here on whole blocks of commands are tested. The remainder keeps out numbers between
    // the steps: 8070 belongs to the first block, but 8075 fits none of them and goes on to the
    // window commands and then to LSingleDoc.
    if (command >= 8000 && command <= 8070 && command % 10 == 0) {
        outEnabled = CountSelectedExactly("CMeasure") > 0;
    } else if (command >= 10000 && command <= 10030 && command % 10 == 0) {
        outEnabled = moves;
    } else if (command >= 11000 && command <= 11030 && command % 10 == 0) {
        outEnabled = moves;
    } else if (command >= 12000 && command <= 12090 && command % 10 == 0) {
        outEnabled = s >= 2;
    } else if (command >= 14010 && command <= 14080 && command % 10 == 0) {
        outEnabled = SelectedExactly({"CSpaceMeasure"});
    } else if ((command >= 17000 && command <= 17020 && command % 10 == 0) ||
               (command >= 18000 && command <= 18020 && command % 10 == 0)) {
        outEnabled = SelectedExactly({"CDirection", "CTurn"});
    } else if ((command >= 23000 && command <= 23020 && command % 10 == 0) ||
               (command >= 25000 && command <= 25090 && command % 10 == 0)) {
        outEnabled = s > 0;
    } else if (!FindWindowCommandStatus(command, outEnabled, outUsesMark, outMark, outName)) {
        LSingleDoc::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
    }
}

// ---------------------------------------------------------------- dispatch

namespace {
// The order is part of the command numbering: entry i serves command 12000 + 10 * i, so 12050
// gives index 5, HorizMiddle. A new rule goes at the end, and the upper limit 12090 must then be
// raised both in ObeyCommand and in FindCommandStatus.
constexpr EAlignRule kAlignRules[] = {
    EAlignRule::Top,           EAlignRule::Bottom,          EAlignRule::Left,        EAlignRule::Right,
    EAlignRule::VertMiddle,    EAlignRule::HorizMiddle,     EAlignRule::StackedLeft, EAlignRule::StackedRight,
    EAlignRule::SideBySideTop, EAlignRule::SideBySideBottom};
} // namespace

// The handlers are tried from the most specific to the most general, and the first to claim the
// command ends the search. ForgetOtherScoresSelection has to come first, because the selection is
// one global list and not a member of the document, and nearly every handler below works on it.
Boolean CKSDoc::ObeyCommand(CommandT command, void* ioParam) {
    ForgetOtherScoresSelection();
    if (ObeyPrintCommand(command)) {
        return true;
    }
    ResIDT menuID = 0;
    SInt16 item = 0;
    // Only the font and size menus are served here. Synthetic commands of other menus go straight
    // to the base class and never reach the numeric ranges below.
    if (LMenu::IsSyntheticCommand(command, menuID, item)) {
        if (menuID == UTextMenusBase::kFontMenuID || menuID == UTextMenusBase::kSizeMenuID) {
            ObeySyntheticCommand(command, menuID, item);
            return true;
        }
        return LSingleDoc::ObeyCommand(command, ioParam);
    }
    // The exclusive or toggles the face: choosing the same one twice brings back the earlier
    // style, and different faces add up. Plain text, 401, resets them all in the switch further
    // down.
    if (const Style face = UTextMenusBase::FaceOfCommand(command); face != 0) {
        gTextStyle.tsFace = Style(gTextStyle.tsFace ^ face);
        return true;
    }
    if (command >= 12000 && command <= 12090 && command % 10 == 0) {
        ObeyAlign(kAlignRules[(command - 12000) / 10]);
        return true;
    }
    // The two blocks share one test, with the last clause cutting out the gap from 10040 to 10990.
    // The thousands give the step and the rest the direction: 10020 is a small step left, 11030 a
    // large step right. The default branch can therefore only mean 30.
    if (command >= 10000 && command <= 11030 && command % 10 == 0 && (command < 10040 || command >= 11000)) {
        const UInt8 large = command >= 11000 ? 1 : 0;
        switch (command % 1000) {
        case 0:
            ObeyMoveUp(large);
            break;
        case 10:
            ObeyMoveDown(large);
            break;
        case 20:
            ObeyMoveLeft(large);
            break;
        default:
            ObeyMoveRight(large);
            break;
        }
        return true;
    }
    // The return value says whether the command was claimed, and done carries the result to
    // report. ObeySignCommand below follows the same pattern, so a command that was claimed but
    // failed returns false here without being offered to anyone else.
    if (Boolean done = false; UScoreCommands::Obey(command, *this, *mScore, done)) {
        return done;
    }
    if (Boolean result = true; ObeySignCommand(command, ioParam, result)) {
        return result;
    }
    switch (command) {
    case 12:
        return ObeyCut();
    case 13:
        return ObeyCopy();
    case 14:
        return ObeyPaste();
    case 15:
        ObeyClear();
        return true;
    case 2000:
        ObeyDuplicate();
        return true;
    // The text commands here write only the globals gTextStyle and gTextAlignment and post no
    // action, so the undo state stays as it was. FindCommandStatus hands the same globals to
    // UTextMenusBase.
    case 401:
        gTextStyle.tsFace = normal;
        return true;
    case 412:
        gTextAlignment = 0;
        return true;
    case 413:
        gTextAlignment = 1;
        return true;
    case 414:
        gTextAlignment = -1;
        return true;
    case 3060:
        ObeyAddWhiteSpace();
        return true;
    case 3080:
        ObeyDeleteWhiteSpace();
        return true;
    case 3090:
        return ObeyBringToFront();
    case 3095:
        return ObeySendToBack();
    case 6000:
        mScore->Refresh();
        return true;
    case 6020:
        mScore->AddPage();
        return true;
    // The flag is flipped before the call, so ObeyShowRulers receives the new state, the same one
    // that FindCommandStatus reads for the check mark.
    case 6040:
        gShowRulers = !gShowRulers;
        ObeyShowRulers(gShowRulers);
        return true;
    case 15000:
        ObeyRotateClockwise();
        return true;
    case 15010:
        ObeyRotateCounterClockwise();
        return true;
    case 30140:
        ObeyMakeRotatedText();
        return true;
    case 30150:
    case 30160:
        return true;
    default:
        break;
    }
    if (ObeyWindowCommand(command, ioParam)) {
        return true;
    }
    return LSingleDoc::ObeyCommand(command, ioParam);
}

// The choice goes into gTextStyle first, and mode then tells SetStyle which part of that style to
// apply. Changing the font of a selected text thus leaves its size alone. For any other menu mode
// stays 0, and no sign is touched.
void CKSDoc::ObeySyntheticCommand(CommandT, ResIDT menuID, SInt16 item) {
    UInt16 mode = 0;
    if (menuID == UTextMenusBase::kFontMenuID) {
        gTextStyle.tsFont = UFontMenu::GetFontNumber(item);
        mode = weDoFont;
    } else if (menuID == UTextMenusBase::kSizeMenuID) {
        gTextStyle.tsSize = USizeMenu::GetFontSize(item);
        mode = weDoSize;
    }
    // A text being edited takes these commands itself; a text that is only selected changes
    // as a whole, as a colour does.
    bool changed = false;
    for (CSymbol* sign : gSelectionList.Items()) {
        // The exact type test keeps out classes derived from CText and makes the static_cast below
        // valid.
        if (mode != 0 && typeid(*sign) == typeid(CText)) {
            static_cast<CText*>(sign)->SetStyle(mode, gTextStyle);
            changed = true;
        }
    }
    // One post covers all the changed texts. PostAction(nullptr) stands for a change that cannot
    // be undone; the other call is for the case where the score itself is as before.
    if (changed) {
        PostAction(nullptr);
    } else {
        PostActionChangingNothing(); // only the style of texts to come
    }
}

namespace {
// The selection as it stands: turning signs replaces some of them in the selection.
std::vector<CSymbol*> SelectionCopy() {
    return std::vector<CSymbol*>(gSelectionList.Items().begin(), gSelectionList.Items().end());
}
} // namespace

// The loop runs over a copy because turning a sign can change the selection under it. The copy may
// still name a sign that an earlier turn has replaced, and the IsScheduled test passes over such
// signs. With nothing selected, nothing is posted.
void CKSDoc::ObeyRotateClockwise() {
    for (CSymbol* sign : SelectionCopy()) {
        if (!UDeferredDelete::IsScheduled(sign)) {
            sign->RotateClockwise(true, true);
            PostAction(nullptr);
        }
    }
}

void CKSDoc::ObeyRotateCounterClockwise() {
    for (CSymbol* sign : SelectionCopy()) {
        if (UDeferredDelete::IsScheduled(sign)) {
            continue;
        }
        // For an exact CText the palette is put into mode 617, the selection tool, before the
        // turn. The setter is optional, so each call of it is guarded against null.
        if (typeid(*sign) == typeid(CText)) {
            if (sPaletteModeSetter != nullptr) {
                sPaletteModeSetter(617);
            }
        }
        sign->RotateCounterClockwise(true, true);
        PostAction(nullptr);
    }
}

// The exact class decides the direction: a CText turns counterclockwise and a CRotatedText
// clockwise, so the one command serves both kinds. Signs of other classes are passed over, and a
// single post at the end covers the whole selection.
void CKSDoc::ObeyMakeRotatedText() {
    for (CSymbol* sign : SelectionCopy()) {
        if (UDeferredDelete::IsScheduled(sign)) {
            continue;
        }
        // The reference stays valid even if turning replaces the sign, since type_info objects
        // live as long as the program.
        const std::type_info& kind = typeid(*sign);
        if (kind == typeid(CRotatedText)) {
            if (sPaletteModeSetter != nullptr) {
                sPaletteModeSetter(618);
            }
            sign->RotateClockwise(true, true);
        } else if (kind == typeid(CText)) {
            if (sPaletteModeSetter != nullptr) {
                sPaletteModeSetter(617);
            }
            sign->RotateCounterClockwise(true, true);
        } else if (kind == typeid(CNonStretchSymbol)) {
            sign->RotateCounterClockwise(true, true);
            if (sPaletteModeSetter != nullptr) {
                sPaletteModeSetter(617);
            }
        }
    }
    PostAction(nullptr);
}

// ---------------------------------------------------------------- keys

Boolean CKSDoc::HandleKeyPress(const EventRecord& keyEvent) {
    // Keys reach the handlers without passing through ObeyCommand, so the selection has to be put
    // in order here as well.
    ForgetOtherScoresSelection();
    // The low byte of the event message holds the character code. The cursor and paging keys
    // arrive as control codes, for example 28 to 31 for left, right, up and down.
    const UInt8 character = UInt8(keyEvent.message & 0xFF);
    const UInt8 large = (keyEvent.modifiers & shiftKey) != 0 ? 1 : 0;
    const bool commandDown = (keyEvent.modifiers & cmdKey) != 0;
    CScore* score = mScore;
    switch (character) {
    // End: asks for a scroll by the full image height, more than can be needed from any position,
    // and relies on the pinning to stop at the bottom.
    case 1: {
        SDimension32 image;
        score->GetImageSize(image);
        score->ScrollPinnedImageBy(0, image.height, true);
        return true;
    }
    case 4:
        score->ScrollImageTo(0, 0, true);
        return true;
    case 8:   // Backspace
    case 127: // Delete: the two keys a PC keyboard has for the one delete key; both clear
        // Nothing selected: a Delete would only throw the last undo away.
        if (gSelectionList.GetCount() > 0) {
            ObeyClear();
        }
        return true;
    case 11:
        score->ScrollPinnedImageBy(0, -gDefaultPageHeight, true);
        return true;
    case 12:
        score->ScrollPinnedImageBy(0, gDefaultPageHeight, true);
        return true;
    // Return drops the selection and is reported as handled, so the base class does not see it.
    case 13:
        CSymbol::MakeAllCold();
        return true;
    // With the command key down, left and right move nothing but still count as handled. In
    // measure mode none of the four arrows moves a sign.
    case 28:
        if (!commandDown && !gInMeasureMode) {
            ObeyMoveLeft(large);
        }
        return true;
    case 29:
        if (!commandDown && !gInMeasureMode) {
            ObeyMoveRight(large);
        }
        return true;
    case 30:
        if (!gInMeasureMode) {
            ObeyMoveUp(large);
        }
        return true;
    case 31:
        if (!gInMeasureMode) {
            ObeyMoveDown(large);
        }
        return true;
    default:
        return LSingleDoc::HandleKeyPress(keyEvent);
    }
}

// ---------------------------------------------------------------- handlers

Boolean CKSDoc::ObeyClear() {
    // Returns before an action is created, so clearing nothing does not disturb the undo state.
    // ObeyPaste guards the empty clipboard in the same way.
    if (gSelectionList.GetCount() == 0) {
        return false;
    }
    // The new action is handed over to PostAction and no pointer to it is kept here.
    PostAction(new CKSSymbolDeleteAction(mScore, gSelectionList));
    return true;
}

Boolean CKSDoc::ObeyPaste() {
    if (gClipboard.GetCount() == 0) {
        return false;
    }
    PostAction(new CKSSymbolPasteAction(mScore));
    return true;
}

namespace {
// Moves the selected signs, a staff with its signs, and posts the step: an arrow key with nothing
// selected moves nothing and leaves the score unmarked.
void MoveSelection(CKSDoc& doc, SInt32 dh, SInt32 dv) {
    for (CSymbol* sign : gSelectionList.Items()) {
        sign->MoveBy(dh, dv, true);
        // A staff's signs are subpanes of it and are moved by a separate call. The exact type test
        // limits this to CStaff itself, so a derived class would move without that second step.
        if (auto* staff = dynamic_cast<CStaff*>(sign); staff != nullptr && typeid(*sign) == typeid(CStaff)) {
            staff->MoveAllSubpanesBy(dh, dv, true);
        }
    }
    if (gSelectionList.IsEmpty()) {
        doc.PostActionChangingNothing();
    } else {
        doc.PostAction(nullptr);
    }
}
// The large step is one grid square, and ObeyEnlarge rescales gSqSize with the magnification. With
// a square of 10 at factor 1, the large step becomes 20 at factor 2, while the small step stays at
// one pixel.
SInt32 Step(UInt8 large) {
    return large != 0 ? gSqSize : 1;
}
} // namespace

// Vertical coordinates grow downward, so moving up is the negative step.
void CKSDoc::ObeyMoveUp(UInt8 large) {
    MoveSelection(*this, 0, -Step(large));
}
void CKSDoc::ObeyMoveDown(UInt8 large) {
    MoveSelection(*this, 0, Step(large));
}
void CKSDoc::ObeyMoveLeft(UInt8 large) {
    MoveSelection(*this, -Step(large), 0);
}
void CKSDoc::ObeyMoveRight(UInt8 large) {
    MoveSelection(*this, Step(large), 0);
}

// Does not check the count itself; FindCommandStatus enables alignment only from two selected
// signs.
void CKSDoc::ObeyAlign(EAlignRule rule) {
    mScore->FocusDraw();
    PostAction(new CKSSymbolAlignAction(mScore, gSelectionList, rule));
}

// Removing a sign and adding it again makes it the last subpane of its view, which is drawn on
// top. The signs are taken in selection order, so when A and then B are selected in the same view,
// B ends in front of A. The selection is copied first, so the loop does not depend on what
// removing a pane does to the list.
Boolean CKSDoc::ObeyBringToFront() {
    bool handled = false;
    const std::vector<CSymbol*> selected = gSelectionList.Items();
    for (CSymbol* sign : selected) {
        LView* super = sign->GetSuperView();
        if (super == nullptr) {
            continue;
        }
        super->RemoveSubPane(sign);
        super->AddSubPane(sign);
        sign->Refresh();
        // Its own subviews keep their order on top of it.
        const std::vector<LPane*> subs = sign->GetSubPanes().Items();
        // Walks a copy, because each pass edits the list it came from. Moving every entry to the
        // end once restores the order: x y z becomes y z x, then z x y, then x y z.
        for (LPane* sub : subs) {
            sign->RemoveSubPane(sub);
            sign->AddSubPane(sub);
        }
        handled = true;
    }
    PostAction(nullptr);
    return handled;
}

// Only signs lying directly in a CScore or CFloorplan change their order; a sign inside a staff is
// just redrawn. With several signs, the result is that of the last one that was sent back.
Boolean CKSDoc::ObeySendToBack() {
    Boolean result = false;
    const std::vector<CSymbol*> selected = gSelectionList.Items();
    for (CSymbol* sign : selected) {
        LView* super = sign->GetSuperView();
        if (super != nullptr && (typeid(*super) == typeid(CScore) || typeid(*super) == typeid(CFloorplan))) {
            // The result of the cast is used without a test, which relies on both classes deriving
            // from CScoreArea. A class added to the condition above must derive from it too.
            result = dynamic_cast<CScoreArea*>(super)->SendToBack(sign);
        }
        sign->Refresh();
    }
    PostAction(nullptr);
    return result;
}

// Sets the mask on every selected sign, whatever its class. The class list in FindCommandStatus
// only decides whether the command is offered, and one listed sign is enough for that.
void CKSDoc::ObeyAddWhiteSpace() {
    for (CSymbol* sign : gSelectionList.Items()) {
        sign->SetMask(1);
        sign->Refresh();
    }
    PostAction(nullptr);
}

void CKSDoc::ObeyDeleteWhiteSpace() {
    for (CSymbol* sign : gSelectionList.Items()) {
        sign->SetMask(0);
        sign->Refresh();
    }
    PostAction(nullptr);
}

// ---------------------------------------------------------------- Window menu

void CKSDoc::ShowForWindowMenu() {
    if (LWindow* window = GetWindow(); window != nullptr) {
        window->Show();
    }
}

// The window is shown before it is selected, so that a hidden window is visible by the time it
// comes to the front. A document without a window does nothing in either step.
void CKSDoc::SelectForWindowMenu() {
    ShowForWindowMenu();
    if (LWindow* window = GetWindow(); window != nullptr) {
        window->Select();
    }
}
