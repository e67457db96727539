// Space-measurement signs: the type table, degrees and their limits, turning, centring offsets
// and the record.

#include "CSpaceMeasure.h"

#include "AlertRecorder.h"
#include "BeepCounter.h"
#include "BodySignRecords.h"
#include "CHandleStream.h"
#include "CScore.h"
#include "LException.h"
#include "PaneInfos.h"
#include "ResourceStore.h"
#include "SignRegistry.h"
#include "SymbolRecord.h"
#include "UNotationFonts.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using F = ETanzoFamily;
using Sign = std::unique_ptr<CSpaceMeasure>;

// Gives each test a new score to write records against, an alert recorder and a beep counter. A
// refusal can show up as an alert, as a beep or as neither, so the tests check both counts to tell
// these apart. The magnification and the verbose flag are globals that outlive a test, so the
// constructor and destructor reset them.
class SpaceMeasure : public ::testing::Test {
protected:
    SpaceMeasure() {
        UNotationFonts::Activate();
        gMagFactor = 1.0f;
    }
    ~SpaceMeasure() override {
        gMagFactor = 1.0f;
        gVerboseSave = savedVerbose;
    }
    static SInt16 Font(F family) { return UGlyphTables::FamilyNumber(family); }
    // Returns an owning pointer, which is null when the degree is refused; tests that depend on
    // the sign check it before use or use only degrees in range.
    static Sign Make(SInt16 type, UInt8 degree) {
        return Sign(CSpaceMeasure::MakeSpaceMeasure(type, degree));
    }
    // Fetches the expected alert text from the same string list the alerts are compared with, so a
    // test names an item and not its wording. Items count from 1.
    static std::string Message(SInt16 item) {
        Str255 s;
        GetIndString(s, CSpaceMeasure::kDegreeAlertStrings, item);
        return std::string(s.View());
    }
    // Writes the sign as one record in the score's context. The output follows gVerboseSave, so a
    // test sets that flag before calling this.
    std::string Record(CSpaceMeasure& sign) { return bodysigns::RecordOf(sign, score.get()); }
    static std::unique_ptr<CSymbol> ReadBack(const std::string& record) {
        return bodysigns::ReadRecord<CSymbol>(record, CSpaceMeasure::kRecordType);
    }
    std::unique_ptr<CScore> score =
        std::make_unique<CScore>(nullptr, PaneAt(0, 0, 200, 200), ImageOf(200, 200));
    AlertRecorder alerts;
    BeepCounter beeps;
    // Initialised before the constructor body and before the test runs, so it holds the value from
    // outside the test, which the destructor puts back.
    Boolean savedVerbose = gVerboseSave;
};

// One row per type. The upright glyph of a degree is base + perDegree * (degree - 1): for expand
// over front at degree 3 that is 81 + 8 * 2 = 97. A step of 8 leaves room for the eight directions
// of a degree, which follow each other in the font.
struct STypeCase {
    SInt16 type;
    F family;
    SInt16 base;
    SInt16 perDegree; // 0: no degrees
};

// The ranges of neighbouring types touch, so a degree or direction that runs over lands on another
// type's glyph: contract ends at 38 and its 3D form starts at 39. In the over-front font the last
// range starts at 177 and ends at 177 + 6 * 8 - 1 = 224.
constexpr STypeCase kTypes[] = {
    {CSpaceMeasure::Contract1Degree, F::TanzoSpace2, 33, 1},
    {CSpaceMeasure::Contract3D1Degree, F::TanzoSpace2, 39, 1},
    {CSpaceMeasure::Extend1Degree, F::TanzoSpace2, 45, 1},
    {CSpaceMeasure::Extend3D1Degree, F::TanzoSpace2, 53, 1},
    {CSpaceMeasure::CloseAdduct1Degree, F::TanzoSpace2, 59, 1},
    {CSpaceMeasure::SpreadAbduct1Degree, F::TanzoSpace2, 65, 1},
    {CSpaceMeasure::ContractOverFront1Degree, F::TanzoSpace, 33, 8},
    {CSpaceMeasure::ExpandOverFront1Degree, F::TanzoSpace, 81, 8},
    {CSpaceMeasure::KSignFront1Degree, F::TanzoSpace, 129, 8},
    {CSpaceMeasure::AnglingFront1Degree, F::TanzoSpace, 177, 8},
    {CSpaceMeasure::NoAnglingVertical, F::TanzoSpace2, 71, 0},
    {CSpaceMeasure::NoAnglingHorizontal, F::TanzoSpace2, 72, 0},
    {CSpaceMeasure::SmContract1Degree, F::TanzoSpace2, 73, 0},
    {CSpaceMeasure::VSmContract1Degree, F::TanzoSpace2, 74, 0},
};

} // namespace

