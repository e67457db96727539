/*
 * Checks CSpiral from the outside: building, storing, upgrading older records, flipping, resizing,
 * hit testing, drawing and the reuse of traces. Most tests describe a sign with an SForm, push it
 * through Apply, and then compare either the getters, the written bytes or the pixels and
 * operations that drawing leaves behind. Record and Read form the path through the stream, while
 * SameTrace compares the traces that drawing is based on. Magnification and square size are
 * globals, so the tests that vary them set them before the sign is made or traced.
 */
#include "CSpiral.h"

#include "BeepCounter.h"
#include "ScriptedEventSource.h"
#include "SignOps.h"
#include "SignRegistry.h"
#include "SymbolRecord.h"
#include "SymbolTestSupport.h"
#include "TracedSignTests.h"
#include "UTracedImage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numbers>
#include <optional>
#include <string>
#include <utility>

using namespace tracedsigns;

namespace {

using Sign = std::unique_ptr<CSpiral>;

// Filled by position in the test tables, so the order of the fields must stay as it is: SForm{450,
// 100, 2, 30, true, false, 1} is a sweep of 450 from 100, direction 2, line space 30, a head arrow
// only, rotation 1.
struct SForm {
    SInt16 degrees, start, direction, lineSpace;
    bool head, tail;
    SInt16 rotation;
};

// Labels a failed expectation inside the nested loops, where the line of the check alone does not
// tell which form failed. The two flags come out as 0 or 1.
std::string Name(const SForm& f) {
    return "deg " + std::to_string(f.degrees) + " start " + std::to_string(f.start) + " dir " +
           std::to_string(f.direction) + " space " + std::to_string(f.lineSpace) + " head " +
           std::to_string(f.head) + " tail " + std::to_string(f.tail) + " rot " + std::to_string(f.rotation);
}

// Sets the seven fields of the form and nothing else: size, line thickness and mask stay as the
// sign has them, so tests that depend on those set them separately.
void Apply(CSpiral& sign, const SForm& f) {
    sign.SetDegrees(f.degrees);
    sign.SetStartAngle(f.start);
    sign.SetDirection(f.direction);
    sign.SetLineSpace(f.lineSpace);
    sign.SetHeadArrow(f.head);
    sign.SetTailArrow(f.tail);
    sign.SetRotation(f.rotation);
}

// A record of a spiral at (30, 40), 28 x 28, thickness 2, with the given own fields.
std::string Record(long mask1, long degrees, long start, long direction, long lineSpace, long mask2,
                   long head, long tail, long rotation) {
    // The mask is written twice, once before the sweep and once after the line space. The two
    // parameters let a test give them different values and see which one the reader keeps.
    return Tokens({kSpiralRecord, 30, 40, 28, 28, 0, 0, 0, 0, 2, mask1, degrees, start, direction, lineSpace,
                   mask2, head, tail, rotation}) +
           RecordEnd();
}

// The null check here only records a failure and goes on, so a caller that uses the sign over
// several lines asserts again before it dereferences it.
Sign Read(const std::string& bytes, SInt16 version) {
    Sign sign(ReadRecord<CSpiral>(bytes, kSpiralRecord, version));
    EXPECT_NE(sign, nullptr);
    return sign;
}

// The compass angle (0 up, growing clockwise) of p seen from c.
double Compass(double px, double py, double cx, double cy) {
    // The arguments of atan2 are swapped against the usual order so that 0 points up, and cy - py
    // turns the downward y axis around. A point straight right of the centre gives atan2(1, 0) =
    // 90; one straight left gives -90, which becomes 270.
    double a = std::atan2(px - cx, cy - py) * 180.0 / std::numbers::pi;
    return a < 0 ? a + 360.0 : a;
}

bool SameTrace(const CSpiral::STrace& a, const CSpiral::STrace& b) {
    // Two arrows are equal when both are missing or when all three points agree. The test of x
    // before the points keeps an empty optional from being dereferenced.
    const auto arrow = [](const std::optional<CSpiral::SArrowStrokes>& x,
                          const std::optional<CSpiral::SArrowStrokes>& y) {
        return x.has_value() == y.has_value() &&
               (!x || (x->tip == y->tip && x->first == y->first && x->second == y->second));
    };
    return a.curve == b.curve && arrow(a.head, b.head) && arrow(a.tail, b.tail) && a.image == b.image &&
           a.frame == b.frame && a.pen == b.pen;
}

double AngleBetween(double a, double b) {
    // The shorter way round the circle: 350 and 10 differ by 340, so the result is 20. The
    // remainder also takes angles outside one turn: -170 against 190 differs by 360 and gives 0.
    const double d = std::fmod(std::abs(a - b), 360.0);
    return std::min(d, 360.0 - d);
}

class Spiral : public ScoreWindow {
protected:
    // A spiral in the score at (left, top).
    CSpiral* Place(SInt32 left, SInt32 top, SInt32 width, SInt32 height, const SForm& form) {
        // The sign is created inside the score and handed back as a bare pointer. Its thickness of
        // 2 is the one that Record writes, so a placed sign can be compared with such a record.
        auto* sign = new CSpiral(PaneAt(left, top, width, height, score), ImageOf(width, height));
        sign->SetLineThickness(2);
        Apply(*sign, form);
        return sign;
    }
};

} // namespace

