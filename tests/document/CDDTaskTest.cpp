// The drag of selected signs: its flavours, its image, and where the signs land when dropped in
// their own window, far down a long score, and in another window.

#include "CDDTask.h"

#include "CClipboard.h"
#include "CHandleStream.h"
#include "FakeDrag.h"
#include "PictReader.h"
#include "Picture.h"
#include "ScoreTypes.h"
#include "SymbolTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace {

class DragTask : public ScoreWindow {
protected:
    // Runs the drag task from a mouse-down at a port point of window through the fake drag.
    // The fake drag answers the task while it lives; asking for one makes sure a test has it.
    OSErr Drag(LWindow& from, Point portDown, FakeDrag& /*answering*/, UInt16 modifiers = 0) {
        EventRecord down;
        down.what = mouseDown;
        down.where = portDown;
        from.PortToGlobalPoint(down.where);
        down.modifiers = modifiers;
        CDDTask task(down);
        return task.DoDrag();
    }
    static const DragRecord::Flavor* Flavor(const DragRecord& drag, OSType type) {
        return drag.FindFlavor(1, type);
    }
    static SPoint32 InImage(const CSymbol& sign, const CScore& s) {
        SPoint32 mine, theirs;
        sign.GetImageLocation(mine);
        s.GetImageLocation(theirs);
        return {mine.h - theirs.h, mine.v - theirs.v};
    }
};

TEST_F(DragTask, FlavoursCarryTheBoundsTheRecordsFromTheirTopLeftAndAPictureOfTheSelection) {
    auto* a = new BoxSign(10, 12, score, 120, 300);
    auto* b = new BoxSign(14, 8, score, 150, 280);
    a->MakeHot();
    b->ToggleHeat();
    FakeDrag fake;
    fake.MoveTo(nullptr, Point{0, 0});
    fake.DropWith(0); // dropped nowhere: nothing moves
    EXPECT_NE(Drag(window, Point{305, 125}, fake), noErr);
    EXPECT_EQ(PortFrame(*a), MakeRect(120, 300, 130, 312));

    const DragRecord& drag = fake.lastDrag;
    const DragRecord::Flavor* bounds = Flavor(drag, CScoreArea::kSignBoundsFlavor);
    ASSERT_NE(bounds, nullptr);
    EXPECT_EQ(bounds->flags & flavorSenderOnly, FlavorFlags(flavorSenderOnly));
    EXPECT_EQ(bounds->data, CScoreArea::PackSignBounds(Rect{280, 120, 312, 164}));

    const DragRecord::Flavor* records = Flavor(drag, CScoreArea::kScoreRecordsFlavor);
    ASSERT_NE(records, nullptr);
    EXPECT_EQ(records->flags, FlavorFlags(0));
    CHandleStream in(records->data);
    SInt32 h = -1, v = -1;
    in >> h >> v;                                   // a plain sign's record is its symbol part alone
    EXPECT_EQ((SPoint32{h, v}), (SPoint32{0, 20})); // a, relative to the bounds' top left

    const DragRecord::Flavor* pict = Flavor(drag, CScoreArea::kPictureFlavor);
    ASSERT_NE(pict, nullptr);
    OSErr err = noErr;
    const std::unique_ptr<Picture> picture = PictReader::Read(pict->data, &err);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->picFrame, MakeRect(0, 0, 44, 32));

    // The image shows the selection, placed over it.
    EXPECT_EQ(drag.GetImage().width, 44);
    EXPECT_EQ(drag.GetImage().height, 32);
    const DragRecord::Item* item = drag.FindItem(1);
    ASSERT_NE(item, nullptr);
    Point corner{280, 120};
    window.PortToGlobalPoint(corner);
    EXPECT_EQ(item->bounds, MakeRect(corner.h, corner.v, corner.h + 44, corner.v + 32));
}

// Bounds are the union of the frames however far from the port's origin they lie.
TEST_F(DragTask, BoundsAreTheUnionOfTheSelectedFramesAnywhere) {
    score->ResizeFrameTo(6000, 6000, false);
    score->ResizeImageTo(6000, 6000, false);
    struct Case {
        const char* name;
        Rect first, second;
        Rect expected;
    };
    const Case cases[] = {
        {"near the origin", MakeRect(10, 20, 30, 50), MakeRect(40, 5, 45, 25), MakeRect(10, 5, 45, 50)},
        {"beyond 2000 to the right and down", MakeRect(2500, 3000, 2520, 3040),
         MakeRect(2600, 2900, 2610, 2950), MakeRect(2500, 2900, 2610, 3040)},
        {"left of and above the origin", MakeRect(-3000, -2500, -2990, -2480),
         MakeRect(-2950, -2600, -2940, -2590), MakeRect(-3000, -2600, -2940, -2480)},
    };
    for (const Case& c : cases) {
        CSymbol::MakeAllCold();
        auto* a = new BoxSign(c.first.right - c.first.left, c.first.bottom - c.first.top, score, c.first.left,
                              c.first.top);
        auto* b = new BoxSign(c.second.right - c.second.left, c.second.bottom - c.second.top, score,
                              c.second.left, c.second.top);
        a->MakeHot();
        b->ToggleHeat();
        EventRecord down;
        CDDTask task(down);
        EXPECT_EQ(task.FindDragBounds(), c.expected) << c.name;
        CSymbol::MakeAllCold();
        delete a;
        delete b;
    }
}

