/*
 * Drives a tool palette that shows one of seventeen panels at a time and lets its controls change
 * the selected signs of a score. Control messages arrive in ListenToMessage, which looks up the
 * message's range in sPanels and runs that panel's handler on the live selection. It then posts an
 * empty action to the documents the selection belonged to and lets SwitchPanels bring the chosen
 * panel forward. Flip commands and quarter-turn style rotate commands take another way: they go to
 * the current command target. Choices such as levels, steps and tick kinds stay in mSettings, so
 * one control can set what a later button applies.
 */
#include "CManipulateWindow.h"

#include "CAdLib.h"
#include "CBodyArea.h"
#include "CBow.h"
#include "CDirection.h"
#include "CHalfSupportBow.h"
#include "CHandFoot.h"
#include "CJoint.h"
#include "CJump.h"
#include "CKSDoc.h"
#include "CLimb.h"
#include "CLine.h"
#include "CPath.h"
#include "CPin.h"
#include "CRepeat.h"
#include "CScore.h"
#include "CShape.h"
#include "CSpaceMeasure.h"
#include "CSpiral.h"
#include "CSupportBow.h"
#include "CTurn.h"
#include "Geometry.h"
#include "LBevelButton.h"
#include "LCaption.h"
#include "LControl.h"
#include "QuickDraw.h"
#include "UPaletteFaces.h"
#include "UReanimator.h"
#include "globals.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The commands the flip and rotate panels send to the document.
constexpr CommandT cmd_FlipHorizontal = 3030;
constexpr CommandT cmd_FlipVertical = 3040;
constexpr CommandT cmd_FlipOppositeSide = 3050;
constexpr CommandT cmd_CopyAndFlipOppositeSide = 3055;
constexpr CommandT cmd_RotateClockwise = 15000;
constexpr CommandT cmd_RotateCounterClockwise = 15010;

constexpr PaneIDT kDial = 3203;
constexpr PaneIDT kOscillationCaption = 3602;
constexpr PaneIDT kPinKindButton = 4202;
constexpr PaneIDT kEnlargeStepPopup = 3252;
constexpr PaneIDT kReduceStepPopup = 3262;

// The popups' items 1 to 4.
constexpr SInt32 kSizeSteps[] = {1, 2, 5, 10};
constexpr SInt16 kThicknessSteps[] = {1, 2, 5, 10};
// The level popups' items 1 to 3: high, middle, low.
constexpr SInt32 kLevels[] = {CDirection::HighLevel, CDirection::MiddleLevel, CDirection::LowLevel};
// Line types and arrowheads of four buttons each.
constexpr UInt8 kLineTypes[] = {CBow::SolidLine, CBow::DoubleLine, CBow::DashedLine, CBow::DoubleDashedLine};
// Used twice by the arrowhead panel: messages 4001 to 4004 pick the head's entry and 4005 to 4008
// the tail's, so both groups of buttons must keep this order.
constexpr UInt8 kArrowheads[] = {CLine::NoArrowhead, CLine::OpenArrowhead, CLine::DoubleArrowhead,
                                 CLine::ClosedArrowhead};
// Tick positions of buttons 3802 to 3809, and tick kinds of 3810 to 3815.
constexpr UInt8 kTickPositions[] = {
    CBodyArea::TopLeftTick, CBodyArea::TopTick,        CBodyArea::TopRightTick, CBodyArea::LeftTick,
    CBodyArea::RightTick,   CBodyArea::BottomLeftTick, CBodyArea::BottomTick,   CBodyArea::BottomRightTick};
constexpr UInt8 kTickTypes[] = {CBodyArea::LineTicks,        CBodyArea::MoveableLineTicks,
                                CBodyArea::MoveableDotTicks, CBodyArea::PictureTicks,
                                CBodyArea::OpenPictureTicks, CBodyArea::MoveableRingTicks};
// Lies just past the tick kinds, 3810 to 3815, so neither tick table answers for it and
// ListenToTickMessage has to treat it on its own first.
constexpr MessageT kBoxButton = 3816;
// Joint marks of buttons 3901 to 3905.
constexpr UInt8 kJointMarks[] = {CJoint::aboveLeftJoint, CJoint::aboveRightJoint, CJoint::belowLeftJoint,
                                 CJoint::belowRightJoint, 0};
// Surface sides of buttons 4101 to 4106.
constexpr UInt8 kSurfaceSides[] = {0,
                                   CManipulateWindow::underSide,
                                   CManipulateWindow::outerSide,
                                   CManipulateWindow::fingerSide,
                                   CManipulateWindow::thumbSide,
                                   CManipulateWindow::tipSide};
// Jump feet of buttons 4301 to 4306.
constexpr UInt8 kJumpFeet[] = {CJump::LeftLanding, CJump::GenericLanding, CJump::RightLanding,
                               CJump::LeftTakeoff, CJump::GenericTakeoff, CJump::RightTakeoff};

// The entry of table for message among the messages first, first + 1, …; nullptr outside.
template <class T, size_t N> const T* Entry(const T (&table)[N], MessageT message, MessageT first) {
    // With kTickPositions and first 3802, message 3809 gives index 7 and 3810 gives nullptr. The
    // result is a pointer because 0 is a real entry in some tables: callers must test the pointer,
    // not the value.
    return message >= first && message < first + MessageT(N) ? &table[message - first] : nullptr;
}

