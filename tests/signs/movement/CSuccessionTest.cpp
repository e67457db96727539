/*
 * Checks the small CSuccession sign by drawing its kinds into an image and comparing them with
 * text pictures, and by reading back what it writes. Figure does the drawing for the picture
 * tests; the others build their own ports because they need a black background or resize handles.
 * The margin, called mask in the code, runs through most of the tests: it insets the figure, is
 * filled white and is stored in the record. Magnification and verbose saving are globals that the
 * tests set before the call that depends on them.
 */
#include "CSuccession.h"

#include "BeepCounter.h"
#include "ImagePort.h"
#include "ScoreRecords.h"
#include "SignRegistry.h"
#include "StreamBytes.h"
#include "SymbolTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace std::string_literals;

namespace {

using Sign = std::unique_ptr<CSuccession>;

// The figure of a kind drawn into (0, 0, 7, 7) as art.
std::string Figure(UInt8 kind, SInt16 mask = 0, int height = 7) {
    // The port comes first because the sign draws into it. It is exactly as large as the frame, so
    // whatever is drawn outside is missing from the picture.
    ImagePort port(7, height);
    Sign sign(CSuccession::MakeSuccession(kind));
    sign->SetMask(mask);
    Rect r = MakeRect(0, 0, 7, height);
    sign->DoQDInstructions(r);
    EXPECT_EQ(r, MakeRect(0, 0, 7, height)); // the caller's rectangle stays as it was
    return port.Art();
}

} // namespace

TEST_F(ScoreWindow, MakeSuccessionSizeAndThickness) {
    struct Case {
        float mag;
        SInt32 thickness;
    };
    // Below magnification 1 the line stays one pixel wide instead of 0 (which draws nothing).
    for (const Case c : {Case{1.0f, 1}, Case{2.0f, 2}, Case{0.5f, 1}}) {
        // Only the magnification changes, not the square size, so the frame must remain 7 by 7
        // while the line gets thicker.
        gMagFactor = c.mag;
        Sign sign(CSuccession::MakeSuccession(CSuccession::OutwardSuccession));
        EXPECT_EQ(sign->GetLineThickness(), c.thickness) << c.mag;
        EXPECT_EQ(PortFrame(*sign), MakeRect(0, 0, 7, 7));
        EXPECT_EQ(sign->GetUserCon(), static_cast<SInt32>(FourCC("Succ")));
        EXPECT_EQ(sign->GetMask(), 0);
        EXPECT_EQ(sign->IsResizeable(), 0);
    }
}

// The lines hang right of and below each vertex: (l, t) -> (mx, b - 1) -> (r - 1, t) for the
// outward kind, the horizontal kinds reaching r.
TEST_F(ScoreWindow, SuccessionFigures) {
    // With l = 0, t = 0, r = 7 and b = 7 the line runs from (0, 0) to (3, 6) and back up to (6,
    // 0): the lone mark in the bottom row is the vertex at column 3.
    EXPECT_EQ(Figure(CSuccession::OutwardSuccession), "#.....#\n"
                                                      ".#....#\n"
                                                      ".#...#.\n"
                                                      "..#..#.\n"
                                                      "..#.#..\n"
                                                      "...##..\n"
                                                      "...#...\n");
    // The outward figure with its rows in reverse order: the vertex is now at the top and the ends
    // are at the bottom.
    EXPECT_EQ(Figure(CSuccession::InwardSuccession), "...#...\n"
                                                     "...##..\n"
                                                     "..#.#..\n"
                                                     "..#..#.\n"
                                                     ".#...#.\n"
                                                     ".#....#\n"
                                                     "#.....#\n");
    // Two figures, one within the other, that share the vertex: the top row has ends at columns 0,
    // 2, 4 and 6, and all the lines meet in column 3 at the bottom.
    EXPECT_EQ(Figure(CSuccession::OutwardBodywave), "#.#.#.#\n"
                                                    ".##.#.#\n"
                                                    ".#.###.\n"
                                                    "..##.#.\n"
                                                    "..###..\n"
                                                    "...##..\n"
                                                    "...#...\n");
    EXPECT_EQ(Figure(CSuccession::InwardBodywave), "...#...\n"
                                                   "...##..\n"
                                                   "..###..\n"
                                                   "..##.#.\n"
                                                   ".#.###.\n"
                                                   ".##.#.#\n"
                                                   "#.#.#.#\n");
    // Here the vertex is at the left, in the middle row 3, and the lines open to the right edge.
    // The decreasing kind is its mirror image.
    EXPECT_EQ(Figure(CSuccession::HorizIncrease), "......#\n"
                                                  "....##.\n"
                                                  "..##...\n"
                                                  "##.....\n"
                                                  "..##...\n"
                                                  "....##.\n"
                                                  "......#\n");
    EXPECT_EQ(Figure(CSuccession::HorizDecrease), "##.....\n"
                                                  "..##...\n"
                                                  "....##.\n"
                                                  "......#\n"
                                                  "....##.\n"
                                                  "..##...\n"
                                                  "##.....\n");
    // A margin of 2: the figure 3 pixels inside the frame's top and bottom.
    EXPECT_EQ(Figure(CSuccession::OutwardSuccession, 2, 12), ".......\n"
                                                             ".......\n"
                                                             ".......\n"
                                                             "#.....#\n"
                                                             ".#...#.\n"
                                                             ".#...#.\n"
                                                             "..#.#..\n"
                                                             "..#.#..\n"
                                                             "...#...\n"
                                                             ".......\n"
                                                             ".......\n"
                                                             ".......\n");
}

