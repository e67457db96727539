#include "CEffort.h"

#include "BeepCounter.h"
#include "RecordingPort.h"
#include "ScriptedEventSource.h"
#include "SignOps.h"
#include "SignRegistry.h"
#include "SymbolRecord.h"
#include "SymbolTestSupport.h"
#include "TracedSignTests.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

using namespace tracedsigns;

namespace {

using Sign = std::unique_ptr<CEffort>;

class Effort : public ScoreWindow {};

} // namespace

TEST_F(Effort, MakeEffortIsFourSquaresOnEachSide) {
    for (const auto& [mag, sq, thickness] : {std::tuple{1.0f, 7, 1}, std::tuple{2.0f, 14, 2}}) {
        gMagFactor = mag;
        gSqSize = sq;
        Sign sign(CEffort::MakeEffort(CEffort::Effort));
        EXPECT_EQ(PortFrame(*sign), MakeRect(0, 0, 4 * sq, 4 * sq));
        EXPECT_EQ(sign->GetLineThickness(), thickness);
        EXPECT_EQ(sign->GetType(), CEffort::Effort);
        EXPECT_EQ(sign->GetUserCon(), static_cast<SInt32>(FourCC("Efrt")));
    }
}

// A 48 x 48 graph: grid units of 4 pixels.
TEST_F(Effort, ElementsDrawTheirStrokesOnTheGrid) {
    using E = CEffort;
    struct Case {
        SInt32 elements;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {0, {}},
        {E::Light, {"line (20,28)-(20,8)"}},
        {E::Light | E::HalfLight, {"line (20,28)-(20,8)"}},
        {E::HalfLight | E::HalfFree | E::HalfStrong | E::HalfBound,
         {"line (20,28)-(20,16)", "line (20,28)-(12,28)", "line (20,28)-(20,36)", "line (20,28)-(32,28)"}},
        {E::Free | E::Strong | E::Bound | E::Effort,
         {"line (20,28)-(0,28)", "line (20,28)-(20,44)", "line (20,28)-(40,28)", "line (20,28)-(28,20)"}},
        {E::Shape | E::Direct, {"line (20,24)-(24,20)", "line (28,20)-(44,20)", "line (28,20)-(24,20)"}},
        {E::Shape | E::Direct | E::Indirect,
         {"line (20,24)-(28,16)", "line (28,20)-(44,20)", "line (28,20)-(28,0)"}},
        {E::Shape | E::Strong | E::HalfFree,
         {"line (20,28)-(12,28)", "line (20,28)-(20,44)", "line (20,24)-(28,16)", "line (20,28)-(20,24)",
          "line (20,24)-(16,28)"}},
        {E::HalfDirect | E::HalfIndirect | E::Sustained | E::HalfSudden,
         {"line (28,20)-(40,20)", "line (28,20)-(28,8)", "line (12,36)-(0,36)", "line (28,36)-(32,36)"}},
        {E::HalfSustained | E::Sudden, {"line (12,36)-(8,36)", "line (28,36)-(40,36)"}},
    };
    for (const Case& c : cases) {
        Sign sign(CEffort::MakeEffort(c.elements));
        SizeTo(*sign, 48, 48);
        EXPECT_EQ(Drawn(*sign), c.lines) << std::hex << c.elements;
    }
}