// Every type goes up to the sixth degree but the extension, whose glyphs run on to the eighth.
TEST_F(SpaceMeasure, EveryTypeAndDegreeMakesItsGlyph) {
    // Set before any sign is made, because the size of 18 expected below is the one at this
    // magnification.
    gMagFactor = 1.5f;
    for (const STypeCase& c : kTypes) {
        const UInt8 most = c.type == CSpaceMeasure::Extend1Degree ? 8 : 6;
        // Types without degrees report a limit of 6 too, although their glyph is the same for each
        // degree.
        EXPECT_EQ(CSpaceMeasure::MostDegrees(c.type), most) << c.type;
        for (UInt8 degree = 1; degree <= most; ++degree) {
            SCOPED_TRACE(testing::Message() << "type " << c.type << " degree " << int(degree));
            const Sign sign = Make(c.type, degree);
            ASSERT_NE(sign, nullptr);
            EXPECT_EQ(sign->GetFont(), Font(c.family));
            EXPECT_EQ(sign->GetChar(), c.base + c.perDegree * (degree - 1));
            EXPECT_EQ(sign->GetDegree(), degree);
            EXPECT_EQ(sign->GetDirection(), 0);
            // Only the over-front family counts eight steps. Close and spread signs report 0 even
            // though they have turned forms.
            EXPECT_EQ(sign->GetDegreesOfRotation(), c.family == F::TanzoSpace ? 8 : 0);
            EXPECT_EQ(sign->GetSize(), 18);
            SDimension16 frame;
            sign->GetFrameSize(frame);
            EXPECT_GT(frame.width, 0);
        }
    }
    EXPECT_TRUE(alerts.alerts.empty());
    // Both start at 1, a value that is not expected, so the checks fail if GetFontInfo leaves
    // either of them unwritten.
    SInt16 font = 1;
    SInt16 ch = 1;
    Make(1, 1)->GetFontInfo(15, font, ch);
    EXPECT_EQ(font, 0);
    EXPECT_EQ(ch, 100);
}

// A degree above the limit gives item 3 and a degree of zero gives item 1. Zero is refused even
// for a type whose glyph shows no degree.
TEST_F(SpaceMeasure, ARefusedDegreeAlertsAndMakesNoSign) {
    struct {
        SInt16 type;
        UInt8 degree;
        SInt16 item;
    } const cases[] = {
        {CSpaceMeasure::Extend1Degree, 9, 3},       {CSpaceMeasure::Extend3D1Degree, 7, 3},
        {CSpaceMeasure::Contract1Degree, 7, 3},     {CSpaceMeasure::KSignFront1Degree, 7, 3},
        {CSpaceMeasure::KSignFront1Degree, 200, 3}, {CSpaceMeasure::Contract1Degree, 0, 1},
        {CSpaceMeasure::NoAnglingVertical, 0, 1},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so the count of one and the index 0 below refer to this case's
        // alert.
        alerts.alerts.clear();
        EXPECT_EQ(Make(c.type, c.degree), nullptr);
        ASSERT_EQ(alerts.alerts.size(), 1u);
        EXPECT_EQ(alerts.alerts[0].kind, kAlertNoteAlert);
        EXPECT_EQ(alerts.alerts[0].title, "Degree Error");
        EXPECT_EQ(alerts.alerts[0].message, Message(c.item));
        // Without this, a missing string would make both sides of the comparison above empty and
        // let it pass.
        EXPECT_FALSE(alerts.alerts[0].message.empty());
    }
}

