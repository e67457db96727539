/*
 * Exercises a bow whose side is broken by a bulge that reaches across to the opposite edge of the
 * frame. The fixture builds a bow of a given size, and the tests then draw, click, drag, flip,
 * scale or store it and compare its frame, its three arc points and its strokes with literal
 * values. Arc points are local to the bow's frame, while drags and port frames use port
 * coordinates, so a moved frame leaves the points' origin at its own corner. Expected sizes are
 * counted in squares of 7 pixels.
 */
#include "CExclusionBow.h"

#include "BeepCounter.h"
#include "DragWindow.h"
#include "DrawnOps.h"
#include "ImagePort.h"
#include "RecordRoundTrip.h"
#include "SignRegistry.h"
#include "StreamBytes.h"
#include "SymbolRecord.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

// Adds a builder to the drag fixture, so that a test can state a bow by its port position, size
// and direction alone.
class ExclusionWindow : public DragWindow {
protected:
    // A bow on the score at port (left, top), w x h.
    std::unique_ptr<CExclusionBow> Bow(SInt32 left, SInt32 top, SInt32 w, SInt32 h, UInt8 direction) {
        // Pane and image get the same w and h, so a test starts with the two in agreement.
        return std::make_unique<CExclusionBow>(PaneAt(left, top, w, h, score), ImageOf(w, h), direction);
    }
};

} // namespace

// The bulge two squares high in the middle, on the bracket's side; the depth point across.
TEST_F(ExclusionWindow, ExclusionBowPointsOfANewBow) {
    // In a height of 42 the bulge of 14 starts at (42 - 14) / 2 = 14 and ends at 28, with the
    // depth point halfway at 21. The side of a right bow is the last pixel column, 21 - 1 = 20.
    std::unique_ptr<CExclusionBow> right = Bow(0, 0, 21, 42, CBow::RightBow);
    EXPECT_EQ(right->GetArcTop(), At(20, 14));
    EXPECT_EQ(right->GetArcBottom(), At(20, 28));
    EXPECT_EQ(right->GetArcDepth(), At(0, 21));
    // A left bow mirrors this: the side is column 0 and the depth point column 20.
    std::unique_ptr<CExclusionBow> left = Bow(0, 0, 21, 42, CBow::LeftBow);
    EXPECT_EQ(left->GetArcTop(), At(0, 14));
    EXPECT_EQ(left->GetArcBottom(), At(0, 28));
    EXPECT_EQ(left->GetArcDepth(), At(20, 21));
    std::unique_ptr<CExclusionBow> made(CExclusionBow::MakeExclusionBow(CBow::RightBow));
    EXPECT_EQ(made->GetUserCon(), static_cast<SInt32>(FourCC("EBow")));
    EXPECT_EQ(PortFrame(*made), MakeRect(0, 0, 7, 7));
    // A double line is refused: the setter leaves the solid type in place.
    made->SetLineType(CBow::DoubleLine);
    EXPECT_EQ(made->GetLineType(), CBow::SolidLine);
}

// The side stops at the bulge instead of being cleared under it; corner arcs h / 4 high, even
// below a square.
TEST_F(ExclusionWindow, ExclusionBowStrokes) {
    // Arc rectangles are written top, left, bottom, right, but line ends h before v. The corner
    // arc is 42 / 4 = 10 high and only its lower or upper half is used, so the side runs from 5 to
    // 37. It is cut into 5 to 14 and 28 to 37 around the bulge, whose oval is twice the frame's
    // width so that half of it spans the frame.
    std::unique_ptr<CExclusionBow> right = Bow(0, 0, 21, 42, CBow::RightBow);
    EXPECT_EQ(Drawn(*right, MakeRect(0, 0, 21, 42)),
              (Ops{"A 0,-21,10,21 0,90", "L 20,5 20,14", "L 20,28 20,37", "A 32,-21,42,21 90,90",
                   "A 14,0,28,42 0,-180"}));
    std::unique_ptr<CExclusionBow> left = Bow(0, 0, 21, 42, CBow::LeftBow);
    EXPECT_EQ(Drawn(*left, MakeRect(0, 0, 21, 42)), (Ops{"A 0,0,10,42 0,-90", "L 0,5 0,14", "L 0,28 0,37",
                                                         "A 32,0,42,42 -90,-90", "A 14,-21,28,21 0,180"}));
    // With a height of 20 the corner arc is 5 high, less than one square, and is not raised to 7.
    std::unique_ptr<CExclusionBow> small = Bow(0, 0, 14, 20, CBow::RightBow);
    EXPECT_EQ(Drawn(*small, MakeRect(0, 0, 14, 20)).front(), "A 0,-14,5,14 0,90");
    // A bulge whose bottom lies above its top leaves the side whole.
    right->SetArcBottom(At(20, 10));
    // With the top at 14 and the bottom at 10 the two side pieces become one line from 5 to 37,
    // and the bulge's arc is left out.
    EXPECT_EQ(Drawn(*right, MakeRect(0, 0, 21, 42)),
              (Ops{"A 0,-21,10,21 0,90", "L 20,5 20,37", "A 32,-21,42,21 90,90"}));
}

