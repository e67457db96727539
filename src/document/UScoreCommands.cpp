// The staff, measure and floor-plan commands of a score document.

#include "UScoreCommands.h"

#include "CFloorplan.h"
#include "CKSAddFloorplanAction.h"
#include "CKSAutoPlaceStaffAction.h"
#include "CKSDoc.h"
#include "CKSPageDeleteAction.h"
#include "CKSStaffChangeAction.h"
#include "CLine.h"
#include "CMeasure.h"
#include "CModalDialogs.h"
#include "CScore.h"
#include "CStaff.h"
#include "CText.h"
#include "FrameworkMessages.h"
#include "Geometry.h"
#include "LCommander.h"
#include "ScorePages.h"
#include "SysBeep.h"
#include "TextTraitsRecord.h"
#include "globals.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <typeinfo>
#include <vector>

namespace UScoreCommands {

namespace {

// Holds the one set of dialog handlers that all the commands below share. It is built on the first
// call and handed out by reference, so that SetDialogs can replace it and a command sees the
// replacement the next time it asks. A handler that is not set makes its command end with false
// before anything is changed.
SScoreCommandDialogs& Dialogs() {
    static SScoreCommandDialogs dialogs;
    return dialogs;
}

// Copies the selection, so that a loop over the result stays valid even if the work done for one
// symbol changes gSelectionList.
std::vector<CSymbol*> Selection() {
    return std::vector<CSymbol*>(gSelectionList.Items().begin(), gSelectionList.Items().end());
}

// Compares the dynamic type itself, so a class derived from CStaff does not count as a staff here;
// the static_cast is valid because the types are then equal. The pointer must not be null, since
// typeid would throw on it.
CStaff* ExactStaff(CSymbol* sign) {
    return typeid(*sign) == typeid(CStaff) ? static_cast<CStaff*>(sign) : nullptr;
}
CMeasure* ExactMeasure(CSymbol* sign) {
    return typeid(*sign) == typeid(CMeasure) ? static_cast<CMeasure*>(sign) : nullptr;
}
CFloorplan* ExactFloorplan(CSymbol* sign) {
    return typeid(*sign) == typeid(CFloorplan) ? static_cast<CFloorplan*>(sign) : nullptr;
}

// Keeps the order of the selection list, and callers rely on it for front() and back(). Those that
// need left to right call CKSDoc::ReorderSelectionsLtoR first.
std::vector<CStaff*> SelectedStaves() {
    std::vector<CStaff*> staves;
    for (CSymbol* sign : gSelectionList.Items()) {
        if (CStaff* staff = ExactStaff(sign)) {
            staves.push_back(staff);
        }
    }
    return staves;
}
// Measures come out in selection order, from any number of staves. The first one supplies what
// some dialogs start with, so that order shows to the user.
std::vector<CMeasure*> SelectedMeasures() {
    std::vector<CMeasure*> measures;
    for (CSymbol* sign : gSelectionList.Items()) {
        if (CMeasure* measure = ExactMeasure(sign)) {
            measures.push_back(measure);
        }
    }
    return measures;
}

// Gives nullptr when the measure does not sit directly in a CStaff; callers test for that and skip
// the measure or stop.
CStaff* StaffOf(const CMeasure& measure) {
    return dynamic_cast<CStaff*>(measure.GetSuperView());
}
// The measure at position in the staff of measure; nullptr outside the staff.
CMeasure* MeasureAt(const CMeasure& measure, SInt32 position) {
    CStaff* staff = StaffOf(measure);
    // Positions count from 1 at the bottom of the staff upwards. In a staff of 8 measures 0 and 9
    // give nullptr, so callers can ask for the neighbour below (position - 1) or above (position +
    // 1) without testing for the ends themselves.
    if (staff == nullptr || position < 1 || position > staff->GetMeasureList().GetCount()) {
        return nullptr;
    }
    return staff->GetMeasure(position);
}

// ---------------------------------------------------------------- questions

std::string Counted(SInt32 n, const char* one, const char* many) {
    // Zero takes the plural form as well: "1 staff", "0 staves", "3 staves".
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

// "page 2", "pages 2 and 3", "pages 2 to 4": the pages from low to high.
std::string PagesPhrase(SInt32 low, SInt32 high) {
    if (low == high) {
        return "page " + std::to_string(low);
    }
    return "pages " + std::to_string(low) + (high == low + 1 ? " and " : " to ") + std::to_string(high);
}

// "a", "a and b", "a, b and c".
std::string Listed(const std::vector<std::string>& parts) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        // The separator goes in front of each part: nothing before the first, " and " before the
        // last, a comma before those between. With one part the first test wins, so no " and "
        // appears.
        out += (i == 0 ? "" : (i + 1 == parts.size() ? " and " : ", ")) + parts[i];
    }
    return out;
}

// Asks, before a command grows staves upwards (each by its rise), whether to go on where one
// would then cross the top edge of its page; true where none would, or the user goes on.
bool GrowingOverPageTopOK(CScore& score, const std::map<CStaff*, SInt32>& rises, const std::string& cause,
                          const std::string& question, const char* action) {
    SInt32 crossing = 0;
    for (const auto& [staff, rise] : rises) {
        // Rises are in pixels. The map has one entry for each staff, so a staff is counted once
        // however many of its measures grow.
        crossing += score.CrossesPageTop(*staff, rise) ? 1 : 0;
    }
    if (crossing == 0) {
        return true;
    }
    // The cause opens the sentence and the question closes it, as in "The change would grow 2
    // staves over the top edges of their pages. Change them anyway?" Callers must therefore pass a
    // plural or singular cause that fits "would grow".
    return CModalDialogs::AskCaution("Staff too tall for page",
                                     cause + " would grow " + std::to_string(crossing) +
                                         (crossing == 1 ? " staff over the top edge of its page. "
                                                        : " staves over the top edges of their pages. ") +
                                         question,
                                     action);
}

// The staves whose frames reach from one page over the top edge of the page above.
std::vector<PaneIDT> StavesOverPageTops(CScore& score) {
    std::vector<PaneIDT> over;
    for (CStaff* staff : score.GetStaffList()) {
        // A staff is over the edge when the page found for its top differs from the page it stands
        // on. Pane IDs are returned so that StaffAdd can compare the lists taken before and after
        // placing.
        if (score.PageOf(*staff) != score.StandingPageOf(*staff)) {
            over.push_back(staff->GetPaneID());
        }
    }
    return over;
}

// ---------------------------------------------------------------- staves

bool StaffAdd(LCommander& commander, CScore& score) {
    SStaffData data;
    SMeasureInfo info;
    SInt32 count = 0;
    if (!Dialogs().staffAdd || !Dialogs().staffAdd(&commander, data, info, count)) {
        return false;
    }
    // Read before the first AddStaff, because the decline path below has to restore the state from
    // before the whole command.
    const Boolean changedBefore = score.IsDirty();
    for (SInt32 i = 0; i < count; ++i) {
        score.AddStaff(data, info, count);
    }
    if (gAutoStaffPlacement) {
        // The page's staves are aligned above its bottom floor plans, which may take a staff over
        // the page's top: that is said once they stand there, and Cancel takes them away again.
        const std::vector<PaneIDT> over = StavesOverPageTops(score);
        // The check that follows reads where the staves stand after this action, so it has to come
        // after the post and not before it.
        commander.PostAction(new CKSAutoPlaceStaffAction(&score, gPlacementList));
        SInt32 newly = 0;
        for (PaneIDT id : StavesOverPageTops(score)) {
            // Staves that were over a page top before the placement are not blamed on it. If one
            // was over before and three are over now, the question speaks of two.
            newly += std::find(over.begin(), over.end(), id) == over.end() ? 1 : 0;
        }
        if (newly > 0 && !CModalDialogs::AskCaution(
                             "Staff too tall for page",
                             "Placed on the page, " + std::to_string(newly) +
                                 (newly == 1 ? " staff stands over the top edge of its page. "
                                             : " staves stand over the top edges of their pages. ") +
                                 (count == 1 ? "Add it anyway?" : "Add them anyway?"),
                             "Add Anyway")) {
            // Relies on the placement action being the latest one posted, so nothing else may be
            // posted between it and this undo.
            commander.ProcessCommand(cmd_Undo);
            // Declined, the staves must not come back by Edit > Redo, and the score is what it
            // was before the command: changed only if it was then.
            commander.PostActionChangingNothing();
            score.SetDirty(changedBefore);
            return false;
        }
    } else {
        score.PlaceStaves(true);
        // These staves cannot be taken back: an older action must not be undone against them.
        commander.PostAction(nullptr);
    }
    return true;
}

bool StaffChange(LCommander& commander, CScore& score) {
    const std::vector<CStaff*> staves = SelectedStaves();
    if (staves.empty()) {
        return false;
    }
    SStaffData data;
    // The dialog starts with the values of the first selected staff, while the result is applied
    // to the whole selection.
    staves.front()->FillDataStruct(data);
    SMeasureInfo info = staves.front()->GetFirstMeasureInfo();
    if (!Dialogs().staffChange || !Dialogs().staffChange(&commander, data, info)) {
        return false;
    }
    // A taller top pad moves a staff's top up; its bottom stays.
    std::map<CStaff*, SInt32> rises;
    for (CStaff* staff : staves) {
        // Gives the rise in pixels, negative where the pad gets smaller. Both pads are widened
        // before the subtraction to keep that sign. From 4 to 6 squares at a gSqSize of 8 the top
        // rises by 16. Each staff needs its own value, because the old pads can differ.
        rises[staff] = (SInt32(data.topPad) - SInt32(staff->GetTopPad())) * gSqSize;
    }
    if (!GrowingOverPageTopOK(score, rises, "The change",
                              staves.size() == 1 ? "Change it anyway?" : "Change them anyway?",
                              "Change Anyway")) {
        return false;
    }
    // Unlike the commands that end with PostAction(nullptr), this one posts a real action, so the
    // change can be undone. Nothing has been altered up to this point, which is why declining the
    // question needs no clean-up.
    commander.PostAction(new CKSStaffChangeAction(&score, gSelectionList, data, info));
    return true;
}

bool StaffNumber(LCommander& commander) {
    SInt16 first = 0;
    TextTraitsRecord traits;
    if (!Dialogs().staffNumbering || !Dialogs().staffNumbering(&commander, first, traits)) {
        return false;
    }
    // The numbering runs on from one staff to the next, so the selection has to be in left to
    // right order before SelectedStaves reads it.
    CKSDoc::ReorderSelectionsLtoR();
    SInt16 next = first;
    for (CStaff* staff : SelectedStaves()) {
        // The text style must be set before the numbers are added, since they take the style
        // chosen for them.
        staff->SetTextTrait(traits);
        // AddMeasureNumbers returns the number to go on with, which becomes the start for the next
        // staff to the right.
        next = staff->AddMeasureNumbers(next);
        staff->Refresh();
    }
    // The numbers cannot be taken back: an older action must not be undone against them.
    commander.PostAction(nullptr);
    return true;
}

bool StaffAlign(LCommander& commander, CScore& score) {
    // After this the leftmost staff is the first one, and AlignSelectedStaves takes the first as
    // its reference. With fewer than two staves nothing moves, yet the command still reports that
    // it was done.
    CKSDoc::ReorderSelectionsLtoR();
    AlignSelectedStaves(score);
    commander.PostAction(nullptr);
    return true;
}

// A staff's frame in the score's image coordinates.
Rect ImageFrame(CScore& score, const CStaff& staff) {
    // Both locations are in the same outer coordinates, so their difference no longer depends on
    // how far the score is scrolled. A frame at v = 150 with the image at v = -400 has its top at
    // image row 550.
    SPoint32 at;
    staff.GetFrameLocation(at);
    SPoint32 image;
    score.GetImageLocation(image);
    SDimension32 size;
    staff.GetFrameSize(size);
    return MakeRect(at.h - image.h, at.v - image.v, at.h - image.h + size.width,
                    at.v - image.v + size.height);
}

SInt32 HalfInterior(const CStaff& staff) {
    // The integer division comes before the multiplication, so an odd column is dropped: 31
    // columns count as 15 on each side, which is 120 pixels at a gSqSize of 8. The width is taken
    // from the first measure and stands for the whole staff.
    return (staff.GetFirstMeasureInfo().interiorColumns / 2) * gSqSize;
}

// A straight line, length by 3 pixels, at (h, v) of the score's image.
void StraightLine(CScore& score, SInt32 staffNumber, SInt32 h, SInt32 v, SInt32 length, UInt8 direction,
                  UInt8 resizeMode) {
    CLine* line = CLine::MakeLine();
    // The line has to be inside the score before it is placed, because the position is given in
    // the image of its superview. It is shown last, once its direction and size are set.
    line->PutInside(&score, true);
    line->AttachToStaff(staffNumber);
    line->PlaceInSuperImageAt(h, v, false);
    line->SetDirection(direction);
    line->ResizeFrameTo(length, 3, true);
    line->ResizeImageTo(length, 3, true);
    line->SetResizeMode(resizeMode);
    line->Show();
}

// Draws one or two lines from the first to the last selected staff: bit 1 of the mask asks for the
// bottom line and bit 2 for the top line. The staves are aligned even when the mask is 0.
bool StaffConnect(LCommander& commander, CScore& score) {
    UInt8 mask = 0;
    if (!Dialogs().staffConnect || !Dialogs().staffConnect(&commander, mask)) {
        return false;
    }
    CKSDoc::ReorderSelectionsLtoR();
    // Alignment has to come before the frames are read, since it moves the staves and the line
    // positions are worked out from where they end up.
    AlignSelectedStaves(score);
    const std::vector<CStaff*> staves = SelectedStaves();
    // A single staff has nothing to connect to. The first and last staff are the outer ones only
    // because the selection was reordered above.
    if (staves.size() >= 2) {
        const CStaff& first = *staves.front();
        const CStaff& last = *staves.back();
        const Rect f1 = ImageFrame(score, first);
        const Rect fN = ImageFrame(score, last);
        // From just inside the right edge of the first staff's columns to just inside the left
        // edge of the last staff's.
        const SInt32 from = f1.left + f1.Width() / 2 + HalfInterior(first);
        // The columns are centred in the frame, so each edge is the frame's centre plus or minus
        // half the interior. With a first frame at 100 and a last one at 400, both 200 wide with a
        // half interior of 80, from is 280, the far edge is 420 and the length is 143.
        const SInt32 length = (fN.left + fN.Width() / 2 - HalfInterior(last)) - from + 3;
        if ((mask & 2) != 0) {
            // TopConnectionOffset is a distance below the first staff's top, so f1.top must be
            // added to it.
            StraightLine(score, last.GetStaffNumber(), from - 1, f1.top + TopConnectionOffset(score) - 1,
                         length, CLine::StraightRightLine, 0);
        }
        if ((mask & 1) != 0) {
            // BottomConnectionPosition is already a row of the score's image, so nothing is added
            // to it, unlike the top line.
            StraightLine(score, last.GetStaffNumber(), from - 2, BottomConnectionPosition(score) - 1, length,
                         CLine::StraightRightLine, 0);
        }
    }
    commander.PostAction(nullptr);
    return true;
}

// ---------------------------------------------------------------- measures

bool MeasureChangeAttributes(LCommander& commander, CScore& score) {
    const std::vector<CMeasure*> measures = SelectedMeasures();
    if (measures.empty()) {
        return false;
    }
    // The position of the first selected measure is where the range starts in each staff when a
    // range was chosen.
    const SInt32 p1 = measures.front()->GetPositionInStaffList();
    SMeasureInfo info;
    measures.front()->FillInfoStruct(info);
    SInt32 scope = 0;
    if (!Dialogs().measureAttributes || !Dialogs().measureAttributes(&commander, info, scope)) {
        return false;
    }
    // Taller measures grow their staff upwards; each changed measure counts once.
    const auto changed = [&info](const CMeasure& measure) {
        SMeasureInfo own;
        measure.FillInfoStruct(own);
        own.beats = info.beats;
        own.squaresPerBeat = info.squaresPerBeat;
        own.tickMarks = info.tickMarks;
        return own;
    };
    std::map<CStaff*, SInt32> rises;
    // Ranges of two measures selected in one staff are the same. With measures 2 and 3 selected
    // and a scope of 5, both cover 2 to 5, and without this record the rise would be counted
    // twice.
    std::map<CMeasure*, bool> counted;
    for (CMeasure* measure : measures) {
        CStaff* staff = StaffOf(*measure);
        if (staff == nullptr) {
            continue;
        }
        // Scope 0 means the selected measure alone; otherwise it is the last position of a range
        // that starts at p1. The end is clipped to each staff: p1 = 3 and scope = 8 give 3 to 6 in
        // a staff of 6 measures, and no pass of the loop in a staff of 2.
        const SInt32 from = scope == 0 ? measure->GetPositionInStaffList() : std::max<SInt32>(p1, 1);
        const SInt32 to = scope == 0 ? from : std::min(scope, staff->GetMeasureCount());
        for (SInt32 i = from; i <= to; ++i) {
            CMeasure* m = staff->GetMeasure(i);
            if (!counted[m]) {
                counted[m] = true;
                // The difference may be negative, so a measure that gets shorter offsets one in
                // the same staff that gets taller.
                rises[staff] += m->CalcHeight(changed(*m)) - m->CalcHeight();
            }
        }
    }
    if (!GrowingOverPageTopOK(score, rises, "The change", "Change the measures anyway?", "Change Anyway")) {
        return false;
    }
    // Changes start after all the heights have been checked, so a declined question leaves the
    // measures as they were.
    for (CMeasure* measure : measures) {
        if (scope == 0) {
            measure->ChangeAttributes(changed(*measure));
        } else if (CStaff* staff = StaffOf(*measure)) {
            staff->ChangeRangeOfMeasureAttributes(info, p1, scope);
        }
    }
    commander.PostAction(nullptr);
    return true;
}

bool MeasureChangeBarline(LCommander& commander) {
    const std::vector<CMeasure*> measures = SelectedMeasures();
    if (measures.empty()) {
        return false;
    }
    // The dialog opens with the top line of the first selected measure, whichever line the user
    // then chooses to change.
    UInt8 type = UInt8(measures.front()->GetTopBarlineType());
    UInt8 scope = 0;
    if (!Dialogs().measureBarline || !Dialogs().measureBarline(&commander, type, scope)) {
        return false;
    }
    for (CMeasure* measure : measures) {
        // Scope 0 is the top line, 1 the bottom line and 2 both.
        if (scope == 0 || scope == 2) {
            measure->SetTopBarlineType(type);
            measure->Refresh();
        }
        if (scope == 1 || scope == 2) {
            // A line between two measures belongs to the lower one as its top line; only the
            // bottom measure has a bottom line of its own.
            const SInt32 at = measure->GetPositionInStaffList();
            if (at == 1) {
                measure->SetBottomBarlineType(type);
                measure->Refresh();
            } else if (CMeasure* below = MeasureAt(*measure, at - 1)) {
                below->SetTopBarlineType(type);
                below->Refresh();
            }
        }
    }
    commander.PostAction(nullptr);
    return true;
}

bool MeasureInsert(LCommander& commander, CScore& score, bool after) {
    const std::vector<CMeasure*> measures = SelectedMeasures();
    if (measures.empty()) {
        return false;
    }
    SMeasureInfo info;
    SInt16 count = 1;
    if (!Dialogs().measureInsert || !Dialogs().measureInsert(&commander, info, count)) {
        return false;
    }
    std::map<CStaff*, SInt32> rises;
    for (CMeasure* measure : measures) {
        if (CStaff* staff = StaffOf(*measure); staff != nullptr && count > 0) {
            // Each selected measure gets its own set of new ones. Two measures selected in one
            // staff with a count of 3 make that staff six new measures taller.
            rises[staff] += CStaff::InsertedMeasureHeight(info) * count;
        }
    }
    if (!GrowingOverPageTopOK(score, rises, "The new measures", "Insert them anyway?", "Insert Anyway")) {
        return false;
    }
    for (CMeasure* measure : measures) {
        CStaff* staff = StaffOf(*measure);
        if (staff == nullptr || count < 1) {
            continue;
        }
        // Each measure's own copy: the opening bar line moved below one staff's bottom measure
        // must not reach measures inserted elsewhere.
        SMeasureInfo record = info;
        SMeasureInfo own;
        measure->FillInfoStruct(own);
        // The new measures take their column widths from the selected measure, so that they fit
        // the staff they go into; the dialog supplies the rest.
        record.interiorColumns = own.interiorColumns;
        record.lExteriorColumns = own.lExteriorColumns;
        record.rExteriorColumns = own.rExteriorColumns;
        // The position is read here and not before the loop, because an insertion for an earlier
        // measure of the same staff may have shifted this one.
        const SInt32 at = measure->GetPositionInStaffList();
        if (!after && at == 1) {
            // The staff's opening bar line moves down to the new bottom measure.
            record.bottomBarline = UInt8(measure->GetBottomBarlineType());
            measure->SetBottomBarlineType(NoBarline);
        }
        // InsertMeasures takes the position after which to insert. For measure 5 that is 5 to go
        // above it and 4 to go below it; below the bottom measure it is 0.
        staff->InsertMeasures(UInt32(count), after ? at : at - 1, record);
        staff->Refresh();
    }
    commander.PostAction(nullptr);
    return true;
}

// Works in two passes. All the selected measures are hidden first, so that the second pass can
// tell which measure above a hidden one is still visible.
bool MeasureHide(LCommander& commander) {
    const std::vector<CMeasure*> measures = SelectedMeasures();
    for (CMeasure* measure : measures) {
        // ToggleHidden would bring back a measure that is already hidden, hence the test.
        if (measure->IsHidden() == 0) {
            measure->ToggleHidden();
            measure->Refresh();
        }
    }
    for (CMeasure* measure : measures) {
        CMeasure* above = MeasureAt(*measure, measure->GetPositionInStaffList() + 1);
        if (above != nullptr && above->IsHidden() == 0) {
            // The line between two measures is the lower one's top line, so it goes when the lower
            // one is hidden, and the visible measure above needs a bottom line of its own. With 3
            // and 4 hidden together, 4 is skipped and 5 gets the line.
            above->SetBottomBarlineType(SingleBarline);
            above->Refresh();
        }
    }
    commander.PostAction(nullptr);
    return true;
}

// Undoes MeasureHide in the opposite order: the added bottom lines go while the selected measures
// are still hidden, and then the measures are shown with their own top lines.
bool MeasureShow(LCommander& commander) {
    const std::vector<CMeasure*> measures = SelectedMeasures();
    for (CMeasure* measure : measures) {
        CMeasure* above = MeasureAt(*measure, measure->GetPositionInStaffList() + 1);
        // With 3 and 4 selected and both hidden, 4 is still hidden here and is left alone, and 5
        // loses its extra line. Showing the measures first would make 4 look like a visible
        // neighbour and clear its bottom line too.
        if (above != nullptr && above->IsHidden() == 0) {
            above->SetBottomBarlineType(NoBarline);
            above->Refresh();
        }
    }
    for (CMeasure* measure : measures) {
        if (measure->IsHidden() != 0) {
            measure->ToggleHidden();
            measure->Refresh();
        }
    }
    commander.PostAction(nullptr);
    return true;
}

// Marks a repeated passage with two lines: one at the top of the highest selected measure, running
// out to the right, and one near the bottom of the lowest, running out to the left. The selected
// measures between them are not touched.
bool MeasureRepeat(LCommander& commander, CScore& score) {
    const std::vector<CMeasure*> measures = SelectedMeasures();
    if (measures.empty()) {
        return false;
    }
    CStaff* staff = StaffOf(*measures.front());
    if (staff == nullptr) {
        return false;
    }
    SInt32 lo = measures.front()->GetPositionInStaffList();
    SInt32 hi = std::max<SInt32>(lo, 1);
    for (CSymbol* sign : gSelectionList.Items()) {
        // This applies to each selected symbol, not just to measures, so a selected sign that does
        // not sit directly in the staff stops the command too. It happens before a line is drawn.
        if (sign->GetSuperView() != staff) {
            CModalDialogs::CautionAlert(Str255("Measure Error").data,
                                        Str255("All Measures must be on the same staff").data);
            return false;
        }
        if (CMeasure* measure = ExactMeasure(sign)) {
            lo = std::min(lo, measure->GetPositionInStaffList());
            hi = std::max(hi, measure->GetPositionInStaffList());
        }
    }
    // Positions grow upwards, so the highest one is the top of the passage. When a single measure
    // is selected, top and bottom are the same measure.
    CMeasure* top = MeasureAt(*measures.front(), hi);
    CMeasure* bottom = MeasureAt(*measures.front(), lo);
    if (top == nullptr || bottom == nullptr) {
        return false;
    }
    SPoint32 staffAt;
    staff->GetFrameLocation(staffAt);
    SPoint32 image;
    score.GetImageLocation(image);
    // Horizontal offsets count from the left of the staff's frame and vertical ones from the top
    // of the given measure; the image location is taken off to get coordinates in the score's
    // image.
    const auto put = [&](const CMeasure& measure, SInt32 dh, SInt32 dv, SInt32 length, UInt8 direction) {
        SPoint32 at;
        measure.GetFrameLocation(at);
        StraightLine(score, staff->GetStaffNumber(), staffAt.h - image.h + dh, at.v - image.v + dv, length,
                     direction, 1);
    };

    SMeasureInfo t;
    top->FillInfoStruct(t);
    SDimension32 topSize;
    top->GetImageSize(topSize);
    // Moves the line one pixel down unless the top bar line is a thick one.
    const SInt32 overTop = top->GetTopBarlineType() != ThickBarline ? 1 : 0;
    // Starts at the left edge of the interior columns and ends six squares past the right edge.
    // With a width of 400, 30 columns and a gSqSize of 8 it starts at 80 and is 288 long, so it
    // ends at 368, while the columns end at 320.
    put(*top, topSize.width / 2 - (t.interiorColumns / 2) * gSqSize, overTop,
        (t.interiorColumns + 6) * gSqSize, CLine::StraightRightLine);

    SMeasureInfo b;
    bottom->FillInfoStruct(b);
    SDimension32 bottomSize;
    bottom->GetImageSize(bottomSize);
    // Above the starting position and the upbeat, clear of the bar line below.
    SInt32 offset = SInt32(std::trunc(float(b.startingPosition) * float(gSqSize) * float(b.squaresPerBeat) +
                                      b.upbeat * float(gSqSize)));
    // Without a bottom line of its own the measure rests on the top line of the one below, so the
    // gap depends on that line's type. The bottom measure of the staff and those with their own
    // line take the fixed gap of 4.
    if (bottom->GetBottomBarlineType() == NoBarline && lo != 1) {
        CMeasure* below = MeasureAt(*bottom, lo - 1);
        if (below != nullptr && below->GetTopBarlineType() == ThickBarline) {
            offset += 1;
        } else {
            offset = SInt32(std::trunc(float(offset) + 3.0f * gMagFactor));
        }
    } else {
        offset += 4;
    }
    // This is the mirror of the top line: it starts six squares left of the interior and ends just
    // before its right edge. With the same numbers as above it starts at 32 and is 287 long, so it
    // ends at 319.
    put(*bottom, bottomSize.width / 2 - (b.interiorColumns / 2 + 6) * gSqSize, bottomSize.height - offset,
        (b.interiorColumns + 6) * gSqSize - 1, CLine::StraightLeftLine);
    commander.PostAction(nullptr);
    return true;
}

bool MeasureCounts(LCommander& commander) {
    SInt16 first = 0;
    TextTraitsRecord traits;
    if (!Dialogs().measureCounts || !Dialogs().measureCounts(&commander, first, traits)) {
        return false;
    }
    // Puts selected neighbouring measures in rising order, which the test for adjacent measures
    // below depends on.
    ReorderMeasureSelections();
    SInt32 next = first;
    const CMeasure* previous = nullptr;
    for (CMeasure* measure : SelectedMeasures()) {
        // The counts take the style chosen for them, as the measure numbers do.
        if (CStaff* staff = StaffOf(*measure)) {
            staff->SetTextTrait(traits);
        }
        // Counting runs on through neighbouring measures and starts again at first after a gap.
        // For measures 3, 4 and 7, measure 4 continues from 3 and 7 starts anew. The first measure
        // has no previous one, which counts as not adjacent.
        next = measure->AddBeatCounts(AreAdjacentMeasures(measure, previous) ? next : first);
        measure->Refresh();
        previous = measure;
    }
    // The counts cannot be taken back: an older action must not be undone against them.
    commander.PostAction(nullptr);
    return true;
}

// ---------------------------------------------------------------- floor plans

bool FloorAdd(LCommander& commander, CScore& score) {
    SFloorplanInfo info;
    SInt16 count = 1;
    if (!Dialogs().floorAdd || !Dialogs().floorAdd(&commander, info, count)) {
        return false;
    }
    // The first floor plans at the bottom of a page move its staves up to make room.
    if (gAutoStaffPlacement && count > 0) {
        const std::vector<CStaff*> crossing =
            score.StavesOverPageTopForFloorplans(info.size.height, info.atRight != 0);
        if (!crossing.empty()) {
            // Each staff named by the page it stands on and the page its top would reach into;
            // the score grows pages at its top to hold what reaches above it.
            const SInt32 page = score.GetCurrentPage();
            const SInt32 H = score.GetPageHeight();
            std::map<SInt32, SInt32> reached;
            for (CStaff* staff : crossing) {
                // The forecast top row of the staff once it has moved up by the height of the
                // plans.
                const SInt32 row = ImageFrame(score, *staff).top - info.size.height;
                // Rows below 0 lie above the top page, on pages that do not exist yet. With 3
                // pages of 1000 rows, rows -1 to -1000 give page 4 and row -1001 gives page 5. The
                // test of H keeps the division away from zero.
                reached[row >= 0 || H <= 0 ? score.PageOfRow(row)
                                           : score.GetPageCount() + 1 + (-row - 1) / H] += 1;
            }
            std::vector<std::string> parts;
            // The map is sorted by page, so the parts are listed from the lowest page reached to
            // the highest.
            for (const auto& [into, n] : reached) {
                parts.push_back(Counted(n, "staff", "staves") + " of page " + std::to_string(page) +
                                " would reach up into page " + std::to_string(into));
            }
            const std::string plans = count == 1 ? "the floor plan" : "the floor plans";
            if (!CModalDialogs::AskCaution(
                    "Making room for " + plans + " moves the staves of page " + std::to_string(page) +
                        " up by " + (count == 1 ? "its" : "their") + " height: " + Listed(parts) + ".",
                    "Add " + plans + " anyway?", "Add Anyway")) {
                return false;
            }
        }
    }
    // The plans are added by the action itself, so the command can be undone and a declined
    // question above leaves nothing behind.
    commander.PostAction(new CKSAddFloorplanAction(&score, info, count));
    return true;
}

bool FloorChange(LCommander& commander) {
    const std::vector<CSymbol*> selected = Selection();
    if (selected.empty()) {
        return false;
    }
    std::vector<CFloorplan*> plans;
    // Each selected symbol must be a floor plan. One that is not ends the command before the
    // dialog opens, so no plan is changed on its own.
    for (CSymbol* sign : selected) {
        CFloorplan* plan = ExactFloorplan(sign);
        if (plan == nullptr) {
            CModalDialogs::CautionAlert(Str255("Floorplan Error").data,
                                        Str255("A Floorplan must be selected").data);
            return false;
        }
        plans.push_back(plan);
    }
    SFloorplanInfo info;
    // The dialog starts with the values of the last selected plan, and its result is then applied
    // to all of them.
    plans.back()->FillInfoStruct(info);
    if (!Dialogs().floorChange || !Dialogs().floorChange(&commander, info)) {
        return false;
    }
    for (CFloorplan* plan : plans) {
        plan->FocusDraw();
        Rect old;
        plan->CalcLocalFrameRect(old);
        // The contents stay centred in the new frame, the caption pad counted.
        const SInt32 dv = info.size.height - old.Height() - (info.captionPad - plan->GetCaptionPad());
        const SInt32 dh = info.size.width - old.Width();
        plan->MoveSubpanesBy(dh / 2, dv / 2);
        // Invalidate the old area before the frame shrinks away from it.
        plan->Refresh();
        plan->ResizeImageTo(info.size.width, info.size.height, false);
        plan->ResizeFrameTo(info.size.width, info.size.height, false);
        plan->SetSideMarks(info.sideMarks);
        plan->SetBottomMarks(info.bottomMarks);
        plan->SetGrid(info.grid);
        plan->SetCenterMark(info.centerMark);
        plan->SetCaptionPad(info.captionPad, false);
        plan->SetWings(info.wings, false);
        // The first refresh covered the old frame; this one covers the new frame with its new
        // marks.
        plan->Refresh();
    }
    commander.PostAction(nullptr);
    return true;
}

// Runs the given operation on each selected floor plan and passes over other symbols without an
// alert, unlike FloorChange. It walks a copy of the selection, so the operation may change the
// selection itself. The result tells whether there was a floor plan at all.
template <class F> bool EachFloorplan(LCommander& commander, F&& what) {
    bool any = false;
    for (CSymbol* sign : Selection()) {
        if (CFloorplan* plan = ExactFloorplan(sign)) {
            what(*plan);
            any = true;
        }
    }
    commander.PostAction(nullptr);
    return any;
}

} // namespace

