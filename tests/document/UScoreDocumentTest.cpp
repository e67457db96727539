// The score document's placement of new windows, the titles of new windows and the autosave rule.

#include "UScoreDocument.h"
#include "Geometry.h"

#include <gtest/gtest.h>

TEST(UScoreDocumentTest, WindowsCascadeAndStayWithinOnePageAndTheScreen) {
    struct Case {
        const char* name;
        Rect screen, available;
        SInt32 menuBar, n;
        Rect expected;
    };
    const Rect big = MakeRect(0, 0, 1600, 1200);
    const Case cases[] = {
        {"first", big, MakeRect(0, 0, 1600, 1200), 0, 1, MakeRect(60, 23, 672, 815)},
        {"second: 10 down and right", big, MakeRect(0, 0, 1600, 1200), 0, 2, MakeRect(70, 33, 682, 825)},
        {"panel above and dock at the left", big, MakeRect(40, 30, 1600, 1200), 30, 1,
         MakeRect(100, 53, 712, 845)},
        // A strip wider than 200 pixels does not count.
        {"wide left strip ignored", big, MakeRect(300, 0, 1600, 1200), 0, 1, MakeRect(60, 23, 672, 815)},
        {"narrow screen cuts the right edge", MakeRect(0, 0, 500, 1200), MakeRect(0, 0, 500, 1200), 0, 1,
         MakeRect(60, 23, 500, 815)},
        // Short screen: the bottom is the screen's less the strip below the available part.
        {"short screen", MakeRect(0, 0, 1024, 768), MakeRect(0, 0, 1024, 740), 0, 1,
         MakeRect(60, 23, 672, 740)},
    };
    for (const Case& c : cases) {
        const Rect r = UScoreDocument::CalcWindowBounds(c.screen, c.available, c.menuBar, c.n);
        EXPECT_EQ(r, c.expected) << c.name;
    }
}

TEST(UScoreDocumentTest, NewTitlesTakeTheFirstFreeNumber) {
    const Str255 stem("Untitled ");
    struct Case {
        std::vector<const char*> titles;
        const char* expected;
    };
    const Case cases[] = {
        {{""}, "Untitled 1"}, // the new window's own empty title
        {{"", "Untitled 1"}, "Untitled 2"},
        {{"", "Untitled 2", "Untitled 3"}, "Untitled 1"}, // a closed window's number is free again
        {{"", "untitled 1"}, "Untitled 1"},               // exact comparison
        {{"Solo.ks"}, ""},                                // no empty title: the empty candidate is free
    };
    for (const Case& c : cases) {
        std::vector<Str255> titles;
        for (const char* t : c.titles) {
            titles.emplace_back(t);
        }
        EXPECT_EQ(UScoreDocument::FindNewTitle(stem, titles).ToString(), c.expected);
    }
}

TEST(UScoreDocumentTest, AutosaveSavesOnlyChangedDocumentsWhenDue) {
    using E = UScoreDocument::EAutosave;
    struct Case {
        const char* name;
        UScoreDocument::SAutosaveState state;
        E expected;
    };
    UScoreDocument::SAutosaveState due;
    due.now = 5000;
    due.nextSaveTime = 5000;
    due.modified = true;
    auto with = [&](auto change) {
        UScoreDocument::SAutosaveState s = due;
        change(s);
        return s;
    };
    const Case cases[] = {
        {"due and changed", due, E::Save},
        {"not yet", with([](auto& s) { s.now = 4999; }), E::Wait},
        {"unchanged: the timer starts again", with([](auto& s) { s.modified = false; }), E::Postpone},
        {"a copy without a file: told once, never saved behind the user's back",
         with([](auto& s) { s.partlyRead = true; }), E::TellNoFile},
        {"a copy, once told", with([](auto& s) {
             s.partlyRead = true;
             s.copyTold = true;
         }),
         E::Postpone},
        {"a copy with nothing to save", with([](auto& s) {
             s.partlyRead = true;
             s.modified = false;
         }),
         E::Postpone},
        {"a copy, not yet due", with([](auto& s) {
             s.partlyRead = true;
             s.now = 4999;
         }),
         E::Wait},
        {"untitled: no name is asked for by itself", with([](auto& s) { s.untitled = true; }), E::Postpone},
        {"autosave off", with([](auto& s) { s.autoSaveOn = false; }), E::Wait},
        {"program in the background", with([](auto& s) { s.programInFront = false; }), E::Wait},
        {"Save As dialog up, even before due", with([](auto& s) {
             s.inSaveAs = true;
             s.now = 10;
         }),
         E::Postpone},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UScoreDocument::AutosaveStep(c.state), c.expected) << c.name;
    }
}

