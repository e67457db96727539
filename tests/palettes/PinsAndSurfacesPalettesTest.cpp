// The pins and surfaces palettes: the sign each button makes, the boxed and stage forms of pins,
// the compound body signs, the Shift rules and what is kept in the queue when a conversion fails.

#include "SignPaletteTestSupport.h"

#include "CBodyArea.h"
#include "CHandFoot.h"
#include "CJoint.h"
#include "CLimb.h"
#include "CNonStretchSymbol.h"
#include "CPin.h"
#include "CPinClockEventButton.h"
#include "CPinsPalette.h"
#include "CSurfacesPalette.h"
#include "Events.h"
#include "LCaption.h"
#include "ScriptedDialogAnswerer.h"
#include "ScriptedEventSource.h"
#include "UGlyphTables.h"

#include <set>
#include <typeinfo>

namespace signpalettes {
namespace {

// Sends the pins and surfaces palettes of a real main palette the messages their buttons send,
// then looks at the one sign left in the placement queue. A plain message has to make a new sign,
// while one sent through ShiftClick, which fills gLastMouseEvent first, has to convert or join the
// sign already queued. QueuePin or a direct insert into gPlacementList puts that sign there. An
// alert is answered from a script, so ExpectAlert must come before the click that raises it.
// Magnification, drawing mode, selection and queue are globals shared by the tests, so the order
// of the set-up lines matters.
SInt16 Family(ETanzoFamily family) {
    return UGlyphTables::FamilyNumber(family);
}

class PinsAndSurfacesPalettes : public SignPaletteFixture {
protected:
    // The base set-up builds the main palette first. The mouse event is then cleared so that no
    // Shift left over from an earlier test turns a plain message into a conversion.
    void SetUp() override {
        SignPaletteFixture::SetUp();
        gLastMouseEvent = SMouseDownEvent{};
        // A sign waits in the queue while placing is on; leaving another tool would empty it.
        CMainPalette::SetCurrentMode(CMainPalette::kPlaceSigns);
    }
    void TearDown() override {
        // The two checks work as a pair: an alert without a scripted answer fails the first, and a
        // scripted answer that was not used fails the second. A test therefore proves that nothing
        // was said just by not calling ExpectAlert.
        EXPECT_FALSE(answerer.RanDry()) << "an alert that nobody expected";
        EXPECT_TRUE(answerer.Done()) << "an alert that did not come";
        gLastMouseEvent = SMouseDownEvent{};
        // Some tests raise these two globals to 2 and 14; the sizes expected by other tests count
        // on 1 and 7.
        gMagFactor = 1.0f;
        gSqSize = 7;
        SignPaletteFixture::TearDown();
    }

    CPinsPalette* Pins() const { return dynamic_cast<CPinsPalette*>(Palette(CPinsPalette::kWindowID)); }
    CSurfacesPalette* Surfaces() const {
        return dynamic_cast<CSurfacesPalette*>(Palette(CSurfacesPalette::kWindowID));
    }
    CPinClockEventButton* Clock() const {
        return dynamic_cast<CPinClockEventButton*>(Pins()->FindPaneByID(CPinsPalette::kPinClockID));
    }

    // A message as a click with Shift held would bring it: the button recorded the mouse-down.
    static void ShiftClick(CSignPalette* palette, MessageT message) {
        // The palette takes Shift from this global and not from the message, so the fields must be
        // filled before ListenToMessage. It clears them while handling the message, so one call
        // stands for one click.
        gLastMouseEvent.macEvent.modifiers = shiftKey;
        gLastMouseEvent.whereLocal = Point{5, 5};
        palette->ListenToMessage(message, nullptr);
    }

    // Expects the next alert, in dialog 8000, to show text in its caption.
    void ExpectAlert(PaneIDT caption, const std::string& text) {
        // The step is only stored here and runs when the dialog comes up, which is why caption and
        // text are captured by value. A failed ASSERT inside it leaves the lambda and not the
        // test.
        answerer
            .Do([caption, text](LWindow& dialog) {
                auto* pane = dynamic_cast<LCaption*>(dialog.FindPaneByID(caption));
                ASSERT_NE(pane, nullptr);
                Str255 shown;
                pane->GetDescriptor(shown);
                EXPECT_EQ(shown.ToString(), text);
            })
            .Press(900);
    }