// What lies under the bulge stays: nothing is cleared, in the frame or beside it.
TEST_F(ExclusionWindow, ExclusionBowLeavesWhatLiesUnderIt) {
    ImagePort port(60, 50);
    // The red ground has to be laid before the bow is drawn; a pixel that is still red afterwards
    // was not touched.
    port.Image().fill(Qt::red);
    std::unique_ptr<CExclusionBow> bow = Bow(0, 0, 21, 42, CBow::RightBow);
    // The frame sits 20 pixels in from the left, which leaves room on both sides to sample. Local
    // column 20, the bow's side, becomes port column 40, and the bulge's far point becomes column
    // 20.
    Rect r = MakeRect(20, 0, 41, 42);
    bow->DoQDInstructions(r);
    // The value carries no alpha, because the port's pixels are compared as bare RGB, with black
    // as 0.
    const QRgb red = 0xFF0000;
    EXPECT_EQ(port.At(40, 21), red);                             // the side, where the bulge leaves it
    EXPECT_EQ(port.At(30, 21), red);                             // inside the bulge
    EXPECT_EQ(port.At(50, 21), red);                             // right of the frame
    EXPECT_EQ(port.At(40, 8), 0u);                               // the side above the bulge
    // The bulge covers rows 14 to 28, so its extreme may land on either of the two middle rows;
    // one black pixel is enough.
    EXPECT_TRUE(port.At(20, 20) == 0u || port.At(20, 21) == 0u); // the bulge's farthest point
}

// Clicks are matched to handles first, then the handles' drawing is checked, and last the height
// from which they appear.
TEST_F(ExclusionWindow, ExclusionBowHandles) {
    struct Case {
        Point where;
        SInt16 handle;
    };
    // 21 x 42 at (100, 100): the bulge's bottom point at (120, 128).
    const Case cases[] = {
        {At(118, 130), CExclusionBow::kBulge},      {At(105, 105), CExclusionBow::kTopEdge},
        {At(105, 135), CExclusionBow::kBottomEdge}, {At(105, 120), CExclusionBow::kLeftSide},
        {At(115, 120), CExclusionBow::kRightSide},  {At(90, 120), 0},
    };
    // The point (118, 130) also lies in the right half of the frame, so the bulge's handle has to
    // win over the side's. The point (90, 120) is left of the frame and gives 0.
    std::unique_ptr<CExclusionBow> bow = Bow(100, 100, 21, 42, CBow::RightBow);
    for (const Case& c : cases) {
        EXPECT_EQ(bow->IsClickInResizeHandle(c.where, MakeRect(100, 100, 121, 142)), c.handle)
            << c.where.h << ',' << c.where.v;
    }
    // The bulge's square beside its bottom point, the frame's squares except on the bracket's
    // side, and only on bows of more than one square.
    RecordingPort port;
    bow->DrawResizeHandles();
    // The bulge's square takes rows 28 to 32 and columns 16 to 20, directly left of and below its
    // bottom point (20, 28). The three R squares stand at the top, the bottom and the left; a
    // right bow has none on its right side.
    EXPECT_EQ(Describe(port.Ops()),
              (Ops{"E 28,16,32,20", "F 28,16,32,20", "R 0,9,3,11", "R 39,9,42,11", "R 20,0,22,3"}));
    // The limit is two squares: at 13 high the resize mode adds nothing, at 14 the handles appear.
    for (const auto& [height, shown] : {std::pair{13, false}, {14, true}}) {
        std::unique_ptr<CExclusionBow> low = Bow(100, 100, 21, height, CBow::RightBow);
        auto ink = [&](UInt8 mode) {
            low->SetResizeMode(mode);
            // A fresh port for every call keeps the count to this one drawing.
            ImagePort p(21, height);
            low->DrawSelf();
            return p.CountNonWhite();
        };
        const int plain = ink(0);
        // The count only has to differ from the plain one; by how much is left open.
        EXPECT_EQ(ink(1) != plain, shown) << height;
    }
}