TEST_F(SpaceMeasure, DegreeChangesKeepTheDirectionAndAlertAtTheLimits) {
    const Sign sign = Make(CSpaceMeasure::ExpandOverFront1Degree, 3);
    ASSERT_EQ(sign->GetChar(), 97);
    // Three steps take 97 to 100. Later degree changes must carry this 3 along: degree 5 is 81 + 8
    // * 4 + 3 = 116, and degree 1 is 81 + 3 = 84.
    for (int i = 0; i < 3; ++i) {
        sign->RotateClockwise(false, true);
    }
    EXPECT_EQ(sign->GetChar(), 100);
    EXPECT_EQ(sign->GetDirection(), 3);
    sign->ChangeDegree(5);
    EXPECT_EQ(sign->GetChar(), 116);
    sign->ChangeDegree(6);
    EXPECT_EQ(sign->GetChar(), 124);
    sign->ChangeDegree(1);
    EXPECT_EQ(sign->GetChar(), 84);
    EXPECT_EQ(sign->GetDegree(), 1);
    EXPECT_TRUE(alerts.alerts.empty());

    // Both calls are refused, one below and one above the range. Each raises its own alert and
    // leaves glyph, degree and direction as degree 1 set them.
    sign->ChangeDegree(0);
    sign->ChangeDegree(7);
    ASSERT_EQ(alerts.alerts.size(), 2u);
    EXPECT_EQ(alerts.alerts[0].message, Message(1));
    EXPECT_EQ(alerts.alerts[1].message, Message(3));
    EXPECT_EQ(sign->GetChar(), 84);
    EXPECT_EQ(sign->GetDegree(), 1);
    EXPECT_EQ(sign->GetDirection(), 3);

    const Sign contract = Make(CSpaceMeasure::Contract1Degree, 6);
    ASSERT_EQ(contract->GetChar(), 38);
    // Asks for one degree more than the current one, here 7, which is past the limit of 6. The sum
    // is an int, so it is cast back to the parameter's type.
    contract->ChangeDegree(UInt8(contract->GetDegree() + 1));
    EXPECT_EQ(alerts.alerts.back().message, Message(3));
    EXPECT_EQ(contract->GetChar(), 38);
    contract->ChangeDegree(2);
    EXPECT_EQ(contract->GetChar(), 34);

    // The extension steps on to its eighth degree and no further, and back from there.
    const Sign extend = Make(CSpaceMeasure::Extend1Degree, 6);
    // The count so far, so that the check after degrees 7 and 8 proves that neither raised an
    // alert, whatever came before.
    const std::size_t alerted = alerts.alerts.size();
    extend->ChangeDegree(7);
    EXPECT_EQ(extend->GetChar(), 51);
    extend->ChangeDegree(8);
    EXPECT_EQ(extend->GetChar(), 52);
    EXPECT_EQ(alerts.alerts.size(), alerted);
    extend->ChangeDegree(9);
    EXPECT_EQ(alerts.alerts.back().message, Message(3));
    EXPECT_EQ(extend->GetChar(), 52);
    EXPECT_EQ(extend->GetDegree(), 8);
    extend->ChangeDegree(3);
    EXPECT_EQ(extend->GetChar(), 47);
}

// The degree is stored and can be changed, but the character stays at 71, so only GetDegree shows
// the change.
TEST_F(SpaceMeasure, SignsWithoutDegreesKeepTheirGlyph) {
    const Sign sign = Make(CSpaceMeasure::NoAnglingVertical, 4);
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->GetChar(), 71);
    EXPECT_EQ(sign->GetDegree(), 4);
    for (UInt8 degree : {1, 2, 5, 6}) {
        sign->ChangeDegree(degree);
        EXPECT_EQ(sign->GetChar(), 71);
        EXPECT_EQ(sign->GetDegree(), degree);
    }
    EXPECT_TRUE(alerts.alerts.empty());
}