    // Being a fixture member, it is still there when TearDown asks whether its script was used up.
    ScriptedDialogAnswerer answerer;
};

// A pin of the pins font showing ch, turned to its place in its group, alone in the queue.
CPin* QueuePin(SInt16 font, SInt16 ch) {
    // The direction passed to the pin is its distance from the first character of its group.
    // Starting first at ch makes that distance 0 wherever FindGroup leaves the value untouched.
    SInt16 first = ch;
    SInt16 steps = 0;
    CPin::FindGroup(font, ch, first, steps);
    SPaneInfo pane{};
    pane.width = pane.height = 1;
    auto* pin = new CPin(pane, SViewInfo{}, SInt16(ch - first), font, 16, ch);
    pin->SetFrameToCharWidth(false);
    // Clearing before the insert makes the pin the only sign. From here on the queue holds it and
    // callers do not delete it; list positions count from 1.
    CSymbol::ClearPlacementList();
    gPlacementList.InsertItemsAt(1, 1, pin);
    return pin;
}

// Compound is a body area just as Area is. It is kept apart because its row also fixes the font
// and the character.
enum class EMade { Pin, Glyph, Area, Compound, Limb, Joint };

// Gives the exact class for a typeid comparison, so that a class derived from the right one does
// not pass.
const std::type_info& TypeOf(EMade made) {
    switch (made) {
    case EMade::Pin:
        return typeid(CPin);
    case EMade::Glyph:
        return typeid(CNonStretchSymbol);
    case EMade::Area:
    case EMade::Compound:
        return typeid(CBodyArea);
    case EMade::Limb:
        return typeid(CLimb);
    case EMade::Joint:
        return typeid(CJoint);
    }
    // Reached only by a value outside the enumeration. No sign has the type void, so the
    // comparison would fail.
    return typeid(void);
}

struct SMade {
    // Both ends belong to the row: 5611 to 5612 stands for two messages.
    MessageT first;
    MessageT last;
    EMade made;
    SInt16 size; // glyph size at magnification 1
};

TEST_F(PinsAndSurfacesPalettes, EveryButtonQueuesTheSignItNamesAndEveryNamedSignHasAButton) {
    // Each message must fall in one row at most, since the rows are also used to count the
    // buttons. The surfaces rows run from 5902 to 5969 with the single gap 5904, a message that
    // makes no sign.
    const std::map<ResIDT, std::vector<SMade>> expected = {
        {CPinsPalette::kWindowID,
         {{5601, 5610, EMade::Pin, 16},
          {5611, 5612, EMade::Pin, 14},
          {5613, 5618, EMade::Glyph, 14},
          {5619, 5620, EMade::Pin, 14},
          {5621, 5621, EMade::Pin, 15},
          {5651, 5651, EMade::Area, 15},
          {5652, 5652, EMade::Pin, 16}}},
        {CSurfacesPalette::kWindowID,
         {{5902, 5903, EMade::Limb, 15},
          {5905, 5906, EMade::Limb, 15},
          {5907, 5908, EMade::Area, 15},
          {5909, 5909, EMade::Limb, 15},
          {5910, 5914, EMade::Joint, 15},
          {5915, 5919, EMade::Area, 15},
          {5920, 5924, EMade::Joint, 15},
          {5925, 5928, EMade::Area, 15},
          {5929, 5933, EMade::Joint, 15},
          {5934, 5940, EMade::Limb, 15},
          {5941, 5945, EMade::Joint, 15},
          {5946, 5947, EMade::Limb, 15},
          {5948, 5951, EMade::Area, 15},
          {5952, 5953, EMade::Limb, 15},
          {5954, 5963, EMade::Joint, 15},
          {5964, 5965, EMade::Limb, 15},
          {5966, 5967, EMade::Area, 15},
          {5968, 5968, EMade::Compound, 32},
          {5969, 5969, EMade::Area, 15}}},
    };
    for (float mag : {1.0f, 2.0f}) {
        gMagFactor = mag;
        // The square size is a separate global and has to be set in step with the magnification: 7
        // at 1, 14 at 2.
        gSqSize = SInt32(7 * mag);
        for (const auto& [id, rows] : expected) {
            // A multiset keeps repeats, so two buttons sending the same message make the two sides
            // differ, just as a named message without a button does.
            std::multiset<MessageT> named;
            for (const SMade& row : rows) {
                for (MessageT m = row.first; m <= row.last; ++m) {
                    named.insert(m);
                }
            }
            std::multiset<MessageT> clicked;
            for (const auto& [view, button] : Buttons(id)) {
                if (button == nullptr) {
                    continue; // the pin clock
                }
                const MessageT message = button->GetValueMessage();
                SCOPED_TRACE(testing::Message() << "message " << message << " mag " << mag);
                clicked.insert(message);
                // No click is recorded, so the message counts as plain and the sign of the button
                // before must give way. Queued reports a failure if both are still there.
                Palette(id)->ListenToMessage(message, nullptr);
                const auto row = std::find_if(rows.begin(), rows.end(), [&](const SMade& r) {
                    return message >= r.first && message <= r.last;
                });
                ASSERT_NE(row, rows.end()) << "a button that should not be there";
                CSymbol* sign = Queued();
                ASSERT_NE(sign, nullptr);
                // The exact type has to be settled before the static_cast below, which checks
                // nothing at run time.
                ASSERT_EQ(typeid(*sign), TypeOf(row->made));
                auto* glyph = static_cast<CNonStretchSymbol*>(sign);
                EXPECT_NE(glyph->GetFont(), 0) << "the fallback glyph";
                // At magnification 2 a size of 15 becomes 30 and the compound's 32 becomes 64.
                EXPECT_EQ(glyph->GetSize(), SInt16(row->size * mag));
                if (row->made == EMade::Compound) {
                    EXPECT_EQ(glyph->GetFont(), Family(ETanzoFamily::TanzoCBody));
                    EXPECT_EQ(glyph->GetChar(), 45);
                }
                // The frame is fitted to the glyph at the size it has.
                SDimension16 frame{};
                sign->GetFrameSize(frame);
                const SDimension16 fitted = glyph->CalcSymbolSize(glyph->GetChar());
                EXPECT_EQ(frame.width, fitted.width);
                EXPECT_EQ(frame.height, fitted.height);
            }
            EXPECT_EQ(clicked, named);
        }
    }
}

TEST_F(PinsAndSurfacesPalettes, ShiftOnTheBoxButtonPutsTheQueuedPinInItsBox) {
    struct Case {
        SInt16 ch;
        SInt16 boxed; // 0: no boxed form
    };
    // Within a run the boxed form lies at a fixed distance: 33 to 48 add 70, 51 to 66 add 68, 69
    // to 84 add 18 and 157 to 164 add 56. The rows take the ends of these runs, with one from the
    // middle of the first.
    const Case cases[] = {{33, 103},  {40, 110},  {48, 118}, {51, 119}, {66, 134}, {69, 87}, {84, 102},
                          {157, 213}, {164, 220}, {49, 0},   {85, 0},   {87, 0},   {165, 0}};
    const SInt16 pins = Family(ETanzoFamily::TanzoPins);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ch);
        // An empty clock shows afterwards whether this conversion reached it. Otherwise a pin from
        // the previous row could pass for the new one.
        Clock()->SetPin(nullptr);
        CPin* pin = QueuePin(pins, c.ch);
        if (c.boxed == 0) {
            ExpectAlert(9403, "This Pin can not be put in a box");
        }
        ShiftClick(Pins(), CPinsPalette::kBoxMessage);
        // The pin stays in the queue whether or not it has a boxed form.
        ASSERT_EQ(Queued(), pin);
        const SInt16 shown = c.boxed == 0 ? c.ch : c.boxed;
        EXPECT_EQ(pin->GetChar(), shown);
        SInt16 first = 0;
        SInt16 steps = 0;
        // Direction and step count must move to the group of the new character along with it. If
        // they stayed behind, a later turn would start from a place in the old group.
        ASSERT_TRUE(CPin::FindGroup(pins, shown, first, steps));
        EXPECT_EQ(pin->GetDirection(), shown - first);
        EXPECT_EQ(pin->GetDegreesOfRotation(), steps);
        if (c.boxed != 0) {
            ASSERT_NE(Clock()->GetPin(), nullptr);
            EXPECT_EQ(Clock()->GetPin()->GetChar(), c.boxed);
        } else {
            EXPECT_EQ(Clock()->GetPin(), nullptr);
        }
    }
}