// Replaces the whole set of handlers and merges nothing: a handler left out of the new set turns
// its command off, even if it was set before.
void SetDialogs(const SScoreCommandDialogs& dialogs) {
    Dialogs() = dialogs;
}

// Finds the image row where the first beat of the staff starts, going up from the bottom edge past
// the bottom pad, the upbeat and the starting position. With a top of 100, a height of 800, a pad
// of 3, an upbeat of 1.5, a starting position of 2 at 4 squares per beat and a gSqSize of 8, it is
// 900 - 24 - 12 - 66 = 798.
SInt32 StaffStartLine(CScore& score, const CStaff& staff) {
    SDimension32 size;
    staff.GetImageSize(size);
    const SMeasureInfo first = staff.GetFirstMeasureInfo();
    // 32-bit throughout: long scores pass 32767 pixels.
    const SInt32 start =
        first.startingPosition != 0 ? SInt32(first.startingPosition) * first.squaresPerBeat * gSqSize + 2 : 0;
    return ImageFrame(score, staff).top + size.height - SInt32(staff.GetBottomPad()) * gSqSize -
           SInt32(std::trunc(first.upbeat * float(gSqSize))) - start;
}

// Moves each staff after the first vertically until its start line matches that of the first,
// which stays where it is. The selection order decides the reference, so the commands reorder the
// selection before they call this.
void AlignSelectedStaves(CScore& score) {
    const std::vector<CStaff*> staves = SelectedStaves();
    if (staves.size() < 2) {
        return;
    }
    const SInt32 line = StaffStartLine(score, *staves.front());
    for (size_t i = 1; i < staves.size(); ++i) {
        // Rows grow downwards, so a staff that starts too high gets a positive d and moves down: a
        // reference of 798 and a start line of 780 give 18. The contents and the staff must move
        // by the same amount.
        const SInt32 d = line - StaffStartLine(score, *staves[i]);
        staves[i]->MoveAllSubpanesBy(0, d, true);
        staves[i]->MoveBy(0, d, true);
    }
}