TEST_F(SpaceMeasure, TurnedCloseAndSpreadSignsChangeDegreeOnlyWhereATurnedFormExists) {
    // Spread of degree 4 (68) turned counter-clockwise is 78; clockwise it is 82.
    const Sign ccw = Make(CSpaceMeasure::SpreadAbduct1Degree, 4);
    ccw->RotateCounterClockwise(false, true);
    ASSERT_EQ(ccw->GetChar(), 78);
    ccw->ChangeDegree(1);
    EXPECT_EQ(ccw->GetChar(), 77);
    EXPECT_EQ(ccw->GetDegree(), 1);
    // Degree 2 has no turned glyph. The request is within the limits, so it ends in a beep and not
    // an alert, and both the glyph and the degree stay.
    ccw->ChangeDegree(2);
    EXPECT_EQ(ccw->GetChar(), 77);
    EXPECT_EQ(ccw->GetDegree(), 1);
    EXPECT_EQ(beeps.Count(), 1);

    const Sign cw = Make(CSpaceMeasure::CloseAdduct1Degree, 1);
    cw->RotateClockwise(false, true);
    ASSERT_EQ(cw->GetChar(), 79);
    cw->ChangeDegree(4);
    EXPECT_EQ(cw->GetChar(), 80);
    // Degree 7 is over the limit, so this one does alert. The total of one below also shows that
    // the refused degree 2 above raised none.
    cw->ChangeDegree(7);
    EXPECT_EQ(cw->GetChar(), 80);
    EXPECT_EQ(alerts.alerts.size(), 1u);
}

// The orientations of close at degree 1 form a row with two ends: 75 counter-clockwise, 59
// upright, 79 clockwise. A step past an end keeps the glyph instead of wrapping, as over-front
// signs do, and makes no sound.
TEST_F(SpaceMeasure, CloseAndSpreadSignsHaveThreeOrientations) {
    const Sign sign = Make(CSpaceMeasure::CloseAdduct1Degree, 1);
    sign->RotateClockwise(false, true);
    EXPECT_EQ(sign->GetChar(), 79);
    sign->RotateClockwise(false, true);
    EXPECT_EQ(sign->GetChar(), 79);
    sign->RotateCounterClockwise(false, true);
    EXPECT_EQ(sign->GetChar(), 59);
    sign->RotateCounterClockwise(false, true);
    EXPECT_EQ(sign->GetChar(), 75);
    sign->RotateCounterClockwise(false, true);
    EXPECT_EQ(sign->GetChar(), 75);

    const Sign close2 = Make(CSpaceMeasure::CloseAdduct1Degree, 2); // no turned form
    close2->RotateClockwise(false, true);
    EXPECT_EQ(close2->GetChar(), 60);
    EXPECT_EQ(beeps.Count(), 0);
    // Turning to an angle beeps when the sign has no turned form, while the single step above
    // stayed silent.
    close2->RotateToAngle(90, true);
    EXPECT_EQ(beeps.Count(), 1);
    EXPECT_EQ(close2->GetChar(), 60);
}