TEST_F(PinsAndSurfacesPalettes, ShiftOnTheStageButtonGivesTheQueuedPinItsStageForm) {
    struct Case {
        SInt16 ch;
        SInt16 stage; // 0: no stage form
        bool misc;
    };
    // In the runs from 33, 51 and 69 every second character has a stage form: 33 gives 173, 35
    // gives 174 and 47 gives 173 + 14 / 2 = 180, while 34 gives none. The four rows marked misc
    // change font as well as character.
    const Case cases[] = {{33, 173, false}, {35, 174, false}, {47, 180, false}, {51, 181, false},
                          {65, 188, false}, {69, 189, false}, {83, 196, false}, {49, 201, true},
                          {50, 202, true},  {67, 203, true},  {68, 204, true},  {34, 0, false},
                          {48, 0, false},   {84, 0, false},   {85, 0, false},   {157, 0, false}};
    const SInt16 pins = Family(ETanzoFamily::TanzoPins);
    const SInt16 misc = Family(ETanzoFamily::TanzoMisc);
    // Magnification 2 makes the sizes tell apart the two kinds of stage form. One in the pins font
    // keeps the 16 that QueuePin gave it, and one in the misc font gets 28, twice 14.
    gMagFactor = 2.0f;
    gSqSize = 14;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ch);
        CPin* pin = QueuePin(pins, c.ch);
        if (c.stage == 0) {
            ExpectAlert(9403, "This pin cannot be used to show a surface for a design drawing");
        }
        ShiftClick(Pins(), CPinsPalette::kStageMessage);
        ASSERT_EQ(Queued(), pin);
        if (c.stage == 0) {
            EXPECT_EQ(pin->GetChar(), c.ch);
            EXPECT_EQ(pin->GetFont(), pins);
            // A pin that was not converted has no stage group, so the turning below does not apply
            // to it.
            continue;
        }
        EXPECT_EQ(pin->GetChar(), c.stage);
        EXPECT_EQ(pin->GetFont(), c.misc ? misc : pins);
        EXPECT_EQ(pin->GetSize(), c.misc ? 28 : 16);
        // A full turn steps through the stage group and comes back to the same glyph.
        SInt16 first = 0;
        SInt16 steps = 0;
        ASSERT_TRUE(CPin::FindGroup(pin->GetFont(), c.stage, first, steps));
        EXPECT_EQ(pin->GetDegreesOfRotation(), steps);
        // As many turns as the group has steps must end on the starting character. On the way the
        // character has to wrap round inside first to first + steps - 1 and never run into the
        // next group.
        for (SInt16 i = 0; i < steps; ++i) {
            pin->RotateClockwise(false, false);
            EXPECT_GE(pin->GetChar(), first);
            EXPECT_LT(pin->GetChar(), first + steps);
        }
        EXPECT_EQ(pin->GetChar(), c.stage);
    }
}