// Resize drags of a right bow of 21 x 42 at (100, 100); its bulge runs from 114 to 128.
TEST_F(ExclusionWindow, ExclusionBowResizeDrags) {
    // The frame is in port coordinates, top and bottom are local to that frame.
    struct Case {
        const char* name;
        Point press;
        UInt16 modifiers;
        std::vector<Point> moves;
        Rect frame;
        Point top, bottom;
    };
    // The bulge is resized evenly about its centre: bottom 28 to 31 moves the top from 14 to 11.
    // Its least span about 21 is 17 to 25, since 18 to 24 would be shorter than a square. A
    // dragged top edge goes to the mouse itself: 93 gives a height of 49, seven squares, and is
    // taken, while 95 gives 47 and is ignored without Option. The bulge is then centred anew, at
    // (49 - 14) / 2 = 17. Widths need no whole squares.
    const Case cases[] = {
        {"bulge down 3",
         At(120, 128),
         0,
         {At(120, 131)},
         MakeRect(100, 100, 121, 142),
         At(20, 11),
         At(20, 31)},
        {"bulge no smaller than a square",
         At(120, 128),
         0,
         {At(120, 118)},
         MakeRect(100, 100, 121, 142),
         At(20, 17),
         At(20, 25)},
        {"bulge no larger than the frame",
         At(120, 128),
         0,
         {At(120, 150)},
         MakeRect(100, 100, 121, 142),
         At(20, 0),
         At(20, 42)},
        {"top edge below the bottom drags the bottom",
         At(105, 105),
         0,
         {At(105, 150), At(105, 156)},
         MakeRect(100, 100, 121, 156),
         At(20, 21),
         At(20, 35)},
        {"no whole squares, no change",
         At(105, 105),
         0,
         {At(105, 95)},
         MakeRect(100, 100, 121, 142),
         At(20, 14),
         At(20, 28)},
        {"top edge up, bulge kept in the middle",
         At(105, 105),
         0,
         {At(105, 93)},
         MakeRect(100, 93, 121, 142),
         At(20, 17),
         At(20, 31)},
        {"any height with Option",
         At(105, 105),
         optionKey,
         {At(105, 95)},
         MakeRect(100, 95, 121, 142),
         At(20, 16),
         At(20, 30)},
        {"the right side stays the right side",
         At(115, 120),
         0,
         {At(130, 105)},
         MakeRect(100, 100, 130, 142),
         At(29, 14),
         At(29, 28)},
        {"left side", At(105, 120), 0, {At(90, 120)}, MakeRect(90, 100, 121, 142), At(30, 14), At(30, 28)},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CExclusionBow> bow = Bow(100, 100, 21, 42, CBow::RightBow);
        bow->SetResizeMode(1);
        Drag(c.press, c.modifiers, c.moves, [&](const SMouseDownEvent& e) { bow->ResizeSelf(e); });
        EXPECT_EQ(PortFrame(*bow), c.frame) << c.name;
        EXPECT_EQ(bow->GetArcTop(), c.top) << c.name;
        EXPECT_EQ(bow->GetArcBottom(), c.bottom) << c.name;
        // These drags leave the depth point as it was, also where the frame's height is no longer
        // 42.
        EXPECT_EQ(bow->GetArcDepth(), At(0, 21)) << c.name;
    }
}

