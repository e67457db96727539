// Signs placed, moved, sized and cleared on a staff as a notator does it, through the editor's event
// dispatch: a palette button, then a press on the staff that places the sign and a drag that sizes
// it; a drag of a selected sign by one column, Ctrl with it to size it by one square; the Delete
// and Backspace keys. The event source answers the desktop's start-drag distance of 10 pixels.

#include "CDirection.h"
#include "CMainPalette.h"
#include "CStaff.h"
#include "EditorSession.h"
#include "FakeDrag.h"
#include "LControl.h"
#include "LDialogBox.h"
#include "ScriptedDialogAnswerer.h"

#include <algorithm>
#include <functional>

namespace {

constexpr CommandT cmd_AddStaves = 7000;
constexpr UInt8 kBackspace = 8;
constexpr UInt8 kForwardDelete = 127;
constexpr UInt8 kLeftArrow = 28;
constexpr UInt8 kEscape = 27;

// Palette buttons: the place direction of the no-level panel, the clockwise turn, the circling
// path, and the bar repeat of three squares.
constexpr PaneIDT kPlaceDirection = 5413;
constexpr PaneIDT kClockwiseTurn = 5002;
constexpr PaneIDT kCirclingRightPath = 5006;
constexpr ResIDT kRepeatPaletteID = 6300;
constexpr PaneIDT kThreeSquareBarRepeat = 6317;

class Placing : public EditorSession {
protected:
    void SetUp() override {
        EditorSession::SetUp();
        events->SetDesktopDragDistance(10);
        // A staff, added in the staff mode with its dialog answered OK.
        Key('s');
        ASSERT_TRUE(gInStaffMode);
        ScriptedDialogAnswerer answerer;
        answerer.Press(msg_OK);
        ASSERT_TRUE(Choose(cmd_AddStaves));
        ASSERT_TRUE(answerer.Done());
        staff = FindStaff(Score());
        ASSERT_NE(staff, nullptr);
        staff->CalcPortFrameRect(staffFrame);
    }
    static CStaff* FindStaff(const LView& view) {
        for (LPane* sub : view.GetSubPanes()) {
            if (auto* found = dynamic_cast<CStaff*>(sub)) {
                return found;
            }
        }
        return nullptr;
    }
    // A palette's button, clicked: its sign waits to be placed.
    static void Pick(ResIDT paletteID, PaneIDT button) {
        LWindow* palette = CMainPalette::GetMainPalette()->GetPalette(paletteID);
        ASSERT_NE(palette, nullptr) << paletteID;
        auto* control = dynamic_cast<LControl*>(palette->FindPaneByID(button));
        ASSERT_NE(control, nullptr) << button;
        control->SimulateHotSpotClick();
        ASSERT_FALSE(gPlacementList.IsEmpty()) << button;
    }
    // A point on the staff, columns squares right of its centre line and up pixels above the
    // middle of its height.
    Point OnStaff(SInt32 columns, SInt32 up) const {
        return Point{(staffFrame.top + staffFrame.bottom) / 2 - up,
                     staffFrame.left + staff->CalcCenter() + columns * gSqSize};
    }
    // Presses at from, moves up through the points above it and releases.
    void DragUp(Point from, std::initializer_list<SInt32> ups, UInt16 modifiers = 0) {
        events->AdvanceTicks(60).Press(Global(from), modifiers);
        for (const SInt32 up : ups) {
            events->MoveTo(Global(Point{from.v - up, from.h}));
        }
        events->Release();
        Run();
    }
    // The sign that placing or a click selected.
    static CSymbol* Selected() {
        EXPECT_EQ(gSelectionList.GetCount(), 1);
        return gSelectionList.GetCount() == 1 ? gSelectionList[1] : nullptr;
    }
    static Rect FrameOf(const CSymbol* sign) {
        Rect frame{};
        if (sign != nullptr) {
            sign->CalcPortFrameRect(frame);
        }
        return frame;
    }
    template <class Kind> static std::vector<Kind*> SignsOf(const LView& view) {
        std::vector<Kind*> found;
        const std::function<void(const LView&)> walk = [&](const LView& v) {
            for (LPane* sub : v.GetSubPanes()) {
                if (auto* sign = dynamic_cast<Kind*>(sub)) {
                    found.push_back(sign);
                } else if (auto* inner = dynamic_cast<LView*>(sub)) {
                    walk(*inner);
                }
            }
        };
        walk(view);
        return found;
    }

    CStaff* staff = nullptr;
    Rect staffFrame{};
};

Point Up(Point p, SInt32 up) {
    return Point{p.v - up, p.h};
}

} // namespace

