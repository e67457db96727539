// Drags over drop areas with the fake drag: enter, inside, leave and receive; flavours that only
// the sending process sees; item bounds at the drop; the mouse for auto-scrolling; dropped files.

#include "FakeDrag.h"
#include "LDragAndDrop.h"
#include "LDragTask.h"
#include "LWindow.h"
#include "MacErrors.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// The tests play scripted mouse moves and a drop over areas in two windows, then check the log,
// the item's bounds and the result code. A drag starts in one of two ways: RecordsDragTask adds
// its flavours and bounds while DoDrag runs, or a hand-built DragRecord goes to FakeDrag::Play. In
// both cases the moves and the drop are scripted beforehand. The areas read the drag through the
// Drag Manager calls, and RecordsArea writes to one log for all windows, so the order of leaving
// one and entering another can be checked.
const OSType kSymb = FourCC("symb");
const OSType kKSRB = FourCC("KSRB");

ByteBlock Bytes(std::string_view s) {
    return ByteBlock(s.begin(), s.end());
}

// A pane that accepts items carrying score records and logs what happens to it.
class RecordsArea final : public LPane, public LDragAndDrop {
public:
    // The window is passed twice: as the super view of the pane and as the window whose list of
    // drop areas it joins.
    RecordsArea(LWindow* window, const char* name, Rect frame)
        : LPane(
              SPaneInfo{1, frame.Width(), frame.Height(), true, true, {}, frame.left, frame.top, 0, window}),
          LDragAndDrop(window, this), mName(name) {}

    Boolean ItemIsAcceptable(DragReference drag, ItemReference item) override {
        SInt32 size = 0;
        // Asking for the size is enough to learn whether the flavour is there; no data is copied
        // while the mouse is moving.
        return GetFlavorDataSize(drag, item, kKSRB, &size) == noErr;
    }
    void EnterDropArea(DragReference drag, Boolean hasLeftSender) override {
        log.push_back(mName + (hasLeftSender ? " enter (left sender)" : " enter"));
        // The inherited call has to run, as this class never sets the hilite itself, and
        // InsideDropArea records whether it is on.
        LDragAndDrop::EnterDropArea(drag, hasLeftSender);
    }
    void LeaveDropArea(DragReference drag) override {
        log.push_back(mName + " leave");
        LDragAndDrop::LeaveDropArea(drag);
    }
    void InsideDropArea(DragReference drag) override {
        Point mouse, pinned;
        GetDragMouse(drag, &mouse, &pinned);
        mouseSeen.push_back(mouse);
        hilitedInside.push_back(IsHilited());
    }
    void ReceiveDragItem(DragReference drag, DragAttributes attributes, ItemReference item,
                         Rect& bounds) override {
        log.push_back(mName + " receive");
        receivedBounds = bounds;
        receivedAttributes = attributes;
        SInt32 size = 0;
        symbSeen = GetFlavorDataSize(drag, item, kSymb, &size) == noErr;
        std::string records(64, '\0');
        // Goes in as the room in the buffer, 64 bytes, and comes back as the number copied. For "6
        // 10 20 ;\r" that is 10, and the rest of the buffer is cut off.
        SInt32 n = SInt32(records.size());
        GetFlavorData(drag, item, kKSRB, records.data(), &n);
        received = records.substr(0, std::size_t(n));
        SInt16 modifiers = 0, down = 0, up = 0;
        GetDragModifiers(drag, &modifiers, &down, &up);
        // Of the three modifier sets only the one at mouse up is kept, which is what DropWith
        // scripts.
        upModifiers = UInt16(up);
    }

    std::vector<std::string>& log = sLog;
    static std::vector<std::string> sLog;
    std::vector<Point> mouseSeen;
    std::vector<bool> hilitedInside;
    Rect receivedBounds;
    DragAttributes receivedAttributes = 0;
    bool symbSeen = false;
    std::string received;
    UInt16 upModifiers = 0;

private:
    std::string mName;
};
std::vector<std::string> RecordsArea::sLog;