TEST_F(SpaceMeasure, OverFrontSignsWrapThroughEightDirections) {
    const Sign sign = Make(CSpaceMeasure::ContractOverFront1Degree, 2); // 41
    // Degree 2 covers 41 to 48, so a step back from direction 0 must give 48. Plain subtraction
    // would give 40, which is degree 1 at direction 7.
    sign->RotateCounterClockwise(false, true);
    EXPECT_EQ(sign->GetDirection(), 7);
    EXPECT_EQ(sign->GetChar(), 48);
    sign->RotateClockwise(false, true);
    EXPECT_EQ(sign->GetDirection(), 0);
    EXPECT_EQ(sign->GetChar(), 41);

    const Sign k = Make(CSpaceMeasure::KSignFront1Degree, 2);
    // Half a step is added before dividing: (100 + 22.5) / 45 is 2.7, which gives direction 2 and
    // character 137 + 2 = 139.
    k->RotateToAngle(100, true);
    EXPECT_EQ(k->GetChar(), 139);
    EXPECT_EQ(k->GetDirection(), 2);
    k->RotateToAngle(337, true); // 359.5 / 45 rounds down to 7
    EXPECT_EQ(k->GetChar(), 144);
    k->RotateToAngle(338, true); // a full turn is direction 0
    EXPECT_EQ(k->GetChar(), 137);
    EXPECT_EQ(beeps.Count(), 0);
}

// The horizontal offset depends on type, degree and direction together, while the vertical one is
// 0 in each case. The signs start at direction 0, so for over-front types the number of turns is
// the direction.
TEST_F(SpaceMeasure, SquareOffsetsByFamilyDegreeAndDirection) {
    struct {
        SInt16 type;
        UInt8 degree;
        SInt16 turns;
        SInt16 dh;
    } const cases[] = {
        {CSpaceMeasure::Contract1Degree, 3, 0, 1},
        {CSpaceMeasure::Contract1Degree, 4, 0, 0},
        {CSpaceMeasure::Contract3D1Degree, 4, 0, 6},
        {CSpaceMeasure::Extend1Degree, 6, 0, 1},
        {CSpaceMeasure::Extend3D1Degree, 1, 0, 0},
        {CSpaceMeasure::ContractOverFront1Degree, 1, 2, 7},
        {CSpaceMeasure::ContractOverFront1Degree, 1, 3, 0},
        {CSpaceMeasure::ExpandOverFront1Degree, 6, 1, 5},
        {CSpaceMeasure::AnglingFront1Degree, 2, 2, 5},
        {CSpaceMeasure::AnglingFront1Degree, 2, 0, 0},
        {CSpaceMeasure::KSignFront1Degree, 2, 2, 1},
        {CSpaceMeasure::KSignFront1Degree, 5, 7, -1},
        {CSpaceMeasure::KSignFront1Degree, 3, 2, 0},
        {CSpaceMeasure::KSignFront1Degree, 3, 5, -1},
        {CSpaceMeasure::KSignFront1Degree, 1, 0, -1},
        {CSpaceMeasure::KSignFront1Degree, 1, 4, 0},
        {CSpaceMeasure::KSignFront1Degree, 1, 6, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << c.type << " degree " << int(c.degree) << " turns " << c.turns);
        const Sign sign = Make(c.type, c.degree);
        for (int i = 0; i < c.turns; ++i) {
            sign->RotateClockwise(false, false);
        }
        // No case expects 99, so an expected 0 passes only if CalcSquareOffset really wrote it.
        SInt16 dh = 99;
        SInt16 dv = 99;
        sign->CalcSquareOffset(dh, dv);
        EXPECT_EQ(dh, c.dh);
        EXPECT_EQ(dv, 0);
    }
    // Glyphs without an entry leave the offset as it was.
    SInt16 dh = 42;
    SInt16 dv = 5;
    // The two outputs behave differently here: dh keeps the caller's value, while dv is still set
    // to 0. A caller must therefore give dh a value first.
    Make(CSpaceMeasure::CloseAdduct1Degree, 1)->CalcSquareOffset(dh, dv);
    EXPECT_EQ(dh, 42);
    EXPECT_EQ(dv, 0);
}