TEST_F(Spiral, MakeSpiralTakesItsSettingsAndThickensWithTheMagnification) {
    // The thickness follows the magnification, 2 * 1.5 = 3, while the frame follows the square
    // size: two squares each way, 14 and then 20 pixels.
    for (const auto& [mag, sq, thickness] : {std::tuple{1.0f, 7, 2}, std::tuple{1.5f, 10, 3}}) {
        gMagFactor = mag;
        gSqSize = sq;
        Sign sign(
            CSpiral::MakeSpiral(270, 45, CSpiral::CounterClockwise, 20, true, false, CSpiral::TiltedRight));
        EXPECT_EQ(PortFrame(*sign), MakeRect(0, 0, 2 * sq, 2 * sq));
        EXPECT_EQ(sign->GetLineThickness(), thickness);
        EXPECT_EQ(sign->GetUserCon(), static_cast<SInt32>(FourCC("Spir")));
        EXPECT_EQ(sign->GetDegrees(), 270);
        EXPECT_EQ(sign->GetStartAngle(), 45);
        EXPECT_EQ(sign->GetDirection(), CSpiral::CounterClockwise);
        EXPECT_EQ(sign->GetLineSpace(), 20);
        EXPECT_TRUE(sign->GetHeadArrow());
        EXPECT_FALSE(sign->GetTailArrow());
        EXPECT_EQ(sign->GetRotation(), CSpiral::TiltedRight);
        EXPECT_EQ(sign->GetSelectable(), 1);
        EXPECT_FALSE(sign->ShiftKeyCopiesOnPlacement());
    }
}

TEST_F(Spiral, RecordRoundTripsAndTheSecondMaskWins) {
    auto* sign = Place(30, 40, 28, 28, SForm{450, 100, 2, 30, true, false, 1});
    sign->SetMask(5);
    // Selectability and the back colour are set to unusual values although the expected record has
    // no place for them. The bytes must come out the same regardless, and the sign read back must
    // be selectable again.
    sign->SetSelectable(0);
    sign->SetBackColor(RGBColor{0xDEDE, 0xDEDE, 0xDEDE});
    const std::string bytes = Record(5, 450, 100, 2, 30, 5, 1, 0, 1);
    CHandleStream out;
    sign->WriteInfoToHandle(out, Point{0, 0});
    EXPECT_EQ(Bytes(out), bytes);

    Sign back = Read(bytes, 4700);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetDegrees(), 450);
    EXPECT_EQ(back->GetStartAngle(), 100);
    EXPECT_EQ(back->GetDirection(), 2);
    EXPECT_EQ(back->GetLineSpace(), 30);
    EXPECT_EQ(back->GetMask(), 5);
    EXPECT_TRUE(back->GetHeadArrow());
    EXPECT_FALSE(back->GetTailArrow());
    EXPECT_EQ(back->GetRotation(), 1);
    EXPECT_EQ(back->GetSelectable(), 1);
    EXPECT_EQ(back->GetUserCon(), static_cast<SInt32>(FourCC("Spir")));
    // The smart pointer gives the sign up before it goes into the score. Writing it from there
    // must give the same bytes, which also shows that reading lost none of the stored fields.
    CSpiral* inScore = back.release();
    inScore->PutInside(score, true);
    CHandleStream again;
    inScore->WriteInfoToHandle(again, Point{0, 0});
    EXPECT_EQ(Bytes(again), bytes);

    // The first mask is 0 and the second 9, so only a reader that lets the later field overwrite
    // the earlier one gives 9. In the record above both were 5 and could not tell.
    EXPECT_EQ(Read(Record(1, 360, 0, 1, 0, 9, 0, 0, 0), 4700)->GetMask(), 9);

    // A copy keeps what is not stored too.
    std::unique_ptr<CSymbol> copy(sign->Copy(false));
    // The copy arrives as the base class. The cast shows that it really is a spiral and gives
    // access to its own getters.
    auto* copied = dynamic_cast<CSpiral*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetSelectable(), 0);
    EXPECT_EQ(copied->GetDegrees(), 450);
    EXPECT_EQ(copied->GetRotation(), 1);
}