// The drag task of a test: one item of the given rectangle (port coordinates of the sender).
class RecordsDragTask final : public LDragTask {
public:
    RecordsDragTask(const EventRecord& down, Rect portItem) : LDragTask(down), mItem(portItem) {}

protected:
    void AddFlavors(DragReference drag) override {
        auto* record = static_cast<DragRecord*>(drag);
        // Only the presence of this flavour is tested, so its content is eight zero bytes. The
        // flag hides it from other processes.
        record->AddFlavor(1, kSymb, ByteBlock(8, 0), flavorSenderOnly);
        record->AddFlavor(1, kKSRB, Bytes("6 10 20 ;\r"));
    }
    void MakeDragRegion(DragReference drag, RgnHandle) override {
        // The drag holds its sender as an untyped pointer. The cast relies on the sender being an
        // LWindow, which holds for drags started in this fixture's windows.
        auto* sender =
            static_cast<LWindow*>(const_cast<void*>(static_cast<DragRecord*>(drag)->GetSenderWindow()));
        Point topLeft{mItem.top, mItem.left};
        sender->PortToGlobalPoint(topLeft);
        // Item bounds are kept in global coordinates. Only the top left corner is converted;
        // height and width are added to it again, so a 20 by 30 item keeps its size.
        static_cast<DragRecord*>(drag)->SetItemBounds(
            1, Rect{topLeft.v, topLeft.h, topLeft.v + mItem.Height(), topLeft.h + mItem.Width()});
    }

private:
    Rect mItem;
};

class DragTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The log is static and outlives a test, so lines from the one before would otherwise
        // remain.
        RecordsArea::sLog.clear();
        SWindowInfo info;
        info.bounds = Rect{60, 40, 360, 440};
        mA = std::make_unique<LWindow>(info);
        // Same size as A and 60 to the right of its edge (440 to 500), so the windows do not
        // overlap and a point belongs to one of them at most.
        info.bounds = Rect{60, 500, 360, 900};
        mB = std::make_unique<LWindow>(info);
        // Fills the 300 by 400 window, so every point inside A is over this area, whereas B has a
        // margin at its top and left. The tests never delete either area, since the windows own
        // their panes.
        mAreaA = new RecordsArea(mA.get(), "A", Rect{0, 0, 300, 400});
        mAreaB = new RecordsArea(mB.get(), "B", Rect{100, 50, 300, 400}); // (top 100, left 50) in B
        mA->Show();
        mB->Show();
    }
    EventRecord MouseDownInA(Point port, UInt16 modifiers = 0) {
        EventRecord down;
        down.what = mouseDown;
        down.where = port;
        // Events carry global points, while the tests give port coordinates of A.
        mA->PortToGlobalPoint(down.where);
        down.modifiers = modifiers;
        return down;
    }
    std::unique_ptr<LWindow> mA, mB;
    RecordsArea* mAreaA = nullptr;
    RecordsArea* mAreaB = nullptr;
};

TEST_F(DragTest, DropInAnotherWindow) {
    FakeDrag fake;
    fake.MoveTo(mA.get(), Point{25, 25});
    fake.MoveTo(mA.get(), Point{30, 30});
    fake.MoveTo(mB.get(), Point{150, 100});
    fake.MoveTo(mB.get(), Point{160, 110});
    fake.DropWith(optionKey);
    // The item (20 x 30 at port 10, 20 of A) grabbed at port (20, 20) of A.
    RecordsDragTask task(MouseDownInA(Point{20, 20}), Rect{10, 20, 30, 50});
    // The item's corner lies 10 above the grab point and level with it at the left, so a drop at
    // (160, 110) puts the corner at (150, 110).
    EXPECT_EQ(task.DoDrag(), noErr);

    EXPECT_EQ(RecordsArea::sLog, (std::vector<std::string>{"A enter", "A leave", "B enter (left sender)",
                                                           "B leave", "B receive"}));
    EXPECT_TRUE(mAreaB->received == "6 10 20 ;\r");
    EXPECT_TRUE(mAreaB->symbSeen); // sender-only, and this process sent it
    EXPECT_EQ(mAreaB->receivedAttributes & kDragInsideSenderWindow, 0u);
    EXPECT_NE(mAreaB->receivedAttributes & kDragInsideSenderApplication, 0u);
    EXPECT_EQ(mAreaB->upModifiers, optionKey);
    // Moved with the mouse from port (10, 20) of A, grabbed at (20, 20), to the drop at (160, 110)
    // of B. A pane's local coordinates are its window's port coordinates here.
    EXPECT_EQ(mAreaB->receivedBounds, (Rect{150, 110, 170, 140}));
    // The drag's mouse while inside, for auto-scrolling: global points.
    ASSERT_EQ(mAreaB->mouseSeen.size(), 2u);
    Point expected{160, 110};
    mB->PortToGlobalPoint(expected);
    // Two moves over B gave two inside calls, and the drop added none; the second holds the last
    // point before the drop.
    EXPECT_EQ(mAreaB->mouseSeen[1], expected);
    EXPECT_EQ(mAreaB->hilitedInside, (std::vector<bool>{true, true}));
    EXPECT_FALSE(mAreaA->IsHilited());
    EXPECT_FALSE(mAreaB->IsHilited());
}