// Measures from the top of the first selected staff down to the top line of the staff whose frame
// starts lowest, so that a connecting line does not stand above the shortest one. Frame tops of
// 100 and 140 with a pad of 2 squares of 8 give 40 + 16 = 56, and a double top line adds 2.
// Without staves it is 0.
SInt32 TopConnectionOffset(CScore& score) {
    const std::vector<CStaff*> staves = SelectedStaves();
    if (staves.empty()) {
        return 0;
    }
    const SInt32 top1 = ImageFrame(score, *staves.front()).top;
    const CStaff* lowest = staves.front();
    for (const CStaff* staff : staves) {
        // A greater row is further down. On equal tops the earlier staff in the selection is kept.
        if (ImageFrame(score, *staff).top > ImageFrame(score, *lowest).top) {
            lowest = staff;
        }
    }
    const bool doubleTop =
        ((lowest->GetTopBottomLines() | staves.back()->GetTopBottomLines()) & kDoubleTopLine) != 0;
    return ImageFrame(score, *lowest).top - top1 + SInt32(lowest->GetTopPad()) * gSqSize +
           (doubleTop ? 2 : 0);
}

// Gives an image row, not an offset. It takes the higher of the first and last staff's bottoms,
// each less its starting position and double line, and then goes up by the first staff's bottom
// pad. Bottoms of 832 and 840 with a pad of 3 squares of 8 give 832 - 24 - 1 = 807. Staves between
// the two are not looked at.
SInt32 BottomConnectionPosition(CScore& score) {
    const std::vector<CStaff*> staves = SelectedStaves();
    if (staves.empty()) {
        return 0;
    }
    const auto bottom = [&score](const CStaff& staff) {
        SInt32 b = ImageFrame(score, staff).bottom;
        const SMeasureInfo first = staff.GetFirstMeasureInfo();
        if (first.startingPosition != 0) {
            b -= SInt32(first.startingPosition) * first.squaresPerBeat * gSqSize + 2;
        }
        if (first.bottomBarline == FirstMeasureDoubleLine) {
            b -= 2;
        }
        return b;
    };
    return std::min(bottom(*staves.front()), bottom(*staves.back())) -
           SInt32(staves.front()->GetBottomPad()) * gSqSize - 1;
}