TEST_F(ScoreWindow, SuccessionMaskIsFilledWhite) {
    // A margin of m moves the figure in by m + 1 at the top and at the bottom. With 3 that takes 8
    // rows from a frame of 7, so no figure is left and only white remains. With margin 0 nothing
    // is filled, and all 49 pixels keep their black.
    struct Case {
        UInt8 kind;
        SInt16 mask;
        int height;
        int expectedNonWhite;
    };
    // An unknown kind draws only the margin's white; a margin taller than the frame leaves the
    // figure out instead of drawing it upside down outside the frame.
    for (const Case c : {Case{6, 1, 7, 0}, Case{CSuccession::OutwardSuccession, 3, 7, 0},
                         Case{CSuccession::OutwardSuccession, 0, 7, 7 * 7}}) {
        ImagePort port(7, c.height);
        // Black beforehand, because the white of the margin would not show on a white image.
        port.Image().fill(Qt::black);
        Sign sign(CSuccession::MakeSuccession(c.kind));
        sign->SetMask(c.mask);
        Rect r = MakeRect(0, 0, 7, c.height);
        sign->DoQDInstructions(r);
        EXPECT_EQ(port.CountNonWhite(), c.expectedNonWhite) << int(c.kind) << " mask " << c.mask;
    }
}

TEST_F(ScoreWindow, SuccessionMasksAndFlips) {
    Sign sign(CSuccession::MakeSuccession(CSuccession::InwardBodywave));
    // The margin is already 0 and must stop there instead of going negative.
    sign->DecreaseMask();
    EXPECT_EQ(sign->GetMaskSize(), 0);
    sign->SetMask(5);
    // GetMask only tells whether there is a margin, 1 for any size above 0, while GetMaskSize
    // gives the size itself. A margin of 5 therefore reads as 1 here and as 5 below.
    EXPECT_EQ(sign->GetMask(), 1);
    sign->IncreaseMask();
    EXPECT_EQ(sign->GetMaskSize(), 6);
    sign->DecreaseMask();
    EXPECT_EQ(sign->GetMaskSize(), 5);

    // The four upright kinds change places in pairs. The horizontal kinds look the same upside
    // down, so they map to themselves.
    const std::pair<UInt8, UInt8> flips[] = {
        {CSuccession::OutwardSuccession, CSuccession::InwardSuccession},
        {CSuccession::InwardSuccession, CSuccession::OutwardSuccession},
        {CSuccession::OutwardBodywave, CSuccession::InwardBodywave},
        {CSuccession::InwardBodywave, CSuccession::OutwardBodywave},
        {CSuccession::HorizIncrease, CSuccession::HorizIncrease},
        {CSuccession::HorizDecrease, CSuccession::HorizDecrease},
    };
    for (const auto& [from, to] : flips) {
        // A new counter for each pair, so each count starts from 0: one beep when the flip has no
        // effect, none when it changes the kind.
        BeepCounter beeps;
        sign->SetType(from);
        sign->FlipVertical(0);
        EXPECT_EQ(sign->GetType(), to) << int(from);
        EXPECT_EQ(beeps.Count(), from == to ? 1 : 0) << int(from);
    }
}