// As the program is ended from outside, a score is saved when autosave would save it if its timer
// ran out now, whatever the timer and whether the program is in front: a changed score with its
// own file, never an untitled score, a copy without a file, an unchanged score or one whose Save
// As dialog is up, and nothing with autosave off.
TEST(UScoreDocument, AtTheEndWhatAutosaveWouldSaveNowIsSaved) {
    struct Case {
        const char* name;
        void (*change)(UScoreDocument::SAutosaveState&);
        bool saved;
    };
    const Case cases[] = {
        {"changed, the timer not yet run out", [](auto&) {}, true},
        {"changed, the program in the background", [](auto& s) { s.programInFront = false; }, true},
        {"changed, the timer run out", [](auto& s) { s.now = s.nextSaveTime + 1; }, true},
        {"unchanged", [](auto& s) { s.modified = false; }, false},
        {"untitled", [](auto& s) { s.untitled = true; }, false},
        {"a copy without a file", [](auto& s) { s.partlyRead = true; }, false},
        {"a copy without a file, told",
         [](auto& s) {
             s.partlyRead = true;
             s.copyTold = true;
         },
         false},
        {"its Save As dialog up", [](auto& s) { s.inSaveAs = true; }, false},
        {"autosave off", [](auto& s) { s.autoSaveOn = false; }, false},
    };
    for (const Case& c : cases) {
        UScoreDocument::SAutosaveState state;
        state.now = 1000;
        state.nextSaveTime = 37000;
        state.modified = true;
        c.change(state);
        EXPECT_EQ(UScoreDocument::SavesAtEnd(state), c.saved) << c.name;
    }
}

// The paper a score's page prints on: the page's size, turned as the page is, with the margins the
// settings had where the page leaves room for them; paper of the page's size already is kept as
// it is, margins and all.
TEST(UScoreDocumentTest, ThePaperTakesThePagesSizeAndOrientation) {
    struct SCase {
        const char* name;
        Rect paper, page; // before
        SInt32 width, height;
        Rect paperAfter, pageAfter;
    };
    const SCase cases[] = {
        {"letter again", Rect{-18, -18, 774, 594}, Rect{0, 0, 756, 576}, 612, 792, Rect{-18, -18, 774, 594},
         Rect{0, 0, 756, 576}},
        {"letter turned", Rect{0, 0, 792, 612}, Rect{0, 0, 792, 612}, 792, 612, Rect{0, 0, 612, 792},
         Rect{0, 0, 612, 792}},
        {"turned, margins kept", Rect{-18, -10, 774, 602}, Rect{0, 0, 746, 592}, 792, 612,
         Rect{-18, -10, 594, 782}, Rect{0, 0, 566, 772}},
        {"A4 on letter", Rect{0, 0, 792, 612}, Rect{0, 0, 792, 612}, 595, 842, Rect{0, 0, 842, 595},
         Rect{0, 0, 842, 595}},
        // Paper that matches the page on one side only still becomes the page's, upright or turned.
        {"legal on letter, as wide", Rect{-18, -18, 774, 594}, Rect{0, 0, 756, 576}, 612, 1008,
         Rect{-18, -18, 990, 594}, Rect{0, 0, 972, 576}},
        {"letter on legal, as wide", Rect{0, 0, 1008, 612}, Rect{0, 0, 1008, 612}, 612, 792,
         Rect{0, 0, 792, 612}, Rect{0, 0, 792, 612}},
        {"a page of its own on letter, as tall", Rect{-18, -18, 774, 594}, Rect{0, 0, 756, 576}, 540, 792,
         Rect{-18, -18, 774, 522}, Rect{0, 0, 756, 504}},
        {"ledger on letter, as tall", Rect{0, 0, 792, 612}, Rect{0, 0, 792, 612}, 1224, 792,
         Rect{0, 0, 792, 1224}, Rect{0, 0, 792, 1224}},
        {"statement turned on letter, as wide", Rect{0, 0, 792, 612}, Rect{0, 0, 792, 612}, 612, 396,
         Rect{0, 0, 396, 612}, Rect{0, 0, 396, 612}},
        {"legal turned on letter turned, as tall", Rect{-18, -18, 594, 774}, Rect{0, 0, 576, 756}, 1008, 612,
         Rect{-18, -18, 594, 990}, Rect{0, 0, 576, 972}},
        {"a page too small for the margins", Rect{-50, -50, 742, 562}, Rect{0, 0, 692, 512}, 90, 60,
         Rect{0, 0, 60, 90}, Rect{0, 0, 60, 90}},
        {"no page", Rect{0, 0, 792, 612}, Rect{0, 0, 792, 612}, 0, 0, Rect{0, 0, 792, 612},
         Rect{0, 0, 792, 612}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        LPrintSpec settings;
        settings.paperRect = c.paper;
        settings.pageRect = c.page;
        settings.copies = 2;
        settings.outputFile = "out.pdf";
        const LPrintSpec after = UScoreDocument::PaperForPage(settings, c.width, c.height);
        EXPECT_EQ(after.paperRect, c.paperAfter);
        EXPECT_EQ(after.pageRect, c.pageAfter);
        EXPECT_EQ(after.copies, 2);
        EXPECT_EQ(after.outputFile, "out.pdf");
    }
}