TEST_F(Effort, RecordHasNoThickness) {
    auto* sign = new CEffort(PaneAt(30, 40, 28, 28, score), ImageOf(28, 28), CEffort::Light | CEffort::Shape);
    sign->SetLineThickness(3);
    sign->SetColor(RGBColor{0x1111, 0x2222, 0x3333});
    sign->AttachToStaff(4);
    const std::string bytes =
        Tokens({kEffortRecord, 30, 40, 28, 28, 0x1111, 0x2222, 0x3333, 4, CEffort::Light | CEffort::Shape}) +
        RecordEnd();
    CHandleStream out;
    sign->WriteInfoToHandle(out, Point{0, 0});
    EXPECT_EQ(Bytes(out), bytes);

    auto* back = ReadRecord<CEffort>(bytes, kEffortRecord, 4700, score);
    ASSERT_NE(back, nullptr);
    back->PutInside(score, true);
    EXPECT_EQ(back->GetType(), CEffort::Light | CEffort::Shape);
    EXPECT_EQ(back->GetLineThickness(), 1);
    EXPECT_EQ(back->GetStaffNumber(), 4);
    EXPECT_EQ(back->GetUserCon(), static_cast<SInt32>(FourCC("Efrt")));
    EXPECT_EQ(PortFrame(*back), MakeRect(30, 40, 58, 68));
    CHandleStream again;
    back->WriteInfoToHandle(again, Point{0, 0});
    EXPECT_EQ(Bytes(again), bytes);

    StScoreReadLog log;
    Sign bad(ReadRecord<CEffort>(Tokens({kEffortRecord, 0, 0, 28, 28, 0, 0, 0, 0, 0x7FFFFFFF}) + RecordEnd(),
                                 kEffortRecord));
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->GetType(), CEffort::kAllElements);
    EXPECT_EQ(log.Notes().size(), 1u);
}

// The height decides when it grew, else the width.
TEST_F(Effort, ResizingKeepsTheGraphSquare) {
    struct Case {
        SInt32 fromH, fromV, toH, toV;
        SInt32 side;
    };
    // A 30 x 30 graph at (70, 70): its right handle dragged out to a width of 40, its bottom
    // handle dragged up (the graph shrinks), its bottom handle dragged down.
    for (const Case c : {Case{97, 85, 107, 85, 40}, Case{85, 97, 85, 92, 25}, Case{85, 97, 85, 105, 38}}) {
        auto* sign = new CEffort(PaneAt(70, 70, 30, 30, score), ImageOf(30, 30), CEffort::Effort);
        ScriptedEventSource events;
        events.Press(Global(c.fromH, c.fromV), UInt16(controlKey | optionKey));
        events.SetModifiers(UInt16(controlKey | optionKey));
        // In steps, as a hand moves, and at the end a pixel across the drag, which moves no edge.
        for (SInt32 step = 1; step <= 4; ++step) {
            events.MoveTo(
                Global(c.fromH + (c.toH - c.fromH) * step / 4, c.fromV + (c.toV - c.fromV) * step / 4));
        }
        events.MoveTo(Global(c.toH + (c.toH == c.fromH ? 1 : 0), c.toV + (c.toV == c.fromV ? 1 : 0)));
        events.Release();
        sign->ResizeSelf(MouseDown(c.fromH, c.fromV, UInt16(controlKey | optionKey)));
        EXPECT_EQ(PortFrame(*sign), MakeRect(70, 70, 70 + c.side, 70 + c.side)) << c.toH << "," << c.toV;
        delete sign;
    }
}

TEST_F(Effort, SizingKeepsTheGraphSquare) {
    struct Case {
        SInt32 dh, dv;
        UInt16 modifiers;
        Rect expected;
    };
    // A 14 x 14 graph at (70, 70), the mouse down on its bottom-left pixel. Up and right to 40 x 26
    // of the bottom-left corner, which stays: squared by the side the mouse changed more, in whole
    // squares or freely. Straight up (left of the middle): the bottom-right corner stays and the
    // graph grows by its height, instead of shrinking to the width the mouse did not change.
    for (const Case c :
         {Case{40, -25, 0, MakeRect(70, 49, 105, 84)}, Case{40, -25, optionKey, MakeRect(70, 44, 110, 84)},
          Case{0, -28, 0, MakeRect(56, 56, 84, 84)}}) {
        auto* sign = new CEffort(PaneAt(70, 70, 14, 14, score), ImageOf(14, 14), CEffort::Effort);
        ScriptedEventSource events;
        events.Press(Global(70, 83), c.modifiers);
        events.SetModifiers(c.modifiers);
        // In steps, as a hand moves, then resting at the end while the button is still down.
        for (SInt32 step = 1; step <= 5; ++step) {
            events.MoveTo(Global(70 + c.dh * std::min(step, 4) / 4, 83 + c.dv * std::min(step, 4) / 4));
        }
        events.Release();
        sign->SizeSelf(MouseDown(70, 83, c.modifiers));
        EXPECT_EQ(PortFrame(*sign), c.expected) << c.dh << "," << c.dv;
        delete sign;
    }
}