// A spiral with one arrowhead keeps exactly that one in its copy, at its end or at its start.
TEST_F(Spiral, CopyKeepsExactlyTheArrowheadItHas) {
    for (const bool head : {true, false}) {
        // The two arrows are always opposite here, so a copy that swapped them, or took one flag
        // for both, would fail in at least one of the two rounds.
        auto* sign = Place(30, 40, 28, 28, SForm{450, 100, 2, 30, head, !head, 1});
        std::unique_ptr<CSymbol> copy(sign->Copy(false));
        auto* copied = dynamic_cast<CSpiral*>(copy.get());
        ASSERT_NE(copied, nullptr);
        EXPECT_EQ(copied->GetHeadArrow(), head);
        EXPECT_EQ(copied->GetTailArrow(), !head);
        // The bare pointer in copied stays usable after the release. The copy is put into the
        // score like the original, so that both records are written under the same conditions and
        // can be compared byte for byte.
        copy.release()->PutInside(score, true);
        CHandleStream original, fromCopy;
        sign->WriteInfoToHandle(original, Point{0, 0});
        copied->WriteInfoToHandle(fromCopy, Point{0, 0});
        EXPECT_EQ(Bytes(fromCopy), Bytes(original)) << (head ? "head" : "tail");
    }
}

TEST_F(Spiral, OlderRecordsUpgradeTheirSweepAndStart) {
    struct Case {
        SInt16 version;
        long degrees, start, lineSpace;
        SInt16 wantDegrees, wantStart;
    };
    // Up to 4403 a sweep is multiplied by 45, so 8 becomes 360; from 4404 it is taken as it is.
    // Side codes become angles up to 4519: 2 gives 90, and with line space 0 the arc's 21 is
    // added, 90 + 21 = 111. A code without a side counts as 0 before that addition, hence 21 for
    // arcs and 0 for spirals. In the last row 30000 * 45 would not fit 16 bits; the result is held
    // at 7200, twenty full turns.
    const Case cases[] = {
        {4403, 8, 3000, 10, 360, 0},     // sweeps in eighths of a turn; side code out of range
        {4404, 8, 2, 10, 8, 90},         // degrees; side code 2
        {4519, 8, 2, 0, 8, 111},         // an arc's start moves on by 21 degrees
        {4519, 8, 2, 10, 8, 90},         // a spiral's does not
        {4520, 8, 2, 0, 8, 2},           // the start is an angle
        {4500, 8, 0, 0, 8, 21},          // codes without a side
        {4500, 8, 4, 10, 8, 0},          //
        {4500, 8, 9, 0, 8, 21},          //
        {4500, 8, 1, 10, 8, 135},        //
        {4500, 8, 8, 10, 8, 180},        //
        {4000, 30000, 5, 10, 7200, 315}, // damaged: the sweep is bounded before it is multiplied
    };
    for (const Case& c : cases) {
        // Just the sweep, the start and the line space vary; the direction is 1 and the masks,
        // arrows and rotation are 0, so a wrong result can come from the upgrade alone.
        Sign sign = Read(Record(0, c.degrees, c.start, 1, c.lineSpace, 0, 0, 0, 0), c.version);
        ASSERT_NE(sign, nullptr);
        EXPECT_EQ(sign->GetDegrees(), c.wantDegrees) << c.version << " " << c.degrees;
        EXPECT_EQ(sign->GetStartAngle(), c.wantStart) << c.version << " " << c.start;
    }
}

TEST_F(Spiral, DamagedFieldsAreBoundedAndNoted) {
    // Created before the read, so that the notes made during it are there to be counted.
    StScoreReadLog log;
    Sign sign = Read(Record(0, -5, 20000, 7, 500, 0, 1, 1, 9), 4700);
    ASSERT_NE(sign, nullptr);
    EXPECT_EQ(sign->GetDegrees(), 0);
    EXPECT_EQ(sign->GetStartAngle(), CSpiral::kMostStartAngle);
    EXPECT_EQ(sign->GetDirection(), CSpiral::CounterClockwise);
    EXPECT_EQ(sign->GetLineSpace(), 100);
    EXPECT_EQ(sign->GetRotation(), CSpiral::TiltedRight);
    // One note for each field out of range: sweep -5, start 20000, direction 7, line space 500 and
    // rotation 9. The valid masks and arrows add none.
    EXPECT_EQ(log.Notes().size(), 5u);
    // A record cut short fails in the stream.
    const std::string whole = Record(0, 90, 0, 1, 0, 0, 0, 0, 0);
    // The cut leaves the leading code intact. It is read first because it selects the reader, and
    // the failure then has to come from the fields behind it.
    CHandleStream in = Reader(whole.substr(0, whole.size() / 2));
    UInt8 code = 0;
    in >> code;
    // The delete is for the failing case of this test: if the read returned a sign instead of
    // throwing, it would be freed rather than leaked.
    EXPECT_THROW(delete FindElementReader(code).read(in, 4700, nullptr), LException);
}

