// Joint and limb signs: identifiers, joint marks and column offsets, limb marks and their removal,
// joints becoming limbs, and the records.

#include "CJoint.h"
#include "CLimb.h"

#include "BodySignRecords.h"
#include "CHandleStream.h"
#include "CScore.h"
#include "ImagePort.h"
#include "PaneInfos.h"
#include "SignRegistry.h"
#include "UNotationFonts.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using F = ETanzoFamily;

// The fonts are activated before a test makes its signs, and the magnification and the verbose
// flag, both global, are put back after it, so tests may change them freely and run in any
// sequence.
class JointLimb : public ::testing::Test {
protected:
    JointLimb() {
        UNotationFonts::Activate();
        gMagFactor = 1.0f;
    }
    ~JointLimb() override {
        gMagFactor = 1.0f;
        gVerboseSave = savedVerbose;
    }
    static SInt16 Font(F family) { return UGlyphTables::FamilyNumber(family); }
    // Starts from a known identifier because that selects the limb font, then swaps in the wanted
    // glyph. An unknown identifier would leave the font at 0.
    static std::unique_ptr<CLimb> LimbOf(SInt16 ch) {
        auto limb = std::make_unique<CLimb>(SInt32(CLimb::LeftThigh));
        limb->SetChar(ch);
        return limb;
    }
    std::string Record(CNonStretchSymbol& sign) { return bodysigns::RecordOf(sign, score.get()); }
    // Returns the base type, since joint and limb records both pass through here; callers cast to
    // find out which class was really made.
    static std::unique_ptr<CSymbol> ReadBack(const std::string& record, UInt8 expectedCode, SInt16 version) {
        return bodysigns::ReadRecord<CSymbol>(record, expectedCode, version);
    }
    std::unique_ptr<CScore> score =
        std::make_unique<CScore>(nullptr, PaneAt(0, 0, 300, 300), ImageOf(300, 300));
    // Initialised before the constructor body and the test run, so it holds the flag as it was
    // before this test touched it.
    Boolean savedVerbose = gVerboseSave;
};

} // namespace

TEST_F(JointLimb, IdentifiersMakeTheirGlyphs) {
    // The size of 30 expected below belongs to this magnification, so it is set before any sign is
    // built.
    gMagFactor = 2.0f;
    struct {
        bool joint;
        SInt32 id;
        SInt16 ch;
    } const cases[] = {
        {true, 5910, 33},
        {true, 5914, 41},
        {true, 5920, 48},
        {true, 5933, 62},
        {true, 5941, 43},
        {true, 5954, 34},
        {true, 5963, 57},
        {false, CLimb::LeftUpperArm, 208},
        {false, CLimb::RightInstep, 193},
        {false, CLimb::HeelTip, 100},
        {false, 5902, 86},
        {false, 5909, 158},
        {false, 5940, 128},
        {false, 5953, 91},
        {false, 5965, 89},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        // The two branches have unrelated pointer types, so one is cast to the shared base to give
        // the conditional a common type.
        std::unique_ptr<CNonStretchSymbol> sign(c.joint ? static_cast<CNonStretchSymbol*>(new CJoint(c.id))
                                                        : new CLimb(c.id));
        EXPECT_EQ(sign->GetFont(), Font(c.joint ? F::TanzoBody : F::TanzoLimb));
        EXPECT_EQ(sign->GetChar(), c.ch);
        EXPECT_EQ(sign->GetSize(), 30);
        EXPECT_EQ(sign->GetUserCon(), SInt32(c.joint ? CJoint::kUserCon : CLimb::kUserCon));
    }
    // Unknown identifiers do not fail: both classes fall back to font 0 and glyph 100. Glyph 100
    // is also what HeelTip gives, so only the font tells the two apart.
    for (const SInt32 unknown : {5915, 18, 36, 5901}) {
        EXPECT_EQ(CJoint(unknown).GetFont(), 0);
        EXPECT_EQ(CJoint(unknown).GetChar(), 100);
        EXPECT_EQ(CLimb(unknown).GetFont(), 0);
        EXPECT_EQ(CLimb(unknown).GetChar(), 100);
    }
}