// A missing parameter counts as 0. The popup tables start at item 1, so 0 selects no entry there.
SInt32 ValueOf(const void* ioParam) {
    return ioParam != nullptr ? *static_cast<const SInt32*>(ioParam) : 0;
}

bool SomethingSelected() {
    return !gSelectionList.IsEmpty();
}

// The cast itself checks nothing and rests wholly on IsExactly. A sign of a class derived from T
// is meant to fall through, so a handler that wants it must name that class too.
template <class T> T* Exactly(CSymbol* sign) {
    return IsExactly<T>(sign) ? static_cast<T*>(sign) : nullptr;
}

// Tells only that one of the classes matched, not which. A caller that casts afterwards must use a
// base common to the whole list.
template <class... T> bool IsExactlyOneOf(const CSymbol* sign) {
    return (IsExactly<T>(sign) || ...);
}

// The line type of a sign of one of the classes that keep one; false for the others.
template <class T> bool SetLineTypeOf(CSymbol* sign, UInt8 type) {
    // The result lets a caller chain several classes with ||, stopping at the first that fits the
    // sign.
    if (T* typed = Exactly<T>(sign)) {
        typed->SetLineType(type);
        return true;
    }
    return false;
}

// The spacing of the hatch lines a sign draws now, or 0 when it draws none the panel can ask
// about.
SInt32 HatchSpacing(CSymbol& sign) {
    // Here dynamic_cast also accepts classes derived from CTurn or CDirection, unlike the exact
    // tests used by most of the handlers.
    if (auto* turn = dynamic_cast<CTurn*>(&sign)) {
        return turn->CalcStripeSpace();
    }
    if (auto* direction = dynamic_cast<CDirection*>(&sign)) {
        SDimension32 image;
        // A direction works out its spacing from a height, so the height of its present image is
        // fetched first.
        direction->GetImageSize(image);
        return direction->CalcStripeSpace(image.height);
    }
    return 0;
}

// Moves the hatch lines of a sign apart (delta > 0) or together. Once the lines of its tallest
// part lie a pixel apart they can come no closer, and a smaller stripe space would only have to
// be climbed back; the stored value never wraps either.
void StepStripeSpace(CSymbol& sign, SInt16 delta) {
    // The sum is made in 32 bits: 32767 + 1 becomes 32768, which the range test can see, where a
    // short would already have wrapped to -32768.
    const SInt32 next = SInt32(sign.GetStripeSpace()) + delta;
    if (next < INT16_MIN || next > INT16_MAX) {
        return;
    }
    // A spacing of 0 means there are no hatch lines to ask about. It does not stop the step, so
    // the stored value of such a sign still changes.
    if (delta < 0 && HatchSpacing(sign) == 1) {
        return;
    }
    sign.SetStripeSpace(SInt16(next));
}

// A line as thin as a pixel is the thinnest there is; thicker than a short can hold is none.
SInt32 StepThickness(SInt32 thickness, SInt32 delta) {
    // A thickness of 3 with a delta of -10 would be -7 and ends as 1. The caller gets the limit,
    // not a refusal.
    return std::clamp<SInt32>(thickness + delta, 1, INT16_MAX);
}

// The gap of a double-lined bow is a byte: it stops at its ends instead of wrapping round.
UInt8 StepPad(UInt8 pad, bool wider) {
    // The byte is widened to int before the step, so 255 + 1 is 256 and is cut to 255, and 0 - 1
    // is -1 and is raised to 0.
    return wider ? UInt8(std::min(pad + 1, 255)) : UInt8(std::max(pad - 1, 0));
}

// Replaces a selected joint by a new sign of class Sign when convert makes one of it: the new
// sign takes the joint's identifier and place in the score and enters the selection; the joint
// leaves the selection and is destroyed. When convert fails the joint stays as it was.
template <class Sign, class Convert> void ReplaceJoint(CJoint& joint, Convert convert) {
    // Until the conversion has succeeded the new sign belongs to this pointer, so the early return
    // below destroys it and leaves nothing behind.
    auto made = std::make_unique<Sign>();
    if (!convert(*made, joint)) {
        return;
    }
    // From here on this function no longer owns the new sign. Releasing it only after convert
    // succeeded keeps it from being destroyed at the end of the scope.
    Sign* replacement = made.release();
    joint.MakeColdSelf();
    // The joint must be off the selection list before it is deleted, or the list would keep a
    // pointer to a dead object.
    gSelectionList.Remove(&joint);
    // Asked for while the joint still exists, since afterwards nothing here knows the area it
    // covered.
    joint.Refresh();
    delete &joint;
    replacement->MakeHot();
    replacement->Refresh();
}

void SendToTarget(CommandT command) {
    // Without a current target the command is simply dropped.
    if (LCommander* target = LCommander::GetTarget()) {
        target->ProcessCommand(command, nullptr);
    }
}