TEST_F(Spiral, FlipsMirrorTheStartAndTurnTheDirectionWithoutABeep) {
    struct Case {
        bool horizontal;
        SInt16 start, direction, wantStart, wantDirection;
    };
    // A horizontal flip takes the start from 360, so 90 becomes 270 and 0 becomes 360, which is
    // not folded back to 0. A vertical flip takes it from 180 and adds a turn when that is
    // negative: 180 - 200 = -20 gives 340. Directions 1 and 2 change places, and the value 3,
    // which is neither, is left alone.
    const Case cases[] = {
        {true, 0, 1, 360, 2},    {true, 90, 2, 270, 1}, {false, 90, 1, 90, 2},
        {false, 200, 2, 340, 1}, {false, 180, 1, 0, 2}, {true, 45, 3, 315, 3},
    };
    // Counts over all the cases together, so a single beep in any of them fails the test.
    BeepCounter beeps;
    for (const Case& c : cases) {
        Sign sign(CSpiral::MakeSpiral(180, c.start, c.direction, 0, false, false, 0));
        if (c.horizontal) {
            sign->FlipHorizontal(0);
        } else {
            sign->FlipVertical(0);
        }
        EXPECT_EQ(sign->GetStartAngle(), c.wantStart) << c.start;
        EXPECT_EQ(sign->GetDirection(), c.wantDirection) << c.start;
    }
    EXPECT_EQ(beeps.Count(), 0);
}

TEST_F(Spiral, ShiftDragKeepsTheFrameSquare) {
    struct Case {
        UInt16 modifiers;
        SInt32 width, height;
    };
    // Dragged up and right to 40 x 26 from the bottom-left corner, which stays: whole squares;
    // with Shift the shorter side, as dragged; with Option as well, the frame as dragged.
    for (const Case c :
         {Case{shiftKey, 26, 26}, Case{0, 35, 21}, Case{UInt16(shiftKey | optionKey), 40, 26}}) {
        auto* sign = Place(70, 70, 14, 14, SForm{360, 180, 1, 0, false, false, 0});
        ScriptedEventSource events;
        // The whole drag is scripted before SizeSelf is called, since SizeSelf follows the mouse
        // itself until the button is released. The press is on row 83, the last one inside a frame
        // whose bottom is 84.
        events.Press(Global(70, 83), c.modifiers);
        events.SetModifiers(c.modifiers);
        events.MoveTo(Global(110, 58)).Release();
        sign->SizeSelf(MouseDown(70, 83, c.modifiers));
        // The left edge 70 and the bottom 84 are fixed, so the top moves with the height. The drag
        // to (110, 58) spans 110 - 70 = 40 by 84 - 58 = 26; in whole squares of 7 that is 35 by
        // 21, and the shorter side makes it 26 by 26.
        EXPECT_EQ(PortFrame(*sign), MakeRect(70, 84 - c.height, 70 + c.width, 84)) << c.modifiers;
        delete sign;
    }
}

TEST_F(Spiral, GeometryOfTheOffscreenImage) {
    Sign sign(CSpiral::MakeSpiral(360, 0, 1, 10, false, false, 0));
    SizeTo(*sign, 28, 28);
    // Measured in the enlarged image, where 28 pixels of frame become 112, not in screen pixels.
    // Adding one arrow takes exactly this delta off each half: 48 - 14 = 34.
    EXPECT_EQ(sign->CalcArrowDelta(), 14);
    EXPECT_EQ(sign->CalcWidth(), 48.0f);
    EXPECT_EQ(sign->CalcHeight(), 48.0f);
    sign->SetTailArrow(true);
    EXPECT_EQ(sign->CalcWidth(), 34.0f);
    EXPECT_EQ(sign->CalcHeight(), 34.0f);
    // An arc is framed at screen scale: the plain halves and a small arrow.
    sign->SetLineSpace(0);
    EXPECT_EQ(sign->CalcArrowDelta(), 3);
    EXPECT_EQ(sign->CalcWidth(), 14.0f);

    // The image is as fine at every magnification, and a magnification of 0 cannot make it endless.
    for (const auto& [mag, side] : {std::pair{2.0f, 56}, std::pair{1.0f, 28}, std::pair{0.0f, 28}}) {
        // A side of 28 at magnification 1 and a side of 56 at magnification 2 show the same sign,
        // so both must give an image of 112. A magnification of 0 has to behave like 1 here
        // instead of being divided by.
        gMagFactor = mag;
        const Rect bounds = UTracedImage::Bounds(Rect{0, 0, side, side}, UTracedImage::Scale(side, side));
        EXPECT_EQ(bounds, MakeRect(0, 0, 112, 112)) << mag;
    }
    gMagFactor = 1.0f;
    // For a huge frame the scale is lowered until the image has no more than 16 * 1024 * 1024
    // pixels. The products are taken in double, and the 1 leaves room for the rounding of the
    // scale.
    const float k = UTracedImage::Scale(20000, 20000);
    EXPECT_LE(double(k) * k * 20000.0 * 20000.0, 16.0 * 1024 * 1024 + 1);
}