TEST_F(PinsAndSurfacesPalettes, AConversionKeepsWhatCannotBeConverted) {
    // Not exactly a pin: kept without a word.
    auto* area = new CBodyArea(SInt32(5951));
    gPlacementList.InsertItemsAt(1, 1, area);
    ShiftClick(Pins(), CPinsPalette::kBoxMessage);
    EXPECT_EQ(Queued(), area);
    ShiftClick(Pins(), CPinsPalette::kStageMessage);
    EXPECT_EQ(Queued(), area);

    // A pin of another font: the alert, and the pin kept as it was.
    CSymbol::ClearPlacementList();
    CPin* arrowhead = CPin::MakePin(CPin::MiscArrowheadId);
    // The character is noted before the clicks because a conversion works on the object itself;
    // the pointer alone would not show a change.
    const SInt16 ch = arrowhead->GetChar();
    gPlacementList.InsertItemsAt(1, 1, arrowhead);
    ExpectAlert(9403, "This Pin can not be put in a box");
    ShiftClick(Pins(), CPinsPalette::kBoxMessage);
    ExpectAlert(9403, "This pin cannot be used to show a surface for a design drawing");
    ShiftClick(Pins(), CPinsPalette::kStageMessage);
    EXPECT_EQ(Queued(), arrowhead);
    EXPECT_EQ(arrowhead->GetChar(), ch);

    // Nothing queued: nothing made, nothing said.
    CSymbol::ClearPlacementList();
    // Shift with an empty queue does not fall back to the plain sign here, unlike on the surfaces
    // palette.
    ShiftClick(Pins(), CPinsPalette::kBoxMessage);
    EXPECT_EQ(Queued(), nullptr);
}