// A bubble sort by position in the live selection list, whose indexes start at 1. After each outer
// pass n shrinks by one. Measures with equal positions keep their order, and a symbol that is not
// a measure stays where it is and is not compared across.
void ReorderMeasureSelections() {
    for (SInt32 n = gSelectionList.GetCount(); n > 1; --n) {
        for (SInt32 i = 1; i < n; ++i) {
            CMeasure* a = ExactMeasure(gSelectionList[i]);
            CMeasure* b = ExactMeasure(gSelectionList[i + 1]);
            if (a != nullptr && b != nullptr && b->GetPositionInStaffList() < a->GetPositionInStaffList()) {
                gSelectionList.SetItemAt(i, b);
                gSelectionList.SetItemAt(i + 1, a);
            }
        }
    }
}

// Neighbours count in either order. A null on either side means not adjacent, which is what
// MeasureCounts relies on for its first measure.
bool AreAdjacentMeasures(const CMeasure* a, const CMeasure* b) {
    if (a == nullptr || b == nullptr) {
        return false;
    }
    const SInt32 d = a->GetPositionInStaffList() - b->GetPositionInStaffList();
    return d == 1 || d == -1;
}

namespace {

// ---------------------------------------------------------------- pages

// What an element of the score is called in a question, one and many.
std::pair<const char*, const char*> KindOf(const LPane* element) {
    if (IsExactly<CStaff>(element)) {
        return {"staff", "staves"};
    }
    if (dynamic_cast<const CFloorplan*>(element) != nullptr) {
        return {"floor plan", "floor plans"};
    }
    if (dynamic_cast<const CText*>(element) != nullptr) {
        return {"text", "texts"};
    }
    return {"sign", "signs"};
}

SInt32 SignsInside(const LView& view) {
    SInt32 n = 0;
    for (LPane* sub : view.GetSubPanes()) {
        if (auto* sign = dynamic_cast<CSymbol*>(sub)) {
            // Counts the sign itself and whatever signs are nested in it, to any depth. A subpane
            // that is not a CSymbol is passed over together with its contents.
            n += 1 + SignsInside(*sign);
        }
    }
    return n;
}

// The question to ask before pages first to last go, naming what goes with them and what reaches
// into them and stays; empty when they hold nothing. An element goes with the page its top lies
// in, but it is named by the page it stands on (its lowest row): what stands on a page that stays
// and reaches up into the pages is said to go with them, and what stands on them and reaches up
// into a page that stays, to stay with that page.
std::string PageDeletionQuestion(CScore& score, SInt32 first, SInt32 last) {
    const std::vector<CScore::SPageDeletionFate> fates = score.FatesOfDeletingPages(first, last);
    const SInt32 count = score.GetPageCount();
    const SInt32 H = score.GetPageHeight();
    // Pages are numbered from the bottom up while rows grow downwards, so the range begins at the
    // top row of its last page and ends below its first. With 4 pages of 1000 rows, pages 2 to 3
    // cover rows 1000 up to but not including 3000.
    const SInt32 top = PageTopRow(last, count, H);
    const SInt32 bottom = PageTopRow(first, count, H) + H;
    // Clamped to existing pages, so that an element reaching past the top or bottom of the score
    // is named by the nearest page.
    const auto pageOfRow = [&](SInt32 row) { return std::clamp(score.PageOfRow(row), SInt32(1), count); };
    const auto inRange = [&](SInt32 page) { return page >= first && page <= last; };
    // Like elements are named together: by whether they go, by kind, and by the page they stand
    // on and the page their top lies in (0 and 0 for what lies wholly on the pages that go).
    struct SGroup {
        std::pair<const char*, const char*> kind;
        SInt32 count = 0;
        SInt32 signs = 0;
    };
    using Key = std::tuple<bool, std::string, SInt32, SInt32>;
    std::map<Key, SGroup> groups;
    // The map is sorted by key; this keeps the order in which the groups first turned up, and the
    // question lists them in that order.
    std::vector<Key> order;
    SInt32 going = 0;
    for (const CScore::SPageDeletionFate& fate : fates) {
        if (fate.staff != nullptr || fate.bottom <= top || fate.top >= bottom) {
            continue; // a sign on a staff is counted with it; an element clear of the pages stays
        }
        const auto kind = KindOf(fate.element);
        SInt32 signs = 0;
        if (auto* staff = dynamic_cast<CStaff*>(fate.element); staff != nullptr && IsExactly<CStaff>(staff)) {
            // Signs on a staff have fates of their own that name the staff, so they are counted
            // there; a floor plan's signs are found by walking its subpanes.
            signs = SInt32(std::count_if(fates.begin(), fates.end(),
                                         [staff](const auto& f) { return f.staff == staff; }));
        } else if (auto* plan = dynamic_cast<CFloorplan*>(fate.element)) {
            signs = SignsInside(*plan);
        }
        // The bottom is one past the last row, so the row before it is the lowest one the element
        // covers. An element ending at 2000 on pages of 1000 rows belongs to the page of row 1999.
        SInt32 stands = pageOfRow(fate.bottom - 1);
        SInt32 reaches = pageOfRow(fate.top);
        // When pages 2 to 3 go, a staff from page 2 up into page 3 becomes 0 and 0 and is grouped
        // with all that lies inside. One from page 1 up into page 2 keeps its pages, because the
        // question names them.
        if (inRange(stands) && inRange(reaches)) {
            stands = reaches = 0;
        }
        const Key key{fate.destroyed, kind.first, stands, reaches};
        if (groups.find(key) == groups.end()) {
            order.push_back(key);
            groups[key].kind = kind;
        }
        groups[key].count += 1;
        groups[key].signs += signs;
        going += fate.destroyed ? 1 : 0;
    }
    // The empty string tells PagesDelete to go ahead without asking.
    if (order.empty()) {
        return {};
    }
    const auto named = [](const SGroup& g) {
        std::string part = Counted(g.count, g.kind.first, g.kind.second);
        if (g.signs > 0) {
            part += " (" + Counted(g.signs, "sign", "signs") + ")";
        }
        return part;
    };
    const bool many = first != last;
    const std::string pages = PagesPhrase(first, last);
    std::vector<std::string> held;
    for (const Key& key : order) {
        if (std::get<0>(key) && std::get<2>(key) == 0) {
            held.push_back(named(groups[key]));
        }
    }
    std::string question;
    if (!held.empty()) {
        // Replaces the small first letter of the phrase with a capital, giving "Page 2 holds " or
        // "Pages 2 and 3 hold ".
        question = "P" + pages.substr(1) + (many ? " hold " : " holds ") + Listed(held) + ". ";
    }
    // What reaches up into the pages and goes, then what reaches up out of them and stays.
    for (const bool goes : {true, false}) {
        for (const Key& key : order) {
            const auto& [destroyed, kind, stands, reaches] = key;
            if (destroyed != goes || stands == 0) {
                continue;
            }
            const SGroup& g = groups[key];
            const bool one = g.count == 1;
            question +=
                named(g) + " of page " + std::to_string(stands) + (one ? " reaches" : " reach") + " up into ";
            if (goes) {
                // Through every page of the range up to the one that holds its top.
                question += PagesPhrase(first, reaches) + (one ? " and goes with " : " and go with ") +
                            (reaches == first ? "it. " : "them. ");
            } else {
                question += "page " + std::to_string(reaches) +
                            (one ? " and stays with it. " : " and stay with it. ");
            }
        }
    }
    question += std::string("Delete the ") + (many ? "pages" : "page");
    // The ending speaks of the elements that go, not of the pages, and is left out when all that
    // was named stays.
    if (going > 0) {
        question += going == 1 ? " with it" : " with them";
    }
    return question + "?";
}

bool PageInsert(LCommander& commander, CScore& score) {
    const SInt32 count = score.GetPageCount();
    // The number is the one the new page will have. It starts at count + 1, a new page on top, and
    // 1 to count + 1 is accepted.
    SInt32 page = count + 1;
    if (!Dialogs().pageInsert || !Dialogs().pageInsert(&commander, page, count) || page < 1 ||
        page > count + 1) {
        return false;
    }
    // InsertPageAfter wants the page below the new one, so new page 1 is passed as 0, underneath
    // all the others.
    score.InsertPageAfter(page - 1);
    // Pages cannot be taken back: an older action must not be undone against the moved signs.
    commander.PostAction(nullptr);
    return true;
}

bool PagesDelete(LCommander& commander, CScore& score) {
    const SInt32 count = score.GetPageCount();
    SInt32 first = 1, last = 1;
    if (!Dialogs().pageDelete || !Dialogs().pageDelete(&commander, first, last, count)) {
        return false;
    }
    // A score keeps at least one page.
    if (first < 1 || first > last || last > count || (first == 1 && last == count)) {
        SysBeep(1);
        return false;
    }
    const std::string question = PageDeletionQuestion(score, first, last);
    if (!question.empty() &&
        !CModalDialogs::AskCaution(question, "Edit > Undo puts everything back.", "Delete")) {
        return false;
    }
    // Posted as an action that can be undone, which the text of the question above promises.
    commander.PostAction(new CKSPageDeleteAction(&score, first, last));
    return true;
}

bool Headers(LCommander& commander, CScore& score) {
    // The dialog works on a copy, so cancelling leaves the score's headers alone.
    SHeaderInfo info = score.GetHeaderInfo();
    if (!Dialogs().headers || !Dialogs().headers(&commander, info)) {
        return false;
    }
    score.SetHeaderInfo(info);
    // No action is posted that stands for this change, so the score is marked as changed here by
    // hand.
    score.SetDirty(true);
    score.Refresh();
    commander.PostAction(nullptr);
    return true;
}

} // namespace