TEST_F(JointLimb, JointMarksPickTheFamilyVariant) {
    // For glyph 58 the variants run 121 above right, 122 above left, 123 below left, 124 below
    // right. Mark 0 takes a variant back to its plain glyph, 136 to 34, and 131 goes straight to
    // 132 without being made plain first. Glyphs 43 and 62 have no variant for the mark and stay
    // as they are.
    struct {
        SInt16 ch;
        UInt8 mark;
        SInt16 expected;
    } const cases[] = {
        {58, CJoint::aboveLeftJoint, 122},
        {58, CJoint::belowLeftJoint, 123},
        {58, CJoint::aboveRightJoint, 121},
        {58, CJoint::belowRightJoint, 124},
        {34, CJoint::aboveLeftJoint, 136},
        {136, 0, 34},
        {37, CJoint::aboveRightJoint, 141},
        {53, CJoint::belowLeftJoint, 155},
        {131, CJoint::belowRightJoint, 132},
        {33, 3, 33},
        {33, 16, 33},
        {43, CJoint::aboveLeftJoint, 43},
        {62, CJoint::aboveLeftJoint, 62},
    };
    // One joint serves all rows; SetChar replaces the glyph each time, so no row depends on the
    // one before.
    CJoint joint(SInt32(5910));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ch << " mark " << int(c.mark));
        joint.SetChar(c.ch);
        joint.AddJointTick(c.mark);
        EXPECT_EQ(joint.GetChar(), c.expected);
    }
}

TEST_F(JointLimb, JointsShiftIntoTheirColumnByMagnification) {
    // The shift depends on the glyph and grows with magnification, but not by fractions: glyph 35
    // shifts 2 at magnification 1 and still 2 at 1.5, where plain scaling would give 3. Glyph 42
    // goes from 2 to 4 at magnification 2.
    struct {
        float mag;
        SInt16 ch;
        SInt16 dh;
    } const cases[] = {
        {1.0f, 34, 1}, {1.0f, 33, 1}, {1.0f, 35, 2}, {1.0f, 42, 2}, {1.0f, 43, 0},  {1.0f, 47, 0},
        {1.0f, 48, 1}, {1.0f, 57, 1}, {1.0f, 58, 1}, {1.0f, 62, 1}, {1.0f, 121, 0}, {2.0f, 34, 2},
        {2.0f, 42, 4}, {2.0f, 57, 2}, {2.0f, 45, 0}, {2.0f, 60, 2}, {2.0f, 32, 0},  {1.5f, 35, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mag << " " << c.ch);
        gMagFactor = c.mag;
        CJoint joint(SInt32(5910));
        joint.SetChar(c.ch);
        // No row expects 77, so a glyph without a shift must have 0 written to both outputs and
        // not merely be left alone.
        SInt16 dh = 77;
        SInt16 dv = 77;
        joint.CalcSquareOffset(dh, dv);
        EXPECT_EQ(dh, c.dh);
        EXPECT_EQ(dv, 0);
    }
}

TEST_F(JointLimb, LimbMarksAndUnadornAreInverse) {
    enum Mark { Bottom, Top, FingerR, FingerL, ThumbR, ThumbL, Tip };
    // The distance from plain to marked glyph differs between families. From 85 the right finger
    // is +3 and the right thumb +5; 158 has no finger variants, so its right thumb is +3; from 163
    // the left thumb is +3 and the right finger +4. Tip glyphs lie apart from the rest, such as
    // 252 for 116.
    struct {
        SInt16 plain;
        Mark mark;
        SInt16 marked; // the plain glyph again: no such variant
    } const cases[] = {
        {85, FingerR, 88},   {85, FingerL, 89},  {85, ThumbR, 90},   {85, ThumbL, 91},    {85, Tip, 99},
        {85, Bottom, 86},    {85, Top, 87},      {92, ThumbL, 98},   {92, Tip, 100},      {121, FingerL, 125},
        {121, Tip, 121},     {158, ThumbR, 161}, {158, ThumbL, 162}, {158, FingerR, 158}, {158, Top, 160},
        {163, FingerR, 167}, {163, ThumbL, 166}, {238, Bottom, 239}, {101, FingerR, 104}, {101, ThumbL, 105},
        {116, Tip, 252},     {106, Tip, 248},    {153, ThumbR, 157}, {153, Tip, 153},     {243, Tip, 249},
        {246, Tip, 254},     {244, Bottom, 244},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.plain << " mark " << int(c.mark));
        const auto limb = LimbOf(c.plain);
        switch (c.mark) {
        case Bottom:
            limb->SetBottomTick();
            break;
        case Top:
            limb->SetTopTick();
            break;
        case FingerR:
        case FingerL:
            // True selects the right-hand variant, false the left; the thumb call below works the
            // same way.
            limb->SetFingerTick(c.mark == FingerR);
            break;
        case ThumbR:
        case ThumbL:
            limb->SetThumbTick(c.mark == ThumbR);
            break;
        case Tip:
            limb->SetTipTick();
            break;
        }
        EXPECT_EQ(limb->GetChar(), c.marked);
        // Where the mark was refused the glyph is still plain and could take another one: 121 has
        // no tip variant but does have others. The second-mark check would be wrong for such rows.
        if (c.marked != c.plain) {
            // A marked glyph takes no second mark.
            limb->SetBottomTick();
            limb->SetTipTick();
            EXPECT_EQ(limb->GetChar(), c.marked);
        }
        // Runs for refused rows too, so removing marks from a plain glyph must change nothing.
        limb->Unadorn();
        EXPECT_EQ(limb->GetChar(), c.plain);
    }
    // Glyph 84 lies one below 85, the lowest family in the table, and has to come through both
    // calls unchanged.
    const auto plain = LimbOf(84);
    plain->SetTipTick();
    plain->Unadorn();
    EXPECT_EQ(plain->GetChar(), 84);
}