TEST_F(PinsAndSurfacesPalettes, ShiftIsReadOnceAndAMessageWithoutAClickIsPlain) {
    for (CSignPalette* palette :
         {static_cast<CSignPalette*>(Pins()), static_cast<CSignPalette*>(Surfaces())}) {
        // 5601 makes a pin and is no surface message, so the surfaces palette is seen to clear the
        // click even for a message outside its own range.
        ShiftClick(palette, 5601);
        EXPECT_EQ(gLastMouseEvent.macEvent.modifiers, 0);
        EXPECT_EQ(gLastMouseEvent.whereLocal, (Point{0, 0}));
    }
    QueuePin(Family(ETanzoFamily::TanzoPins), 40);
    // The loop left the click cleared, so this message is plain: the queued pin 40 is dropped for
    // a new body area. Had Shift stuck, the pin would still be there as character 110.
    Pins()->ListenToMessage(CPinsPalette::kBoxMessage, nullptr);
    ASSERT_NE(Queued(), nullptr);
    EXPECT_EQ(typeid(*Queued()), typeid(CBodyArea));
}

TEST_F(PinsAndSurfacesPalettes, ThePinsPaletteStaysOpenAndOnlyTheClockHidesIt) {
    // With this on, other sign palettes hide after a click, which is what makes the visibility
    // checks below tell something.
    gClosePalettes = true;
    Pins()->Show();
    CMainPalette::SetCurrentMode(CMainPalette::kLineTool);
    auto* selected = new CountedSign;
    gSelectionList.InsertItemsAt(1, 1, selected);

    Pins()->ListenToMessage(CPin::BlackPinId, nullptr);
    EXPECT_TRUE(Pins()->IsVisible());
    EXPECT_EQ(gDrawingMode, NormalTool);
    EXPECT_TRUE(gSelectionList.IsEmpty());
    CSymbol* pin = Queued();
    ASSERT_NE(pin, nullptr);
    // The clock shows the pin made last.
    ASSERT_NE(Clock()->GetPin(), nullptr);
    EXPECT_EQ(Clock()->GetPin()->GetChar(), 33);

    // A body-area sign leaves the clock alone; a pin that cannot turn too.
    Pins()->ListenToMessage(CPinsPalette::kBoxMessage, nullptr);
    EXPECT_EQ(Clock()->GetPin()->GetChar(), 33);
    // This pin does reach the clock, whose character goes from 33 to 165. The glyph sign made by
    // 5613 after it leaves the clock at 165.
    Pins()->ListenToMessage(CPin::StageFacingPinId, nullptr);
    EXPECT_EQ(Clock()->GetPin()->GetFont(), Family(ETanzoFamily::TanzoPins));
    EXPECT_EQ(Clock()->GetPin()->GetChar(), 165);
    Pins()->ListenToMessage(5613, nullptr);
    EXPECT_EQ(Clock()->GetPin()->GetChar(), 165);
    EXPECT_TRUE(Pins()->IsVisible());

    // The clock's own message keeps the queue and hides the palette.
    CSymbol* queued = Queued();
    Pins()->ListenToMessage(CPinsPalette::kPinClockID, nullptr);
    EXPECT_EQ(Queued(), queued);
    EXPECT_FALSE(Pins()->IsVisible());
    // The selection list does not own the sign, so it has to be emptied before the delete or it
    // could keep a dangling pointer.
    CSymbol::MakeAllCold();
    delete selected;
}