// The result tells whether the command number belongs to this set, and outDone whether it was
// carried out. A known command that was cancelled or had nothing suitable selected returns true
// with outDone false.
bool Obey(CommandT command, LCommander& commander, CScore& score, Boolean& outDone) {
    bool done = false;
    switch (command) {
    case 7000:
        done = StaffAdd(commander, score);
        break;
    case 7010:
        done = StaffChange(commander, score);
        break;
    case 7020:
        done = StaffNumber(commander);
        break;
    case 7030:
        done = StaffConnect(commander, score);
        break;
    case 7040:
        done = StaffAlign(commander, score);
        break;
    case 8000:
        done = MeasureChangeAttributes(commander, score);
        // Taller measures grow their staff upwards, perhaps past the top page.
        if (done) {
            // This comes after the measures have changed, because the score has to see their new
            // heights. It is skipped when the command was not done.
            score.GrowToHoldElements();
        }
        break;
    case 8010:
        done = MeasureChangeBarline(commander);
        break;
    case 8020:
    case 8030:
        // The two numbers differ in one point: 8030 inserts above the selected measure and 8020
        // below it.
        done = MeasureInsert(commander, score, command == 8030);
        if (done) {
            score.GrowToHoldElements();
        }
        break;
    case 8040:
        done = MeasureHide(commander);
        break;
    case 8050:
        done = MeasureShow(commander);
        break;
    case 8060:
        done = MeasureRepeat(commander, score);
        break;
    case 8070:
        done = MeasureCounts(commander);
        break;
    case 9000:
        done = FloorAdd(commander, score);
        break;
    case 9010:
        done = FloorChange(commander);
        break;
    case 9030:
        done = EachFloorplan(commander, [](CFloorplan& plan) { plan.CopyEndpoints(); });
        break;
    case 9040:
        done = EachFloorplan(commander, [](CFloorplan& plan) { plan.FlipVertical(false); });
        break;
    case 6010:
        done = Headers(commander, score);
        break;
    case 6025:
        done = PageInsert(commander, score);
        break;
    case 6030:
        done = PagesDelete(commander, score);
        break;
    default:
        // outDone is left as the caller set it, since the command was not handled here.
        return false;
    }
    outDone = done;
    return true;
}

} // namespace UScoreCommands