// The dial's face: a circle with a mark at the top, where the angle 0 lies.
void DrawDial(const Rect& frame) {
    Rect circle = frame;
    // A frame from 0 to 64 gives a circle from 8 to 56 with its centre at 32. The top mark then
    // runs from 8 to 14.
    InsetRect(circle, 8, 8);
    FrameOval(&circle);
    const SInt32 centerH = (circle.left + circle.right) / 2;
    MoveTo(centerH, circle.top);
    LineTo(centerH, circle.top + 6);
    const SInt32 centerV = (circle.top + circle.bottom) / 2;
    MoveTo(centerH, centerV);
    // A line that ends where it starts leaves a single dot of the pen's size, which marks the
    // centre.
    LineTo(centerH, centerV);
}

} // namespace

// Each row gives a selector, its panel, the handler and the first and last message the handler
// takes. Rows must stay in the order of the selectors, because mPanels is filled by row and
// ListenToMessage indexes it by the selector's distance from the first. The ranges must not
// overlap, as the first that fits wins. Rotate, enlarge and reduce share one hundred, so their
// ranges are shorter. The last panel has no handler and is only shown.
const std::array<CManipulateWindow::SPanelEntry, CManipulateWindow::kPanelCount> CManipulateWindow::sPanels =
    {{
        {1201, 3000, &CManipulateWindow::ListenToFlipMessage, 3001, 3098},
        {1202, 3100, &CManipulateWindow::ListenToLevelMessage, 3101, 3198},
        {1203, 3200, &CManipulateWindow::ListenToRotateMessage, 3201, 3248},
        {1204, 3250, &CManipulateWindow::ListenToEnlargeMessage, 3251, 3259},
        {1205, 3260, &CManipulateWindow::ListenToReduceMessage, 3261, 3269},
        {1206, 3300, &CManipulateWindow::ListenToLineMessage, 3301, 3398},
        {1207, 3400, &CManipulateWindow::ListenToDegreeMessage, 3401, 3498},
        {1208, 3500, &CManipulateWindow::ListenToWhiteSpaceMessage, 3501, 3598},
        {1209, 3600, &CManipulateWindow::ListenToAdLibMessage, 3601, 3698},
        {1210, 3700, &CManipulateWindow::ListenToRepeatMessage, 3701, 3798},
        {1211, 3800, &CManipulateWindow::ListenToTickMessage, 3801, 3898},
        {1212, 3900, &CManipulateWindow::ListenToJointMessage, 3901, 3998},
        {1213, 4000, &CManipulateWindow::ListenToHeadMessage, 4001, 4098},
        {1214, 4100, &CManipulateWindow::ListenToSurfaceMessage, 4101, 4198},
        {1215, 4200, &CManipulateWindow::ListenToPinSexMessage, 4201, 4298},
        {1216, 4300, &CManipulateWindow::ListenToJumpMessage, 4301, 4398},
        {1217, 4400, nullptr, 0, 0},
    }};

CManipulateWindow::CManipulateWindow(const SPaneDescription& description) : CTanzoPalette(description) {}

void CManipulateWindow::FinishCreateSelf() {
    CTanzoPalette::FinishCreateSelf();
    // This links the controls of the window itself. Each panel comes from its own resource, so its
    // controls are linked separately in the loop below.
    UReanimator::LinkListenerToControls(this, this, kWindowID);
    for (size_t k = 0; k < kPanelCount; ++k) {
        const ResIDT panelID = sPanels[k].panelID;
        // Every panel is read now and kept hidden, so a later switch only shows and hides views
        // and handlers can find panes of panels that are not on view.
        LView* panel = UReanimator::ReadPanel(panelID, this, this);
        UReanimator::LinkListenerToControls(this, panel, panelID);
        panel->PlaceInSuperImageAt(kPanelArea.left, kPanelArea.top, false);
        panel->FinishCreate();
        panel->Hide();
        // The index must be the row's index in sPanels: GetPanel and ListenToMessage both count on
        // the two arrays running in step.
        mPanels[k] = panel;
    }
    // Looked up after the loop because the dial comes with one of the panels. If the pane is
    // absent or of another class, the palette works on without the drawn face.
    if (auto* dial = dynamic_cast<LBevelButton*>(FindPaneByID(kDial))) {
        dial->SetFaceDrawer(&DrawDial);
    }
    // Seventeen selectors share a narrow band: each shows what its panel changes as a picture,
    // and is named by its tool tip.
    UPaletteFaces::Install(*this,
                           {{1201, EPaletteFace::PanelFlip},
                            {1202, EPaletteFace::PanelLevel},
                            {1203, EPaletteFace::PanelRotate},
                            {1204, EPaletteFace::PanelEnlarge},
                            {1205, EPaletteFace::PanelReduce},
                            {1206, EPaletteFace::PanelLine},
                            {1207, EPaletteFace::PanelDegree},
                            {1208, EPaletteFace::PanelWhiteSpace},
                            {1209, EPaletteFace::PanelAdLib},
                            {1210, EPaletteFace::PanelRepeatDots},
                            {1211, EPaletteFace::PanelBodyTicks},
                            {1212, EPaletteFace::PanelJointMarks},
                            {1213, EPaletteFace::PanelArrowheads},
                            {1214, EPaletteFace::PanelSurfaces},
                            {1215, EPaletteFace::PanelFloorPins},
                            {1216, EPaletteFace::PanelJumpFeet},
                            {1217, EPaletteFace::PanelAbout}},
                           2);
}