TEST_F(DragTest, DropWithinTheSenderWindow) {
    FakeDrag fake;
    fake.MoveTo(mA.get(), Point{40, 40});
    fake.DropWith(0);
    RecordsDragTask task(MouseDownInA(Point{20, 20}), Rect{10, 20, 30, 50});
    EXPECT_EQ(task.DoDrag(), noErr);
    EXPECT_NE(mAreaA->receivedAttributes & kDragInsideSenderWindow, 0u);
    // The mouse went from (20, 20) to (40, 40), so each edge of the item moves by 20: top 10 to
    // 30, left 20 to 40, bottom 30 to 50, right 50 to 70.
    EXPECT_EQ(mAreaA->receivedBounds, (Rect{30, 40, 50, 70}));
}

TEST_F(DragTest, OtherProgramsDoNotSeeSenderOnlyFlavours) {
    DragRecord drag;
    // Makes the drag look as if another program had sent it, which hides the sender-only flavour
    // added next from the receiving area.
    drag.SetFromThisProcess(false);
    drag.AddFlavor(1, kSymb, ByteBlock(8, 0), flavorSenderOnly);
    drag.AddFlavor(1, kKSRB, Bytes("x"));
    Point start{0, 0};
    mB->PortToGlobalPoint(start);
    // The start point is global too, hence the conversion above.
    drag.SetStartMouse(start);
    FakeDrag fake;
    fake.MoveTo(mB.get(), Point{200, 100});
    fake.DropWith(0);
    EXPECT_EQ(fake.Play(drag), noErr);
    EXPECT_FALSE(mAreaB->symbSeen);
    EXPECT_EQ(mAreaB->received, "x");
    EXPECT_EQ(mAreaB->receivedAttributes & (kDragInsideSenderApplication | kDragInsideSenderWindow), 0u);

    FlavorFlags flags = 0;
    // A hidden flavour gives the same error as one that does not exist. A wrong item number and a
    // null drag each have their own code.
    EXPECT_EQ(GetFlavorFlags(&drag, 1, kSymb, &flags), badDragFlavorErr);
    EXPECT_EQ(GetFlavorFlags(&drag, 2, kKSRB, &flags), badDragItemErr);
    EXPECT_EQ(GetFlavorFlags(nullptr, 1, kKSRB, &flags), badDragRefErr);
}

TEST_F(DragTest, UnacceptableDragsAreNotHilitedOrReceived) {
    DragRecord drag;
    drag.AddFlavor(1, FourCC("PICT"), ByteBlock(12, 0));
    drag.AddFile(2, FSSpec{"/tmp/picture.pict"});
    FakeDrag fake;
    fake.MoveTo(mB.get(), Point{200, 100});
    fake.DropWith(0);
    EXPECT_EQ(fake.Play(drag), dragNotAcceptedErr);
    // A refused drag still enters and leaves the area, but there is no receive line.
    EXPECT_EQ(RecordsArea::sLog, (std::vector<std::string>{"B enter (left sender)", "B leave"}));
    EXPECT_EQ(mAreaB->hilitedInside, std::vector<bool>{false});

    FSSpec file;
    EXPECT_EQ(GetDragItemFile(&drag, 2, &file), noErr);
    EXPECT_EQ(file.Name(), "picture.pict");
    // Item 1 exists but holds no file, so the error is about the flavour and not about the item.
    EXPECT_EQ(GetDragItemFile(&drag, 1, &file), badDragFlavorErr);

    // Dropped outside every window: cancelled.
    fake.MoveTo(nullptr, Point{5, 5});
    fake.DropWith(0);
    EXPECT_EQ(fake.Play(drag), userCanceledErr);
}