// The size drag of bows with inner points, with the bulge put back in the middle.
TEST_F(ExclusionWindow, ExclusionBowSizeDrag) {
    std::unique_ptr<CExclusionBow> bow(CExclusionBow::MakeExclusionBow(CBow::RightBow));
    // The bow must be inside the score first, because it is then placed relative to that view.
    bow->PutInside(score, true);
    bow->PlaceInSuperImageAt(100, 100, false);
    Drag(At(100, 100), 0, {At(123, 145)}, [&](const SMouseDownEvent& e) { bow->SizeSelf(e); });
    // A pull of 23 by 45 comes out as whole squares, 21 by 42.
    EXPECT_EQ(PortFrame(*bow), MakeRect(100, 100, 121, 142));
    EXPECT_EQ(bow->GetArcTop(), At(20, 14));
    EXPECT_EQ(bow->GetArcBottom(), At(20, 28));
}

// A vertical flip is refused with a beep and changes nothing; a horizontal one swaps the side
// without a sound.
TEST_F(ExclusionWindow, ExclusionBowFlipsAndScales) {
    std::unique_ptr<CExclusionBow> bow = Bow(0, 0, 21, 42, CBow::RightBow);
    {
        BeepCounter beeps;
        bow->FlipVertical(1);
        EXPECT_EQ(beeps.Count(), 1);
        EXPECT_EQ(bow->GetDirection(), CBow::RightBow);
        bow->FlipHorizontal(1);
        EXPECT_EQ(beeps.Count(), 1);
    }
    EXPECT_EQ(bow->GetDirection(), CBow::LeftBow);
    EXPECT_EQ(bow->GetArcTop(), At(0, 14));
    EXPECT_EQ(bow->GetArcBottom(), At(0, 28));
    // The depth point keeps its h of 0 through the flip, whereas a newly built left bow has it at
    // 20.
    EXPECT_EQ(bow->GetArcDepth(), At(0, 21));
    // Flipped back first, so that the points have an h other than 0 for the scaling to act on.
    bow->FlipHorizontal(1);
    EXPECT_EQ(bow->GetArcTop(), At(20, 14));
    bow->Enlarge(2.0f);
    EXPECT_EQ(PortFrame(*bow), MakeRect(0, 0, 42, 84));
    // The points are multiplied, not derived again from the frame: 20 becomes 40, although the
    // last column is now 41.
    EXPECT_EQ(bow->GetArcTop(), At(40, 28));
    EXPECT_EQ(bow->GetArcBottom(), At(40, 56));
    EXPECT_EQ(bow->GetArcDepth(), At(0, 42));
}

TEST_F(ExclusionWindow, ExclusionBowRecordRoundTrips) {
    std::unique_ptr<CExclusionBow> bow = Bow(30, 40, 21, 42, CBow::RightBow);
    // An off-centre bulge shows that the points come from the record; deriving them from the frame
    // would give 28 again.
    bow->SetArcBottom(At(20, 30));
    // The fields end in zero bytes, so the literals need the s suffix to keep their full length.
    // Points are written v before h: 14 20, 30 20 and 21 0.
    const std::unique_ptr<CExclusionBow> back = ExpectRecordRoundTrip<CExclusionBow>(
        *bow, score, "#ExclusionBow\r\0"s,
        "26\0 30\0 40\0 42\0 21\0 0\0 0\0 0\0 0\0 1\0 0\0 3\0 0\0 3\0 14\0 20\0 30\0 20\0 21\0 0\0 ;\r\0"s,
        4000);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetArcTop(), At(20, 14));
    EXPECT_EQ(back->GetArcBottom(), At(20, 30));
    EXPECT_EQ(back->GetArcDepth(), At(0, 21));
    EXPECT_EQ(back->GetUserCon(), static_cast<SInt32>(FourCC("EBow")));
}

// Every direction but 2 draws the right form: read as 3, which draws the same and flips.
TEST_F(ExclusionWindow, ExclusionBowRecordFieldsAreBounded) {
    for (const auto& [direction, expected, notes] : {std::tuple{"0", 3, 1u}, {"2", 2, 0u}, {"200", 3, 1u}}) {
        StScoreReadLog log;
        // Unlike the full record above, this text starts after the leading type code, where the
        // reading constructor takes over.
        CHandleStream in = Reader("0\0 0\0 42\0 21\0 0\0 0\0 0\0 0\0 1\0 0\0 "s + direction +
                                  "\0 0\0 3\0 14\0 20\0 28\0 20\0 21\0 0\0 ;\r\0"s);
        CExclusionBow bow(in, 4700);
        EXPECT_EQ(bow.GetDirection(), expected) << direction;
        EXPECT_EQ(log.Notes().size(), notes) << direction;
    }
}