TEST_F(Spiral, ArrowheadsAndCompassStepsFollowTheSweep) {
    Sign sign(CSpiral::MakeSpiral(90, 0, 1, 10, true, true, 0));
    EXPECT_EQ(sign->ChooseHeadArrow(), CSpiral::RightArrow);
    EXPECT_EQ(sign->ChooseTailArrow(), CSpiral::LeftBottomArrow);
    // The shapes are chosen from the current settings at each call. Turning the direction changes
    // the tail's shape here and leaves the head's as it was.
    sign->SetDirection(2);
    EXPECT_EQ(sign->ChooseHeadArrow(), CSpiral::RightArrow);
    EXPECT_EQ(sign->ChooseTailArrow(), CSpiral::RightTopArrow);

    struct Case {
        SInt16 start, degrees, direction, lineSpace;
        UInt8 tail, head;
    };
    // The first two rows differ in direction alone. The fourth and fifth differ only in line space
    // and expect the same steps, so an arc and a spiral agree there. Starts of 361 and -30 lie
    // outside one turn and must still give a step.
    const Case cases[] = {
        {100, 180, 1, 10, 7, 1}, {100, 180, 2, 10, 9, 15}, {361, 0, 1, 10, 0, 0},   {90, 180, 1, 10, 8, 0},
        {90, 180, 1, 0, 8, 0},   {0, 90, 2, 10, 5, 8},     {-30, 45, 1, 10, 11, 1},
    };
    for (const Case& c : cases) {
        Sign s(CSpiral::MakeSpiral(c.degrees, c.start, c.direction, c.lineSpace, true, true, 0));
        EXPECT_EQ(s->GetTailArrowDirection(), c.tail) << c.start << " " << c.direction;
        EXPECT_EQ(s->GetHeadArrowDirection(), c.head) << c.start << " " << c.direction << " " << c.lineSpace;
    }
}

// The tail lies at the start angle and the head at the end of the sweep, on the curve that is
// drawn, for every form; floor pins are made at these points.
TEST_F(Spiral, EndPointsAreWhereTheCurveIsDrawn) {
    const SInt32 side = 140;
    for (const SInt16 rotation : {0, 1, 2}) {
        for (const SInt16 direction : {1, 2}) {
            for (const SInt16 lineSpace : {0, 25}) {
                for (const auto& [start, degrees] : {std::pair{90, 90}, std::pair{30, 200}}) {
                    const SForm form{SInt16(degrees), SInt16(start), direction, lineSpace, true,
                                     false,           rotation};
                    Sign sign(CSpiral::MakeSpiral(0, 0, 1, 0, false, false, 0));
                    SizeTo(*sign, side, side);
                    // The form is applied after the frame has its final size, and the arrow
                    // positions are asked for only then, as they depend on both.
                    Apply(*sign, form);
                    const Point tail = sign->GetTailArrowPosition();
                    const Point head = sign->GetHeadArrowPosition();
                    const double centre = side / 2.0;
                    // Not folded into one turn: 30 - 200 = -170 stays negative, and AngleBetween
                    // treats it as 190.
                    const double end = direction == 1 ? start + degrees : start - degrees;
                    EXPECT_LT(AngleBetween(Compass(tail.h, tail.v, centre, centre), start), 8.0)
                        << Name(form);
                    EXPECT_LT(AngleBetween(Compass(head.h, head.v, centre, centre), end), 8.0) << Name(form);
                    // Close to the centre an angle says little, so the tail must also lie more
                    // than half a radius out: over 35 pixels from the centre of a 140 pixel frame.
                    const double radius = std::hypot(tail.h - centre, tail.v - centre);
                    EXPECT_GT(radius, side / 4.0) << Name(form);
                    // Drawn only after the positions were taken, so the points are compared with
                    // real pixels and not with another calculation.
                    const SDrawn drawn(*sign);
                    // On the line, or beside where a framed arc's rasterising ends it.
                    for (const Point p : {tail, head}) {
                        EXPECT_LE(DistanceToInk(drawn.ink, p.h, p.v, 3), 1)
                            << Name(form) << " " << p.h << "," << p.v;
                    }
                }
            }
        }
    }
}

// A click on any drawn pixel selects the sign; five pixels from every drawn pixel it does not.
TEST_F(Spiral, ClicksHitWhatIsDrawn) {
    // Covers a spiral without arrows, arrows at both ends or at one, an arc, both directions, all
    // three rotations and a sweep of more than one turn.
    const SForm forms[] = {
        {360, 180, 1, 40, false, false, 0}, {300, 90, 2, 30, true, true, 0},   {270, 0, 1, 0, true, true, 0},
        {300, 45, 2, 20, true, false, 1},   {400, 270, 1, 50, false, true, 2},
    };
    for (const SForm& form : forms) {
        const SInt32 left = 60, top = 50, width = 49, height = 42;
        auto* sign = Place(left, top, width, height, form);
        const SDrawn drawn(*sign);
        // Without ink every pixel would count as far away and the misses would pass for the wrong
        // reason, so this stops the test.
        ASSERT_GT(drawn.ink.Count(), 40) << Name(form);
        int far = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const int d = DistanceToInk(drawn.ink, x, y, 5);
                // Pixels at a distance of 1 to 4 are left open: a click there may hit or miss. Of
                // those farther away every second one is tried, in a checkerboard pattern.
                if (d == 0 || (d >= 5 && (x + y) % 2 == 0)) {
                    far += d >= 5;
                    // The ink is in the sign's own coordinates, the click in the score's, hence
                    // the added left and top.
                    EXPECT_EQ(sign->PointIsInFrame(left + x, top + y), d == 0)
                        << Name(form) << " at " << x << "," << y;
                }
            }
        }
        // Makes sure that misses were tried at all, and not only hits.
        EXPECT_GT(far, 20) << Name(form);
        delete sign;
    }
}