// The row found in sPanels gives the place in mPanels as well. An ID that is in no row gives
// nullptr, which callers must expect.
LView* CManipulateWindow::GetPanel(ResIDT panelID) const {
    for (size_t k = 0; k < kPanelCount; ++k) {
        if (sPanels[k].panelID == panelID) {
            return mPanels[k];
        }
    }
    return nullptr;
}

namespace {
// The documents of the selected signs, taken before a panel changes them (a joint replaced by a
// new sign leaves the selection).
std::vector<CKSDoc*> DocumentsOfSelection() {
    std::vector<CKSDoc*> docs;
    for (CSymbol* sign : LiveSelection()) {
        CScore* score = sign->GetScore();
        CKSDoc* doc = score != nullptr ? score->GetDoc() : nullptr;
        // Each document is listed once, however many of its signs are selected: three signs from
        // two documents give two entries. Signs without a score, or whose score has no document,
        // add nothing.
        if (doc != nullptr && std::find(docs.begin(), docs.end(), doc) == docs.end()) {
            docs.push_back(doc);
        }
    }
    return docs;
}

// Messages that change no sign here: the steps a later button uses, and the flip and rotate
// buttons, whose commands the document obeys (and marks) itself.
bool ChangesNoSignHere(MessageT message) {
    // The dial, 3203, is not in this list although it belongs to the rotate panel: its handler
    // turns the signs directly, so the documents must be told. A new control that only stores a
    // setting belongs here, or using it would cost the user the last undo.
    return message == kEnlargeStepPopup || message == kReduceStepPopup || message == 3305 ||
           (message >= 3001 && message <= 3098) || message == 3201 || message == 3202;
}
} // namespace

void CManipulateWindow::ListenToMessage(MessageT message, void* ioParam) {
    // An empty selection gives an empty list, so a message that only sets a choice then posts
    // nothing.
    const std::vector<CKSDoc*> docs = DocumentsOfSelection();
    for (const SPanelEntry& entry : sPanels) {
        if (entry.handler != nullptr && message >= entry.first && message <= entry.last) {
            (this->*entry.handler)(message, ioParam);
            if (!ChangesNoSignHere(message)) {
                // The change cannot be undone: an older action must not be undone against it.
                for (CKSDoc* doc : docs) {
                    // Posted to each document of the earlier selection even when the handler found
                    // no sign of a class it can change.
                    doc->PostAction(nullptr);
                }
            }
            // The ranges are disjoint, so no later row could match.
            break;
        }
    }
    if (message >= kFirstSelector && message <= kLastSelector) {
        // Selector messages lie outside the handler ranges. They change no sign and only name the
        // panel that SwitchPanels is to show.
        mCurrentPanel = mPanels[size_t(message - kFirstSelector)];
    }
    // Called after every message. When the current panel is already the shown one, neither branch
    // in it runs and nothing is redrawn.
    SwitchPanels();
}

// Works in two steps, hiding the old panel and then showing the new one, with mShownPanel
// recording what is on view. With no current panel only the first step can happen.
void CManipulateWindow::SwitchPanels() {
    if (mShownPanel != nullptr && mShownPanel != mCurrentPanel) {
        mShownPanel->Hide();
        // The port frame of the panel area, wherever the window's origin lies.
        Rect area = kPanelArea;
        SPoint32 origin;
        GetImageLocation(origin);
        OffsetRect(area, origin.h, origin.v);
        InvalPortRect(&area);
        // Cleared so that the record is right even if no new panel follows.
        mShownPanel = nullptr;
    }
    if (mCurrentPanel != nullptr && mCurrentPanel != mShownPanel) {
        LView* panel = mCurrentPanel;
        // A panel whose superview is no longer this window is taken back before it is shown, and
        // placed again afterwards, since its position counts within the window.
        if (panel->GetSuperView() != this) {
            panel->PutInside(this, false);
        }
        panel->Show();
        panel->PlaceInSuperImageAt(kPanelArea.left, kPanelArea.top, true);
        mShownPanel = panel;
    }
}

// ---------------------------------------------------------------- flip, rotate

void CManipulateWindow::ListenToFlipMessage(MessageT message, void*) {
    // Indexed from message 3001, so 3001 to 3004 give the four commands in this order. Other
    // messages of the range find no entry and send nothing.
    static constexpr CommandT kCommands[] = {cmd_FlipHorizontal, cmd_FlipVertical, cmd_FlipOppositeSide,
                                             cmd_CopyAndFlipOppositeSide};
    const CommandT* command = Entry(kCommands, message, 3001);
    if (command != nullptr && SomethingSelected()) {
        SendToTarget(*command);
    }
}