// An area lying on another that refuses a drag keeps it from the one behind, unless it lets refused
// drags through; a drag it takes stays its own either way.
TEST_F(DragTest, ADragRefusedByAnAreaInFrontReachesTheOneBehindOnlyWhenLetThrough) {
    class PickyArea final : public LPane, public LDragAndDrop {
    public:
        // Covers 50 to 150 both ways, so the drop at (100, 100) lies over this area and over area
        // A, which fills the window.
        PickyArea(LView* super, bool through)
            : LPane(SPaneInfo{2, 100, 100, true, true, {}, 50, 50, 0, super}), LDragAndDrop(this),
              mThrough(through) {}
        Boolean ItemIsAcceptable(DragReference drag, ItemReference item) override {
            SInt32 size = 0;
            return GetFlavorDataSize(drag, item, kSymb, &size) == noErr;
        }
        Boolean LetsRefusedDragsThrough() const override { return mThrough; }
        void ReceiveDragItem(DragReference, DragAttributes, ItemReference, Rect&) override { ++received; }
        int received = 0;

    private:
        bool mThrough;
    };
    struct Case {
        bool through;
        OSType flavor;
        OSErr result;
        int pickyReceived;
        bool behindReceived;
    };
    const Case cases[] = {
        {false, kKSRB, OSErr(dragNotAcceptedErr), 0, false},
        {true, kKSRB, OSErr(noErr), 0, true},
        {true, kSymb, OSErr(noErr), 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.through << " " << c.flavor);
        RecordsArea::sLog.clear();
        // The area lives through all cases. Without this, the "r" received in the second case
        // would still be there in the third, where nothing may arrive.
        mAreaA->received.clear();
        // The window's root view holds both: the picky area lies deeper than area A.
        auto* holder = new LView(SPaneInfo{3, 400, 300, true, true, {}, 0, 0, 0, mA.get()}, SViewInfo{});
        auto* picky = new PickyArea(holder, c.through);
        DragRecord drag;
        drag.AddFlavor(1, c.flavor, Bytes("r"));
        drag.SetFromThisProcess(false);
        FakeDrag fake;
        fake.MoveTo(mA.get(), Point{100, 100});
        fake.DropWith(0);
        EXPECT_EQ(fake.Play(drag), c.result);
        EXPECT_EQ(picky->received, c.pickyReceived);
        EXPECT_EQ(mAreaA->received == "r", c.behindReceived);
        // Taken out of the window before it is deleted; the picky area goes with its holder, so
        // the next case starts with area A alone.
        mA->RemoveSubPane(holder);
        delete holder;
    }
}

// An area that goes leaves its window's list, whichever the order the areas go in, and the others
// stay in the order they came (among equally deep areas under the mouse, the first one takes a
// drop).
TEST_F(DragTest, AnAreaThatGoesLeavesTheOthersInTheOrderTheyCame) {
    struct Case {
        const char* what;
        std::vector<int> goes; // of areas 0 to 4, in turn
    };
    const Case cases[] = {
        {"the last first, as a view deletes its panes", {4, 3, 2}},
        {"the first first", {0, 1}},
        {"from the middle", {2, 1, 3}},
        {"every one", {1, 4, 0, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<RecordsArea*> areas;
        for (int i = 0; i < 5; ++i) {
            areas.push_back(new RecordsArea(mA.get(), "x", Rect{SInt16(10 * i), 0, SInt16(10 * i + 10), 10}));
        }
        // The fixture made area A first, so it heads the list, followed by the new areas in the
        // order they were made.
        std::vector<LDragAndDrop*> expected{mAreaA};
        expected.insert(expected.end(), areas.begin(), areas.end());
        for (const int i : c.goes) {
            expected.erase(std::find(expected.begin(), expected.end(), areas[std::size_t(i)]));
            delete areas[std::size_t(i)];
            // Marks the area as gone, so the loop below deletes only those left; deleting null
            // does nothing.
            areas[std::size_t(i)] = nullptr;
            // Checked after each removal, so a list that is out of order only for a while is
            // noticed as well.
            const TArray<LDragAndDrop*> left = LDragAndDrop::GetDropAreas(mA.get());
            EXPECT_EQ(std::vector<LDragAndDrop*>(left.begin(), left.end()), expected);
        }
        for (RecordsArea* area : areas) {
            delete area;
        }
        const TArray<LDragAndDrop*> left = LDragAndDrop::GetDropAreas(mA.get());
        EXPECT_EQ(std::vector<LDragAndDrop*>(left.begin(), left.end()), std::vector<LDragAndDrop*>{mAreaA});
    }
}

TEST(DragRecord, FlavorDataIsCopiedInParts) {
    DragRecord drag;
    drag.AddFlavor(1, kKSRB, Bytes("abcdef"));
    drag.AddFlavor(1, kKSRB, Bytes("0123456789")); // replaces
    char buffer[4];
    SInt32 n = 4;
    // Reading from offset 8 of 10 bytes leaves 2, fewer than the buffer's 4, so the count comes
    // back as 2 and the bytes are "89".
    ASSERT_EQ(GetFlavorData(&drag, 1, kKSRB, buffer, &n, 8), noErr);
    EXPECT_EQ(n, 2);
    // The buffer has no terminating zero, so the length is given.
    EXPECT_EQ(std::string(buffer, 2), "89");
    SInt32 size = 0;
    ASSERT_EQ(GetFlavorDataSize(&drag, 1, kKSRB, &size), noErr);
    // The size is that of the second data alone, not 16, as adding the same flavour again replaces
    // the first.
    EXPECT_EQ(size, 10);
    n = 4;
    // An offset past the end is no error: it copies nothing and sets the count to 0.
    ASSERT_EQ(GetFlavorData(&drag, 1, kKSRB, buffer, &n, 20), noErr);
    EXPECT_EQ(n, 0);
}

} // namespace