TEST_F(SpaceMeasure, EveryTypeDegreeAndDirectionReadsBack) {
    gVerboseSave = false;
    for (const STypeCase& c : kTypes) {
        for (UInt8 degree = 1; degree <= CSpaceMeasure::MostDegrees(c.type); ++degree) {
            // Over-front signs go through all eight directions. For the others, 0 to 2 turns cover
            // the upright glyph, the clockwise form where there is one, and a further step that
            // changes nothing.
            for (int turns = 0; turns < (c.perDegree == 8 ? 8 : 3); ++turns) {
                SCOPED_TRACE(testing::Message()
                             << "type " << c.type << " degree " << int(degree) << " turns " << turns);
                const Sign sign = Make(c.type, degree);
                for (int i = 0; i < turns; ++i) {
                    sign->RotateClockwise(false, false);
                }
                const std::string record = Record(*sign);
                // Created before the record is read, so that it collects the notes of that read.
                // An intact record must leave none.
                StScoreReadLog log;
                const std::unique_ptr<CSymbol> back = ReadBack(record);
                EXPECT_TRUE(log.Notes().empty()) << log.Notes().front();
                auto* read = dynamic_cast<CSpaceMeasure*>(back.get());
                ASSERT_NE(read, nullptr);
                EXPECT_EQ(read->GetFont(), sign->GetFont());
                EXPECT_EQ(read->GetChar(), sign->GetChar());
                EXPECT_EQ(read->GetDirection(), sign->GetDirection());
                EXPECT_EQ(read->GetDegreesOfRotation(), sign->GetDegreesOfRotation());
                EXPECT_EQ(read->GetDegree(), degree);
                // Writing the sign that was read must give the same bytes, which also covers
                // fields that have no check of their own above.
                EXPECT_EQ(Record(*read), record);
            }
        }
    }
    gVerboseSave = true;
    const Sign sign = Make(CSpaceMeasure::Contract1Degree, 2);
    // Searching backwards from position 0 can match only at the start, so this checks that a
    // verbose record begins with its name line.
    EXPECT_EQ(Record(*sign).rfind("#SpaceMeasure\r", 0), 0u);
}

