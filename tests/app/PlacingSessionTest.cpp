// Signs placed, moved, sized and cleared on a staff as a notator does it, through the editor's event
// dispatch: a palette button, then a press on the staff that places the sign and a drag that sizes
// it; a drag of a selected sign by one column, Ctrl with it to size it by one square; the Delete
// and Backspace keys; and Undo after placing, which takes nothing away. The event source answers the
// desktop's start-drag distance of 10 pixels.

#include "CDirection.h"
#include "CFloorplan.h"
#include "CMainPalette.h"
#include "CMeasure.h"
#include "CStaff.h"
#include "EditorSession.h"
#include "FakeDrag.h"
#include "LControl.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr CommandT cmd_AddStaves = 7000;
constexpr CommandT cmd_AddFloorplan = 9000;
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
constexpr ResIDT kPinsPaletteID = 5600;
constexpr PaneIDT kFirstPinButton = 5601;

class Placing : public EditorSession {
protected:
    void SetUp() override {
        EditorSession::SetUp();
        events->SetDesktopDragDistance(10);
        // A staff, added in the staff mode with its dialog answered OK.
        InModeChooseAnsweringOK('s', cmd_AddStaves);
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

    std::string UndoItem() const {
        Boolean enabled = false;
        Boolean usesMark = false;
        UInt16 mark = 0;
        Str255 text;
        doc->ProcessCommandStatus(cmd_Undo, enabled, usesMark, mark, text);
        return enabled ? text.ToString() : "(disabled)";
    }
    CStaff* NewestStaff() const {
        TArray<CStaff*>& staves = Score().GetStaffList();
        return staves.IsEmpty() ? nullptr : staves[staves.GetCount()];
    }
    // Every sign of the score at any depth, staves, measures and plans among them.
    static void Collect(const LView& view, std::vector<CSymbol*>& out) {
        for (LPane* sub : view.GetSubPanes()) {
            if (auto* sign = dynamic_cast<CSymbol*>(sub)) {
                out.push_back(sign);
                Collect(*sign, out);
            }
        }
    }
    std::vector<CSymbol*> Signs() const {
        std::vector<CSymbol*> out;
        Collect(Score(), out);
        return out;
    }
    // The innermost pane of the score that a click at a port point goes to.
    LPane* HitBy(Point at) const {
        LPane* hit = &Score();
        while (auto* view = dynamic_cast<LView*>(hit)) {
            LPane* inner = view->FindSubPaneHitBy(at.h, at.v);
            if (inner == nullptr) {
                break;
            }
            hit = inner;
        }
        return hit;
    }
    bool StaffExists(SInt32 number) {
        for (CStaff* staff : Score().GetStaffList()) {
            if (staff->GetStaffNumber() == number) {
                return true;
            }
        }
        return false;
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

// Placing, drawing and dropping leave nothing to undo, wherever the click lands: after Add Staves
// (or Add Floor Plans), a sign placed, a line drawn or a sign dragged onto a staff, into one of its
// measures, onto a floor plan or onto the empty paper makes Undo disabled, and Ctrl+Z then takes
// nothing away: the staves, the plans and the sign all stay. Each case says what is done first
// (its Undo is then offered) and where the press lands; it checks the pane the press reaches.
TEST_F(Placing, PlacingDrawingOrDroppingAnywhereLeavesNothingToUndo) {
    enum class Before { Staves, Plan };
    // A direction or pin from its palette placed by a click, a line drawn by a drag, or a
    // direction placed on the paper before and dragged there.
    enum class Tool { Direction, Pin, Line, Drop };
    struct Case {
        const char* what;
        Before before;
        Tool tool;
        std::function<Point()> where;
        std::function<bool(LPane*)> hits; // the pane the press is dispatched to
    };
    const auto isStaff = [](LPane* p) { return dynamic_cast<CStaff*>(p) != nullptr; };
    const auto onStaff = [this] {
        const Rect staff = FrameOf(NewestStaff());
        return Point{(staff.top + staff.bottom) / 2, staff.left + NewestStaff()->CalcCenter() + 2 * gSqSize};
    };
    const auto inMeasure = [this] {
        CStaff* staff = NewestStaff();
        const Rect measure = FrameOf(staff->GetMeasure(staff->GetMeasureCount()));
        return Point{measure.top + 5, (measure.left + measure.right) / 2 + gSqSize};
    };
    const auto onPlan = [this] {
        const Rect plan = FrameOf(Score().GetFloorplanList()[Score().GetFloorplanList().GetCount()]);
        return Point{plan.top + 40, plan.left + 40};
    };
    // The first point of a coarse grid over the window's part of the score where a click
    // reaches the score itself.
    const auto onPaper = [this] {
        const Rect frame = FrameOf(&Score());
        for (SInt32 v = frame.top + 40; v < frame.bottom - 40; v += 20) {
            for (SInt32 h = frame.left + 40; h < frame.right - 40; h += 20) {
                if (HitBy(Point{v, h}) == &Score()) {
                    return Point{v, h};
                }
            }
        }
        return Point{frame.top, frame.left};
    };
    const auto isPlan = [](LPane* p) { return dynamic_cast<CFloorplan*>(p) != nullptr; };
    const auto isScore = [](LPane* p) { return dynamic_cast<CScore*>(p) != nullptr; };
    const Case cases[] = {
        {"a direction on a staff", Before::Staves, Tool::Direction, onStaff, isStaff},
        {"a direction in a measure of a staff", Before::Staves, Tool::Direction, inMeasure, isStaff},
        {"a direction on the paper", Before::Staves, Tool::Direction, onPaper, isScore},
        {"a pin on a floor plan", Before::Plan, Tool::Pin, onPlan, isPlan},
        {"a line drawn on a staff", Before::Staves, Tool::Line, onStaff, isStaff},
        {"a line drawn on the paper", Before::Staves, Tool::Line, onPaper, isScore},
        {"a line drawn on a floor plan", Before::Plan, Tool::Line, onPlan, isPlan},
        // The score takes a drop on a staff, and gives the sign the staff's number.
        {"a direction dragged onto a staff", Before::Staves, Tool::Drop, onStaff, isScore},
        {"a direction dragged onto a floor plan", Before::Plan, Tool::Drop, onPlan, isPlan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CSymbol* dragged = nullptr;
        if (c.tool == Tool::Drop) {
            Key('a');
            Pick(CMainPalette::kDirectionsPaletteID, kPlaceDirection);
            Click(onPaper());
            ASSERT_EQ(gSelectionList.GetCount(), 1);
            dragged = gSelectionList[1];
        }
        if (c.before == Before::Staves) {
            InModeChooseAnsweringOK('s', cmd_AddStaves);
            ASSERT_EQ(UndoItem(), "Undo Add Staves");
        } else {
            InModeChooseAnsweringOK('f', cmd_AddFloorplan);
            ASSERT_EQ(UndoItem(), "Undo Add Floor Plans");
        }
        if (HasFatalFailure()) {
            return;
        }
        if (c.tool == Tool::Direction) {
            Pick(CMainPalette::kDirectionsPaletteID, kPlaceDirection);
        } else if (c.tool == Tool::Pin) {
            Pick(kPinsPaletteID, kFirstPinButton);
        } else if (c.tool == Tool::Line) {
            Key('l');
            ASSERT_EQ(gDrawingMode, LineTool);
        } else {
            Key('a');
        }
        ASSERT_FALSE(gInStaffMode || gInMeasureMode || gInFloorplanMode);
        const Point at = c.where();
        ASSERT_TRUE(c.hits(HitBy(at)))
            << "the click at " << at.h << "," << at.v << " lands on a " << typeid(*HitBy(at)).name();
        const std::vector<CSymbol*> before = Signs();
        if (c.tool == Tool::Line) {
            Drag(at, Point{at.v - 15, at.h + 25});
            Key('a');
        } else if (c.tool == Tool::Drop) {
            const Rect frame = FrameOf(dragged);
            const Point grab{frame.bottom - 3, frame.left + 2};
            FakeDrag drop;
            drop.MoveTo(&Window(), at);
            drop.DropWith(0);
            Drag(grab, Point{grab.v, grab.h + 20});
            ASSERT_TRUE(c.hits(dragged->GetSuperView()) ||
                        (dragged->GetStaffNumber() != 0 &&
                         dragged->GetStaffNumber() == NewestStaff()->GetStaffNumber()))
                << "the dragged sign did not land there";
        } else {
            Click(at);
        }
        const std::vector<CSymbol*> placed = Signs();
        ASSERT_EQ(placed.size(), before.size() + (c.tool == Tool::Drop ? 0 : 1))
            << "nothing was placed or drawn";
        ASSERT_TRUE(gPlacementList.IsEmpty());

        EXPECT_EQ(UndoItem(), "(disabled)");
        Key('z', cmdKey);
        EXPECT_EQ(Signs(), placed) << "Ctrl+Z took something away";
        for (CSymbol* sign : Signs()) {
            EXPECT_TRUE(sign->GetStaffNumber() == 0 || StaffExists(sign->GetStaffNumber()))
                << "a sign lies on staff " << sign->GetStaffNumber() << ", which is gone";
        }
    }
}
