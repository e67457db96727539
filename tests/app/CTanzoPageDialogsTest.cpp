// The floor-plan, page, header and page layout dialogs with a scripted user.

#include "TanzoDialogTestSupport.h"

#include "CFloorplan.h"
#include "CKSDoc.h"
#include "CKinescriberApp.h"
#include "CScore.h"
#include "LException.h"
#include "QDHost.h"
#include "ScoreBuilder.h"
#include "UDeferredDelete.h"

#include <QImage>

#include <functional>

namespace {

// Tests the dialogs for floor plans, for deleting and inserting pages, for headers and for the
// page layout. Much of it is about units: floor plans are typed in grid squares and stored in
// pixels, and header distances are typed in inches and stored in 720ths of an inch. Scripts are
// queued on the answerer before the handler is called, and a refused OK leaves the dialog open for
// the rest of the script. The floor plan entries are remembered between calls. PageLayout adds an
// application and a score document, which have to be closed in a fixed order.
class PageDialogs : public TanzoDialogTest {
protected:
    void SetUp() override {
        TanzoDialogTest::SetUp();
        // Pixels are squares times gSqSize, so the sums in these tests hold only for this value; a
        // plan 24 squares wide takes 168 pixels.
        gSqSize = 7;
    }
};

// The sizes are whole squares of 7 pixels. The width holds the plan and a wing on each side, (24 +
// 2 x 2) x 7 = 196, and the height holds the plan and the caption pad, (16 + 3) x 7 = 133. wings
// is the width of one wing, 14.
SFloorplanInfo PlacedPlan() {
    SFloorplanInfo info;
    info.location = SPoint32{30, 40};
    info.measureNumber = 3;
    info.lineThickness = 2;
    info.size = SDimension16{196, 133};
    info.wings = 14;
    info.captionPad = 21;
    info.sideMarks = 4;
    info.bottomMarks = 5;
    info.grid = 1;
    info.atRight = 1;
    info.resize = 1;
    return info;
}

TEST_F(PageDialogs, AddFloorPlansFirstOpenedAndRemembered) {
    answerer
        .Do([](LWindow& d) {
            EXPECT_EQ(ValueOf(d, 1111), 1);
            EXPECT_EQ(ValueOf(d, 1101), 24);
            EXPECT_EQ(ValueOf(d, 1102), 16);
            EXPECT_EQ(ValueOf(d, 1103), 1);
            EXPECT_EQ(ValueOf(d, 1104), 0);
            EXPECT_EQ(ValueOf(d, 1105), 0);
            EXPECT_EQ(ValueOf(d, 1106), 0);
        })
        .Type(1113, "2")
        .Type(1112, "3")
        .Type(1107, "4")
        .Press(1106)
        .Press(1104)
        .Type(1111, "2")
        .Press(900);
    SFloorplanInfo info = PlacedPlan();
    // Cleared so that the size found afterwards can only come from the typed squares.
    info.size = SDimension16{};
    SInt16 count = 0;
    ASSERT_TRUE(CTanzoDialog::HandleFloorAdd(nullptr, 1100, info, count));
    EXPECT_EQ(count, 2);
    EXPECT_EQ(info.size.width, 196);  // (24 + 2 x 2) x 7
    EXPECT_EQ(info.size.height, 133); // (16 + 3) x 7
    EXPECT_EQ(info.wings, 14);
    EXPECT_EQ(info.captionPad, 21);
    EXPECT_EQ(info.sideMarks, 4);
    // The record came in with 5 bottom marks and with grid and resize on; the zeros show that the
    // dialog's own values replace them.
    EXPECT_EQ(info.bottomMarks, 0);
    EXPECT_EQ(info.grid, 0);
    EXPECT_EQ(info.centerMark, 1);
    EXPECT_EQ(info.atRight, 1);
    EXPECT_EQ(info.atBottom, 0);
    EXPECT_EQ(info.resize, 0);
    // Untouched: place, measure, line thickness.
    EXPECT_EQ(info.location.h, 30);
    EXPECT_EQ(info.measureNumber, 3);
    EXPECT_EQ(info.lineThickness, 2);

    // Remembered is the plan alone, in squares: 24 and not 28, which would count the wings in
    // again at the next opening.
    EXPECT_EQ(CTanzoDialog::sFloorWidth, 24);
    EXPECT_EQ(CTanzoDialog::sFloorDepth, 16);
    answerer
        .Do([](LWindow& d) {
            EXPECT_EQ(ValueOf(d, 1111), 2);
            EXPECT_EQ(ValueOf(d, 1113), 2);
            EXPECT_EQ(ValueOf(d, 1112), 3);
            EXPECT_EQ(ValueOf(d, 1107), 4);
            EXPECT_EQ(ValueOf(d, 1108), 0); // as the description has it
            EXPECT_EQ(ValueOf(d, 1104), 1);
            EXPECT_EQ(ValueOf(d, 1106), 1);
        })
        .Press(901);
    // Filled again, so that the zeros below show the clearing and are not left over from the run
    // before.
    info = PlacedPlan();
    EXPECT_FALSE(CTanzoDialog::HandleFloorAdd(nullptr, 1100, info, count));
    // Cancelled, the sizes and flags are cleared all the same (the caller ignores them).
    EXPECT_EQ(info.size.width, 0);
    EXPECT_EQ(info.wings, 0);
    EXPECT_EQ(info.atRight, 0);
    EXPECT_EQ(info.grid, 0);
    EXPECT_EQ(info.location.v, 40);
}

TEST_F(PageDialogs, FloorPlansRefuseSizesTheRecordCannotHold) {
    // Each row spoils one field. Width, depth and count must be at least 1, so 0 is refused there;
    // the rows for the pad, the wings and the marks use negative numbers.
    const std::pair<PaneIDT, const char*> cases[] = {
        {1101, "0"}, {1102, "0"}, {1111, "0"}, {1112, "-1"}, {1113, "-2"}, {1107, "-1"}, {1101, "999"},
    };
    // 999 x 40 = 39960, while a signed 16-bit size ends at 32767. At 7 pixels a square the same
    // entry would come to 6993 and fit.
    gSqSize = 40; // 999 squares of 40 pixels pass 16 bits
    for (const auto& [field, typed] : cases) {
        answerer.Type(field, typed)
            .Press(900)
            .Do([&](LWindow&) {
                EXPECT_EQ(
                    TakeAlerts(),
                    std::vector<std::string>{"Floor Plan Error: Data in the edit fields of the Add Floor "
                                             "Plans dialog are invalid. Please check your numbers"})
                    << field << " " << typed;
            })
            .Press(901);
        SFloorplanInfo info;
        SInt16 count = 0;
        EXPECT_FALSE(CTanzoDialog::HandleFloorAdd(nullptr, 1100, info, count));
    }
}

TEST_F(PageDialogs, ChangeFloorPlanShowsSquaresAndGivesTheSameRecordBack) {
    answerer
        .Do([](LWindow& d) {
            // The squares are worked back out of the pixels: (196 - 2 x 14) / 7 = 24 and (133 -
            // 21) / 7 = 16. The fields are numbered otherwise than in the add dialog: here 2111 is
            // the caption pad and 2112 the wings, there 1112 is the pad and 1113 the wings.
            EXPECT_EQ(ValueOf(d, 2101), 24);
            EXPECT_EQ(ValueOf(d, 2102), 16);
            EXPECT_EQ(ValueOf(d, 2111), 3);
            EXPECT_EQ(ValueOf(d, 2112), 2);
            EXPECT_EQ(ValueOf(d, 2107), 4);
            EXPECT_EQ(ValueOf(d, 2108), 5);
            EXPECT_EQ(ValueOf(d, 2105), 1);
        })
        .Press(900);
    SFloorplanInfo info = PlacedPlan();
    ASSERT_TRUE(CTanzoDialog::HandleFloorChange(nullptr, 2100, info));
    const SFloorplanInfo expected = PlacedPlan();
    EXPECT_EQ(info.size.width, expected.size.width);
    EXPECT_EQ(info.size.height, expected.size.height);
    EXPECT_EQ(info.wings, expected.wings);
    EXPECT_EQ(info.captionPad, expected.captionPad);
    EXPECT_EQ(info.atRight, 1);
    EXPECT_EQ(info.resize, 1);

    // Starts from the record of the first run. Without wings the width is 10 x 7 = 70, and the
    // height stays at 133 because depth and pad were not touched.
    answerer.Type(2112, "0").Type(2101, "10").Press(900);
    ASSERT_TRUE(CTanzoDialog::HandleFloorChange(nullptr, 2100, info));
    EXPECT_EQ(info.size.width, 70);
    EXPECT_EQ(info.wings, 0);
    EXPECT_EQ(info.size.height, 133);
}

TEST_F(PageDialogs, DeletePagesOneOrARangeWithinThePages) {
    struct Case {
        // The fields to type into, in order. first and last are compared only where valid is true,
        // so their zeros in the refused rows mean nothing.
        std::vector<std::pair<PaneIDT, const char*>> typed;
        bool range;
        SInt32 first, last;
        bool valid;
    };
    // The score has three pages, so 0 and 4 are refused. A range that runs backwards, 3 to 2, is
    // refused too and not put right as in the export dialog.
    const Case cases[] = {
        {{{2001, "2"}}, false, 2, 2, true},
        {{{2002, "2"}, {2003, "3"}}, true, 2, 3, true},
        {{{2001, "0"}}, false, 0, 0, false},
        {{{2001, "4"}}, false, 0, 0, false},
        {{{2002, "3"}, {2003, "2"}}, true, 0, 0, false},
        {{{2002, "1"}, {2003, "4"}}, true, 0, 0, false},
    };
    for (const Case& c : cases) {
        answerer.Do([](LWindow& d) {
            EXPECT_TRUE(d.FindPaneByID(2001)->IsEnabled());
            EXPECT_FALSE(d.FindPaneByID(2002)->IsEnabled());
            EXPECT_FALSE(d.FindPaneByID(2003)->IsEnabled());
        });
        if (c.range) {
            // The range fields are disabled until 2005 is pressed, so this step has to be queued
            // before the typing.
            answerer.Press(2005).Do([](LWindow& d) {
                EXPECT_FALSE(d.FindPaneByID(2001)->IsEnabled());
                EXPECT_TRUE(d.FindPaneByID(2002)->IsEnabled());
            });
        }
        for (const auto& [field, text] : c.typed) {
            answerer.Type(field, text);
        }
        answerer.Press(900);
        // A refused OK does not end the dialog; without the added Cancel the script would stop
        // with it still open.
        if (!c.valid) {
            answerer
                .Do([&](LWindow&) {
                    EXPECT_EQ(TakeAlerts(), std::vector<std::string>{
                                                "Delete Pages Error: Please give page numbers from 1 to 3."});
                })
                .Press(901);
        }
        SInt32 first = -1;
        SInt32 last = -1;
        EXPECT_EQ(CTanzoDialog::HandlePageDelete(nullptr, 2000, first, last, 3), c.valid);
        if (c.valid) {
            EXPECT_EQ(first, c.first);
            EXPECT_EQ(last, c.last);
        }
    }
}

TEST_F(PageDialogs, InsertPageTakesAPageUpToOneAfterTheLast) {
    // Three pages allow 1 to 4, since a new page may also go after the last one. That is why the
    // alert names 4 while the handler is given 3.
    for (const auto& [typed, valid] :
         {std::pair{"1", true}, {"4", true}, {"0", false}, {"5", false}, {"-1", false}}) {
        answerer.Type(2706, typed).Press(900);
        if (!valid) {
            answerer
                .Do([&](LWindow&) {
                    EXPECT_EQ(TakeAlerts(), std::vector<std::string>{
                                                "Insert Page Error: Please give page numbers from 1 to 4."});
                })
                .Press(901);
        }
        SInt32 page = -9;
        EXPECT_EQ(CTanzoDialog::HandleInsertPage(nullptr, 2700, page, 3), valid) << typed;
        if (valid) {
            EXPECT_EQ(page, std::stoi(typed));
        }
    }
}

SHeaderInfo Headers() {
    SHeaderInfo info;
    info.insideText = LStr255("Solo");
    info.insideOffset = Point{360, 720};
    info.outsideText = LStr255("Act I");
    info.outsideOffset = Point{239, 0};
    info.centerText = LStr255("Dance");
    info.centerOffset = Point{-360, 50};
    info.textTraits.size = 10;
    info.firstPageNumber = 3;
    info.pageNumberAlignment = alignPageNumberBottom;
    info.arabicNumerals = 0;
    return info;
}

TEST_F(PageDialogs, HeadersShowOffsetsInInchesAndReadThemBack) {
    // Stands in for the text options dialog: it changes the size and answers OK, so the 18 found
    // at the end shows that the headers dialog took the changed traits.
    CTanzoDialog::SetTextOptionsRunner([](LCommander*, TextTraitsRecord& traits) -> Boolean {
        traits.size = 18;
        return true;
    });
    answerer
        .Do([](LWindow& d) {
            EXPECT_EQ(TextOf(d, 2504), "Solo");
            EXPECT_EQ(TextOf(d, 2501), "Act I");
            EXPECT_EQ(TextOf(d, 2507), "Dance");
            EXPECT_EQ(TextOf(d, 2506), "0.50");
            EXPECT_EQ(TextOf(d, 2505), "1.00");
            EXPECT_EQ(TextOf(d, 2503), "0.33");
            EXPECT_EQ(TextOf(d, 2509), "-0.50");
            EXPECT_EQ(TextOf(d, 2512), "3");
            EXPECT_EQ(ValueOf(d, 2514), 1);
            EXPECT_EQ(ValueOf(d, 2515), 2);
        })
        .Type(2504, "Duet")
        .Type(2506, "0.333")
        .Type(2502, "0,35")
        .Type(2509, "1")
        .Press(2513)
        .SetValue(2515, 1)
        .Press(2510)
        .Press(900);
    SHeaderInfo info = Headers();
    ASSERT_TRUE(CTanzoDialog::HandleHeaders(nullptr, 2500, info));
    EXPECT_EQ(info.insideText.ToString(), "Duet");
    // Fractions are cut off, not rounded: 0.333 x 720 = 239.76 gives 239.
    EXPECT_EQ(info.insideOffset, (Point{239, 720}));
    // The 239 belongs to a field nobody touched. Reading its 0.33 again would give 237, so an
    // unchanged field must keep the stored distance. The 252 is 0.35 x 720, typed with a decimal
    // comma.
    EXPECT_EQ(info.outsideOffset, (Point{239, 252}));
    EXPECT_EQ(info.centerOffset, (Point{720, 0})); // the centre text is not moved sideways
    EXPECT_EQ(info.arabicNumerals, 1);
    EXPECT_EQ(info.pageNumberAlignment, alignPageNumberOutside);
    EXPECT_EQ(info.textTraits.size, 18);
    EXPECT_EQ(info.firstPageNumber, 3);
}

TEST_F(PageDialogs, HeadersFirstPageNumberZeroMeansNone) {
    answerer.Type(2512, "0").Press(900);
    SHeaderInfo info = Headers();
    ASSERT_TRUE(CTanzoDialog::HandleHeaders(nullptr, 2500, info));
    EXPECT_EQ(info.firstPageNumber, kNoPageNumbers);
    // Opened again, the field shows what the description has ("0"), and OK keeps it so.
    answerer.Do([](LWindow& d) { EXPECT_EQ(TextOf(d, 2512), "0"); }).Press(900);
    ASSERT_TRUE(CTanzoDialog::HandleHeaders(nullptr, 2500, info));
    EXPECT_EQ(info.firstPageNumber, kNoPageNumbers);

    // An emptied field is not the same entry as a typed 0: it gives the number 0, where the 0 gave
    // kNoPageNumbers.
    answerer.Type(2512, "").Press(900);
    ASSERT_TRUE(CTanzoDialog::HandleHeaders(nullptr, 2500, info));
    EXPECT_EQ(info.firstPageNumber, 0);
}

TEST_F(PageDialogs, HeadersRefuseADistanceThatIsNoNumberButCancelReadsBackWhatItCan) {
    // 2506 keeps the word through both attempts, so the second OK meets two bad distances and
    // still raises a single alert. 50 inches x 720 is 36000, past the 32767 a Point's 16-bit part
    // can hold.
    answerer.Type(2506, "half")
        .Press(900)
        .Do([&](LWindow&) {
            EXPECT_EQ(TakeAlerts(), std::vector<std::string>{
                                        "Headers Error: Please give the distances in inches, such as 0.5."});
        })
        .Type(2507, "Trio")
        .Type(2505, "50") // 36000 tenths do not fit
        .Press(900)
        .Do([&](LWindow&) { EXPECT_EQ(TakeAlerts().size(), 1u); })
        .Press(901);
    SHeaderInfo info = Headers();
    EXPECT_FALSE(CTanzoDialog::HandleHeaders(nullptr, 2500, info));
    // Cancel does not bring the old record back: the typed text is taken over, and only the
    // distances that cannot be read keep their former values.
    EXPECT_EQ(info.centerText.ToString(), "Trio");
    EXPECT_EQ(info.insideOffset, Headers().insideOffset); // neither distance could be read
}

// Adds what ShowPageLayout needs: an application as commander and a document with a score. The
// page size is set before the document is made, because a new score takes its size from these
// globals.
class PageLayout : public PageDialogs {
protected:
    void SetUp() override {
        PageDialogs::SetUp();
        gDefaultPageWidth = 612;
        gDefaultPageHeight = 792;
        app = std::make_unique<CKinescriberApp>();
        LCommander::SwitchTarget(app.get());
        doc = new CKSDoc(app.get(), nullptr);
    }
    void TearDown() override {
        // The document goes first, while the application that is its commander still exists. The
        // first flush carries out the deletions put off by the closing; the second does the same
        // for those the application leaves behind.
        doc->Close();
        UDeferredDelete::Flush();
        app.reset();
        UDeferredDelete::Flush();
        PageDialogs::TearDown();
    }
    std::unique_ptr<CKinescriberApp> app;
    // A plain pointer, since TearDown ends the document through Close and nothing here deletes it.
    CKSDoc* doc = nullptr;
};

TEST_F(PageLayout, ThumbnailsOfEveryPageSideBySide) {
    // A new score has one page, so two more make the three that the thumbnails are counted
    // against.
    doc->GetScore()->AddPage();
    doc->GetScore()->AddPage();
    ASSERT_EQ(doc->GetScore()->GetPageCount(), 3);
    std::vector<SInt32> lefts;
    SDimension32 image;
    answerer
        .Do([&](LWindow& d) {
            auto* strip = dynamic_cast<LView*>(d.FindPaneByID(8103));
            ASSERT_NE(strip, nullptr);
            strip->GetImageSize(image);
            for (LPane* thumbnail : strip->GetSubPanes()) {
                SPoint32 where;
                thumbnail->GetFrameLocation(where);
                SPoint32 stripImage;
                strip->GetImageLocation(stripImage);
                // Taken relative to the strip's image, so the position does not depend on where
                // the strip stands or how far it is scrolled.
                lefts.push_back(where.h - stripImage.h);
                SDimension16 size;
                thumbnail->GetFrameSize(size);
                // A third of the page: 612 / 3 = 204 and 792 / 3 = 264. Three of them side by side
                // make the image 612 wide.
                EXPECT_EQ(size.width, 204);
                EXPECT_EQ(size.height, 264);
            }
        })
        .Press(900);
    EXPECT_TRUE(CTanzoDialog::ShowPageLayout(doc, 8100, 3));
    EXPECT_EQ(image.width, 612); // no empty strip before the first thumbnail
    EXPECT_EQ(image.height, 264);
    // Made from the last page down: pages 3, 2, 1 counted from the top of the score.
    EXPECT_EQ(lefts, (std::vector<SInt32>{0, 204, 408}));
}

// Each thumbnail is a third of the score's own page, the whole page, whatever size new scores get
// and whatever the magnification: a staff at the bottom of page 1 shows at the bottom of the
// leftmost thumbnail.
TEST_F(PageLayout, EachThumbnailIsAWholePageOfTheScore) {
    CScore& score = *doc->GetScore();
    score.AddPage();
    score.AddPage();
    // Page 1 is the lowest of the three, ending at 3 x 792 = 2376. The staff's 2256 is 672 below
    // the top of that page, which is row 224 of the thumbnail, inside the band from 220 to 263
    // that is searched for ink.
    ScoreBuilder::AddStaff(score, 100, 3 * 792 - 120, 2);
    // The changes are made one after another on the same score and add up: the run at 200 % still
    // has the A4 defaults. The thumbnails must stay 204 by 264 in all three.
    const struct {
        const char* what;
        std::function<void()> change;
    } cases[] = {
        {"as made", [] {}},
        {"A4 for new scores",
         [] {
             gDefaultPageWidth = 595;
             gDefaultPageHeight = 842;
         }},
        {"at 200 %", [&] { doc->ObeyEnlarge(2); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        // An ASSERT inside the step leaves only that step, so these stay at -1 if it stops early,
        // and the checks after the call then fail as well.
        int topInk = -1, bottomInk = -1;
        answerer
            .Do([&](LWindow& d) {
                auto* strip = dynamic_cast<LView*>(d.FindPaneByID(8103));
                ASSERT_NE(strip, nullptr);
                ASSERT_EQ(strip->GetSubPanes().GetCount(), 3);
                LPane& pageOne = *strip->GetSubPanes()[1]; // the leftmost: page 1
                SDimension16 size;
                pageOne.GetFrameSize(size);
                EXPECT_EQ(size.width, 204);
                EXPECT_EQ(size.height, 264);
                // Draws the dialog into its port first; the pixels counted below would otherwise
                // not be there yet.
                d.UpdatePort();
                const QImage& image = *PortImage(*d.GetMacPort());
                Rect frame;
                pageOne.CalcPortFrameRect(frame);
                // Counts the dark pixels in a band of rows given from the thumbnail's top. The
                // outermost columns are left out so that an edge line is not counted, and greys of
                // 64 and lighter do not count as ink.
                const auto ink = [&](SInt32 top, SInt32 bottom) {
                    int n = 0;
                    for (SInt32 y = frame.top + top; y < frame.top + bottom; ++y) {
                        for (SInt32 x = frame.left + 1; x < frame.right - 1; ++x) {
                            n += qGray(image.pixel(x, y)) < 64 ? 1 : 0;
                        }
                    }
                    return n;
                };
                topInk = ink(30, 200); // below the page's grey number
                bottomInk = ink(220, 263);
            })
            .Press(900);
        EXPECT_TRUE(CTanzoDialog::ShowPageLayout(doc, 8100, 3));
        EXPECT_EQ(topInk, 0);
        EXPECT_GT(bottomInk, 20);
    }
}

TEST_F(PageLayout, NeedsAScoreDocument) {
    try {
        // The application is a commander but no score document, so the call must throw before a
        // dialog is opened; for that reason no script is queued.
        CTanzoDialog::ShowPageLayout(app.get(), 8100, 1);
        ADD_FAILURE() << "no exception";
    } catch (const LException& e) {
        EXPECT_EQ(e.GetErrorCode(), FourCC("nilP"));
    }
    EXPECT_EQ(answerer.LastDialog(), nullptr);
}

} // namespace