// A sign pressed on the staff and dragged straight up 27 pixels reaches from its bottom edge, where
// the press placed it, to the mouse: the grid takes the bottom edge up a pixel onto a line of
// squares, so the sign spans 27 pixels, cut to whole squares: 20 for a direction (whole squares
// less one pixel), 21 for the turn and the path. The bar repeat of three squares is centred in the
// staff first; its right edge goes to the mouse. The score saved and opened again keeps the sizes.
TEST_F(Placing, ASignDraggedUpReachesTheMouse) {
    struct Case {
        ResIDT palette;
        PaneIDT button;
        Rect fromPress; // the frame less the press point: top, left, bottom, right
    };
    const Case cases[] = {
        {CMainPalette::kDirectionsPaletteID, kPlaceDirection, Rect{-20, -1, 0, 6}},
        {CMainPalette::kDirectionsPaletteID, kClockwiseTurn, Rect{-21, -1, 0, 6}},
        {CMainPalette::kDirectionsPaletteID, kCirclingRightPath, Rect{-21, -1, 0, 6}},
        {kRepeatPaletteID, kThreeSquareBarRepeat, Rect{-21, -38, 0, -3}},
    };
    std::vector<std::pair<SInt32, SInt32>> sizes;
    SInt32 up = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        Pick(c.palette, c.button);
        const Point press = OnStaff(4, up);
        DragUp(press, {9, 18, 27});
        const Rect frame = FrameOf(Selected());
        EXPECT_EQ(frame, (Rect{press.v + c.fromPress.top, press.h + c.fromPress.left,
                               press.v + c.fromPress.bottom, press.h + c.fromPress.right}));
        sizes.emplace_back(frame.right - frame.left, frame.bottom - frame.top);
        up += 5 * gSqSize; // the next one higher up, on the same grid line
    }

    SaveAs("placed.ks");
    ASSERT_TRUE(Choose(cmd_Close));
    UDeferredDelete::Flush();
    dialogs.AnswerOpen({File("placed.ks")});
    ASSERT_TRUE(Choose(cmd_Open));
    doc = Newest();
    ASSERT_NE(doc, nullptr);
    std::vector<std::pair<SInt32, SInt32>> reopened;
    for (const CStretchSymbol* sign : SignsOf<CStretchSymbol>(Score())) {
        const Rect frame = FrameOf(sign);
        reopened.emplace_back(frame.right - frame.left, frame.bottom - frame.top);
    }
    std::sort(sizes.begin(), sizes.end());
    std::sort(reopened.begin(), reopened.end());
    EXPECT_EQ(reopened, sizes);
}

// A selected sign dragged by one column, 7 pixels, less than the desktop's start-drag distance,
// moves by that column; with Ctrl, its top edge dragged up one square makes it a square taller.
TEST_F(Placing, ASignMovesAndSizesByOneSquare) {
    Pick(CMainPalette::kDirectionsPaletteID, kPlaceDirection);
    Click(OnStaff(2, 20));
    CSymbol* sign = Selected();
    ASSERT_NE(sign, nullptr);
    const Rect placed = FrameOf(sign);

    const Point grab{placed.top + 3, placed.left + 2};
    const Point dropped{grab.v, grab.h + gSqSize};
    FakeDrag drag;
    drag.MoveTo(&Window(), dropped);
    drag.DropWith(0);
    events->AdvanceTicks(60).Press(Global(grab)).MoveTo(Global(Point{grab.v, grab.h + 3}));
    events->MoveTo(Global(dropped)).Release();
    Run();
    const std::vector<CDirection*> directions = SignsOf<CDirection>(Score());
    ASSERT_EQ(directions.size(), 1u);
    sign = directions.front();
    const Rect moved = FrameOf(sign);
    EXPECT_EQ(moved, (Rect{placed.top, placed.left + gSqSize, placed.bottom, placed.right + gSqSize}));

    const Point top{moved.top, moved.left + 3};
    events->AdvanceTicks(60).Press(Global(top), cmdKey).MoveTo(Global(Up(top, 3)));
    events->MoveTo(Global(Up(top, gSqSize))).Release();
    Run();
    EXPECT_EQ(FrameOf(sign), (Rect{moved.top - gSqSize, moved.left, moved.bottom, moved.right}));
}

// On the score both keys of a PC keyboard's delete pair clear the selected sign, and Undo brings it
// back.
TEST_F(Placing, DeleteAndBackspaceClearTheSelectedSign) {
    for (const UInt8 key : {kBackspace, kForwardDelete}) {
        SCOPED_TRACE(int(key));
        const size_t before = SignsOf<CDirection>(Score()).size();
        Pick(CMainPalette::kDirectionsPaletteID, kPlaceDirection);
        Click(OnStaff(int(before) * 2, 20));
        ASSERT_EQ(SignsOf<CDirection>(Score()).size(), before + 1);
        Key(key);
        EXPECT_EQ(SignsOf<CDirection>(Score()).size(), before);
        ASSERT_TRUE(Choose(cmd_Undo));
        EXPECT_EQ(SignsOf<CDirection>(Score()).size(), before + 1);
    }
}

// Inside a text being written Delete deletes forward and Backspace backward; the text stays.
TEST_F(Placing, InATextDeleteDeletesForward) {
    Key('t');
    Drag(InScore(300, 60), InScore(450, 60));
    Type("abcdef");
    for (int i = 0; i < 3; ++i) {
        Key(kLeftArrow);
    }
    Key(kForwardDelete);
    EXPECT_EQ(Texts(Score()), std::vector<std::string>{"abcef"});
    Key(kBackspace);
    EXPECT_EQ(Texts(Score()), std::vector<std::string>{"abef"});
    Key(kEscape);
    EXPECT_EQ(Texts(Score()), std::vector<std::string>{"abef"});
}