// Handles show in resize mode, and only on a sign more than one square high.
TEST_F(ScoreWindow, SuccessionHandlesOnlyWhenTallerThanASquare) {
    // A square is 7 pixels here. 13 is the last height without handles, and 14, two full squares,
    // the first that has them.
    for (const SInt32 height : {7, 13, 14}) {
        auto* sign = new CSuccession(PaneAt(20, 20, 14, height, score), ImageOf(14, height), 0);
        // Each call draws into a new port, so the pixels of one mode are not counted again in the
        // next.
        auto drawn = [&](UInt8 mode) {
            sign->SetResizeMode(mode);
            ImagePort port(14, height); // the sign's local frame is (0, 0, height, 14)
            sign->DrawSelf();
            return port.CountNonWhite();
        };
        const int plain = drawn(0);
        // The handles are recognised by the ink they add to the same sign drawn without resize
        // mode, so the test does not depend on their shape or place.
        EXPECT_EQ(drawn(1) > plain, height >= 14) << height;
        delete sign;
    }
}

TEST_F(ScoreWindow, SuccessionRecordRoundTrips) {
    auto* sign = new CSuccession(PaneAt(30, 40, 21, 28, score), ImageOf(21, 28), CSuccession::HorizDecrease);
    sign->SetMask(2);
    sign->SetLineThickness(3);
    // Three different values, so that exchanged colour components would show: they are written in
    // decimal as 4369, 8738 and 13107.
    sign->SetColor(RGBColor{0x1111, 0x2222, 0x3333});
    sign->AttachToStaff(4);
    for (const bool verbose : {false, true}) {
        // Set before writing. The rest of the record must be the same in both rounds; verbose
        // saving only puts a heading in front.
        gVerboseSave = verbose;
        CHandleStream out;
        sign->WriteInfoToHandle(out, Point{0, 0});
        const std::string bytes = Bytes(out);
        // Code, position, height, width, colour, staff, thickness, kind, margin.
        const std::string fields = "20\0 30\0 40\0 28\0 21\0 4369\0 8738\0 13107\0 4\0 3\0 5\0 2\0 ;\r\0"s;
        // The s suffix keeps the zero bytes inside the literals; as plain C strings they would end
        // at the first one. The size is stored with the height first, 28 and then 21, the reverse
        // of the order PaneAt takes.
        EXPECT_EQ(bytes, (verbose ? "#Succession\r\0"s : ""s) + fields);

        CHandleStream in = Reader(bytes);
        UInt8 code = 0;
        in >> code;
        EXPECT_EQ(code, 20);
        std::unique_ptr<CSymbol> read(FindElementReader(code).read(in, 0, score));
        auto* back = dynamic_cast<CSuccession*>(read.get());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->GetType(), CSuccession::HorizDecrease);
        EXPECT_EQ(back->GetMaskSize(), 2);
        EXPECT_EQ(back->GetLineThickness(), 3);
        EXPECT_EQ(back->GetStaffNumber(), 4);
        EXPECT_EQ(back->GetUserCon(), static_cast<SInt32>(FourCC("Succ")));
        EXPECT_EQ(back->IsResizeable(), 0);

        // The record contains a position, so the sign is put into the score and at (30, 40) before
        // it is written again for the comparison.
        back->PutInside(score, true);
        back->PlaceInSuperImageAt(30, 40, false);
        CHandleStream again;
        back->WriteInfoToHandle(again, Point{0, 0});
        EXPECT_EQ(Bytes(again), bytes);
    }
    // The setting is global, so it is turned off again for whatever runs next.
    gVerboseSave = false;
}