void CManipulateWindow::ListenToRotateMessage(MessageT message, void*) {
    if (message == kDial) {
        // The click is the dial's only: a later message that no click brought must not find it.
        const Point click = gLastMouseEvent.whereLocal;
        gLastMouseEvent.whereLocal = Point{0, 0};
        gLastMouseEvent.macEvent.modifiers = 0;
        LPane* dial = FindPaneByID(kDial);
        // Tested only after the stored click was cleared, so a click made with nothing selected is
        // used up as well and cannot turn a sign later.
        if (dial == nullptr || !SomethingSelected()) {
            return;
        }
        Rect frame;
        dial->CalcLocalFrameRect(frame);
        SInt16 angle = 0;
        // The angle is counted clockwise in degrees from the top, which is where DrawDial puts its
        // mark. In a square frame from 0 to 64, a click at the middle of the right edge gives 90.
        PtToAngle(&frame, click, &angle);
        for (CSymbol* sign : LiveSelection()) {
            // Only these two classes are turned by the dial. Other signs in the selection keep
            // their angle and are not redrawn.
            if (IsExactlyOneOf<CSpaceMeasure, CPin>(sign)) {
                sign->RotateToAngle(angle, true);
                sign->Refresh();
            }
        }
        return;
    }
    if (!SomethingSelected()) {
        return;
    }
    if (message == 3201) {
        SendToTarget(cmd_RotateCounterClockwise);
    } else if (message == 3202) {
        SendToTarget(cmd_RotateClockwise);
    }
}

// ---------------------------------------------------------------- size

void CManipulateWindow::ListenToEnlargeMessage(MessageT message, void* ioParam) {
    if (message == kEnlargeStepPopup) {
        // The last argument is the sign of the stored step. The reduce panel passes -1, so
        // ChangeGlyphSizes can add the increment in both cases.
        TakeSizeStep(kEnlargeStepPopup, ioParam, mSettings.enlargeIncrement, 1);
    } else if (message == 3253 && SomethingSelected()) {
        ChangeGlyphSizes(mSettings.enlargeIncrement, false);
    }
}

void CManipulateWindow::ListenToReduceMessage(MessageT message, void* ioParam) {
    if (message == kReduceStepPopup) {
        TakeSizeStep(kReduceStepPopup, ioParam, mSettings.reduceIncrement, -1);
    } else if (message == 3263 && SomethingSelected()) {
        ChangeGlyphSizes(mSettings.reduceIncrement, true);
    }
}

// The popup's item is turned into a signed step: item 3 stands for 5 and is stored as 5 with sense
// 1, or as -5 with sense -1. A choice made while nothing is selected is refused and the popup set
// back.
void CManipulateWindow::TakeSizeStep(PaneIDT popupID, const void* ioParam, SInt32& increment, SInt32 sense) {
    const SInt32* step = Entry(kSizeSteps, MessageT(ValueOf(ioParam)), 1);
    if (step != nullptr && SomethingSelected()) {
        increment = sense * *step;
        return;
    }
    // The choice does not take: the popup goes back to the step the button still uses, rather
    // than show one it does not.
    auto* popup = dynamic_cast<LControl*>(FindPaneByID(popupID));
    const SInt32* first = std::begin(kSizeSteps);
    // Multiplying by sense again removes the sign: a kept -5 becomes 5, found at index 2, so the
    // popup returns to item 3. An increment that is not among the steps leaves the popup as it
    // stands.
    const SInt32* kept = std::find(first, std::end(kSizeSteps), sense * increment);
    if (popup == nullptr || kept == std::end(kSizeSteps)) {
        return;
    }
    // Without this, setting the value would send the popup's message again and lead straight back
    // into this method.
    popup->StopBroadcasting();
    popup->SetValue(SInt32(kept - first) + 1);
    popup->StartBroadcasting();
}

void CManipulateWindow::ChangeGlyphSizes(SInt32 increment, bool eraseOldFrame) {
    for (CSymbol* sign : LiveSelection()) {
        // The list must hold only classes that derive from CNonStretchSymbol, since the cast below
        // is not checked at run time.
        if (!IsExactlyOneOf<CNonStretchSymbol, CLimb, CJoint, CPin, CSpaceMeasure, CBodyArea>(sign)) {
            continue;
        }
        auto* glyph = static_cast<CNonStretchSymbol*>(sign);
        // A glyph of no size could never be seen or grown again.
        const auto size = SInt16(std::clamp<SInt32>(glyph->GetSize() + increment, 1, INT16_MAX));
        // A glyph already at its limit is left out. A size of 4 with an increment of -5 becomes 1,
        // and the next press changes nothing.
        if (size == glyph->GetSize()) {
            continue;
        }
        Rect before;
        // Taken before ChangeSize, because afterwards the frame is that of the new size and the
        // strip around a shrunken glyph could not be found.
        glyph->CalcPortFrameRect(before);
        glyph->ChangeSize(size);
        glyph->Refresh();
        if (eraseOldFrame) {
            // The larger old glyph must leave nothing behind.
            glyph->InvalPortRect(&before);
            glyph->Refresh();
        }
    }
}

// ---------------------------------------------------------------- levels