// A damaged record reads into a sign that agrees with its glyph, noted: the glyph decides the
// direction, the step count and, where it shows one, the degree. A glyph the program does not
// make keeps what the record says, held within its ranges. The score goes on with the records
// after it.
TEST_F(SpaceMeasure, FieldsThatContradictTheGlyphAreTakenFromItAndNoted) {
    gVerboseSave = false;
    // The first three fields make a proper sign, the next three are the values forced into it
    // before writing, and the last three are what must come back.
    struct {
        SInt16 type;
        UInt8 degree;
        SInt16 turns;
        SInt16 direction, steps;
        UInt8 storedDegree;
        SInt16 directionRead, stepsRead;
        UInt8 degreeRead;
    } const cases[] = {
        // K-sign of degree 2 turned 3 steps: character 140.
        {CSpaceMeasure::KSignFront1Degree, 2, 3, 8, 8, 2, 3, 8, 2},
        {CSpaceMeasure::KSignFront1Degree, 2, 3, -1, 8, 2, 3, 8, 2},
        {CSpaceMeasure::KSignFront1Degree, 2, 3, 5, 8, 2, 3, 8, 2},
        {CSpaceMeasure::KSignFront1Degree, 2, 3, 3, 3, 2, 3, 8, 2},
        {CSpaceMeasure::KSignFront1Degree, 2, 3, 3, 0, 2, 3, 8, 2},
        {CSpaceMeasure::KSignFront1Degree, 2, 3, 3, 8, 0, 3, 8, 2},
        {CSpaceMeasure::KSignFront1Degree, 2, 3, 3, 8, 200, 3, 8, 2},
        // Expand over front of degree 3 upright: character 97.
        {CSpaceMeasure::ExpandOverFront1Degree, 3, 0, 9, 8, 3, 0, 8, 3},
        // Contract of degree 4 (character 36): no steps, no direction.
        {CSpaceMeasure::Contract1Degree, 4, 0, 2, 8, 4, 0, 0, 4},
        {CSpaceMeasure::Contract1Degree, 4, 0, 0, 0, 6, 0, 0, 4},
        // Close of degree 4 turned clockwise (character 80).
        {CSpaceMeasure::CloseAdduct1Degree, 4, 1, 0, 0, 1, 0, 0, 4},
        // No degree in the glyph: the stored one is kept within range.
        {CSpaceMeasure::NoAnglingVertical, 4, 0, 7, 8, 200, 0, 0, 8},
        {CSpaceMeasure::NoAnglingVertical, 4, 0, 0, 0, 0, 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " stored " << c.direction << " " << c.steps
                                        << " " << int(c.storedDegree));
        const Sign sign = Make(c.type, c.degree);
        for (SInt16 i = 0; i < c.turns; ++i) {
            sign->RotateClockwise(false, false);
        }
        // Set after the turns, so that the glyph is already final and only the fields disagree
        // with it. Turning afterwards would start from the damaged values.
        sign->SetDirection(c.direction);
        sign->SetDegreesOfRotation(c.steps);
        sign->SetDegree(c.storedDegree);
        StScoreReadLog log;
        const std::unique_ptr<CSymbol> back = ReadBack(Record(*sign));
        auto* read = dynamic_cast<CSpaceMeasure*>(back.get());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->GetChar(), sign->GetChar());
        EXPECT_EQ(read->GetDirection(), c.directionRead);
        EXPECT_EQ(read->GetDegreesOfRotation(), c.stepsRead);
        EXPECT_EQ(read->GetDegree(), c.degreeRead);
        EXPECT_FALSE(log.Notes().empty());
    }
    // A glyph of the over-front font that no type has: the record's values, held within range.
    const Sign sign = Make(CSpaceMeasure::KSignFront1Degree, 2);
    // 240 lies above 224, the last over-front glyph of any type, so nothing can be derived from
    // it. Direction 9 is held to 7, while degree 7 fits the stored range of 1 to 8 and stays,
    // which leaves a single note.
    sign->SetChar(240);
    sign->SetDirection(9);
    sign->SetDegree(7);
    StScoreReadLog log;
    const std::unique_ptr<CSymbol> back = ReadBack(Record(*sign));
    auto* read = dynamic_cast<CSpaceMeasure*>(back.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetChar(), 240);
    EXPECT_EQ(read->GetDirection(), 7);
    EXPECT_EQ(read->GetDegree(), 7);
    EXPECT_EQ(log.Notes().size(), 1u);
}

TEST_F(SpaceMeasure, ADamagedRecordLeavesTheRestOfTheScoreToBeRead) {
    gVerboseSave = false;
    const Sign damaged = Make(CSpaceMeasure::KSignFront1Degree, 2);
    // Two fields are damaged in one record, and two notes are expected in the report below.
    // Neither counts as an error: the report's error stays 0.
    damaged->SetDegree(0);
    damaged->SetDirection(9);
    const Sign after = Make(CSpaceMeasure::Contract1Degree, 3);
    // The closing bytes that let the reader report the end of the score. They contain a zero byte,
    // so the length 5 is passed explicitly; without it the string would stop after the first
    // character.
    const std::string bytes = Record(*damaged) + Record(*after) + std::string("0\0 ;\r", 5);
    CHandleStream in(ByteBlock(bytes.begin(), bytes.end()));
    const SScoreReadReport report = score->OpenFile(in, SInt16(gVersionNumber));
    EXPECT_TRUE(report.endReached);
    EXPECT_EQ(report.error, 0);
    EXPECT_EQ(report.notes.size(), 2u);
    std::vector<SInt16> read;
    for (LPane* pane : score->GetSubPanes()) {
        if (auto* measure = dynamic_cast<CSpaceMeasure*>(pane)) {
            read.push_back(measure->GetChar());
        }
    }
    // Both signs must arrive, in the order written: 129 + 8 = 137 for the damaged one and 33 + 2 =
    // 35 for the one after it.
    EXPECT_EQ(read, (std::vector<SInt16>{damaged->GetChar(), after->GetChar()}));
}