TEST_F(PinsAndSurfacesPalettes, CompoundTable) {
    struct Case {
        SInt16 ch;
        MessageT message;
        SInt16 compound; // 0: none
    };
    // The result depends on both values: 58 gives 79 with 5906, 76 with 5948 and nothing with
    // 5929. With 5948 the characters 48, 50 and 57 add 130, giving 178, 180 and 187, while 47 just
    // below them has no compound.
    const Case cases[] = {{58, 5906, 79},   {58, 5929, 0},   {50, 5948, 180},  {48, 5948, 178},
                          {57, 5948, 187},  {47, 5948, 0},   {58, 5948, 76},   {50, 5906, 0},
                          {33, 5933, 165},  {34, 5916, 150}, {43, 5948, 141},  {62, 5945, 140},
                          {104, 5963, 177}, {105, 5916, 33}, {107, 5962, 191}, {108, 5954, 65},
                          {109, 5917, 57},  {115, 5948, 52}, {115, 5957, 0},   {116, 5906, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ch << " + " << c.message);
        const std::optional<SInt16> compound = CSurfacesPalette::CompoundChar(c.ch, c.message);
        // An empty result is turned into 0 to match the table, so 0 can never stand for a real
        // compound character here.
        EXPECT_EQ(compound.value_or(0), c.compound);
    }
}

TEST_F(PinsAndSurfacesPalettes, ShiftJoinsTheQueuedBodySignWithTheSurface) {
    gClosePalettes = true;
    const SInt16 cbody = Family(ETanzoFamily::TanzoCBody);
    struct Case {
        CNonStretchSymbol* queued;
        SInt16 ch;
        MessageT message;
        SInt16 compound; // 0: the alert, the sign kept
    };
    // All the signs are made before the loop and each is queued once, after which the queue
    // disposes of it. That is why a sign must not appear in two rows.
    const Case cases[] = {
        {new CJoint(SInt32(5910)), 58, 5906, 79},     {new CJoint(SInt32(5910)), 58, 5929, 0},
        {new CBodyArea(SInt32(5948)), 50, 5948, 180}, {new CLimb(SInt32(5902)), 109, 5954, 53},
        {new CBodyArea(SInt32(5948)), 50, 5906, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ch << " + " << c.message);
        Surfaces()->Show();
        CSymbol::ClearPlacementList();
        // The character is forced to the one in the row, so the join is tested for it whatever the
        // constructor's message would have shown.
        c.queued->SetChar(c.ch);
        gPlacementList.InsertItemsAt(1, 1, c.queued);
        if (c.compound == 0) {
            ExpectAlert(8001, "That compound symbol doesn't exist in KS4");
        }
        ShiftClick(Surfaces(), c.message);
        CSymbol* sign = Queued();
        ASSERT_NE(sign, nullptr);
        if (c.compound == 0) {
            // The old sign is read again only in this branch. After a join another sign may have
            // taken its place, as it must for the joint and the limb, since the result is a body
            // area.
            EXPECT_EQ(sign, c.queued);
            EXPECT_EQ(c.queued->GetChar(), c.ch);
        } else {
            ASSERT_EQ(typeid(*sign), typeid(CBodyArea));
            EXPECT_EQ(static_cast<CBodyArea*>(sign)->GetFont(), cbody);
            EXPECT_EQ(static_cast<CBodyArea*>(sign)->GetChar(), c.compound);
            EXPECT_EQ(static_cast<CBodyArea*>(sign)->GetSize(), 32);
        }
        EXPECT_FALSE(Surfaces()->IsVisible());
    }
}