TEST_F(JointLimb, JointsBecomeLimbsKeepingStaffColourAndMask) {
    struct {
        SInt16 joint;
        SInt16 limb; // 0: refused
    } const cases[] = {{35, 203}, {42, 238}, {50, 163}, {57, 198}, {45, 0}, {34, 0}, {58, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.joint);
        // Conversion does not delete the joint, whether it succeeds or refuses, so both paths
        // below delete it themselves.
        auto* joint = new CJoint(SInt32(5910));
        joint->SetChar(c.joint);
        joint->SetFrameToCharWidth(false);
        joint->PutInside(score.get(), false);
        joint->PlaceInSuperImageAt(60, 80, false);
        joint->AttachToStaff(4);
        joint->SetColor(RGBColor{0xFFFF, 0, 0});
        joint->SetMask(1);
        joint->ChangeSize(20);
        // The place is noted after all the changes to the joint, so it is the one the limb has to
        // take over.
        SPoint32 jointAt;
        joint->GetFrameLocation(jointAt);

        auto limb = std::make_unique<CLimb>();
        ASSERT_EQ(limb->ConvertJointToLimb(joint), c.limb != 0);
        if (c.limb == 0) {
            // A refused conversion must leave the new limb outside every view.
            EXPECT_EQ(limb->GetSuperView(), nullptr);
            delete joint;
            continue;
        }
        EXPECT_EQ(limb->GetFont(), Font(F::TanzoLimb));
        EXPECT_EQ(limb->GetChar(), c.limb);
        EXPECT_EQ(limb->GetStaffNumber(), 4);
        EXPECT_EQ(limb->GetColor().red, 0xFFFF);
        EXPECT_EQ(limb->GetColor().green, 0);
        EXPECT_EQ(limb->GetMask(), 1);
        EXPECT_EQ(limb->GetSize(), 20);
        // The joint is still read here, which is why its deletion waits until the end.
        EXPECT_EQ(limb->GetPaneID(), joint->GetPaneID());
        EXPECT_EQ(limb->GetUserCon(), SInt32(CLimb::kUserCon));
        EXPECT_EQ(limb->GetSuperView(), score.get());
        SPoint32 limbAt;
        limb->GetFrameLocation(limbAt);
        EXPECT_EQ(limbAt.h, jointAt.h);
        EXPECT_EQ(limbAt.v, jointAt.v);
        // The limb belongs to the unique_ptr, so it is taken out of the score before it is
        // destroyed. The score outlives the loop and must not keep it.
        limb->PutInside(nullptr);
        delete joint;
    }
}