void CManipulateWindow::ListenToLevelMessage(MessageT message, void* ioParam) {
    // Stores the panel's choices first and then applies the message to the selected turns and
    // directions. The value is read for buttons too, but it counts only under the popup and radio
    // messages tested below.
    const SInt32 value = ValueOf(ioParam);
    const SInt32* level = Entry(kLevels, MessageT(value), 1);
    if (message == 3105 && level != nullptr) {
        mSettings.bottomLevel = *level;
    } else if (message == 3106 && level != nullptr) {
        mSettings.topLevel = *level;
    } else if (message == 3109 && value == 1) {
        // Only the radio button being switched on, with value 1, sets the mode. The message from
        // the one going off is ignored, so the order of the two does not matter.
        mSettings.fillBySquare = false;
    } else if (message == 3110 && value == 1) {
        mSettings.fillBySquare = true;
    }
    // Comes after the settings are stored, so levels and the fill mode can be chosen before any
    // sign is selected.
    if (!SomethingSelected()) {
        return;
    }
    const auto top = UInt8(mSettings.topLevel);
    const auto bottom = UInt8(mSettings.bottomLevel);
    const bool fillBySquare = mSettings.fillBySquare;
    // Generic because it serves both CTurn and CDirection through methods of the same names. Any
    // method used in it must exist in both classes.
    auto change = [&](auto& sign) {
        const SInt16 direction = (message == 3107 || message == 3111) ? 1 : -1;
        // Messages 3107 and 3111 grow, the others shrink. When filling by square, the step is what
        // the sign itself gives for one square; if that were 12, message 3108 would step by -12.
        // Otherwise the step is 1 or -1.
        const auto step = SInt16(fillBySquare ? direction * sign.SquareToPercent(1) : direction);
        switch (message) {
        case 3105:
            sign.SetBottomLevel(bottom);
            break;
        case 3106:
            sign.SetTopLevel(top);
            break;
        case 3107:
        case 3108:
            // The size buttons also apply the level kept from the popup, so a sign that had
            // another level takes the chosen one together with the step.
            sign.SetTopLevel(top);
            sign.IncrementTopSize(step);
            break;
        case 3111:
        case 3112:
            sign.SetBottomLevel(bottom);
            sign.IncrementBottomSize(step);
            break;
        default:
            // Leaves the lambda without a redraw for messages that change no level, such as the
            // two fill mode buttons.
            return;
        }
        sign.Refresh();
    };
    for (CSymbol* sign : LiveSelection()) {
        if (auto* turn = Exactly<CTurn>(sign)) {
            change(*turn);
        } else if (auto* direction = Exactly<CDirection>(sign)) {
            change(*direction);
        }
        // Stands outside the class tests, so the stripe space is stepped on each selected sign,
        // whatever its class.
        if (message == 3113 || message == 3114) {
            StepStripeSpace(*sign, message == 3113 ? 1 : -1);
            sign->Refresh();
        }
    }
}

// ---------------------------------------------------------------- lines

void CManipulateWindow::ListenToLineMessage(MessageT message, void* ioParam) {
    // Handled before the selection is looked at, so the step can be set with nothing selected. The
    // number falls between the line type buttons, 3301 to 3304, and the thickness buttons.
    if (message == 3305) {
        if (const SInt16* step = Entry(kThicknessSteps, MessageT(ValueOf(ioParam)), 1)) {
            mSettings.thickness = *step;
        }
        return;
    }
    if (!SomethingSelected()) {
        return;
    }
    const std::vector<CSymbol*> signs = LiveSelection();
    if (const UInt8* type = Entry(kLineTypes, message, 3301)) {
        for (CSymbol* sign : signs) {
            // Each class has its own SetLineType, so they are tried in turn. A class that is to
            // take line types has to be added to this chain.
            if (SetLineTypeOf<CPath>(sign, *type) || SetLineTypeOf<CBow>(sign, *type) ||
                SetLineTypeOf<CSupportBow>(sign, *type) || SetLineTypeOf<CHalfSupportBow>(sign, *type) ||
                SetLineTypeOf<CTurn>(sign, *type) || SetLineTypeOf<CLine>(sign, *type) ||
                SetLineTypeOf<CShape>(sign, *type)) {
                sign->Refresh();
            }
        }
        for (CSymbol* sign : signs) {
            sign->Refresh();
        }
    } else if (message == 3306 || message == 3307) {
        // With a step of 5, message 3307 gives -5, and a line of thickness 2 ends at 1 because
        // StepThickness holds it there.
        const SInt32 delta = message == 3306 ? mSettings.thickness : -mSettings.thickness;
        for (CSymbol* sign : signs) {
            sign->SetLineThickness(StepThickness(sign->GetLineThickness(), delta));
            sign->Refresh();
        }
    } else if (message == 3308 || message == 3309) {
        for (CSymbol* sign : signs) {
            // Both classes are reached through CBow, which holds the pad. CHalfSupportBow takes a
            // line type above but has no part in this.
            if (IsExactlyOneOf<CBow, CSupportBow>(sign)) {
                auto* bow = static_cast<CBow*>(sign);
                bow->SetDoubleLinePad(StepPad(bow->GetDoubleLinePad(), message == 3308));
                bow->Refresh();
            }
        }
    }
}

// ---------------------------------------------------------------- white space

void CManipulateWindow::ListenToWhiteSpaceMessage(MessageT message, void*) {
    // Each class resizes and redraws itself for its white space; a class without one ignores it.
    for (CSymbol* sign : LiveSelection()) {
        switch (message) {
        case 3501:
            sign->SetMask(0);
            break;
        case 3502:
            sign->SetMask(1);
            break;
        case 3503:
            sign->IncreaseMask();
            break;
        case 3504:
            sign->DecreaseMask();
            break;
        default:
            break;
        }
    }
}

// ---------------------------------------------------------------- one kind of sign each

