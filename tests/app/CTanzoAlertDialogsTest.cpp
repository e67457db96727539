// The export options, enlarge/reduce, translation choice and message dialogs with a scripted user.

#include "TanzoDialogTestSupport.h"

#include "LCaption.h"

namespace {

// Plays scripted answers into the export, enlarge/reduce, translation, message and font dialogs
// and checks what the CTanzoDialog handlers give back. A test first queues typing, button presses
// and checks on the answerer, then calls the handler, which works through that queue while its
// dialog is open. So a script must stand before the call it belongs to. Button 900 accepts and 901
// cancels; an accept that is refused raises an alert and leaves the dialog open for the steps that
// follow. The percentage in sFactor is static and carries over from one call to the next.
class AlertDialogs : public TanzoDialogTest {};

// The pages start at -1 because 0 is a real answer (all pages), so a 0 afterwards shows that the
// handler wrote it.
struct SExport {
    bool ok = false;
    bool headers = false;
    bool separate = false;
    SInt16 first = -1;
    SInt16 last = -1;
    OSType type = 0;
};

// Starts from a fresh SExport on every call, so no answer of an earlier run can pass for one of
// this run. pageCount is the highest page the dialog accepts.
SExport Export(SInt32 pageCount) {
    SExport e;
    e.ok =
        CTanzoDialog::HandleExport(nullptr, 9100, e.headers, e.separate, e.first, e.last, e.type, pageCount);
    return e;
}

TEST_F(AlertDialogs, ExportAllPagesOrARange) {
    answerer.Press(900);
    SExport e = Export(5);
    ASSERT_TRUE(e.ok);
    EXPECT_FALSE(e.headers);
    EXPECT_FALSE(e.separate);
    EXPECT_EQ(e.first, 0);
    EXPECT_EQ(e.last, 0);
    EXPECT_EQ(e.type, FourCC("PNGf")); // the description's third format

    // Typing a page switches the range on; a first page after the last is lowered to it.
    answerer.Type(9106, "5")
        .Do([](LWindow& d) { EXPECT_EQ(ValueOf(d, 9105), 1); })
        .Type(9107, "3")
        .Press(9103)
        .Press(9109)
        .SetValue(9108, 1)
        .Press(900);
    e = Export(5);
    ASSERT_TRUE(e.ok);
    EXPECT_EQ(e.first, 3);
    EXPECT_EQ(e.last, 3);
    EXPECT_TRUE(e.headers);
    EXPECT_TRUE(e.separate);
    EXPECT_EQ(e.type, FourCC("PICT"));

    // The value of 9108 counts the formats from 1: 1 gave PICT above, 2 gives JPEG, and the third,
    // PNGf, is the one the dialog opens with.
    answerer.SetValue(9108, 2).Press(900);
    EXPECT_EQ(Export(5).type, FourCC("JPEG"));
}

TEST_F(AlertDialogs, ExportRefusesPagesTheScoreDoesNotHave) {
    // With five pages, 0 lies before the first and 6 after the last. The pair 7 and 6 shows that
    // lowering the first page to the last does not rescue a range: 6 to 6 is still outside.
    for (const auto& [first, last] : {std::pair{"0", "2"}, {"1", "6"}, {"-1", "-1"}, {"7", "6"}}) {
        answerer.Type(9106, first)
            .Type(9107, last)
            .Press(900)
            .Do([&](LWindow&) {
                // This step runs while HandleExport is still open, so the loop's first and last,
                // held by reference, are still alive. Taking the alerts here also leaves none over
                // for the next round.
                EXPECT_EQ(TakeAlerts(),
                          std::vector<std::string>{"Export Error: Please give page numbers from 1 to 5."})
                    << first << " " << last;
            })
            .Press(9104) // all pages after all
            .Press(900);
        const SExport e = Export(5);
        EXPECT_TRUE(e.ok);
        EXPECT_EQ(e.first, 0);
    }
}

TEST_F(AlertDialogs, EnlargeReduceRemembersThePercentage) {
    struct Case {
        const char* typed;
        float factor;
    };
    // The percentage is divided by 100 and the factor stops at 10: 250 gives 2.5, while 1500 would
    // give 15 and gives 10. The 10 comes last because the check after the loop expects the dialog
    // to open with it.
    for (const Case& c : {Case{"250", 2.5f}, Case{"1500", 10.0f}, Case{"10", 0.1f}}) {
        answerer.Type(8303, c.typed).Press(900);
        float factor = 0;
        ASSERT_TRUE(CTanzoDialog::HandleEnlargeReduce(nullptr, 8300, factor));
        EXPECT_FLOAT_EQ(factor, c.factor);
        // The percentage is remembered as typed, not as limited: after 1500 it is 1500 although
        // the factor was 10.
        EXPECT_EQ(CTanzoDialog::sFactor, std::stoi(c.typed));
    }
    answerer.Do([](LWindow& d) { EXPECT_EQ(ValueOf(d, 8303), 10); }).Press(901);
    // 7 is a marker: Cancel must leave the caller's factor alone.
    float factor = 7;
    EXPECT_FALSE(CTanzoDialog::HandleEnlargeReduce(nullptr, 8300, factor));
    EXPECT_EQ(factor, 7);
}

TEST_F(AlertDialogs, EnlargeReduceRefusesPercentagesThatWouldCrushTheSigns) {
    // Being static, sFactor may hold a value from an earlier run, so it gets a known one here.
    // Still finding 100 afterwards shows that a refused percentage is not remembered.
    CTanzoDialog::sFactor = 100;
    for (const char* typed : {"0", "9", "-50"}) {
        answerer.Type(8303, typed)
            .Press(900)
            .Do([&](LWindow&) {
                EXPECT_EQ(TakeAlerts(),
                          std::vector<std::string>{
                              "Enlarge/Reduce Error: Please give a percentage of at least 10."});
            })
            .Press(901);
        float factor = 1;
        EXPECT_FALSE(CTanzoDialog::HandleEnlargeReduce(nullptr, 8300, factor));
        EXPECT_EQ(CTanzoDialog::sFactor, 100);
    }
}

TEST_F(AlertDialogs, TranslationChoiceAndItsDetails) {
    struct Case {
        SInt32 row;
        UInt8 choice;
    };
    // -1: the user took the selection away; that is the first row, the one the dialog opens with.
    for (const Case& c : {Case{0, 0}, Case{1, 1}, Case{-1, 0}}) {
        // The check for row 0 runs in every round, so it also shows that row 1, chosen in the
        // second round, is not remembered for the third.
        answerer.Do([](LWindow& d) { EXPECT_EQ(ValueOf(d, 8404), 0); }).SetValue(8404, c.row).Press(900);
        UInt8 choice = 9;
        ASSERT_TRUE(CTanzoDialog::HandleTranslation(nullptr, 8400, choice));
        EXPECT_EQ(choice, c.choice) << c.row;
    }

    // Filled by the first step and compared in the later ones, so it has to live outside the
    // script and be held by reference.
    Rect opened;
    answerer.Do([&](LWindow& d) { opened = d.GetGlobalBounds(); })
        .Press(8401)
        .Do([&](LWindow& d) {
            // The first press on 8401 opens the details by adding 150 to the height at the bottom
            // edge; the second press must bring back exactly the old bounds.
            EXPECT_EQ(d.GetGlobalBounds().Height(), opened.Height() + 150);
            EXPECT_EQ(d.GetGlobalBounds().top, opened.top);
        })
        .Press(8401)
        .Do([&](LWindow& d) { EXPECT_EQ(d.GetGlobalBounds(), opened); })
        .Press(901);
    UInt8 choice = 9;
    EXPECT_FALSE(CTanzoDialog::HandleTranslation(nullptr, 8400, choice));
    EXPECT_EQ(choice, 9);
}

// Both message methods are called with 8000, but HandleGenericError writes to caption 9403 and
// DoDebugAlert to 8001, so a check has to look in the caption of the method it runs.
TEST_F(AlertDialogs, MessageDialogsShowTheirText) {
    answerer
        .Do([](LWindow& d) {
            Str255 text;
            PaneOf<LCaption>(d, 9403).GetDescriptor(text);
            EXPECT_EQ(text.ToString(), "The pin cannot turn that way.");
        })
        .Press(900);
    EXPECT_TRUE(CTanzoDialog::HandleGenericError(nullptr, 8000, Str255("The pin cannot turn that way.")));

    const Str255 bad("Kinescriber was unable to read this file completely due to a bad symbol.");
    answerer
        .Do([&](LWindow& d) {
            Str255 text;
            PaneOf<LCaption>(d, 8001).GetDescriptor(text);
            EXPECT_EQ(text, bad);
        })
        .Press(900);
    EXPECT_TRUE(CTanzoDialog::DoDebugAlert(nullptr, 8000, bad.data));
    // Without its caption the debug alert shows nothing.
    EXPECT_FALSE(CTanzoDialog::DoDebugAlert(nullptr, 8500, bad.data));

    answerer.Press(900);
    EXPECT_TRUE(CTanzoDialog::HandleGenericDialog(nullptr, 8500));
}

// A message needing more lines than the text's box holds grows the box and the dialog, the OK
// button moving down below the text; one that fits leaves the dialog as described.
TEST_F(AlertDialogs, AMessageLongerThanItsBoxGrowsTheDialog) {
    std::string words;
    // A Str255 holds at most 255 characters. Each round adds 12, so the loop ends at 252, after 21
    // rounds.
    while (words.size() + 12 <= 255) {
        words += "a long word ";
    }
    // Twelve short lines ended by carriage returns make only 87 characters, so it is the number of
    // lines and not the length that forces the box to grow.
    std::string lines;
    for (int i = 1; i <= 12; ++i) {
        lines += "Line " + std::to_string(i) + "\r";
    }
    struct SCase {
        // Names the caption to check and also decides, further down, which of the two methods is
        // called.
        PaneIDT text;
        std::string message;
        bool grows;
    };
    for (const SCase& c : {SCase{9403, lines, true}, SCase{8001, lines, true}, SCase{9403, words, false},
                           SCase{8001, "The pin cannot turn that way.", false}}) {
        SCOPED_TRACE(testing::Message() << c.text << " " << c.message.size());
        answerer
            .Do([&](LWindow& d) {
                auto& text = PaneOf<LCaption>(d, c.text);
                Rect textFrame;
                Rect buttonFrame;
                // Both frames are taken in the window's port coordinates; only so can they be
                // compared with each other and with the window's height.
                text.CalcPortFrameRect(textFrame);
                PaneOf<LPane>(d, 900).CalcPortFrameRect(buttonFrame);
                Str255 shown;
                text.GetDescriptor(shown);
                EXPECT_EQ(shown.ToString(), c.message);
                EXPECT_LE(text.CalcTextHeight(), textFrame.Height()) << "the text is cut off at the bottom";
                EXPECT_GE(buttonFrame.top, textFrame.bottom);
                EXPECT_LE(buttonFrame.bottom, d.GetGlobalBounds().Height());
                // A dialog that has not grown is at most 150 high.
                EXPECT_EQ(d.GetGlobalBounds().Height() > 150, c.grows);
            })
            .Press(900);
        const Str255 message(c.message);
        if (c.text == 9403) {
            EXPECT_TRUE(CTanzoDialog::HandleGenericError(nullptr, 8000, message));
        } else {
            EXPECT_TRUE(CTanzoDialog::DoDebugAlert(nullptr, 8000, message.data));
        }
    }
}

TEST_F(AlertDialogs, FontAlertListsOnlyTheMissingFamiliesWithoutGaps) {
    struct Case {
        std::vector<std::string> missing;
        std::vector<PaneIDT> shown;
    };
    const Case cases[] = {
        {{}, {}},
        {{"TanzoPins"}, {8811}},
        {{"TanzoBody", "TanzoLMA"}, {8804, 8810}},
    };
    for (const Case& c : cases) {
        std::vector<PaneIDT> shown;
        std::vector<SInt32> tops;
        answerer
            .Do([&](LWindow& d) {
                // Going through the captions by rising ID puts shown and tops in the same order as
                // the expected lists.
                for (PaneIDT id = 8803; id <= 8811; ++id) {
                    LPane* pane = d.FindPaneByID(id);
                    if (pane->IsVisible()) {
                        shown.push_back(id);
                        Rect frame;
                        pane->CalcPortFrameRect(frame);
                        tops.push_back(frame.top);
                    }
                }
            })
            .Press(900);
        // The callback answers whether a family is present: true for any name that is not in the
        // missing list.
        EXPECT_TRUE(CTanzoDialog::DoFontAlert(nullptr, 8800, [&](const std::string& family) {
            return std::find(c.missing.begin(), c.missing.end(), family) == c.missing.end();
        }));
        EXPECT_EQ(shown, c.shown);
        // They stand where the first captions of the list stand.
        for (size_t i = 0; i < tops.size(); ++i) {
            // The captions close up from 70 in steps of 20: with 8804 and 8810 shown, they stand
            // at 70 and 90, whatever places they have in the full list.
            EXPECT_EQ(tops[i], 70 + SInt32(i) * 20);
        }
    }
}

} // namespace
