#include "CAdLib.h"

#include "BeepCounter.h"
#include "RecordingPort.h"
#include "SignOps.h"
#include "SignRegistry.h"
#include "SymbolRecord.h"
#include "SymbolTestSupport.h"
#include "TracedSignTests.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace tracedsigns;

namespace {

using Sign = std::unique_ptr<CAdLib>;

Sign Make(UInt8 kind, SInt32 width, SInt32 height, SInt16 oscillations = 2) {
    Sign sign(CAdLib::MakeAdLib(kind, 1, 1));
    SizeTo(*sign, width, height);
    sign->SetOscillations(oscillations);
    return sign;
}

// The points a drawing moved or lined to, in order.
std::vector<Point> PathOf(const std::vector<QDOp>& ops) {
    std::vector<Point> points;
    for (const QDOp& op : ops) {
        if (op.shape.kind != ShapeKind::line) {
            continue;
        }
        if (points.empty() || points.back() != op.shape.a) {
            points.push_back(op.shape.a);
        }
        points.push_back(op.shape.b);
    }
    return points;
}

class AdLib : public ScoreWindow {};

} // namespace

TEST_F(AdLib, MakeAdLibTakesItsKindAndSize) {
    for (const auto& [mag, sq, thickness] :
         {std::tuple{1.0f, 7, 1}, std::tuple{1.5f, 10, 1}, std::tuple{2.0f, 14, 2}}) {
        gMagFactor = mag;
        gSqSize = sq;
        Sign sign(CAdLib::MakeAdLib(CAdLib::VerticalAdLib, 2, 1));
        EXPECT_EQ(PortFrame(*sign), MakeRect(0, 0, sq, 2 * sq)) << mag;
        EXPECT_EQ(sign->GetOscillations(), 2);
        EXPECT_EQ(sign->GetType(), CAdLib::VerticalAdLib);
        EXPECT_EQ(sign->GetLineThickness(), thickness);
        EXPECT_EQ(sign->GetUserCon(), static_cast<SInt32>(FourCC("Adlb")));
    }
    gMagFactor = 1.0f;
    gSqSize = 7;
    Sign wide(CAdLib::MakeAdLib(CAdLib::HorizontalAdLib, 1, 3));
    EXPECT_EQ(PortFrame(*wide), MakeRect(0, 0, 21, 7));
}

TEST_F(AdLib, RecordRoundTripsAndDamagedFieldsAreBounded) {
    auto* sign = new CAdLib(PaneAt(30, 40, 7, 28, score), ImageOf(7, 28), 5, CAdLib::LeftVerticalAdLib);
    sign->SetLineThickness(2);
    sign->SetMask(1);
    const std::string bytes = Tokens({kAdLibRecord, 30, 38, 32, 7, 0, 0, 0, 0, 2, 5, 4, 2}) + RecordEnd();
    CHandleStream out;
    sign->WriteInfoToHandle(out, Point{0, 0});
    EXPECT_EQ(Bytes(out), bytes);
    {
        auto* back = ReadRecord<CAdLib>(bytes, kAdLibRecord, 4700, score);
        ASSERT_NE(back, nullptr);
        back->PutInside(score, true);
        EXPECT_EQ(back->GetOscillations(), 5);
        EXPECT_EQ(back->GetType(), CAdLib::LeftVerticalAdLib);
        EXPECT_EQ(back->GetMask(), 2);
        EXPECT_EQ(back->GetUserCon(), static_cast<SInt32>(FourCC("Adlb")));
        CHandleStream again;
        back->WriteInfoToHandle(again, Point{0, 0});
        EXPECT_EQ(Bytes(again), bytes);
    }
    std::unique_ptr<CSymbol> copy(sign->Copy(false));
    auto* copied = dynamic_cast<CAdLib*>(copy.get());
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetOscillations(), 5);
    EXPECT_EQ(copied->GetMask(), 2);

    StScoreReadLog log;
    Sign bad(ReadRecord<CAdLib>(
        Tokens({kAdLibRecord, 30, 40, 28, 7, 0, 0, 0, 0, 1, 30000, 9, 500}) + RecordEnd(), kAdLibRecord));
    ASSERT_NE(bad, nullptr);
    EXPECT_EQ(bad->GetOscillations(), CAdLib::kMostOscillations);
    EXPECT_EQ(bad->GetType(), CAdLib::LeftVerticalAdLib);
    EXPECT_EQ(bad->GetMask(), 14);
    EXPECT_EQ(log.Notes().size(), 3u);
}