void CManipulateWindow::ListenToDegreeMessage(MessageT message, void*) {
    if (message < 3401 || message > 3408 || !SomethingSelected()) {
        return;
    }
    for (CSymbol* sign : LiveSelection()) {
        if (auto* measure = Exactly<CSpaceMeasure>(sign)) {
            // Degrees run from 1 to 8: message 3401 gives 1 and 3408 gives 8. The test at the top
            // keeps the difference within that range and so within a byte.
            measure->ChangeDegree(UInt8(message - 3400));
            measure->Refresh();
        }
    }
}

void CManipulateWindow::ListenToAdLibMessage(MessageT message, void* ioParam) {
    // Only 3601, the slider, brings a count of its own. The value is limited before use, so the
    // caption and the signs show the same number.
    SInt32 count = 0;
    if (message == 3601) {
        count = std::clamp<SInt32>(ValueOf(ioParam), 0, CAdLib::kMostOscillations);
        if (auto* caption = dynamic_cast<LCaption*>(FindPaneByID(kOscillationCaption))) {
            caption->SetDescriptor(Str255(std::to_string(count)));
            // Shown while the slider is still dragged, not at the next update.
            if (caption->FocusExposed()) {
                Rect frame;
                caption->CalcLocalFrameRect(frame);
                caption->ApplyForeAndBackColors();
                // The old digits must go first, or a change from 10 to 9 would be drawn over what
                // stood there.
                EraseRect(&frame);
                caption->Draw(nullptr);
            }
        }
    }
    for (CSymbol* sign : LiveSelection()) {
        if (auto* adLib = Exactly<CAdLib>(sign)) {
            adLib->SetOscillations(SInt16(count));
            adLib->Refresh();
        }
    }
}

void CManipulateWindow::ListenToRepeatMessage(MessageT message, void*) {
    if (message < 3701 || message > 3704 || !SomethingSelected()) {
        return;
    }
    // The two flags separate the four buttons: 3701 is remove 1, second 1; 3702 is remove 0,
    // second 1; 3703 is remove 1, second 0; and 3704 is remove 0, second 0.
    const UInt8 remove = (message == 3701 || message == 3703) ? 1 : 0;
    const UInt8 second = message <= 3702 ? 1 : 0;
    for (CSymbol* sign : LiveSelection()) {
        if (auto* repeat = Exactly<CRepeat>(sign)) {
            // The drawn repeat sign is told whether to add a dot, the glyph form whether to take
            // one away: one button must add, or take away, on both alike.
            repeat->ChangeRepeatDot(remove == 0, second);
        } else if (auto* glyph = Exactly<CNonStretchSymbol>(sign)) {
            glyph->ChangeRepeatDot(remove, second);
        } else {
            continue;
        }
        sign->Refresh();
    }
}

void CManipulateWindow::ListenToTickMessage(MessageT message, void*) {
    if (message == kBoxButton) {
        for (CSymbol* sign : LiveSelection()) {
            if (auto* joint = Exactly<CJoint>(sign)) {
                // The new sign enters the selection at its front: this walk does not reach it.
                ReplaceJoint<CBodyArea>(
                    *joint, [](CBodyArea& area, CJoint& old) { return area.ConvertSymbolToArea(&old); });
            } else if (auto* area = Exactly<CBodyArea>(sign)) {
                area->AddBox();
                area->Refresh();
            }
        }
        return;
    }
    UInt8 position = 0;
    if (const UInt8* bit = Entry(kTickPositions, message, 3802)) {
        position = *bit;
    } else if (const UInt8* type = Entry(kTickTypes, message, 3810)) {
        // A kind button leaves position at 0, so AddTick below gets the new kind with no position
        // bit. The kind is kept for later position buttons, even when nothing is selected.
        mSettings.tickType = *type;
    } else {
        return;
    }
    for (CSymbol* sign : LiveSelection()) {
        if (auto* area = Exactly<CBodyArea>(sign)) {
            area->AddTick(mSettings.tickType, position);
            area->Refresh();
        }
    }
}

void CManipulateWindow::ListenToJointMessage(MessageT message, void*) {
    const UInt8* mark = Entry(kJointMarks, message, 3901);
    // Tests the pointer, since message 3905 has the valid entry 0 and must still reach the joints.
    if (mark == nullptr) {
        return;
    }
    for (CSymbol* sign : LiveSelection()) {
        if (auto* joint = Exactly<CJoint>(sign)) {
            joint->AddJointTick(*mark);
            joint->Refresh();
        }
    }
}