TEST_F(PinsAndSurfacesPalettes, ShiftWithAnotherSignOrNothingQueued) {
    gClosePalettes = true;
    // A sign of another kind stays and nothing is said; a kind derived from the joint too, even
    // with a character that has a compound form.
    struct DerivedJoint : CJoint {
        using CJoint::CJoint;
    };
    auto* derived = new DerivedJoint(SInt32(5910));
    // 58 with 5906 would give compound 79, so a palette that accepted derived classes would change
    // this sign and fail the check.
    derived->SetChar(58);
    for (CSymbol* other :
         {static_cast<CSymbol*>(CHandFoot::MakeHandFoot(0, 0)),
          static_cast<CSymbol*>(CPin::MakePin(CPin::BlackPinId)), static_cast<CSymbol*>(derived)}) {
        Surfaces()->Show();
        CSymbol::ClearPlacementList();
        gPlacementList.InsertItemsAt(1, 1, other);
        ShiftClick(Surfaces(), 5906);
        EXPECT_EQ(Queued(), other);
        EXPECT_FALSE(Surfaces()->IsVisible());
    }
    // With nothing queued the plain sign is made and the palette stays open for the surface.
    CSymbol::ClearPlacementList();
    Surfaces()->Show();
    // This click makes the first half of a compound, so the palette stays open although
    // gClosePalettes is on. The next plain message hides it, even one that makes no sign.
    ShiftClick(Surfaces(), 5968);
    ASSERT_NE(Queued(), nullptr);
    EXPECT_EQ(static_cast<CBodyArea*>(Queued())->GetChar(), 45);
    EXPECT_TRUE(Surfaces()->IsVisible());
    // A plain click empties the queue, and 5904 makes nothing.
    Surfaces()->ListenToMessage(5904, nullptr);
    EXPECT_EQ(Queued(), nullptr);
    EXPECT_FALSE(Surfaces()->IsVisible());
}

// The buttons record the click, so a real Shift-click reaches the palette as one.
TEST_F(PinsAndSurfacesPalettes, AShiftClickOnTheButtonConvertsThePin) {
    Pins()->Show();
    CPin* pin = QueuePin(Family(ETanzoFamily::TanzoPins), 40);
    // The message number serves as the pane's identifier too, which is how the button is found.
    auto* button = dynamic_cast<LBevelButton*>(Pins()->FindPaneByID(CPinsPalette::kBoxMessage));
    ASSERT_NE(button, nullptr);
    Rect frame;
    button->CalcPortFrameRect(frame);
    const Rect bounds = Pins()->GetGlobalBounds();
    // A point is given vertical first. The middle of the button is in port coordinates and has to
    // be moved by the window's global corner, because the event carries a global position.
    const Point where{SInt16(bounds.top + (frame.top + frame.bottom) / 2),
                      SInt16(bounds.left + (frame.left + frame.right) / 2)};
    ScriptedEventSource source;
    source.Press(where, shiftKey).Release();
    EventRecord down;
    // Only the mouse-down is taken out here. The release stays in the source, where tracking the
    // button can find it.
    ASSERT_TRUE(source.NextEvent(down));
    Pins()->DispatchHostEvent(down);
    EventRecord rest;
    // Takes out whatever steps the dispatch did not use.
    while (source.StepsLeft() > 0) {
        source.NextEvent(rest);
    }
    ASSERT_EQ(Queued(), pin);
    EXPECT_EQ(pin->GetChar(), 110);
}

} // namespace
} // namespace signpalettes