TEST_F(JointLimb, RecordsReadBack) {
    for (const bool verbose : {false, true}) {
        gVerboseSave = verbose;
        // Identifier 5929 gives a glyph whose below-left variant is 123, the value expected after
        // reading.
        CJoint joint(SInt32(5929));
        joint.AddJointTick(CJoint::belowLeftJoint);
        joint.SetMask(1);
        const std::string jointRecord = Record(joint);
        // Searching backwards from position 0 can only match at the very start, so this asks
        // whether the record begins with the label, which it must do only in verbose mode.
        EXPECT_EQ(jointRecord.rfind("#Joint\r", 0) == 0, verbose);
        std::string plain = jointRecord;
        if (verbose) {
            // Drops the label and the one character after it, eight in all, because reading starts
            // at the record proper.
            plain = jointRecord.substr(std::string("#Joint\r").size() + 1);
        }
        const auto jointBack = ReadBack(plain, CJoint::kRecordType, SInt16(gVersionNumber));
        auto* readJoint = dynamic_cast<CJoint*>(jointBack.get());
        ASSERT_NE(readJoint, nullptr);
        EXPECT_EQ(readJoint->GetChar(), 123);
        EXPECT_EQ(readJoint->GetMask(), 1);
        EXPECT_EQ(readJoint->GetUserCon(), SInt32(CJoint::kUserCon));
        // Compared with the full text, label included, since the verbose flag is still the same
        // when the copy is written.
        EXPECT_EQ(Record(*readJoint), jointRecord);
    }
    // With the flag off the limb's record carries no label and can be read back whole.
    gVerboseSave = false;
    const auto limb = LimbOf(163);
    limb->SetThumbTick(0);
    const std::string limbRecord = Record(*limb);
    const auto limbBack = ReadBack(limbRecord, CLimb::kRecordType, SInt16(gVersionNumber));
    auto* readLimb = dynamic_cast<CLimb*>(limbBack.get());
    ASSERT_NE(readLimb, nullptr);
    EXPECT_EQ(readLimb->GetChar(), 166);
    EXPECT_EQ(readLimb->GetUserCon(), SInt32(CLimb::kUserCon));
    EXPECT_EQ(Record(*readLimb), limbRecord);
    // The mark survives as part of the glyph, so a limb that has been read back can still be made
    // plain, 166 to 163.
    readLimb->Unadorn();
    EXPECT_EQ(readLimb->GetChar(), 163);
}

// A masked limb stands in the middle of its white box, with the margins it was given: its glyphs,
// like every glyph sign's, stand on the baseline.
TEST_F(JointLimb, AMaskedLimbStandsInTheMiddleOfItsBox) {
    for (const int widenings : {0, 1, 3}) {
        for (const SInt16 ch : {SInt16(85), SInt16(99), SInt16(163), SInt16(243)}) {
            SCOPED_TRACE(testing::Message() << ch << " widened " << widenings);
            const auto limb = LimbOf(ch);
            limb->SetFrameToCharWidth(false);
            // The mask supplies the white box; each widening below then adds one pixel to the
            // margin on every side.
            limb->SetMask(1);
            for (int i = 0; i < widenings; ++i) {
                limb->IncreaseMask();
            }
            SDimension32 size;
            limb->GetFrameSize(size);
            ImagePort port(int(size.width), int(size.height));
            Rect frame{0, 0, SInt32(size.height), SInt32(size.width)};
            limb->DoQDInstructions(frame);
            // The bounds start inside out, so the first ink pixel sets all four. If there is no
            // ink, right stays at -1 and the assertion after the loops stops the test.
            int left = int(size.width), right = -1, top = int(size.height), bottom = -1;
            for (int y = 0; y < int(size.height); ++y) {
                for (int x = 0; x < int(size.width); ++x) {
                    if (port.At(x, y) != 0xFFFFFF) {
                        left = std::min(left, x);
                        right = std::max(right, x);
                        top = std::min(top, y);
                        bottom = std::max(bottom, y);
                    }
                }
            }
            ASSERT_GE(right, 0) << port.Art();
            // With three widenings the margins are 1 + 3 = 4 at the sides and 2 + 3 = 5 above and
            // below.
            const int hPad = 1 + widenings;
            const int vPad = 2 + widenings;
            EXPECT_EQ(left, hPad) << port.Art();
            EXPECT_EQ(int(size.height) - 1 - bottom, vPad) << port.Art();
            EXPECT_EQ(top, vPad) << port.Art();
            // The left margin is exact, while the right one may differ from it by a single column.
            EXPECT_LE(std::abs((int(size.width) - 1 - right) - left), 1) << port.Art();
        }
    }
}