TEST_F(Spiral, SelectedSignsTakeEveryClickAndThePreviewNone) {
    auto* sign = Place(60, 50, 42, 42, SForm{90, 0, 1, 10, false, false, 0});
    const SInt32 h = 60 + 38, v = 50 + 38; // far from the quarter turn at the top right
    EXPECT_FALSE(sign->PointIsInFrame(h, v));
    // Once the sign is selected its whole frame takes clicks, so the same point that missed the
    // curve now hits.
    sign->MakeHot();
    EXPECT_TRUE(sign->PointIsInFrame(h, v));
    EXPECT_FALSE(sign->PointIsInFrame(60 + 50, v)); // outside the frame
    // The sign is still selected at this point, so this shows that being unselectable overrides
    // the selection.
    sign->SetSelectable(0);
    EXPECT_FALSE(sign->PointIsInFrame(h, v));
    // The selection list is global and outlives the sign, so it is emptied before the sign is
    // deleted.
    gSelectionList.RemoveAllItemsAfter(0);
    delete sign;
}

// Thin lines stay whole when the fine image is shrunk onto the frame, and what the curve does not
// cover keeps what was drawn before.
TEST_F(Spiral, EveryFormDrawsOneContinuousLineOverWhatIsBelow) {
    for (const float mag : {1.0f, 1.5f}) {
        gMagFactor = mag;
        for (const SInt16 rotation : {0, 1, 2}) {
            for (const SInt16 direction : {1, 2}) {
                for (const SInt16 thickness : {1, 2}) {
                    const SForm form{500, 135, direction, 60, false, false, rotation};
                    Sign sign(CSpiral::MakeSpiral(0, 0, 1, 0, false, false, 0));
                    SizeTo(*sign, 63, 50);
                    Apply(*sign, form);
                    // Set after Apply, which does not touch the thickness. One pixel is the hard
                    // case: a line that thin is the first to break up when the image is reduced.
                    sign->SetLineThickness(thickness);
                    const QRgb grey = 0x808080;
                    const SDrawn drawn(*sign, grey);
                    EXPECT_GT(drawn.ink.Count(), 60) << Name(form);
                    // A gap anywhere along the curve would split the ink into two or more pieces.
                    // The sweep of 500 goes 140 degrees past a full turn, so neighbouring windings
                    // are tested as well.
                    EXPECT_EQ(Pieces(drawn.ink), 1)
                        << Name(form) << " thickness " << thickness << " mag " << mag;
                    // Only the sign's colour was added: no white from the image's background.
                    for (int y = 0; y < drawn.ink.height; ++y) {
                        for (int x = 0; x < drawn.ink.width; ++x) {
                            const QRgb c = drawn.port->At(x, y);
                            // Exactly two colours are allowed. A blended edge would show up as an
                            // in-between grey and fail just like leftover white.
                            ASSERT_TRUE(c == grey || c == 0) << Name(form) << " at " << x << "," << y;
                        }
                    }
                }
            }
        }
    }
}

TEST_F(Spiral, ASweepOfNothingDrawsADot) {
    // Both arrows are asked for although there is no sweep to give them a direction. Head and tail
    // must then coincide, and the limits must stay within the frame's 28 pixels.
    Sign sign(CSpiral::MakeSpiral(0, 90, 1, 50, true, true, 1));
    SizeTo(*sign, 28, 28);
    const SDrawn drawn(*sign);
    EXPECT_GT(drawn.ink.Count(), 0);
    EXPECT_EQ(sign->GetHeadArrowPosition(), sign->GetTailArrowPosition());
    const Rect limits = sign->CalcDrawingLimits();
    EXPECT_LE(limits.right, 28);
    EXPECT_GE(limits.left, 0);
}

TEST_F(Spiral, DrawingLimitsAreTheDrawnExtent) {
    // A quarter turn from the top to the right: the top right quarter of the frame.
    auto* sign = Place(60, 50, 56, 56, SForm{90, 0, 1, 10, false, false, 0});
    const SDrawn drawn(*sign);
    // Starts inside out, so the first pixel found replaces all four sides. Right and bottom are
    // one past the last pixel, as in any Rect.
    Rect ink{1000, 1000, -1, -1};
    for (int y = 0; y < 56; ++y) {
        for (int x = 0; x < 56; ++x) {
            if (drawn.ink(x, y)) {
                ink = Rect{std::min(ink.top, SInt32(y)), std::min(ink.left, SInt32(x)),
                           std::max(ink.bottom, SInt32(y + 1)), std::max(ink.right, SInt32(x + 1))};
            }
        }
    }
    const Rect limits = sign->CalcDrawingLimits();
    EXPECT_NEAR(limits.left, ink.left, 1);
    EXPECT_NEAR(limits.top, ink.top, 1);
    EXPECT_NEAR(limits.right, ink.right, 1);
    EXPECT_NEAR(limits.bottom, ink.bottom, 1);
    // The centre of the frame is at 28. Limits that simply repeated the frame would start at 0 and
    // fail here.
    EXPECT_GT(limits.left, 20);
    // The limits are relative to the sign, whose left edge is at 60 in the score.
    EXPECT_EQ(sign->CalcRightSideOfFrame(), 60 + limits.right);
    delete sign;
}