// Far down a long score the bounds no longer fit 16 bits; the signs still land under the mouse.
TEST_F(DragTask, SignFarDownALongScoreLandsWhereItIsDropped) {
    score->ResizeImageTo(400, 60000, false);
    for (const SInt32 row : {240, 39840}) {
        score->ScrollImageTo(0, row - 100, false);
        auto* sign = new BoxSign(10, 10, score);
        sign->PlaceInSuperImageAt(50, row, false);
        CSymbol::MakeAllCold();
        sign->MakeHot();
        ASSERT_EQ(PortFrame(*sign).top, 100);
        FakeDrag fake;
        fake.MoveTo(&window, Point{126, 55});
        fake.DropWith(0);
        ASSERT_EQ(Drag(window, Point{105, 55}, fake), noErr) << row;
        // 21 pixels down, as far as the mouse went.
        EXPECT_EQ(InImage(*sign, *score), (SPoint32{50, row + 21})) << row;
        delete sign;
    }
}

TEST_F(DragTask, SignsDraggedIntoAnotherWindowAreCopiedThere) {
    SWindowInfo info;
    info.bounds = MakeRect(500, 10, 900, 410);
    LWindow otherWindow(info);
    auto* other = new CScore(&otherWindow, PaneAt(0, 0, 400, 400, &otherWindow), ImageOf(400, 400));
    otherWindow.Show();
    auto* sign = new BoxSign(10, 10, score, 40, 60);
    sign->MakeHot();
    FakeDrag fake;
    fake.MoveTo(&window, Point{65, 45});
    fake.MoveTo(&otherWindow, Point{100, 100});
    fake.DropWith(0);
    ASSERT_EQ(Drag(window, Point{65, 45}, fake), noErr);

    EXPECT_EQ(sign->GetSuperView(), score);
    EXPECT_FALSE(sign->IsHot());
    ASSERT_EQ(other->GetSubPanes().GetCount(), 1);
    auto* copy = dynamic_cast<BoxSign*>(other->GetSubPanes()[1]);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->IsHot());
    EXPECT_EQ(PortFrame(*copy), MakeRect(95, 95, 105, 105));
    CSymbol::MakeAllCold();
}

// Within its window a drag moves the selection by exactly as far as the mouse went, again and
// again without creeping; Option held when the drag starts or when it ends copies instead, and
// what is held in between does not count.
TEST_F(DragTask, OptionAtTheStartOrTheDropCopiesWithinTheWindow) {
    struct Case {
        const char* name;
        UInt16 atMouseDown, atDrop;
        bool copies;
    };
    for (const Case& c :
         {Case{"plain", 0, 0, false}, Case{"Option at the start", optionKey, 0, true},
          Case{"Option at the drop", 0, optionKey, true}, Case{"Shift at both", shiftKey, shiftKey, false}}) {
        auto* sign = new BoxSign(10, 10, score, 40, 60);
        CSymbol::MakeAllCold();
        sign->MakeHot();
        // Each drag starts where the one before let go, 15 down and 12 right each time.
        for (SInt32 drag = 0; drag < 3; ++drag) {
            FakeDrag fake;
            fake.MoveTo(&window, Point{80 + 15 * drag, 57 + 12 * drag});
            fake.DropWith(c.atDrop);
            ASSERT_EQ(Drag(window, Point{65 + 15 * drag, 45 + 12 * drag}, fake, c.atMouseDown), noErr)
                << c.name;
            if (c.copies) {
                break;
            }
            const SInt32 h = 52 + 12 * drag, v = 75 + 15 * drag;
            EXPECT_EQ(PortFrame(*sign), MakeRect(h, v, h + 10, v + 10)) << c.name << " drag " << drag;
        }
        const SInt32 count = score->GetSubPanes().GetCount();
        EXPECT_EQ(count, c.copies ? 2 : 1) << c.name;
        auto* copy = count == 2 ? dynamic_cast<CSymbol*>(score->GetSubPanes()[2]) : nullptr;
        if (c.copies && copy != nullptr) {
            EXPECT_EQ(PortFrame(*sign), MakeRect(40, 60, 50, 70)) << c.name; // left where it was
            EXPECT_EQ(PortFrame(*copy), MakeRect(52, 75, 62, 85)) << c.name;
            EXPECT_TRUE(copy->IsHot()) << c.name;
            EXPECT_FALSE(sign->IsHot()) << c.name;
        }
        CSymbol::MakeAllCold();
        delete copy;
        delete sign;
    }
}

TEST(DragImage, IsCutToItsLargestSideAroundTheMouse) {
    constexpr SInt32 m = CDDTask::kMaxDragImageSide;
    struct Case {
        const char* name;
        Rect selection;
        Point mouse;
        Rect expected;
    };
    const Case cases[] = {
        {"small", MakeRect(10, 20, 60, 80), Point{30, 15}, MakeRect(10, 20, 60, 80)},
        {"tall, mouse in the middle", MakeRect(0, 0, 50, 5000), Point{2500, 10},
         MakeRect(0, 2500 - m / 2, 50, 2500 + m / 2)},
        {"tall, mouse near the top", MakeRect(0, 100, 50, 5000), Point{120, 10},
         MakeRect(0, 100, 50, 100 + m)},
        {"wide, mouse near the right", MakeRect(-3000, 0, 3000, 40), Point{20, 2990},
         MakeRect(3000 - m, 0, 3000, 40)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CDDTask::DragImageRect(c.selection, c.mouse), c.expected) << c.name;
    }
}

} // namespace