// White space grows the frame above and below by the margin, so that taking it away again gives
// back the frame the wave had.
TEST_F(AdLib, WhiteSpaceComesAndGoesWithoutShrinkingTheWave) {
    auto* sign = new CAdLib(PaneAt(50, 60, 7, 28, score), ImageOf(7, 28), 2, CAdLib::VerticalAdLib);
    const Rect before = PortFrame(*sign);
    sign->SetMask(1);
    EXPECT_EQ(sign->GetMask(), 2);
    EXPECT_EQ(PortFrame(*sign), MakeRect(50, 58, 57, 90));
    sign->SetMask(1);
    EXPECT_EQ(PortFrame(*sign), MakeRect(50, 58, 57, 90));
    for (int cycle = 0; cycle < 3; ++cycle) {
        sign->SetMask(0);
        EXPECT_EQ(sign->GetMask(), 0);
        EXPECT_EQ(PortFrame(*sign), before) << cycle;
        sign->SetMask(1);
    }
    // The margin is white and the wave keeps out of it; the whole frame is painted.
    const SDrawn drawn(*sign, 0x808080);
    int black = 0;
    for (int x = 0; x < drawn.ink.width; ++x) {
        for (const int y : {0, 1, drawn.ink.height - 2, drawn.ink.height - 1}) {
            EXPECT_EQ(drawn.port->At(x, y), 0xFFFFFFu) << x << "," << y;
        }
        for (int y = 0; y < drawn.ink.height; ++y) {
            EXPECT_NE(drawn.port->At(x, y), 0x808080u) << x << "," << y;
            black += drawn.port->At(x, y) == 0;
        }
    }
    EXPECT_GT(black, 20);
}

TEST_F(AdLib, FlipsMirrorOnlyTheVerticalWaves) {
    BeepCounter beeps;
    const std::pair<UInt8, UInt8> flips[] = {{1, 4}, {4, 1}, {2, 2}, {3, 3}};
    for (const auto& [kind, flipped] : flips) {
        Sign sign = Make(kind, 7, 14);
        sign->FlipHorizontal(0);
        EXPECT_EQ(sign->GetType(), flipped) << int(kind);
    }
    EXPECT_EQ(beeps.Count(), 0);
    Make(CAdLib::VerticalAdLib, 7, 14)->FlipVertical(0);
    EXPECT_EQ(beeps.Count(), 1);
}

TEST_F(AdLib, TheTimingFormHasNoSwingsToSet) {
    Sign timing = Make(CAdLib::TimingAdLib, 7, 14);
    timing->SetOscillations(5);
    EXPECT_EQ(timing->GetOscillations(), 2);
    Sign vertical = Make(CAdLib::VerticalAdLib, 7, 14);
    vertical->SetOscillations(5);
    EXPECT_EQ(vertical->GetOscillations(), 5);
}

// Rows from the bottom of the image up to the one below its top, a swing per height / count.
TEST_F(AdLib, TheVerticalWaveSwingsOncePerShareOfTheHeight) {
    Sign sign = Make(CAdLib::VerticalAdLib, 7, 14);
    RecordingPort port;
    sign->DrawVerticalAdLib(Rect{0, 0, 14, 7}, 4.0f);
    const std::vector<Point> path = PathOf(port.Ops());
    ASSERT_EQ(path.size(), 55u);
    EXPECT_EQ(path.front().v, 55);
    EXPECT_EQ(path.back().v, 1);
    // The pen is three pixels: the wave runs between columns 0 and 25 of the 28.
    const SInt32 centre = 12;
    auto at = [&path](SInt32 row) { return path[size_t(55 - row)].h; };
    EXPECT_EQ(at(28), centre);
    EXPECT_EQ(at(14), 2 * centre);
    EXPECT_EQ(at(42), 0);
    EXPECT_GT(at(2), centre);
    sign->FlipHorizontal(0);
    RecordingPort mirrored;
    sign->DrawVerticalAdLib(Rect{0, 0, 14, 7}, 4.0f);
    EXPECT_EQ(PathOf(mirrored.Ops())[size_t(55 - 14)].h, 0);
}

TEST_F(AdLib, TheHorizontalArcsFillTheFrame) {
    Sign sign = Make(CAdLib::HorizontalAdLib, 21, 7, 3);
    RecordingPort port;
    Rect r{0, 0, 7, 21};
    sign->DoQDInstructions(r);
    EXPECT_EQ(Describe(port.Ops()),
              (std::vector<std::string>{"frame arc {0,0,7,7} -90/180", "frame arc {0,7,7,14} -90/-180",
                                        "frame arc {0,14,7,21} -90/180"}));
}