void CManipulateWindow::ListenToHeadMessage(MessageT message, void*) {
    if (message == 4009) {
        for (CSymbol* sign : LiveSelection()) {
            if (auto* line = Exactly<CLine>(sign)) {
                // The head is saved before it is overwritten, or both ends would finish with the
                // tail's arrowhead.
                const UInt8 head = line->GetHeadArrowhead();
                line->SetHeadArrowhead(line->GetTailArrowhead());
                line->SetTailArrowhead(head);
            } else if (auto* shape = Exactly<CShape>(sign);
                       shape != nullptr && shape->GetType() == curveType) {
                const UInt8 head = shape->GetArrowHeadType();
                shape->SetArrowHeadType(shape->GetArrowTailType());
                shape->SetArrowTailType(head);
            } else {
                continue;
            }
            sign->Refresh();
        }
        return;
    }
    const UInt8* head = Entry(kArrowheads, message, 4001);
    // At most one of the two pointers is set. Message 4006 gives head nullptr and tail the second
    // entry, the open arrowhead.
    const UInt8* tail = Entry(kArrowheads, message, 4005);
    if (head == nullptr && tail == nullptr) {
        return;
    }
    for (CSymbol* sign : LiveSelection()) {
        if (auto* line = Exactly<CLine>(sign)) {
            // The early return above makes sure that tail is set whenever head is not, so one of
            // the two can be read without a further test.
            head != nullptr ? line->SetHeadArrowhead(*head) : line->SetTailArrowhead(*tail);
        } else if (auto* shape = Exactly<CShape>(sign)) {
            if (shape->GetType() == curveType) {
                head != nullptr ? shape->SetArrowHeadType(*head) : shape->SetArrowTailType(*tail);
            }
        } else if (auto* spiral = Exactly<CSpiral>(sign)) {
            // A spiral is told only whether it has an arrow at that end, so each kind of arrowhead
            // other than 0 comes to the same.
            head != nullptr ? spiral->SetHeadArrow(*head != 0) : spiral->SetTailArrow(*tail != 0);
        } else {
            continue;
        }
        sign->Refresh();
    }
}

void CManipulateWindow::ListenToSurfaceMessage(MessageT message, void* ioParam) {
    if (const UInt8* side = Entry(kSurfaceSides, message, 4101)) {
        mSettings.surfaceSide = *side;
    } else if (message == 4107 && ValueOf(ioParam) != 0) {
        // A radio button going off sends 0 and is passed over, so only the one switched on decides
        // the side.
        mSettings.ticksOnRight = false;
    } else if (message == 4108 && ValueOf(ioParam) != 0) {
        mSettings.ticksOnRight = true;
    }
    // Every message applies the side at once: joints first become limbs, so that they take it too.
    for (CSymbol* sign : LiveSelection()) {
        // This is a pass of its own because each replacement alters the selection. A joint that
        // cannot be converted stays selected and is skipped by the pass below.
        if (auto* joint = Exactly<CJoint>(sign)) {
            ReplaceJoint<CLimb>(*joint,
                                [](CLimb& limb, CJoint& old) { return limb.ConvertJointToLimb(&old); });
        }
    }
    const UInt8 side = mSettings.surfaceSide;
    const UInt8 right = mSettings.ticksOnRight ? 1 : 0;
    // The selection is fetched afresh: the limbs made above are in it now, and the joints they
    // replaced have been deleted, so an older list must not be used.
    for (CSymbol* sign : LiveSelection()) {
        if (auto* limb = Exactly<CLimb>(sign)) {
            // Old marks go first, so a limb ends with one side at most. For side 0 none of the
            // branches below applies and the limb stays plain.
            limb->Unadorn();
            if (side & underSide) {
                limb->SetBottomTick();
            } else if (side & outerSide) {
                limb->SetTopTick();
            } else if (side & fingerSide) {
                limb->SetFingerTick(right);
            } else if (side & thumbSide) {
                limb->SetThumbTick(right);
            } else if (side & tipSide) {
                limb->SetTipTick();
            }
            limb->Refresh();
        } else if (auto* handFoot = Exactly<CHandFoot>(sign)) {
            if (side & underSide) {
                handFoot->AddSurface(CHandFoot::PadTick);
            } else if (side & outerSide) {
                handFoot->AddSurface(CHandFoot::NailTick);
            } else if (side & fingerSide) {
                handFoot->AddSurface(CHandFoot::LittleFingerTick);
            } else if (side & thumbSide) {
                handFoot->AddSurface(CHandFoot::ThumbTick);
            } else if (side == 0) {
                // There is no clearing step for a hand or foot sign, so side 0 has to be sent as a
                // value of its own. The tip side has no branch here and leaves the surface as it
                // was.
                handFoot->AddSurface(CHandFoot::NoTick);
            }
            handFoot->Refresh();
        }
    }
}

void CManipulateWindow::ListenToPinSexMessage(MessageT, void*) {
    auto* button = dynamic_cast<LBevelButton*>(FindPaneByID(kPinKindButton));
    if (button == nullptr) {
        return;
    }
    // The kind is read from the button's menu rather than from the message, so each message in
    // this panel's range applies the item that is current at that moment.
    const SInt16 kind = button->GetCurrentMenuItem();
    for (CSymbol* sign : LiveSelection()) {
        if (auto* pin = dynamic_cast<CPin*>(sign)) {
            pin->ChangeSex(kind);
        }
    }
}

void CManipulateWindow::ListenToJumpMessage(MessageT message, void*) {
    const UInt8* feet = Entry(kJumpFeet, message, 4301);
    if (feet == nullptr) {
        return;
    }
    for (CSymbol* sign : LiveSelection()) {
        // Classes derived from CJump are accepted too, as dynamic_cast does not ask for the exact
        // class. Signs of other classes are passed over.
        if (auto* jump = dynamic_cast<CJump*>(sign)) {
            jump->ToggleFeet(*feet);
        }
    }
}