// Arrowheads at the top or left of a curve keep their strokes inside the image they are drawn
// into: nothing of them is cut off.
TEST_F(Spiral, ArrowheadsStayInsideTheImage) {
    for (const SInt16 rotation : {0, 1, 2}) {
        for (const SInt16 direction : {1, 2}) {
            for (const SInt16 start : {0, 90, 180, 270}) {
                const SForm form{90, start, direction, 30, true, true, rotation};
                Sign sign(CSpiral::MakeSpiral(0, 0, 1, 0, false, false, 0));
                SizeTo(*sign, 42, 42);
                Apply(*sign, form);
                const CSpiral::STrace trace = sign->Trace(Rect{0, 0, 42, 42});
                // Both arrows must be there before the loop dereferences them.
                ASSERT_TRUE(trace.head && trace.tail) << Name(form);
                for (const auto& arrow : {*trace.head, *trace.tail}) {
                    for (const Point p : {arrow.tip, arrow.first, arrow.second}) {
                        // The pen extends right of and below its point, so the pen size is added
                        // only on those two sides.
                        EXPECT_TRUE(p.h >= trace.image.left && p.v >= trace.image.top &&
                                    p.h + trace.pen <= trace.image.right &&
                                    p.v + trace.pen <= trace.image.bottom)
                            << Name(form) << " " << p.h << "," << p.v;
                    }
                }
            }
        }
    }
}

// The placement cursor shows the curve traced straight into its port at the frame's own scale,
// an arc included.
TEST_F(Spiral, TheCursorImageIsTracedAtTheFramesScale) {
    for (const SInt16 lineSpace : {0, 30}) {
        Sign sign(CSpiral::MakeSpiral(270, 0, 1, lineSpace, true, true, 0));
        SizeTo(*sign, 28, 28);
        // Set up before drawing, so that the operations are recorded instead of only leaving
        // pixels.
        RecordingPort port;
        sign->DrawForCursor();
        const std::vector<std::string> ops = Describe(port.Ops());
        ASSERT_GT(ops.size(), 20u) << lineSpace;
        for (const QDOp& op : port.Ops()) {
            // Lines alone mean that the curve was traced directly: a copied image would appear as
            // an operation of another kind.
            ASSERT_EQ(op.shape.kind, ShapeKind::line) << lineSpace;
            for (const Point p : {op.shape.a, op.shape.b}) {
                // The 28 pixel frame plus 4 on each side. Coordinates of the enlarged image could
                // run up to 112 and would fall outside.
                EXPECT_TRUE(p.h >= -4 && p.h <= 32 && p.v >= -4 && p.v <= 32) << lineSpace << " " << Pt(p);
            }
        }
        // The same deltas as before a cursor drawing, 3 for an arc and 14 for a spiral: the scale
        // used for the cursor must not stay behind in the sign.
        EXPECT_EQ(sign->CalcArrowDelta(), lineSpace == 0 ? 3 : 14); // back to the screen's forms
    }
}