// Every form, with counts from none to far more swings than rows, draws one unbroken line inside
// its frame.
TEST_F(AdLib, EveryFormDrawsOneLineWhateverTheCount) {
    for (const float mag : {1.0f, 1.5f}) {
        gMagFactor = mag;
        for (const UInt8 kind : {1, 2, 3, 4}) {
            for (const SInt16 count : {0, 1, 2, 7, 1000}) {
                Sign sign = Make(kind, kind == CAdLib::HorizontalAdLib ? 42 : 14, kind == 2 ? 14 : 42, count);
                const SInk ink = SDrawn(*sign).ink;
                EXPECT_GT(ink.Count(), 20) << int(kind) << " count " << count << " mag " << mag;
                if (count <= 7) {
                    EXPECT_EQ(Pieces(ink), 1) << int(kind) << " count " << count << " mag " << mag;
                }
            }
        }
    }
    gMagFactor = 1.0f;
    // A count of none draws as one swing.
    Sign none = Make(CAdLib::VerticalAdLib, 14, 42, 0);
    Sign one = Make(CAdLib::VerticalAdLib, 14, 42, 1);
    EXPECT_EQ(SDrawn(*none).ink.at, SDrawn(*one).ink.at);
}

TEST_F(AdLib, PicturesLeaveOutTheMarginAndKeepWhatIsBelow) {
    auto* sign = new CAdLib(PaneAt(50, 60, 14, 28, score), ImageOf(14, 28), 2, CAdLib::TimingAdLib);
    sign->SetMask(1);
    ImagePort port(14, 32);
    port.Image().fill(0x808080);
    Rect r{0, 0, 32, 14};
    sign->DrawForPICT(r);
    const SInk ink = InkOf(port, 0x808080);
    EXPECT_GT(ink.Count(), 20);
    int top = 32;
    for (int y = 0; y < 32 && top == 32; ++y) {
        for (int x = 0; x < 14; ++x) {
            if (ink(x, y)) {
                top = y;
                break;
            }
        }
    }
    EXPECT_LT(top, 2); // the curve starts in what the screen keeps white
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 14; ++x) {
            ASSERT_TRUE(port.At(x, y) == 0x808080 || port.At(x, y) == 0) << x << "," << y;
        }
    }
}

// A line far thicker than the sign (a damaged record, or thickened step by step) keeps the wave's
// pen within the room it swings in: a wider pen swung the wave outside and repainted the whole traced image
// at each of thousands of steps.
TEST_F(AdLib, AThicknessWiderThanTheSignKeepsThePenWithinTheWavesRoom) {
    const struct { SInt32 width, height; } sizes[] = {{14, 42}, {42, 14}};
    for (const UInt8 kind : {CAdLib::VerticalAdLib, CAdLib::TimingAdLib, CAdLib::LeftVerticalAdLib}) {
        for (const auto& size : sizes) {
            for (const SInt32 thickness : {1, 12, 792}) {
                SCOPED_TRACE(std::to_string(kind) + " " + std::to_string(size.width) + "x" +
                             std::to_string(size.height) + " thickness " + std::to_string(thickness));
                Sign sign = Make(kind, size.width, size.height);
                sign->SetLineThickness(thickness);
                RecordingPort port;
                // Straight into the port, unscaled (the timing form's cursor is arcs of its own).
                if (kind == CAdLib::TimingAdLib) {
                    sign->DrawTimingAdLib(Rect{0, 0, size.height, size.width}, 1.0f);
                } else {
                    sign->DrawForCursor();
                }
                int lines = 0;
                for (const QDOp& op : port.Ops()) {
                    if (op.shape.kind != ShapeKind::line) {
                        continue;
                    }
                    ++lines;
                    const Point pen = op.paint.penSize;
                    // The vertical forms step row by row down to the bottom, the pen hanging
                    // below; the timing form keeps it within the height too.
                    const bool timing = kind == CAdLib::TimingAdLib;
                    for (const Point p : {op.shape.a, op.shape.b}) {
                        ASSERT_TRUE(p.h >= 0 && p.h + pen.h <= size.width &&
                                    (!timing || (p.v >= 0 && p.v + pen.v <= size.height)))
                            << "at " << p.h << "," << p.v << " pen " << pen.h << "x" << pen.v;
                    }
                }
                EXPECT_GT(lines, 0);
            }
        }
    }
}

// The cursor of the timing form is four quarter arcs, not the traced curves: at 7 x 14, h 14 and
// w 7 give hh 7, c 9, d 21 and e 1.
TEST_F(AdLib, TheTimingCursorIsFourQuarterArcs) {
    Sign sign = Make(CAdLib::TimingAdLib, 7, 14);
    RecordingPort port;
    sign->DrawForCursor();
    EXPECT_EQ(Describe(port.Ops()),
              (std::vector<std::string>{"frame arc {-1,-14,8,7} 45/90", "frame arc {6,0,15,21} 225/90",
                                        "frame arc {6,1,7,10} 225/90", "frame arc {7,-3,8,6} 45/90"}));
}
