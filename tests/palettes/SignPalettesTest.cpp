// The sign palettes: every button queues the sign it names (kind, size, glyph), the steps a click
// runs around it (queue emptied, selection, placing mode, hiding), the sizes at magnification 2,
// and the buttons' faces.

#include "SignPaletteTestSupport.h"

#include "CAdLib.h"
#include "CBow.h"
#include "CDirection.h"
#include "CExclusionBow.h"
#include "CHalfSupportBow.h"
#include "CJump.h"
#include "CNonStretchSymbol.h"
#include "CPath.h"
#include "CRepeat.h"
#include "CShape.h"
#include "CSuccession.h"
#include "CSupportBow.h"
#include "CTurn.h"
#include "Geometry.h"
#include "ImagePort.h"
#include "QDHost.h"
#include "RecordingPort.h"
#include "UGlyphTables.h"
#include "UPaletteFaces.h"

#include <algorithm>
#include <map>
#include <set>
#include <typeinfo>

namespace signpalettes {
namespace {

// Checks the sign palettes against a hand-written table of what each button must make.
// ExpectedSigns builds the table by palette, and ExpectSign compares the sign in the queue with
// one row, the row's kind choosing which getters and frame sizes are checked. The first tests
// click buttons or send messages and look at the queue, at both magnifications. Others fill queue
// and selection beforehand to see what a click does around making the sign, and the last ones
// compare pixels and drawing operations for the button faces. Queue, selection, drawing mode,
// magnification and square size are globals, so they must be set before the message is sent.
enum class EKind {
    Glyph,
    Turn,
    Path,
    Direction,
    Bow,
    SupportBow,
    ExclusionBow,
    HalfSupportBow,
    Succession,
    Jump,
    Repeat,
    Shape,
    AdLib
};

// What a button's sign must be. Glyph: size is the point size. Turn, succession: code is the
// type. Path: code the kind, size its width in squares. Direction: code the direction, size the
// level. Bows: code the type (plain bows only), size the direction or corner. Jump: size its
// width and height in squares. Repeat, shape: code the kind, size the width and height in squares.
// Ad lib: code the kind, size ten times its height in squares plus its width in squares.
struct SExpected {
    MessageT message;
    EKind kind;
    int code;
    // For an ad lib 21 means 2 squares high and 1 wide, and 13 means 1 high and 3 wide. This
    // packing holds only while the width stays below 10.
    int size;
};

using ExpectedTable = std::vector<SExpected>;

// Adds one row for each message from the first to the last, both included. The code stays 0
// because ExpectSign gets a glyph's font and character from the glyph table by its message.
void AddGlyphs(ExpectedTable& table, MessageT from, MessageT to, int size) {
    for (MessageT m = from; m <= to; ++m) {
        table.push_back({m, EKind::Glyph, 0, size});
    }
}

// The map is keyed by palette window, and the subscript makes an empty table on first use. A
// number left out between two ranges, such as 6230 and 6231, means that no button sends it, which
// the count in the first test relies on.
std::map<ResIDT, ExpectedTable> ExpectedSigns() {
    std::map<ResIDT, ExpectedTable> t;
    AddGlyphs(t[6500], 6501, 6515, 14);
    AddGlyphs(t[6500], 6523, 6526, 14);
    AddGlyphs(t[6500], 6527, 6528, 20);
    AddGlyphs(t[6500], 6529, 6538, 14);
    AddGlyphs(t[6200], 6201, 6220, 14);
    AddGlyphs(t[6200], 6221, 6225, 19);
    AddGlyphs(t[6200], 6226, 6227, 14);
    AddGlyphs(t[6200], 6228, 6229, 19);
    AddGlyphs(t[6200], 6232, 6238, 14);
    AddGlyphs(t[6200], 6239, 6239, 19);
    AddGlyphs(t[6200], 6240, 6241, 14);
    AddGlyphs(t[6200], 6242, 6242, 19);
    AddGlyphs(t[6200], 6243, 6248, 14);
    AddGlyphs(t[6400], 6401, 6414, 14);
    AddGlyphs(t[6400], 6415, 6416, 19);
    AddGlyphs(t[6400], 6417, 6418, 14);
    AddGlyphs(t[6100], 6101, 6124, 15);
    AddGlyphs(t[7300], 7301, 7301, 20);
    AddGlyphs(t[7300], 7302, 7302, 14);
    AddGlyphs(t[7300], 7303, 7310, 20);
    AddGlyphs(t[7300], 7311, 7315, 14);
    AddGlyphs(t[7300], 7316, 7317, 20);
    for (MessageT m : {7403, 7408, 7409}) {
        AddGlyphs(t[7400], m, m, 14);
    }
    t[7400].push_back({7410, EKind::Jump, 0, 2});
    AddGlyphs(t[6300], 6301, 6309, 14);
    AddGlyphs(t[6300], 6311, 6311, 14);
    t[6300].insert(t[6300].end(), {{6315, EKind::Repeat, CRepeat::BarRepeat, 1},
                                   {6316, EKind::Repeat, CRepeat::BarRepeatOppSide, 1},
                                   {6317, EKind::Repeat, CRepeat::BarRepeat, 3},
                                   {6318, EKind::Repeat, CRepeat::BarRepeatOppSide, 3}});
    for (MessageT m : {6601, 6602, 6604, 6605}) {
        AddGlyphs(t[6600], m, m, 14);
    }
    t[6600].insert(t[6600].end(), {{6603, EKind::AdLib, CAdLib::VerticalAdLib, 21},
                                   {6607, EKind::AdLib, CAdLib::TimingAdLib, 21}});
    // 7516 is left out because no button sends it, although the palette would still make a glyph
    // sign for it.
    AddGlyphs(t[7500], 7501, 7515, 22);
    AddGlyphs(t[7500], 7517, 7519, 22);
    t[7500].insert(t[7500].end(), {{7520, EKind::Succession, CSuccession::HorizIncrease, 0},
                                   {7521, EKind::Succession, CSuccession::HorizDecrease, 0},
                                   {7522, EKind::Path, CPath::DoubleAction, 1},
                                   {7523, EKind::Bow, CBow::AdditionBow, CBow::DownBow},
                                   {7524, EKind::AdLib, CAdLib::HorizontalAdLib, 13}});
    // Turns carry no size of their own; they are expected to fill one square, so the last value is
    // not read.
    t[5700] = {{5701, EKind::Turn, CTurn::CounterClockwiseTurn, 0},
               {5702, EKind::Turn, CTurn::ClockwiseTurn, 0},
               {5703, EKind::Turn, CTurn::ForwardSumersault, 0},
               {5704, EKind::Turn, CTurn::RightCartwheel, 0},
               {5705, EKind::Turn, CTurn::AnySomersault, 0},
               {5706, EKind::Turn, CTurn::AnyTurn, 0},
               {5707, EKind::Turn, CTurn::RightOrLeftTurn, 0},
               {5708, EKind::Turn, CTurn::RightOrLeftCartwheel, 0}};
    t[5500] = {{5501, EKind::Path, CPath::CircleLeft, 1},
               {5502, EKind::Path, CPath::CircleRight, 1},
               {5503, EKind::Path, CPath::Straight, 2},
               {5504, EKind::Path, CPath::IndividualCirclingRight, 1},
               {5505, EKind::Path, CPath::CircleRightOrLeft, 1},
               {5506, EKind::Path, CPath::CartwheelRight, 1},
               {5507, EKind::Path, CPath::RevolveRight, 2},
               {5509, EKind::Path, CPath::SumersaultForward, 2},
               {5510, EKind::Path, CPath::AnyPath, 2},
               {5511, EKind::Path, CPath::CenterOfBody, 2},
               {5512, EKind::Path, CPath::ScatterRightOrLeft, 1},
               {5513, EKind::Path, CPath::ScatterLeft, 1},
               {5514, EKind::Path, CPath::Action, 1},
               {5515, EKind::Path, CPath::Meander, 2},
               {5516, EKind::Path, CPath::Curved, 2},
               {5517, EKind::Path, CPath::Floorpattern1Front, 2},
               {5518, EKind::Path, CPath::Floorpattern2, 2},
               {5519, EKind::Path, CPath::AdLibMeander, 2}};
    t[5800] = {{5801, EKind::Bow, CBow::TouchBow, CBow::DownBow},
               {5804, EKind::SupportBow, 0, CBow::DownBow},
               {5805, EKind::SupportBow, 0, CBow::RightBow},
               {5809, EKind::Bow, CBow::RightAddressBow, CBow::DownBow},
               {5812, EKind::Bow, CBow::PhraseBow, CBow::RightBow},
               {5814, EKind::Bow, CBow::AdditionBow, CBow::RightBow},
               {5815, EKind::ExclusionBow, 0, CBow::RightBow},
               {5817, EKind::Bow, CBow::InclusionBow, CBow::RightBow},
               {5820, EKind::Succession, CSuccession::OutwardSuccession, 0},
               {5822, EKind::Bow, CBow::EmphasisBow, CBow::RightBow},
               {5823, EKind::Shape, floorplanType, 1},
               {5825, EKind::HalfSupportBow, 0, 4}};
    // The directions palette: its panels low, middle, high and no level.
    const std::pair<MessageT, int> directions[] = {
        {1, CDirection::ForwardRightDirection}, {3, CDirection::ForwardRightDiagDirection},
        {4, CDirection::RightDirection},        {5, CDirection::BackRightDiagDirection},
        {7, CDirection::BackRightDirection},    {9, CDirection::BackLeftDiagDirection},
        {10, CDirection::LeftDirection},        {11, CDirection::ForwardLeftDiagDirection},
        {13, CDirection::PlaceDirection}};
    // The second number is what GetMiddleLevel must return for signs of that panel, with 0 for the
    // panel without a level.
    const std::pair<MessageT, int> panels[] = {{5100, 4}, {5200, 2}, {5300, 1}, {5400, 0}};
    for (const auto& [panel, level] : panels) {
        for (const auto& [digits, direction] : directions) {
            // The message is the panel's number plus the button's: 5100 + 4 gives 5104, the right
            // direction at level 4.
            t[5000].push_back({panel + digits, EKind::Direction, direction, level});
        }
        // These four messages are the same on every panel, so they are added once per panel. With
        // nine directions that makes 13 rows a panel and 52 in all, and the multiset comparison
        // needs the repeats.
        t[5000].insert(t[5000].end(), {{5002, EKind::Turn, CTurn::ClockwiseTurn, 0},
                                       {5012, EKind::Turn, CTurn::CounterClockwiseTurn, 0},
                                       {5006, EKind::Path, CPath::CircleRight, 1},
                                       {5008, EKind::Path, CPath::CircleLeft, 1}});
    }
    return t;
}

// Checks that sign is what row names, at the current magnification.
void ExpectSign(CSymbol* sign, const SExpected& row) {
    // A failed ASSERT returns from this helper only, so the calling test goes on with its next
    // button.
    ASSERT_NE(sign, nullptr);
    SDimension16 frame{};
    sign->GetFrameSize(frame);
    // The square size is read when the check runs. It must still be the one under which the sign
    // was made.
    const SInt32 sq = gSqSize;
    auto expectFrame = [&](SInt32 width, SInt32 height) {
        EXPECT_EQ(frame.width, width);
        EXPECT_EQ(frame.height, height);
    };
    switch (row.kind) {
    case EKind::Glyph: {
        // Kinds checked with typeid must be exactly this class. Turns, paths, directions and
        // successions use dynamic_cast, which also lets a derived class through.
        ASSERT_EQ(typeid(*sign), typeid(CNonStretchSymbol));
        auto* glyph = static_cast<CNonStretchSymbol*>(sign);
        ETanzoFamily family{};
        SInt16 ch = 0;
        // A button whose identifier the font table does not know would show the fallback glyph.
        ASSERT_TRUE(UGlyphTables::GetPaletteGlyph(SInt16(row.message), family, ch));
        EXPECT_EQ(glyph->GetFont(), UGlyphTables::FamilyNumber(family));
        EXPECT_NE(glyph->GetFont(), 0);
        EXPECT_EQ(glyph->GetChar(), ch);
        // The product is cut to a whole number: 15 stays 15 at magnification 1 and becomes 30 at
        // 2.
        EXPECT_EQ(glyph->GetSize(), SInt16(row.size * gMagFactor));
        EXPECT_GT(frame.width, 0);
        EXPECT_GT(frame.height, 0);
        break;
    }
    case EKind::Turn: {
        auto* turn = dynamic_cast<CTurn*>(sign);
        ASSERT_NE(turn, nullptr);
        EXPECT_EQ(turn->GetType(), row.code);
        expectFrame(sq, sq);
        break;
    }
    case EKind::Path: {
        auto* path = dynamic_cast<CPath*>(sign);
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->GetType(), row.code);
        // Only the width varies: a size of 2 gives a frame of 14 by 7 with squares of 7, and 28 by
        // 14 with squares of 14.
        expectFrame(row.size * sq, sq);
        break;
    }
    case EKind::Direction: {
        auto* direction = dynamic_cast<CDirection*>(sign);
        ASSERT_NE(direction, nullptr);
        EXPECT_EQ(direction->GetType(), row.code);
        EXPECT_EQ(direction->GetMiddleLevel(), row.size);
        EXPECT_EQ(direction->GetUserCon(), SInt32(CDirection::kUserCon));
        // Only the width is fixed to a square; the height is left unchecked.
        EXPECT_EQ(frame.width, sq);
        break;
    }
    case EKind::Bow:
        ASSERT_EQ(typeid(*sign), typeid(CBow));
        EXPECT_EQ(static_cast<CBow*>(sign)->GetType(), row.code);
        EXPECT_EQ(static_cast<CBow*>(sign)->GetDirection(), row.size);
        expectFrame(sq, sq);
        break;
    case EKind::SupportBow:
    case EKind::ExclusionBow:
    case EKind::HalfSupportBow: {
        // The three bow classes share the checks on direction and frame, so only the expected
        // class differs. The exact match also comes before the cast to CBow.
        const std::type_info& type = row.kind == EKind::SupportBow     ? typeid(CSupportBow)
                                     : row.kind == EKind::ExclusionBow ? typeid(CExclusionBow)
                                                                       : typeid(CHalfSupportBow);
        ASSERT_EQ(typeid(*sign), type);
        EXPECT_EQ(static_cast<CBow*>(sign)->GetDirection(), row.size);
        expectFrame(sq, sq);
        break;
    }
    case EKind::Jump:
        ASSERT_EQ(typeid(*sign), typeid(CJump));
        expectFrame(row.size * sq, row.size * sq);
        break;
    case EKind::Repeat:
        ASSERT_EQ(typeid(*sign), typeid(CRepeat));
        EXPECT_EQ(static_cast<CRepeat*>(sign)->GetType(), row.code);
        expectFrame(row.size * sq, row.size * sq);
        break;
    case EKind::Shape:
        ASSERT_EQ(typeid(*sign), typeid(CShape));
        EXPECT_EQ(static_cast<CShape*>(sign)->GetType(), row.code);
        expectFrame(row.size * sq, row.size * sq);
        break;
    case EKind::AdLib:
        ASSERT_EQ(typeid(*sign), typeid(CAdLib));
        EXPECT_EQ(static_cast<CAdLib*>(sign)->GetType(), row.code);
        EXPECT_EQ(static_cast<CAdLib*>(sign)->GetOscillations(), 2);
        // The tens are the height and the units the width, and the division comes before the
        // multiplication. With squares of 7, 21 gives 7 wide and 14 high, and 13 gives 21 wide and
        // 7 high.
        expectFrame(row.size % 10 * sq, row.size / 10 * sq);
        break;
    case EKind::Succession: {
        auto* succession = dynamic_cast<CSuccession*>(sign);
        ASSERT_NE(succession, nullptr);
        EXPECT_EQ(succession->GetType(), row.code);
        expectFrame(sq, sq);
        break;
    }
    }
}

// Adds nothing to the fixture but gives these tests a suite name of their own.
class SignPalettesTest : public SignPaletteFixture {};

TEST_F(SignPalettesTest, EveryButtonQueuesTheSignItNamesAndEveryNamedSignHasAButton) {
    const std::map<ResIDT, ExpectedTable> expected = ExpectedSigns();
    for (ResIDT id : kSignPaletteIDs) {
        SCOPED_TRACE(id);
        ASSERT_NE(Palette(id), nullptr);
        EXPECT_FALSE(Palette(id)->IsVisible());
        // Messages are collected with their repeats. A button left out, one too many or one linked
        // to the wrong message all show up in the comparison at the end.
        std::multiset<MessageT> clicked;
        for (const auto& [view, button] : Buttons(id)) {
            ASSERT_NE(button, nullptr);
            const MessageT message = button->GetValueMessage();
            SCOPED_TRACE(message);
            clicked.insert(message);
            // The button itself is clicked, so its link to the palette is tested along with the
            // sign. A button that reached no listener would leave the queue without its sign.
            button->SimulateHotSpotClick();
            // The lookup throws for a palette that has no table, so a new entry in kSignPaletteIDs
            // needs rows in ExpectedSigns as well.
            const ExpectedTable& rows = expected.at(id);
            const auto row = std::find_if(rows.begin(), rows.end(),
                                          [&](const SExpected& r) { return r.message == message; });
            ASSERT_NE(row, rows.end()) << "a button that should not be there";
            // Nothing empties the queue between buttons. Queued reports a failure if the sign of
            // the button before is still there beside the new one.
            ExpectSign(Queued(), *row);
        }
        std::multiset<MessageT> named;
        for (const SExpected& row : expected.at(id)) {
            named.insert(row.message);
        }
        EXPECT_EQ(clicked, named);
    }
}

TEST_F(SignPalettesTest, AtMagnificationTwoSignsAreMadeTwiceAsLarge) {
    // Both globals are set before any message because signs take their size when they are made,
    // and ExpectSign reads the same values.
    gMagFactor = 2.0f;
    gSqSize = 14;
    // The sizes in these rows are those at magnification 1; ExpectSign does the scaling. The rows
    // mix glyphs, which scale by point size, with signs measured in squares.
    const std::pair<ResIDT, SExpected> cases[] = {
        {6500, {6527, EKind::Glyph, 0, 20}},
        {6100, {6101, EKind::Glyph, 0, 15}},
        {5500, {5503, EKind::Path, CPath::Straight, 2}},
        {5000, {5006, EKind::Path, CPath::CircleRight, 1}},
        {7500, {7522, EKind::Path, CPath::DoubleAction, 1}},
        {7500, {7524, EKind::AdLib, CAdLib::HorizontalAdLib, 13}},
        {6600, {6603, EKind::AdLib, CAdLib::VerticalAdLib, 21}},
        {7400, {7410, EKind::Jump, 0, 2}},
        {6300, {6317, EKind::Repeat, CRepeat::BarRepeat, 3}},
        {5800, {5823, EKind::Shape, floorplanType, 1}},
    };
    for (const auto& [id, row] : cases) {
        SCOPED_TRACE(row.message);
        Palette(id)->ListenToMessage(row.message, nullptr);
        ExpectSign(Queued(), row);
    }
    // The glyph's point size grows with the magnification; a path's width is given in squares of
    // the magnification already, so it is not grown a second time.
    Palette(6500)->ListenToMessage(6527, nullptr);
    // The point size 20 times magnification 2.
    EXPECT_EQ(static_cast<CNonStretchSymbol*>(Queued())->GetSize(), 40);
    Palette(5500)->ListenToMessage(5503, nullptr);
    SDimension16 frame{};
    Queued()->GetFrameSize(frame);
    // Two squares of 14. Scaling the width once more would give 56.
    EXPECT_EQ(frame.width, 28);
}

TEST_F(SignPalettesTest, AClickEmptiesTheQueueSwitchesToPlacingAndDeselectsOnlyWhereThePaletteDoes) {
    constexpr MessageT kNone = -1; // every message of the palette makes a sign
    struct Case {
        ResIDT id;
        bool deselects;
        MessageT makesSign;
        MessageT makesNothing;
    };
    // Palette 6200 has two rows to try both of its unused numbers. For the directions palette
    // 5102, 5106 and 5112 make nothing, because the buttons in those places send 5002, 5006 and
    // 5012 instead.
    const Case cases[] = {
        {6500, false, 6501, kNone}, {6200, false, 6201, 6230},  {6200, false, 6248, 6231},
        {6400, false, 6401, kNone}, {6100, false, 6101, kNone}, {6300, false, 6301, 6310},
        {7300, true, 7301, 7318},   {7400, true, 7403, 7404},   {6600, true, 6601, 6606},
        {7500, true, 7501, 7525},   {5700, true, 5701, 5709},   {5500, true, 5501, 5508},
        {5800, true, 5801, 5802},   {5000, true, 5101, 5102},   {5000, true, 5413, 5106},
        {5000, true, 5002, 5112},
    };
    for (const Case& c : cases) {
        // Leaving another tool releases its button, whose off message has the main palette
        // deselect everything: a palette keeps the selection only when placing was on already.
        for (PaneIDT startMode : {CMainPalette::kPlaceSigns, CMainPalette::kLineTool}) {
            for (bool closePalettes : {false, true}) {
                for (MessageT message : {c.makesSign, c.makesNothing}) {
                    if (message == kNone) {
                        continue;
                    }
                    SCOPED_TRACE(testing::Message() << c.id << " message " << message << " mode " << startMode
                                                    << " close " << closePalettes);
                    gClosePalettes = closePalettes;
                    CSignPalette* palette = Palette(c.id);
                    palette->Show();
                    // The mode is changed before the lists are filled, since leaving a tool can
                    // itself empty the queue and the selection.
                    CMainPalette::SetCurrentMode(startMode);
                    auto* selected = new CountedSign;
                    gSelectionList.InsertItemsAt(1, 1, selected);
                    // Two signs are queued, so that removing only the first would be noticed.
                    gPlacementList.InsertItemsAt(1, 1, new CountedSign);
                    gPlacementList.InsertItemsAt(1, 1, new CountedSign);
                    // The counter is static and keeps running through all the rounds, so only the
                    // difference counts. A sign left queued by an earlier round is not a
                    // CountedSign and does not disturb it.
                    const int destroyedBefore = CountedSign::destroyed;

                    palette->ListenToMessage(message, nullptr);

                    // Exactly 2 also means that the selected sign was not destroyed: deselecting
                    // takes it off the list and leaves it to the test.
                    EXPECT_EQ(CountedSign::destroyed, destroyedBefore + 2); // the queue emptied
                    if (message == c.makesSign) {
                        ASSERT_EQ(gPlacementList.GetCount(), 1);
                        // The one sign left must be new, not one of the two put there before.
                        EXPECT_EQ(dynamic_cast<CountedSign*>(gPlacementList[1]), nullptr);
                    } else {
                        EXPECT_TRUE(gPlacementList.IsEmpty());
                    }
                    const bool keeps = !c.deselects && startMode == CMainPalette::kPlaceSigns;
                    EXPECT_EQ(gSelectionList.GetCount(), keeps ? 1 : 0);
                    EXPECT_EQ(gDrawingMode, NormalTool);
                    // The button on the main palette has to agree with the drawing mode, also when
                    // the round began with the line tool.
                    EXPECT_EQ(dynamic_cast<LBevelButton*>(main->FindPaneByID(CMainPalette::kPlaceSigns))
                                  ->GetValue(),
                              1);
                    // Hiding depends on the setting alone, so a message that makes no sign hides
                    // the palette too.
                    EXPECT_EQ(palette->IsVisible(), !closePalettes);
                    // In the rounds where the selection is kept, the list still points to the
                    // sign; it must let go before the delete.
                    CSymbol::MakeAllCold();
                    delete selected;
                }
            }
        }
    }
}

TEST_F(SignPalettesTest, ClickingASignButtonTwiceLeavesOneSign) {
    const auto buttons = Buttons(5700);
    buttons.front().second->SimulateHotSpotClick();
    // The second click makes a new sign, but only after emptying the queue, so the signs do not
    // pile up.
    buttons.front().second->SimulateHotSpotClick();
    EXPECT_EQ(gPlacementList.GetCount(), 1);
}

TEST_F(SignPalettesTest, TheLMAPaletteTakesNoNoticeOfTheTurnedOnMessage) {
    CMainPalette::SetCurrentMode(CMainPalette::kLineTool);
    auto* selected = new CountedSign;
    gSelectionList.InsertItemsAt(1, 1, selected);
    // Queued after the change of mode, which could have emptied the list. The test does not delete
    // this sign, as the queue disposes of it.
    auto* waiting = new CountedSign;
    gPlacementList.InsertItemsAt(1, 1, waiting);
    gClosePalettes = true;
    Palette(7500)->Show();

    // Everything is set up so that a message treated as a click would show: a sign waiting, one
    // selected, another tool on and palettes set to close. None of it may change.
    Palette(7500)->ListenToMessage(CMainPalette::kRadioTurnedOn, nullptr);
    EXPECT_EQ(gPlacementList.GetCount(), 1);
    EXPECT_EQ(gPlacementList[1], waiting);
    EXPECT_EQ(gSelectionList.GetCount(), 1);
    EXPECT_EQ(gDrawingMode, LineTool);
    EXPECT_TRUE(Palette(7500)->IsVisible());

    // Any other message up to the last glyph makes a glyph sign, one the font table lacks with
    // its fallback glyph.
    Palette(7500)->ListenToMessage(7516, nullptr);
    auto* glyph = dynamic_cast<CNonStretchSymbol*>(Queued());
    ASSERT_NE(glyph, nullptr);
    // Font 0 marks the fallback glyph. The numbers with a button must not get it, which ExpectSign
    // checks.
    EXPECT_EQ(glyph->GetFont(), 0);
    CSymbol::MakeAllCold();
    delete selected;
}

// Each button draws a face over its bevel (some glyphs are no more than a dot), and nothing
// outside itself.
TEST_F(SignPalettesTest, EveryButtonShowsItsSignAsItsFace) {
    for (ResIDT id : kSignPaletteIDs) {
        CSignPalette* palette = Palette(id);
        palette->Show();
        // Only the directions palette has levels, so it goes through all four; any other palette
        // leaves the loop after the first pass.
        for (CommandT level : {13030, 13000, 13010, 13020}) {
            if (id == CDirectionsPalette::kWindowID) {
                Directions()->ChangeLevel(level);
            } else if (level != 13030) {
                break;
            }
            SCOPED_TRACE(testing::Message() << id << " level " << level);
            auto draw = [&] {
                palette->Refresh();
                palette->UpdatePort();
                // A deep copy is taken because the second drawing goes into the same port and the
                // two pictures are compared afterwards.
                return PortImage(*palette->GetMacPort())->copy();
            };
            // The picture with faces has to come first, since the faces are taken off the buttons
            // below and not put back.
            const QImage withFaces = draw();
            std::vector<std::pair<LBevelButton*, Rect>> shown;
            for (const auto& [view, button] : Buttons(id)) {
                // Buttons returns those of all four directions panels, so the ones not on show are
                // passed over. They keep their faces for the pass in which their own level is
                // shown.
                if (button->IsVisible()) {
                    Rect frame;
                    button->CalcPortFrameRect(frame);
                    // The frame is in port coordinates, the same as the pixel positions compared
                    // below.
                    shown.emplace_back(button, frame);
                    button->SetFaceDrawer({});
                }
            }
            // Without a visible button the loops below would have nothing to check and the test
            // would pass for no reason.
            ASSERT_FALSE(shown.empty());
            const QImage plain = draw();
            // Runs parallel to shown: entry i counts the changed pixels inside button i.
            std::vector<int> changed(shown.size(), 0);
            int outside = 0;
            for (int y = 0; y < plain.height(); ++y) {
                for (int x = 0; x < plain.width(); ++x) {
                    if (plain.pixel(x, y) == withFaces.pixel(x, y)) {
                        continue;
                    }
                    const auto in = std::find_if(shown.begin(), shown.end(), [&](const auto& b) {
                        // The right and bottom edges do not belong to a rectangle, so a pixel on
                        // the border of two adjoining buttons counts for one of them.
                        return PtInRect(Point{y, x}, b.second);
                    });
                    in == shown.end() ? ++outside : ++changed[size_t(in - shown.begin())];
                }
            }
            EXPECT_EQ(outside, 0);
            for (size_t i = 0; i < shown.size(); ++i) {
                // At least three pixels must differ, a limit low enough for a glyph that is only a
                // dot.
                EXPECT_GT(changed[i], 2) << "button " << shown[i].first->GetPaneID();
            }
        }
    }
}

TEST_F(SignPalettesTest, AGlyphFaceIsTheSignsGlyphAndADrawnFaceStaysInsideItsButton) {
    CNonStretchSymbol glyph(6527, 20);
    {
        // The recording port has a block to itself, so it is gone before the image ports are made.
        RecordingPort port;
        UPaletteFaces::DrawSign(glyph, Rect{0, 0, 30, 30});
        // One text operation of one byte is expected: the face is the sign's own character drawn
        // once, with no label or second glyph beside it.
        int runs = 0;
        for (const QDOp& op : port.Ops()) {
            if (op.kind == QDOp::Kind::text) {
                ++runs;
                EXPECT_EQ(op.text.fontName, "TanzoBig");
                ASSERT_EQ(op.text.bytes.size(), 1u);
                // The byte is made unsigned first, as a character above 127 could otherwise
                // compare as a negative number.
                EXPECT_EQ(UInt8(op.text.bytes[0]), glyph.GetChar());
            }
        }
        EXPECT_EQ(runs, 1);
    }
    // The order is top, left, bottom, right, so the button is 30 by 30 and covers x from 20 to 49
    // and y from 10 to 39. The port of 70 by 50 leaves a margin all round in which stray drawing
    // would show.
    const Rect button{10, 20, 40, 50};
    // These signs never enter the queue, so the test owns them and the pointers free them.
    const std::unique_ptr<CSymbol> drawn[] = {
        std::unique_ptr<CSymbol>(CPath::MakePath(CPath::Straight, SInt16(2 * gSqSize))),
        std::unique_ptr<CSymbol>(CTurn::MakeTurn(CTurn::ClockwiseTurn)),
        std::unique_ptr<CSymbol>(CBow::MakeBow(CBow::PhraseBow, CBow::RightBow)),
        std::unique_ptr<CSymbol>(CDirection::MakeDirection(CDirection::LowLevel, CDirection::RightDirection)),
    };
    for (const auto& sign : drawn) {
        // A fresh port for each sign keeps the pixels of one from being counted for the next.
        ImagePort port(70, 50);
        UPaletteFaces::DrawSign(*sign, button);
        int inside = 0;
        int outside = 0;
        for (int y = 0; y < 50; ++y) {
            for (int x = 0; x < 70; ++x) {
                if (port.At(x, y) != 0xFFFFFF) {
                    // A margin of 2 pixels inside the button counts as outside as well. Drawing
                    // may touch only x from 22 to 47 and y from 12 to 37.
                    ++(x >= button.left + 2 && x < button.right - 2 && y >= button.top + 2 &&
                               y < button.bottom - 2
                           ? inside
                           : outside);
                }
            }
        }
        // More than 12 coloured pixels show that something was really drawn; the check on the
        // outside alone would also pass for an empty face.
        EXPECT_GT(inside, 12);
        EXPECT_EQ(outside, 0);
    }
}

} // namespace
} // namespace signpalettes