// A spiral keeps its last traces; whatever changes what it would draw traces it anew: after each
// change the kept trace must be the one a spiral that never traced before makes.
TEST_F(Spiral, AKeptTraceFollowsEveryChangeOfWhatIsDrawn) {
    const auto same = SameTrace;
    const Rect r{10, 20, 52, 62};
    // Each entry changes one input of the trace, to a value other than the one the sign starts
    // with. The functions get the rectangle too, because moving and resizing happen there and not
    // in the sign.
    const std::pair<const char*, std::function<void(CSpiral&, Rect&)>> changes[] = {
        {"degrees", [](CSpiral& s, Rect&) { s.SetDegrees(540); }},
        {"start", [](CSpiral& s, Rect&) { s.SetStartAngle(45); }},
        {"direction", [](CSpiral& s, Rect&) { s.SetDirection(CSpiral::CounterClockwise); }},
        {"line space", [](CSpiral& s, Rect&) { s.SetLineSpace(60); }},
        {"head arrow", [](CSpiral& s, Rect&) { s.SetHeadArrow(false); }},
        {"tail arrow", [](CSpiral& s, Rect&) { s.SetTailArrow(true); }},
        {"rotation", [](CSpiral& s, Rect&) { s.SetRotation(CSpiral::Untilted); }},
        {"thickness", [](CSpiral& s, Rect&) { s.SetLineThickness(4); }},
        {"magnification", [](CSpiral&, Rect&) { gMagFactor = 2.0f; }},
        {"frame moved", [](CSpiral&, Rect& at) { OffsetRect(at, 3, 5); }},
        {"frame resized", [](CSpiral&, Rect& at) { at.right += 9; }},
    };
    for (const auto& [what, change] : changes) {
        // Set back for each entry, since the magnification entry changes the global.
        gMagFactor = 1.0f;
        Sign sign(CSpiral::MakeSpiral(360, 90, CSpiral::Clockwise, 30, true, false, CSpiral::TiltedLeft));
        SizeTo(*sign, r.Width(), r.Height());
        Rect at = r;
        // Kept as a value, so later calls to Trace cannot alter what the result is compared with.
        const CSpiral::STrace before = sign->Trace(at);
        sign->Trace(Rect{0, 0, r.Height(), r.Width()}); // the second kept trace
        change(*sign, at);
        // Copied after the change, so it has the new settings.
        const Sign fresh(static_cast<CSpiral*>(sign->Copy(false)));
        const CSpiral::STrace after = sign->Trace(at);
        EXPECT_TRUE(same(after, fresh->Trace(at))) << what;
        // Guards the table itself: an entry without visible effect would pass the check above even
        // if an old trace were returned.
        EXPECT_FALSE(same(after, before)) << what << ": the change changes nothing drawn";
        EXPECT_TRUE(same(sign->Trace(at), after)) << what; // and is kept from then on
    }
    gMagFactor = 1.0f;
}

// Spirals share the traces of the spirals traced last: each must get the trace of its own form,
// size and place, never that of another spiral traced before it, whichever order they come in.
TEST_F(Spiral, SpiralsTakeOnlyTheTraceOfTheirOwnForm) {
    const auto same = SameTrace;
    struct SCase {
        const char* what;
        SForm form;
        SInt16 thickness;
        Rect at;
    };
    const SForm base{360, 90, CSpiral::Clockwise, 30, true, false, CSpiral::TiltedLeft};
    const Rect r{0, 0, 42, 42};
    // Every row after the first departs from the base in one respect; the arrows row swaps both
    // ends. Rect is given as top, left, bottom, right, so the moved frame is still 42 by 42 and
    // the resized one is 51 wide.
    const SCase cases[] = {
        {"base", base, 2, r},
        {"degrees", {540, 90, CSpiral::Clockwise, 30, true, false, CSpiral::TiltedLeft}, 2, r},
        {"start", {360, 45, CSpiral::Clockwise, 30, true, false, CSpiral::TiltedLeft}, 2, r},
        {"direction", {360, 90, CSpiral::CounterClockwise, 30, true, false, CSpiral::TiltedLeft}, 2, r},
        {"line space", {360, 90, CSpiral::Clockwise, 60, true, false, CSpiral::TiltedLeft}, 2, r},
        {"arrows", {360, 90, CSpiral::Clockwise, 30, false, true, CSpiral::TiltedLeft}, 2, r},
        {"rotation", {360, 90, CSpiral::Clockwise, 30, true, false, CSpiral::Untilted}, 2, r},
        {"thickness", base, 4, r},
        {"moved", base, 2, Rect{5, 3, 47, 45}},
        {"resized", base, 2, Rect{0, 0, 42, 51}},
    };
    // All the signs stay alive together, so that traces of several forms can be around at the same
    // time.
    std::vector<Sign> signs;
    for (const SCase& c : cases) {
        signs.emplace_back(CSpiral::MakeSpiral(0, 0, 1, 0, false, false, 0));
        SizeTo(*signs.back(), c.at.Width(), c.at.Height());
        Apply(*signs.back(), c.form);
        signs.back()->SetLineThickness(c.thickness);
    }
    // Forwards, then backwards with a second spiral of each form: each finds the traces of all
    // the others kept.
    for (const bool backwards : {false, true}) {
        for (std::size_t n = 0; n < std::size(cases); ++n) {
            // With ten cases the second pass runs from 9 down to 0, so each form now comes after
            // different neighbours than in the first.
            const std::size_t i = backwards ? std::size(cases) - 1 - n : n;
            const SCase& c = cases[i];
            Sign sign(backwards ? static_cast<CSpiral*>(signs[i]->Copy(false)) : nullptr);
            const CSpiral& spiral = backwards ? *sign : *signs[i];
            const CSpiral::STrace trace = spiral.Trace(c.at);
            // TraceAnew gives the reference, and Trace may answer from what was kept. A key that
            // left out one of the varied inputs would return a neighbour's trace here.
            EXPECT_TRUE(same(trace, spiral.TraceAnew(c.at))) << c.what << (backwards ? " again" : "");
            // The base is skipped because it would be compared with itself.
            if (i > 0) {
                EXPECT_FALSE(same(trace, signs[0]->TraceAnew(cases[0].at)))
                    << c.what << ": the case changes nothing drawn";
            }
        }
    }
}
