// Every row of the tables by which the glyph symbols of an old binary score become signs: pins,
// space-measurement signs, limbs, joints, body areas and the other glyph signs. The rows stand
// here as the description of the old format gives them, not as the program's own tables hold
// them; the glyphs they name are those of the notation families (the families by name, the
// characters by their layout). Each table is imported from one old page, a symbol for every old
// number, and every sign is compared with its row: kind, family, glyph, size, turns, flips, dots,
// ticks and place.

#include "CBodyArea.h"
#include "CFloorplan.h"
#include "CJoint.h"
#include "CKSDoc.h"
#include "CLimb.h"
#include "CNonStretchSymbol.h"
#include "CPicture.h"
#include "CPin.h"
#include "CSpaceMeasure.h"
#include "OldSignTestSupport.h"
#include "UFonts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

using oldformat::Case;
using oldformat::Is;
using oldformat::IsPicture;
using oldformat::OldFileWriter;
using oldformat::SymbolPicture;

namespace {

// A shift in pixels, with the horizontal part first. A table entry such as {0, -5} therefore means
// five pixels up. Point and Rect list the vertical part first, so the two orders must not be mixed
// when a move is added to a place.
struct SMove {
    SInt16 dh = 0;
    SInt16 dv = 0;
};

// Looks the family up by name at run time, so the tables can hold names instead of font numbers.
// ExpectGlyph takes a result of 0 to mean that the family is not installed.
SInt16 Family(const char* name) {
    return UFonts::GetFontNumberFromName(Str255(name).data);
}

// The symbols of a table lie side by side in rows on the old page, each in a box of its own.
Rect Box(std::size_t i, SInt16 width = 10, SInt16 height = 12) {
    // Twenty-four boxes make a row and both pitches are 24 pixels, so the default box of 10 by 12
    // leaves a gap to its neighbours. Index 25 falls in the second row and second column: top 60 +
    // 24 = 84, left 20 + 24 = 44. A wider or higher box must stay below 24 to keep clear of the
    // next one.
    const SInt16 top = SInt16(60 + SInt32(i / 24) * 24);
    const SInt16 left = SInt16(20 + SInt32(i % 24) * 24);
    return Rect{top, left, SInt16(top + height), SInt16(left + width)};
}

// Applies a row's move to the top-left corner of the old rectangle. The result is the expected
// place of the new sign, vertical coordinate first.
Point Moved(const Rect& r, SMove m) {
    return Point{r.top + m.dv, r.left + m.dh};
}

// Compares font, character and size with non-fatal checks, so one wrong sign reports every
// difference at once. CPin, CSpaceMeasure, CLimb, CJoint and CBodyArea signs can be passed here
// through their common base class.
void ExpectGlyph(const CNonStretchSymbol& sign, const char* family, SInt16 ch, SInt16 size) {
    // Without this check a missing family would give 0 on the expected side, and a sign that also
    // had font 0 would pass the comparison below.
    EXPECT_NE(Family(family), 0) << family << " is not installed";
    EXPECT_EQ(sign.GetFont(), Family(family)) << "not " << family;
    EXPECT_EQ(sign.GetChar(), ch);
    EXPECT_EQ(sign.GetSize(), size);
}

class GlyphBuilderTables : public oldformat::OldSignTest {};

// ---------------------------------------------------------------- pins

// The pin identifiers the import uses, with the font, base glyph and steps of their glyph group.
struct SPinGlyph {
    SInt16 id;
    const char* family;
    SInt16 base;
    // Number of directions in the group, which is also the number of consecutive characters from
    // base. For 5601 these are 33 to 48; the two-step group 5607 follows directly with 49 and 50.
    SInt16 steps;
};
constexpr SPinGlyph kPinGlyphs[] = {
    {3, "TanzoPins", 103, 16},   {5601, "TanzoPins", 33, 16},  {5602, "TanzoPins", 51, 16},
    {5603, "TanzoPins", 69, 16}, {5604, "TanzoPins", 87, 16},  {5605, "TanzoPins", 85, 2},
    {5606, "TanzoPins", 67, 2},  {5607, "TanzoPins", 49, 2},   {5609, "TanzoPins", 135, 14},
    {5610, "TanzoPins", 149, 8}, {5619, "TanzoMisc", 185, 16},
};

// Searches the short table from the front; its identifiers are unique. An unknown identifier
// records a test failure and then returns the first row, because the callers need a valid
// reference to go on with.
const SPinGlyph& PinGlyph(SInt16 id) {
    for (const SPinGlyph& g : kPinGlyphs) {
        if (g.id == id) {
            return g;
        }
    }
    ADD_FAILURE() << "no pin glyph for " << id;
    return kPinGlyphs[0];
}

// One run of old numbers that share a pin identifier. The distance of a number from first gives
// its clockwise steps, so first must be the number of the unturned pin. The exception is 5609,
// whose distance is looked up in kFourteenStepTurns.
struct SPinRow {
    SInt16 first, last;
    SInt16 id;
    // The move for numbers of the run that own does not list. An entry in own replaces this move
    // and is not added to it: 1703 moves by (2, -8), not by (0, -8) plus something.
    SMove move;
    // Numbers with a move of their own.
    std::vector<std::pair<std::vector<SInt16>, SMove>> own;
};

// Numbers first..last.
std::vector<SInt16> Run(SInt16 first, SInt16 last) {
    // Both ends are included, so Run(1741, 1744) gives four numbers. If last is smaller than first
    // the result is empty.
    std::vector<SInt16> numbers;
    for (SInt16 n = first; n <= last; ++n) {
        numbers.push_back(n);
    }
    return numbers;
}

const std::vector<SPinRow>& PinRows() {
    // Built once, on the first call, and kept until the program ends, so references to its rows
    // stay valid. The runs do not overlap, which lets PinCases produce one case for each old
    // number.
    static const std::vector<SPinRow> rows = {
        {501, 516, 5604, {0, -5}, {{{510}, {1, -5}}, {{512, 513, 514}, {-1, -5}}}},
        {521, 528, 5610, {0, -1}, {}},
        {561, 576, 3, {0, -2}, {}},
        {1701,
         1716,
         5602,
         {0, -8},
         {{{1701}, {2, -7}},
          {{1703, 1709}, {2, -8}},
          {{1705, 1706}, {0, -7}},
          {{1707}, {-1, -8}},
          {{1711}, {1, -8}},
          {{1712}, {0, -9}},
          {{1713}, {0, -6}},
          {{1715}, {1, -6}}}},
        {1717, 1718, 5606, {0, -7}, {{{1718}, {-5, -12}}}},
        {1721,
         1736,
         5601,
         {1, -8},
         {{{1721}, {2, -5}},
          {{1723, 1735}, {1, -7}},
          {{1725}, {-2, -7}},
          {{1727}, {0, -8}},
          {{1729}, {2, -10}},
          {{1733}, {3, -7}}}},
        {1737, 1738, 5607, {0, -5}, {{{1738}, {-6, -11}}}},
        {1741, 1756, 5602, {0, -8}, {{Run(1741, 1744), {0, -7}}, {{1748, 1749, 1750, 1752}, {0, -9}}}},
        {1757, 1758, 5606, {0, -7}, {{{1758}, {-5, -12}}}},
        {1761,
         1776,
         5601,
         {0, -7},
         {{{1766, 1767}, {0, -8}},
          {{1768, 1769}, {0, -9}},
          {{1770}, {1, -9}},
          {{1771, 1772}, {1, -8}},
          {Run(1773, 1776), {1, -7}}}},
        {1777, 1778, 5607, {0, -6}, {{{1778}, {-6, -11}}}},
        {2501,
         2516,
         5603,
         {-1, -7},
         {{{2501, 2502, 2516}, {1, -8}},
          {{2504}, {-1, -6}},
          {{2508, 2509, 2510}, {1, -9}},
          {{2511}, {0, -7}},
          {{2513, 2514}, {-2, -6}},
          {{2515}, {0, -8}}}},
        {2517, 2518, 5605, {0, -7}, {{{2518}, {-7, -10}}}},
        {2521,
         2536,
         5603,
         {1, -7},
         {{{2523, 2524, 2525}, {-1, -7}},
          {{2526}, {-1, -9}},
          {{2527, 2532}, {-1, -8}},
          {{2528}, {1, -9}},
          {{2529, 2530}, {1, -10}},
          {{2531}, {0, -9}},
          {{2533, 2534}, {-2, -7}},
          {{2535}, {0, -8}}}},
        {2537, 2538, 5605, {0, -7}, {{{2538}, {-7, -10}}}},
        {2901,
         2914,
         5609,
         {1, -1},
         {{{2903, 2906, 2910, 2913}, {1, 0}}, {{2904, 2907, 2911, 2914}, {1, -2}}}},
        {3001,
         3016,
         5619,
         {2, 1},
         {{{3001}, {2, -2}},
          {{3002}, {2, -1}},
          {{3003}, {1, 0}},
          {{3004}, {1, 1}},
          {{3006}, {1, 3}},
          {{3008}, {3, 1}},
          {{3009}, {2, 0}},
          {{3010}, {8, 1}},
          {{3011}, {6, 2}},
          {{3012, 3013}, {6, 1}},
          {{3014}, {7, 0}},
          {{3015}, {6, -2}},
          {{3016}, {6, 0}}}},
        {3021,
         3036,
         5619,
         {0, 1},
         {{{3021}, {0, -2}},
          {{3022}, {1, 0}},
          {{3025}, {-1, 1}},
          {{3026}, {-2, 3}},
          {{3028}, {1, -1}},
          {{3029}, {0, -1}},
          {{3030}, {7, 0}},
          {{3031, 3033}, {6, 1}},
          {{3032}, {6, 2}},
          {{3034}, {6, 0}},
          {{3035, 3036}, {6, -1}}}},
    };
    return rows;
}

// The fourteen-step pins turn by a table of their own.
constexpr SInt16 kFourteenStepTurns[] = {0, 13, 12, 11, 1, 2, 3, 7, 8, 9, 10, 6, 5, 4};

// A pin row spread out to a single old number, with its exceptions already applied. TurnShift
// needs id, steps and size from it; PinPlace adds the move.
struct SPinCase {
    SInt16 old;
    SInt16 id;
    int steps;
    SMove move;
    SInt16 size;
};

// Walks the runs of PinRows in order and works out steps, move and size for every number. For
// example 1763 lies two after 1761, so it becomes identifier 5601 with 2 steps, the row's move (0,
// -7) and size 14.
std::vector<SPinCase> PinCases() {
    // The runs drawn with the smaller glyph size. The two-step pins that follow a small run belong
    // to it, which is why the first three ranges end at 1758, 1778 and 2538.
    const auto small = [](SInt16 n) {
        return (n >= 1741 && n <= 1758) || (n >= 1761 && n <= 1778) || (n >= 2521 && n <= 2538) ||
               (n >= 3001 && n <= 3016);
    };
    std::vector<SPinCase> cases;
    for (const SPinRow& row : PinRows()) {
        for (SInt16 n = row.first; n <= row.last; ++n) {
            // Starts from the rule of the row: steps from the distance, the shared move and size
            // 16. The lines below correct what differs for this number.
            SPinCase c{n, row.id, n - row.first, row.move, 16};
            if (row.id == 5609) {
                c.steps = kFourteenStepTurns[n - row.first];
            }
            // The search does not stop at a match, so if a number stood in two entries of own, the
            // later one would win.
            for (const auto& [numbers, move] : row.own) {
                if (std::find(numbers.begin(), numbers.end(), n) != numbers.end()) {
                    c.move = move;
                }
            }
            // The TanzoMisc pins have a size pair of their own, 14 for 3001 to 3016 and 24 for
            // 3021 to 3036, so the usual 16 must not reach them.
            if (row.id == 5619) {
                c.size = small(n) ? 14 : 24;
            } else if (small(n)) {
                c.size = 14;
            }
            cases.push_back(c);
        }
    }
    return cases;
}

// How far turning a pin of the case's glyph and size moves its frame: the pin's own business,
// added to the row's move. A floor pin turns among the floor glyphs, from its floor glyph.
SMove TurnShift(const SPinCase& c, SInt16 floorChar = 0) {
    std::unique_ptr<CPin> ref(CPin::MakePin(c.id));
    // The size is set before the first measurement, so that a change of frame caused by the size
    // does not count as part of the turn.
    ref->ChangeSize(c.size);
    // A floor character of 0 means an ordinary pin. Otherwise the reference takes the floor glyph
    // and fits its frame to it before it is measured, so the change of glyph stays out of the
    // shift as well.
    if (floorChar != 0) {
        ref->SetChar(floorChar);
        ref->SetFrameToCharWidth(false);
    }
    SPoint32 before, after;
    ref->GetFrameLocation(before);
    // Turns one step at a time, because each new direction brings a move of its own. The moves add
    // up along the way and do not follow from the final direction alone.
    for (int i = 0; i < c.steps; ++i) {
        ref->RotateClockwise(true, false);
    }
    ref->GetFrameLocation(after);
    return SMove{SInt16(after.h - before.h), SInt16(after.v - before.v)};
}

// The expected top-left corner is that of the old rectangle plus the row's move plus the shift of
// the turns. Both shifts are plain sums, so their order does not matter.
Point PinPlace(const Rect& r, const SPinCase& c, SInt16 floorChar = 0) {
    const SMove turn = TurnShift(c, floorChar);
    return Moved(r, SMove{SInt16(c.move.dh + turn.dh), SInt16(c.move.dv + turn.dv)});
}

// Imports all the pins of PinCases from one page and checks the glyph as base plus steps. Number
// 1763 gives 33 + 2 = 35. A direction is compared as well, since a right glyph alone would not
// show that the pin knows its own direction.
TEST_F(GlyphBuilderTables, Pins) {
    std::vector<Case> cases;
    for (const SPinCase& c : PinCases()) {
        const Rect r = Box(cases.size());
        cases.push_back({{c.old},
                         r,
                         Is<CPin>([c](CPin& pin) {
                             // The lambda holds its own copy of the case. It is run from
                             // CheckTogether, after the loop and the temporary list of cases are
                             // gone, so a captured reference would dangle.
                             const SPinGlyph& g = PinGlyph(c.id);
                             ExpectGlyph(pin, g.family, SInt16(g.base + c.steps % g.steps), c.size);
                             EXPECT_EQ(pin.GetDegreesOfRotation(), g.steps);
                             EXPECT_EQ(pin.GetDirection(), c.steps % g.steps);
                             // An unmasked old symbol must give an unmasked sign.
                             // MaskedSymbolsAreMaskedSigns at the end of the file covers the other
                             // value.
                             EXPECT_EQ(pin.GetMask(), 0);
                         }),
                         PinPlace(r, c)});
    }
    CheckTogether(cases);
}

// Three turned pins worked by hand: each stands at its old rectangle's top-left corner, turns
// clockwise keeping its frame's top-left corner and moving by its kind's move for each new
// direction, then takes its row's move.
TEST_F(GlyphBuilderTables, TurnedPinsLandWhereTheirTurnsAndRowsMoveThem) {
    // Expected values written out as numbers, without TurnShift or PinGlyph. A mistake in the
    // pin's turning code would appear on both sides of the comparison in the Pins test, but not
    // here.
    struct SHand {
        SInt16 old;
        SInt16 ch;
        SMove place; // the turns' moves and the row's move, added up
    };
    const SHand pins[] = {
        // Black, 2 steps: (0, 0) to step 1, (0, 3) to step 2; the row's (0, -7).
        {1763, 35, {0, -4}},
        // White, 2 steps: (-1, 0), (1, 2); its own (2, -8).
        {1703, 53, {2, -6}},
        // Tack, 4 steps: (0, 1), (0, 0), (2, 2), (0, 3); the row's (-1, -7).
        {2505, 73, {1, -1}},
    };
    std::vector<Case> cases;
    for (const SHand& p : pins) {
        const Rect r = Box(cases.size());
        cases.push_back({{p.old},
                         r,
                         Is<CPin>([p](CPin& pin) {
                             EXPECT_EQ(pin.GetChar(), p.ch);
                             EXPECT_EQ(pin.GetMask(), 0);
                         }),
                         Moved(r, p.place)});
    }
    CheckTogether(cases);
}

// A pin of a floor plan takes the floor form of its colour before it is turned: black 33-48 are
// 221-236, white 51-66 are 237-252, and some of them sit a pixel off; turning it then goes on
// among the floor glyphs.
TEST_F(GlyphBuilderTables, PinsOfAFloorPlanAreFloorPinsTurnedAmongTheFloorGlyphs) {
    // Keyed by the plain glyph, not the floor glyph. The move belongs to the exchange of the
    // glyph, which happens before the turn, so the check below looks it up with the unturned base,
    // 33 or 51.
    const std::map<SInt16, SMove> nudges = {{33, {-1, 0}}, {41, {-1, 0}}, {45, {0, -1}}, {51, {-1, 0}},
                                            {53, {-1, 1}}, {55, {-1, 0}}, {57, {1, 0}},  {59, {-1, 0}},
                                            {61, {-1, 0}}, {63, {2, -1}}, {65, {1, 0}}};
    std::vector<SPinCase> pins;
    for (const SPinCase& c : PinCases()) {
        // Keeps the black, white and tack pins with sixteen steps, six runs and so 96 pins. The
        // tacks have no floor form here and show that a pin without one stays as it is inside a
        // plan.
        if (c.id == 5601 || c.id == 5602 || c.id == 5603) {
            pins.push_back(c);
        }
    }
    OldFileWriter w;
    w.Header().Page();
    OldFileWriter::StaffFields plan;
    plan.kind = 2;
    // Top 40, left 10, bottom 780, right 600. The 96 boxes fill four rows, from top 60 to bottom
    // 144 and from left 20 to right 582, so they all lie inside the plan.
    plan.rect = Rect{40, 10, 780, 600};
    w.Staff(plan).End();
    // These symbols are written before the staff's part of the file is closed, so they belong to
    // the plan's own list. The order of the writer's calls is the order of the file and cannot be
    // changed freely.
    for (std::size_t i = 0; i < pins.size(); ++i) {
        w.Symbol(Box(i), SymbolPicture({pins[i].old}));
    }
    // Listed after the floor plan, on the page's own list and reaching out of the plan: still
    // the plan's pin.
    w.End().EmptyLists(4).End().NoFloorplan();
    // Its top, 30, is above the plan's top at 40. Number 1721 is the first of its run and has no
    // turn, so the expected glyph is the floor base itself, 33 + 188 = 221.
    w.Symbol(Rect{30, 100, 50, 110}, SymbolPicture({1721})).End().EmptyLists(4).End();
    CKSDoc* doc = Import(w);
    // The fatal checks in this test guard the pointers and counts that the following lines rely
    // on; going on after a failure would dereference null or index past a list.
    ASSERT_NE(doc, nullptr);
    CScore& score = *doc->GetScore();
    ASSERT_EQ(score.GetFloorplanList().GetCount(), 1);
    // The score's lists count from 1, so the first plan is [1], and the pin for index i of the
    // vector is found at i + 1 below.
    CFloorplan* fp = score.GetFloorplanList()[1];
    const Rect planFrame = OldImportFixture::ImageFrame(*fp, score);
    ASSERT_EQ(fp->GetSubPanes().GetCount(), SInt32(pins.size()));
    for (std::size_t i = 0; i < pins.size(); ++i) {
        const SPinCase& c = pins[i];
        SCOPED_TRACE(c.old);
        auto* pin = dynamic_cast<CPin*>(fp->GetSubPanes()[SInt32(i + 1)]);
        ASSERT_NE(pin, nullptr);
        const SPinGlyph& g = PinGlyph(c.id);
        // Zero stands for a pin without a floor form and is passed on to PinPlace with that
        // meaning. The two offsets follow from the glyph ranges: 33 + 188 = 221 for black and 51 +
        // 186 = 237 for white.
        SInt16 floorBase = 0;
        if (c.id == 5601) {
            floorBase = SInt16(g.base + 188);
        } else if (c.id == 5602) {
            floorBase = SInt16(g.base + 186);
        }
        // No remainder is needed here, because these runs have sixteen numbers and sixteen glyphs.
        // The white pin 1703 has 2 steps and gives 237 + 2 = 239.
        ExpectGlyph(*pin, "TanzoPins", SInt16((floorBase != 0 ? floorBase : g.base) + c.steps), c.size);
        EXPECT_EQ(pin->GetDirection(), c.steps);
        EXPECT_EQ(pin->IsFloorplanPin(), c.id != 5603);
        const auto nudge = nudges.find(g.base);
        // The turn is measured among the floor glyphs when there is a floor base, since their
        // frames may shift differently from those of the plain glyphs.
        const Point place = PinPlace(Box(i), c, floorBase);
        SMove move;
        if (floorBase != 0 && nudge != nudges.end()) {
            move = nudge->second;
        }
        const Rect frame = OldImportFixture::ImageFrame(*pin, score);
        // The extra parentheses keep the commas inside the braces from being read as separate
        // macro arguments. Vertical stands first on both sides, so the move's dv goes with the top
        // and its dh with the left.
        EXPECT_EQ((Point{frame.top, frame.left}), (Point{place.v + move.dv, place.h + move.dh}));
        EXPECT_GE(frame.top, planFrame.top);
    }
    // The pin that reaches out of the plan must be found among the score's own signs, not under
    // the plan, and yet carry the floor glyph. The count of the plan's panes above has already
    // shown that it was not added there.
    const std::vector<CSymbol*> outside = Signs(score);
    ASSERT_EQ(outside.size(), 1u);
    auto* out = dynamic_cast<CPin*>(outside[0]);
    ASSERT_NE(out, nullptr);
    EXPECT_EQ(out->GetChar(), 221);
}

// ---------------------------------------------------------------- space-measurement signs

struct SSpaceType {
    const char* family;
    SInt16 base;
    bool overFront; // eight directions for each degree
    bool degrees;   // whether the degree chooses the glyph
};
// Types 1 to 14.
const std::map<SInt16, SSpaceType> kSpaceTypes = {
    {1, {"TanzoSpace2", 33, false, true}},   {2, {"TanzoSpace2", 39, false, true}},
    {3, {"TanzoSpace2", 45, false, true}},   {4, {"TanzoSpace2", 53, false, true}},
    {5, {"TanzoSpace2", 59, false, true}},   {6, {"TanzoSpace2", 65, false, true}},
    {7, {"TanzoSpace", 33, true, true}},     {8, {"TanzoSpace", 81, true, true}},
    {9, {"TanzoSpace", 129, true, true}},    {10, {"TanzoSpace", 177, true, true}},
    {11, {"TanzoSpace2", 71, false, false}}, {12, {"TanzoSpace2", 72, false, false}},
    {13, {"TanzoSpace2", 73, false, false}}, {14, {"TanzoSpace2", 74, false, false}},
};

// What one old number means: a type that must be a key of kSpaceTypes, a degree counted from 1,
// clockwise steps and the move. The steps may reach 8, so the test takes them modulo 8.
struct SSpaceRow {
    SInt16 type;
    SInt16 degree;
    SInt16 steps;
    SMove move;
};

bool In(SInt16 n, std::initializer_list<SInt16> numbers) {
    return std::find(numbers.begin(), numbers.end(), n) != numbers.end();
}

// The rows of the table, old number by old number.
std::optional<SSpaceRow> SpaceRow(SInt16 n) {
    const SInt16 tens = SInt16(n / 10 % 10);
    const SInt16 units = SInt16(n % 10);
    // The units digit counts directions from 1, so 1 means no turn. Zero is held at 0 steps
    // instead of falling to -1: 1620 and 1621 have the same direction. A 9 gives 8 steps, a full
    // circle.
    const SInt16 unitsLess1 = SInt16(units == 0 ? 0 : units - 1);
    if (n >= 601 && n <= 606) {
        return SSpaceRow{1, SInt16(n - 600), 0, {0, -1}};
    }
    if (n >= 607 && n <= 612) {
        return SSpaceRow{3, SInt16(n - 606), 0, {}};
    }
    if (n >= 614 && n <= 619) {
        return SSpaceRow{2, SInt16(n - 613), 0, {}};
    }
    if (n >= 620 && n <= 625) {
        return SSpaceRow{4, SInt16(n - 619), 0, {}};
    }
    if (n == 626 || n == 627) {
        // Continues the type of 607 to 612 with two more degrees. Type 3 starts at character 45,
        // so 626 gives 45 + 6 = 51 and 627 gives 52, just before type 4 begins at 53.
        return SSpaceRow{3, SInt16(n == 626 ? 7 : 8), 0, {0, -2}};
    }
    if (n == 651) {
        return SSpaceRow{1, 1, 0, {}};
    }
    if (n == 652) {
        return SSpaceRow{13, 1, 0, {}};
    }
    if (n == 653) {
        return SSpaceRow{14, 1, 0, {}};
    }
    if (n == 654 || n == 655) {
        return SSpaceRow{3, 1, 0, {}};
    }
    if (n >= 801 && n <= 806) {
        return SSpaceRow{5, SInt16(n - 800), 0, {0, SInt16(n <= 803 ? -1 : 0)}};
    }
    if (n >= 807 && n <= 812) {
        const SMove move = n == 807               ? SMove{0, -1}
                           : n == 810 || n == 812 ? SMove{4, 0}
                           : n == 811             ? SMove{4, 1}
                                                  : SMove{};
        return SSpaceRow{6, SInt16(n - 806), 0, move};
    }
    if (n >= 1611 && n <= 1668) {
        SMove move{-1, -1};
        if (In(n, {1612, 1616, 1631, 1635})) {
            move = {-1, -2};
        } else if (In(n, {1642, 1646, 1662, 1664, 1666})) {
            move = {-1, 0};
        } else if (In(n, {1644, 1652, 1658})) {
            move = {-1, 1};
        }
        // The tens digit is the degree here, 1 to 6. Number 1642 has degree 4 and 1 step, so its
        // character is 129 + 24 + 1 = 154, and it belongs to the group that moves by (-1, 0).
        return SSpaceRow{9, tens, unitsLess1, move};
    }
    // Directions for the two ranges below. In the first ten the units run straight on from 0
    // steps; in the later tens they start half a circle further, so units 1 to 4 give 4 to 7 and
    // units 5 to 8 give 0 to 3. Units 0 and 9 give 0. Number 2223 has 6 steps and so the character
    // 81 + 8 + 6 = 95.
    const auto overFrontSteps = [tens, units, unitsLess1]() -> SInt16 {
        if (tens == 1) {
            return unitsLess1;
        }
        if (units >= 1 && units <= 4) {
            return SInt16(units + 3);
        }
        if (units >= 5 && units <= 8) {
            return SInt16(units - 5);
        }
        return 0;
    };
    if (n >= 2211 && n <= 2248) {
        SMove move;
        if ((n >= 2211 && n <= 2219) || In(n, {2241, 2245})) {
            move = {0, -1};
        } else if (In(n, {2224, 2226, 2228, 2231, 2232, 2235, 2236, 2238, 2242, 2244, 2246, 2248})) {
            move = {0, 1};
        } else if (In(n, {2222, 2234})) {
            move = {0, 2};
        }
        return SSpaceRow{8, tens, overFrontSteps(), move};
    }
    if (n >= 2311 && n <= 2348) {
        SMove move;
        // Numbers of this range that no branch names, such as 2311, 2315 and 2322, keep the move
        // (0, 0).
        if ((n >= 2312 && n <= 2314) || (n >= 2316 && n <= 2318) || n == 2321 || (n >= 2323 && n <= 2327) ||
            (n >= 2331 && n <= 2336)) {
            move = {0, -1};
        } else if (n == 2337) {
            move = {0, -2};
        } else if (In(n, {2342, 2345, 2348})) {
            move = {0, 1};
        } else if (In(n, {2344, 2346})) {
            move = {0, 2};
        }
        return SSpaceRow{7, tens, overFrontSteps(), move};
    }
    // This number and the next also fall in the range 2601 to 2658 and must be taken out first;
    // otherwise they would be read as signs of type 10 with a degree and a direction.
    if (n == 2609) {
        return SSpaceRow{11, 1, 0, {}};
    }
    if (n == 2610) {
        return SSpaceRow{12, 1, 0, {}};
    }
    if (n >= 2601 && n <= 2658) {
        SInt16 dv = 0;
        switch (tens) {
        case 0:
            dv = n == 2605 ? 0 : 1;
            break;
        case 1:
            dv = 2;
            break;
        case 2:
            dv = In(n, {2620, 2623, 2629}) ? 0 : In(n, {2622, 2627}) ? 1 : In(n, {2621, 2625, 2626}) ? 2 : 3;
            break;
        case 3:
            dv = 1;
            break;
        case 4:
            dv = In(n, {2640, 2649}) ? 0 : In(n, {2641, 2647, 2648}) ? 1 : 2;
            break;
        default:
            dv = n == 2650 ? 0 : In(n, {2653, 2657}) ? 1 : n == 2651 ? 4 : 3;
            break;
        }
        // The tens digit starts at 0 in this range, so the degree is one more than it. Number 2658
        // has degree 6 and 7 steps: 177 + 40 + 7 = 224.
        return SSpaceRow{10, SInt16(tens + 1), unitsLess1, {0, dv}};
    }
    return std::nullopt;
}

// Goes through the runs of old numbers, takes the row from SpaceRow and works out the character
// from the row's type. The list of runs must cover the ranges that SpaceRow knows; a range missing
// from it would go untested without a failure.
TEST_F(GlyphBuilderTables, SpaceMeasurementSigns) {
    std::vector<Case> cases;
    const std::vector<std::pair<SInt16, SInt16>> runs = {
        {601, 627}, {651, 655}, {801, 812}, {1611, 1668}, {2211, 2248}, {2311, 2348}, {2601, 2658}};
    for (const auto& [first, last] : runs) {
        for (SInt16 n = first; n <= last; ++n) {
            const std::optional<SSpaceRow> row = SpaceRow(n);
            if (!row) {
                continue; // 613 is a glyph sign
            }
            const Rect r = Box(cases.size());
            cases.push_back({{n},
                             r,
                             Is<CSpaceMeasure>([n, row](CSpaceMeasure& sign) {
                                 const SSpaceType& t = kSpaceTypes.at(row->type);
                                 SInt16 ch = t.base;
                                 if (t.overFront) {
                                     ch = SInt16(t.base + 8 * (row->degree - 1) + row->steps % 8);
                                 } else if (t.degrees) {
                                     ch = SInt16(t.base + row->degree - 1);
                                 }
                                 ExpectGlyph(sign, t.family, ch, n == 655 ? 11 : 12);
                                 EXPECT_EQ(sign.GetDegree(), row->degree);
                                 EXPECT_EQ(sign.GetDirection(), t.overFront ? row->steps % 8 : 0);
                                 EXPECT_EQ(sign.GetDegreesOfRotation(), t.overFront ? 8 : 0);
                             }),
                             Moved(r, row->move)});
        }
    }
    // Shows that no alert was pending before the import, so that the same check after it speaks
    // for the import alone.
    EXPECT_TRUE(alerts.alerts.empty());
    CheckTogether(cases);
    EXPECT_TRUE(alerts.alerts.empty());
}

// ---------------------------------------------------------------- limbs

struct SLimbRow {
    SInt16 old;
    SInt32 id;
    // dy without a tick, then with a top, bottom, thumb and finger tick.
    SInt16 dy[5];
};
const SLimbRow kLimbRows[] = {
    {101, 5902, {0, 0, 0, 0, 0}},      {102, 5903, {0, 0, 0, 0, 0}},      {103, 5952, {-1, -1, -1, -1, -1}},
    {104, 5953, {-1, -1, -1, -1, -1}}, {105, 5965, {-1, -1, -1, -1, -1}}, {106, 5964, {-1, -1, -1, -1, -1}},
    {109, 5906, {-1, -1, -1, -1, -1}}, {110, 35, {-1, -1, -1, -1, -1}},   {201, 5909, {-4, -3, -3, -4, -4}},
    {202, 5940, {-1, -1, -2, -1, -1}}, {203, 5935, {-1, -1, -1, -2, -2}}, {204, 5936, {-1, -1, -1, -2, -2}},
    {205, 19, {-2, -1, -1, -1, -2}},   {206, 20, {-1, 0, 0, -1, -1}},     {207, 21, {-1, -1, -1, 0, 0}},
    {208, 22, {-1, 0, -1, -1, -1}},    {209, 23, {-2, -1, -1, -1, -2}},   {210, 24, {-1, 0, 0, -1, -1}},
    {211, 25, {-1, -1, -1, 0, 0}},     {212, 26, {-1, -1, -1, -1, -1}},   {213, 5939, {0, -1, -1, 0, 0}},
    {214, 5937, {0, 0, 0, -1, -1}},    {215, 5938, {0, 0, 0, -1, -1}},    {216, 27, {-1, -1, -1, -1, -1}},
    {217, 28, {0, 0, 0, 0, 0}},        {218, 29, {0, 0, 0, -1, 0}},       {219, 30, {-1, -1, -1, -1, -1}},
    {220, 31, {-1, -1, -1, -1, -1}},   {221, 32, {0, 0, 0, 0, 0}},        {222, 33, {0, 0, 0, -1, 0}},
    {223, 34, {-1, -1, -1, -1, -1}},   {224, 5934, {0, -1, 0, 0, -1}},    {1106, 5934, {0, 0, 0, 0, 0}},
};

// Tries each limb number with no tick and with the four tick codes. The 33 rows stand for 57
// numbers, as 201 to 224 are used twice, which makes 285 cases on the page.
TEST_F(GlyphBuilderTables, Limbs) {
    std::vector<Case> cases;
    // The tick codes: none, 2 top, 3 bottom, 4 thumb, 5 finger.
    const SInt16 ticks[] = {0, 2, 3, 4, 5};
    for (const SLimbRow& row : kLimbRows) {
        // 231-254 stand for the numbers 30 lower.
        std::vector<SInt16> olds = {row.old};
        if (row.old >= 201 && row.old <= 224) {
            olds.push_back(SInt16(row.old + 30));
        }
        for (const SInt16 old : olds) {
            for (int column = 0; column < 5; ++column) {
                const Rect r = Box(cases.size());
                const SInt32 id = row.id;
                const SInt16 tick = ticks[column];
                // The tick code goes in as the fifth value of the symbol. Its column in ticks must
                // match the column in dy, or the move of another tick would be expected.
                cases.push_back({{old, 0, 0, 0, tick},
                                 r,
                                 Is<CLimb>([id, tick](CLimb& limb) {
                                     // The expected glyph comes from a limb built here from the
                                     // identifier and given the same tick by the matching call.
                                     // This checks that the import chose the right limb and tick,
                                     // not which character the limb class gives them.
                                     CLimb ref(id);
                                     ref.SetFrameToCharWidth(false);
                                     switch (tick) {
                                     case 2:
                                         ref.SetTopTick();
                                         break;
                                     case 3:
                                         ref.SetBottomTick();
                                         break;
                                     case 4:
                                         ref.SetThumbTick(0);
                                         break;
                                     case 5:
                                         ref.SetFingerTick(1);
                                         break;
                                     default:
                                         break;
                                     }
                                     ExpectGlyph(limb, "TanzoLimb", ref.GetChar(), 15);
                                 }),
                                 Moved(r, SMove{0, row.dy[column]})});
            }
        }
    }
    CheckTogether(cases);
    // Limbs without a glyph keep their drawing.
    std::vector<Case> drawings;
    for (const SInt16 old : {107, 108, 225, 226, 227, 228, 229, 230}) {
        const Rect r = Box(drawings.size());
        // A second list and so a page of its own, with boxes counted from 0 again. The drawing
        // must stand at the corner of its old rectangle, without a move.
        drawings.push_back({{old}, r, IsPicture(), Moved(r, {})});
    }
    CheckTogether(drawings);
}

// ---------------------------------------------------------------- joints and body areas

struct SJointRow {
    SInt16 old;
    SInt32 id;
    bool flipped;
    SInt16 dy;
};
const SJointRow kJointRows[] = {
    {301, 5910, true, -2},  {302, 5911, true, 1},   {303, 5912, true, 2},   {304, 5913, true, 1},
    {305, 5914, true, 1},   {306, 5910, false, -2}, {307, 5911, false, 1},  {308, 5912, false, 2},
    {309, 5913, false, 1},  {310, 5914, false, 1},  {311, 5941, false, -2}, {312, 5942, false, -2},
    {313, 5943, false, -1}, {314, 5944, false, -1}, {315, 5945, false, -1}, {316, 5929, false, -2},
    {317, 5930, false, 0},  {318, 5931, false, -1}, {319, 5932, false, -1}, {320, 5933, false, -2},
    {321, 5920, true, -2},  {322, 5921, true, -2},  {323, 5922, true, -2},  {324, 5923, true, -2},
    {325, 5924, true, -2},  {326, 5920, false, -2}, {327, 5921, false, -2}, {328, 5922, false, -2},
    {329, 5923, false, -2}, {330, 5924, false, -2},
};

// Several old numbers may lead to one identifier. 541 to 548 are all 5951 and differ by their tick
// alone, and 549 is the same area as 406.
struct SBodyAreaRow {
    SInt16 old;
    SInt32 id;
    SInt16 dy;
};
const SBodyAreaRow kBodyAreaRows[] = {
    {401, 5948, -2}, {402, 5907, 1},  {403, 5915, 0},  {404, 5916, 0},  {405, 5917, -2}, {406, 5918, 0},
    {407, 5968, -1}, {408, 5927, -1}, {409, 5928, -2}, {410, 5950, -2}, {412, 5919, 1},  {413, 5925, 1},
    {414, 5926, 2},  {418, 5908, -1}, {541, 5951, 0},  {542, 5951, 0},  {543, 5951, 0},  {544, 5951, 0},
    {545, 5951, 0},  {546, 5951, 0},  {547, 5951, 0},  {548, 5951, 0},  {549, 5918, 0},
};

TEST_F(GlyphBuilderTables, JointsAndBodyAreas) {
    std::vector<Case> cases;
    for (const SJointRow& row : kJointRows) {
        const Rect r = Box(cases.size());
        cases.push_back({{row.old},
                         r,
                         Is<CJoint>([row](CJoint& joint) {
                             // A mirrored joint is a glyph of its own, so the reference is flipped
                             // first and its character read afterwards.
                             CJoint ref(row.id);
                             if (row.flipped) {
                                 ref.FlipHorizontal(false);
                             }
                             ExpectGlyph(joint, "TanzoBody", ref.GetChar(), 15);
                         }),
                         Moved(r, SMove{0, row.dy})});
    }
    for (const SBodyAreaRow& row : kBodyAreaRows) {
        const Rect r = Box(cases.size());
        // 541 to 548 carry a tick at the bits 1 to 128.
        const UInt8 bit = row.old >= 541 && row.old <= 548 ? UInt8(1u << (row.old - 541)) : 0;
        cases.push_back({{row.old},
                         r,
                         Is<CBodyArea>([row, bit](CBodyArea& area) {
                             if (row.id == 5968) {
                                 // The surfaces palette's plain compound sign.
                                 ExpectGlyph(area, "TanzoCBody", 45, 32);
                                 // Leaves before the reference area is built, because this sign is
                                 // compared with a fixed glyph from another family and in another
                                 // size.
                                 return;
                             }
                             CBodyArea ref(row.id);
                             if (bit != 0) {
                                 ref.AddTick(2, bit);
                             }
                             ExpectGlyph(area, "TanzoBody", ref.GetChar(), 15);
                             // Compared in addition to the glyph, so that the sign must also hold
                             // the tick's bit; for the rows without a tick this has to be 0.
                             EXPECT_EQ(area.GetTickDirection(), bit);
                         }),
                         Moved(r, SMove{0, row.dy})});
    }
    // Areas without a glyph keep their drawing; built joints and areas are their drawing in a
    // frame 4 pixels larger on every side.
    for (const SInt16 old : {415, 416, 417}) {
        const Rect r = Box(cases.size());
        cases.push_back({{old}, r, IsPicture(), Moved(r, {})});
    }
    for (const SInt16 built : {SInt16(0x2000), SInt16(0x4000), SInt16(0x8000)}) {
        // Number 305 is a joint and 412 a body area, and both have glyph rows above. With one of
        // the built flags as second value they must become pictures instead, so the flag overrules
        // the table.
        for (const SInt16 old : {305, 412}) {
            const Rect r = Box(cases.size());
            cases.push_back({{old, built},
                             r,
                             Is<CPicture>([r](CPicture& picture) {
                                 SDimension32 size;
                                 picture.GetFrameSize(size);
                                 // Four pixels on both sides add 8 to each dimension: the usual
                                 // box of 10 by 12 gives a frame of 18 by 20, and its corner lies
                                 // 4 pixels up and left of the old one.
                                 EXPECT_EQ(size, (SDimension32{r.right - r.left + 8, r.bottom - r.top + 8}));
                             }),
                             Moved(r, SMove{-4, -4})});
        }
    }
    CheckTogether(cases);
}

// ---------------------------------------------------------------- other glyph signs

// The list as the description gives it: old number (or a run of them) → identifier, then the
// size, a flip, a repeat dot and the move where they differ from size 14, no flip, no dot and
// (0,0).
const char* const kGlyphList =
    "411 → 6246; 529 → 5613; 530 → 5614; 613 → 6217; 700 → `SmSpaceHold` (−1,−2); "
    "701 → `SmSpaceHold`; 702 → 6205 (0,−2); 703 → `SmBlackDiamond` (0,−2); 704 → 6201 (0,1); "
    "705 → 6202 (0,−1); 706 → 6206 (0,−1); 707 → 6207; 708 → 6203 (0,−2); 709 → 6209; "
    "710 → 6210 (0,−3); 711 → 6211; 712 → 6212 (0,−2); 713 → 6208; 714 → 6208 (0,−2); "
    "715 → `SmOutwardSuccession` (0,−3); 716 → `SmInwardSuccession` (0,−3); 717 → 6213 (0,−5); "
    "718 → `SmUnfolding`; 719 → `Unfolding`; 720 → 6236 (0,−1); 721 → 6232; 722 → 6233; "
    "901 → 6219 (0,−3); 902 → 6234 (0,−2); 903 → 6220 (0,−3); 904 → 6235; "
    "905 → 6223 size 19 (0,−4); 906 → 6221 size 19 (0,−4); 907 → 6224 size 19 (0,−2); "
    "908 → 6222 size 19 (0,−2); 909 → 6228 size 19 (0,−1); 910 → 6229 size 19 (0,−1); "
    "911 → 6218 (−1,−3); 912 → 6226; 913 → 6225 size 19 (0,−3); 1001 → 6301 (0,−2); "
    "1002 → 6301 dot (0,1) (0,−5); 1003 → 6301 dot (0,0) (0,−5); 1004 → 6303 (0,−1); "
    "1005 → 6303 dot (0,1) (0,−1); 1006 → 6303 dot (0,0) (0,−1); 1010 → 6302 (0,−3); "
    "1011 → 6302 dot (0,1) (0,−6); 1012 → 6302 dot (0,0) (0,−6); 1013 → 6304 (0,−1); "
    "1014 → 6304 dot (0,1) (0,−1); 1015 → 6304 dot (0,0) (0,−1); "
    "1019 → 6305 horizontal flip (0,−2); 1020 → 6305 horizontal flip dot (0,1) (0,−1); "
    "1021 → 6305 horizontal flip dot (0,0) (0,−2); 1022 → 6305 (0,−1); "
    "1023 → 6305 dot (0,1) (0,−1); 1024 → 6305 dot (0,0) (0,−1); "
    "1025 → 6306 horizontal flip (0,−3); 1026 → 6306 horizontal flip dot (0,1) (0,−3); "
    "1027 → 6306 horizontal flip dot (0,0) (0,−3); 1028 → 6306 (0,−2); "
    "1029 → 6306 dot (0,1) (0,−2); 1030 → 6306 dot (0,0) (0,−3); 1031–1100 → 0 size 0; "
    "1101 → 6307 (0,−1); 1102 → 6307 vertical flip (0,−1); 1103 → 6308 (0,−2); "
    "1104 → 6308 horizontal flip (0,−2); 1105 → 6311 (0,−2); 1107 → 6309 (0,−1); 1108 → 6227; "
    "1109 → 6237; 1201 → 6101 size 15; 1202 → 6102 size 15; 1203 → 6103 size 15; "
    "1204 → 6104 size 15; 1205 → 6105 size 15 (0,−2); 1206 → 6106 size 15 (0,−1); "
    "1207 → 6107 size 15; 1208 → 6108 size 15; 1209 → 6109 size 15 (0,1); "
    "1210 → 6110 size 15 (0,1); 1211 → 6111 size 15; 1212 → 6112 size 15; 1213 → 6113 size 15; "
    "1214 → 6114 size 15; 1215 → 6116 size 15 (0,1); 1216 → 6115 size 15 (0,1); "
    "1217 → 6117 size 15 (0,1); 1218 → 6118 size 15 (0,1); 1219 → 6119 size 15; "
    "1220 → 6120 size 15; 1221–1222 → 0 size 0; 1223 → 6124 size 15 (0,−1); "
    "1224 → 6123 size 15 (0,−1); 1225 → 6121 size 15; 1226 → 6122 size 15; "
    "1227 → 6116 size 15; 1228 → 6115 size 15; 1301 → `LCaret` (−2,−1); "
    "1302 → `RCaret` (−2,−1); 1303 → `LgLCaret` (−2,−1); 1304 → `LgRCaret` (−2,−1); "
    "1305 → 6403 (0,1); 1306 → 6404 (0,1); 1307 → 6405 (0,−6); 1308 → 6406 (0,−6); "
    "1309 → 6405 size 19 (0,−6); 1310 → 6406 size 19 (0,−6); 1311 → 6407 (0,−2); "
    "1312 → 6408 (0,−2); 1313 → 6410; 1314 → 6409; 1315 → 6413; 1316 → 6414; 1317 → 6412; "
    "1318 → 6411; 1319 → 6415; 1320 → 6416; 1321 → `ThreeSqBowDown`; 1322 → `ThreeSqBowUp`; "
    "1323 → 6415 size 19; 1324 → 6416 size 19; 1325 → 6401 (−1,−1); 1326 → 6402 (−2,−1); "
    "1327 → 6403 (0,−2); 1328 → 6404 (0,−2); 1401 → 6507; 1402 → 6508; 1403 → 6509; "
    "1404 → 6514; 1405 → 6511; 2031 → 6601 (0,−2); 2032 → 6602.";

// Numbers for the identifiers that the list gives as words. GlyphRows looks here first and
// otherwise reads the word as a number, so a new name in the list needs an entry here or std::stoi
// throws.
const std::map<std::string, SInt16> kNamedGlyphs = {
    {"SmUnfolding", 1},        {"SmSpaceHold", 2},    {"SmBlackDiamond", 3}, {"SmOutwardSuccession", 4},
    {"SmInwardSuccession", 5}, {"Unfolding", 6},      {"LCaret", 70},        {"RCaret", 71},
    {"ThreeSqBowDown", 168},   {"ThreeSqBowUp", 169}, {"LgLCaret", 172},     {"LgRCaret", 173},
};

// One parsed entry of kGlyphList. The defaults are the values that the list leaves out, so the
// parser sets just what an entry names. A single number has the same first and last.
struct SGlyphRow {
    SInt16 first, last;
    SInt16 id = 0;
    SInt16 size = 14;
    char flip = 0; // 'h' or 'v'
    // Holds the second number of the dot's pair: 1 for (0,1) and 0 for (0,0). Since 0 is a real
    // value, -1 marks a row without a dot.
    int dot = -1;  // ChangeRepeatDot(0, dot)
    SMove move;
};

// Replaces the description's typography (minus signs, dashes of runs, arrows, code quotes) by
// plain characters.
std::string Plain(std::string text) {
    const std::pair<std::string, std::string> marks[] = {
        {"\u2212", "-"}, {"\u2013", ".."}, {"\u2192", "=>"}, {"`", ""}};
    for (const auto& [from, to] : marks) {
        // The search goes on behind the inserted text, so a replacement is not searched again. For
        // the code quotes, which are replaced by nothing, it goes on at the same position, where
        // the next character has moved up.
        for (std::size_t at = text.find(from); at != std::string::npos;
             at = text.find(from, at + to.size())) {
            text.replace(at, from.size(), to);
        }
    }
    return text;
}

// Cuts the list at the semicolons and reads each entry word by word: numbers, arrow, identifier,
// then the optional parts. The numbers and identifier must come first, and the optional parts may
// follow in varying order.
std::vector<SGlyphRow> GlyphRows() {
    std::vector<SGlyphRow> rows;
    std::istringstream list(Plain(kGlyphList));
    for (std::string text; std::getline(list, text, ';');) {
        if (!text.empty() && text.back() == '.') {
            text.pop_back(); // the list's end
        }
        std::istringstream entry(text);
        std::string numbers, arrow, id;
        entry >> numbers >> arrow >> id;
        SGlyphRow row;
        const std::size_t dots = numbers.find("..");
        // When there is no run, dots is npos and the substring is the whole word. For "1031..1100"
        // it is "1031", and the second number starts two characters after the dots.
        row.first = SInt16(std::stoi(numbers.substr(0, dots)));
        row.last = dots == std::string::npos ? row.first : SInt16(std::stoi(numbers.substr(dots + 2)));
        row.id = kNamedGlyphs.count(id) != 0 ? kNamedGlyphs.at(id) : SInt16(std::stoi(id));
        for (std::string word; entry >> word;) {
            if (word == "size") {
                entry >> row.size;
            } else if (word == "horizontal" || word == "vertical") {
                row.flip = word[0];
                entry >> word; // "flip"
            } else if (word == "dot") {
                // The pair after "dot" has the same form as a move, so it must be read here. In
                // "1002 => 6301 dot (0,1) (0,-5)" the first pair sets the dot to 1 and the second
                // reaches the branch below as the move.
                entry >> word; // "(0,1)" or "(0,0)"
                row.dot = word == "(0,1)" ? 1 : 0;
            } else if (word.front() == '(') {
                // For "(0,-5)" the comma is at position 2, so the first part is "0". The second
                // part is "-5)", where std::stoi stops at the bracket.
                const std::size_t comma = word.find(',');
                row.move = SMove{SInt16(std::stoi(word.substr(1, comma - 1))),
                                 SInt16(std::stoi(word.substr(comma + 1)))};
            } else {
                // An unknown word is reported and skipped, so a typing error in the list fails the
                // test instead of silently dropping a size or a move.
                ADD_FAILURE() << "a word the list does not use: " << word;
            }
        }
        rows.push_back(row);
    }
    return rows;
}

// The glyphs of the flipped and dotted rows, by the mirror and repeat-dot tables of the glyph
// signs: the plain identifiers' glyphs are those of the palettes.
const std::map<SInt16, SInt16> kFlippedOrDotted = {
    {1002, 108}, {1003, 109}, {1005, 114}, {1006, 115}, {1011, 111}, {1012, 112}, {1014, 117},
    {1015, 118}, {1019, 131}, {1020, 132}, {1021, 133}, {1023, 126}, {1024, 127}, {1025, 134},
    {1026, 135}, {1027, 136}, {1029, 130}, {1030, 129}, {1102, 138}, {1104, 139},
};

// Compares the parsed rows with signs built from the same identifier and size. Rows with a flip or
// dot take their character from kFlippedOrDotted instead, since the plain reference does not show
// it.
TEST_F(GlyphBuilderTables, OtherGlyphSigns) {
    const std::vector<SGlyphRow> rows = GlyphRows();
    ASSERT_FALSE(rows.empty());
    // The first and last numbers show that the list was read from end to end. The numbers between
    // them are not checked for gaps.
    EXPECT_EQ(rows.front().first, 411);
    EXPECT_EQ(rows.back().first, 2032);
    std::vector<Case> cases;
    std::size_t flippedOrDotted = 0;
    for (const SGlyphRow& row : rows) {
        for (SInt16 n = row.first; n <= row.last; ++n) {
            // 2031 and 2032 are bows as old symbols; the ad-lib builder makes them (see the
            // drawn signs).
            if (n == 2031 || n == 2032) {
                continue;
            }
            const Rect r = Box(cases.size());
            if (row.id == 0) {
                // An identifier that names no glyph: the old drawing is kept.
                cases.push_back({{n}, r, IsPicture(), Moved(r, {})});
                continue;
            }
            const auto glyph = kFlippedOrDotted.find(n);
            flippedOrDotted += glyph != kFlippedOrDotted.end() ? 1 : 0;
            // Ties the two tables together: a number must stand in kFlippedOrDotted exactly when
            // its row has a flip or a dot. The count after the loop covers the other side, an
            // entry in the map that no row leads to.
            ASSERT_EQ(glyph != kFlippedOrDotted.end(), row.flip != 0 || row.dot >= 0) << n;
            cases.push_back(
                {{n},
                 r,
                 Is<CNonStretchSymbol>([row, glyph, n](CNonStretchSymbol& sign) {
                     // The pins, limbs and other kinds derive from this class, so a sign of one of
                     // them could pass as a CNonStretchSymbol. Comparing the type identifiers
                     // demands the class itself.
                     EXPECT_EQ(typeid(sign), typeid(CNonStretchSymbol));
                     CNonStretchSymbol ref(row.id, row.size);
                     EXPECT_NE(ref.GetFont(), 0);
                     EXPECT_EQ(sign.GetFont(), ref.GetFont());
                     EXPECT_EQ(sign.GetSize(), row.size);
                     EXPECT_EQ(sign.GetChar(),
                               glyph != kFlippedOrDotted.end() ? glyph->second : ref.GetChar());
                     // The space hold's diamonds take their white box only from the
                     // sides, a pixel wide.
                     SDimension32 size, refSize;
                     sign.GetFrameSize(size);
                     ref.GetFrameSize(refSize);
                     const bool diamond =
                         ref.GetFont() == Family("TanzoMisc") && (ref.GetChar() == 79 || ref.GetChar() == 80);
                     // The frame is that of the plain glyph, except that a diamond is 2 pixels
                     // wider, one for each side, at the same height. These two glyphs are also the
                     // ones expected to be masked although the old symbol was not.
                     EXPECT_EQ(size, (SDimension32{refSize.width + (diamond ? 2 : 0), refSize.height})) << n;
                     EXPECT_EQ(sign.GetMask(), diamond ? 1 : 0);
                 }),
                 Moved(r, row.move)});
        }
    }
    EXPECT_EQ(flippedOrDotted, kFlippedOrDotted.size());
    // 2023 by its width.
    const SInt16 widths[] = {11, 15, 12};
    const SInt16 ids[] = {6604, 6605, 6605};
    const SInt16 sizes[] = {14, 14, 19};
    const SMove moves[] = {{0, -2}, {0, -1}, {0, -3}};
    // The same old number gives three different signs, chosen by the width of its rectangle: 11
    // gives 6604, 15 gives 6605 and 12 gives 6605 in size 19. The four arrays are read side by
    // side and must keep the same order.
    for (int i = 0; i < 3; ++i) {
        const Rect r = Box(cases.size(), widths[i]);
        const SInt16 id = ids[i], size = sizes[i];
        cases.push_back({{2023},
                         r,
                         oldformat::SameGlyph([id, size] { return new CNonStretchSymbol(id, size); }),
                         Moved(r, moves[i])});
    }
    CheckTogether(cases);
}

// ---------------------------------------------------------------- masks

TEST_F(GlyphBuilderTables, MaskedSymbolsAreMaskedSigns) {
    std::vector<Case> cases;
    for (const SInt16 old : {1725, 626, 2223, 205, 301, 401, 541, 1002, 701}) {
        cases.push_back({{old},
                         Box(cases.size()),
                         Is<CNonStretchSymbol>([](CNonStretchSymbol& sign) { EXPECT_EQ(sign.GetMask(), 1); }),
                         {}});
    }
    CheckTogether(cases, 1, false);
}

} // namespace
