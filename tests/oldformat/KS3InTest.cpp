// The old-file reader on files written in the test: the order of the hooks, the end rules of the
// lists, the picture slots, the version checks and damaged files.

#include "KS3In.h"
#include "AlertRecorder.h"
#include "OldFileWriter.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using oldformat::OldFileWriter;
using oldformat::PlainPicture;

namespace {

// Notes every hook call in order; answers 0.
class HookLog : public KS3In {
public:
    // Holds accepted calls only: a symbol turned down by refusedSymbol leaves no entry, so the
    // tests count from this list what was really made.
    std::vector<std::string> calls;
    bool splines = false;
    // The message of every failure or question, in order.
    std::vector<std::string> told;

    // The dialogs capture this, so a log has to stay where it was built: the dialogs in a copy
    // would still write to the first object's told.
    HookLog() {
        SOldFileDialogs dialogs;
        // The UInt8 is left as it comes in, so a choice set earlier through SetTranslationChoice
        // is not overwritten by the answer.
        dialogs.askTranslation = [this](UInt8&) {
            told.push_back("translation?");
            return answerTranslation;
        };
        dialogs.tellTooOld = [this] { told.push_back("too old"); };
        dialogs.tellBadSymbol = [this](const Str255& text) { told.push_back(text.ToString()); };
        // The prefix keeps failures apart from the other entries: "too old" and the bad-symbol
        // text go in bare, so a test can tell which dialog was used.
        dialogs.tellFailure = [this](const std::string& message) { told.push_back("failure: " + message); };
        SetDialogs(dialogs);
    }
    // The bytes come from memory and the spec lends its name, which is why "Dance" turns up in the
    // header entry and in the failure messages.
    OSErr Read(const OldFileWriter& w) {
        return ReadOldKSData(w.bytes.data(), w.bytes.size(), FSSpec{"/tmp/Dance"});
    }

    // False stands for the user cancelling the question; the read then ends with noErr and without
    // any hook call.
    bool answerTranslation = true;
    // A symbol of this width is refused, as a hook that runs out of memory refuses it.
    SInt32 refusedSymbol = -1;

protected:
    OSErr HeaderHandler(SInt16 fileVersion, KS3FileHeaderRec& header, const FSSpec& file) override {
        calls.push_back("header " + std::to_string(fileVersion) + "/" + std::to_string(header.headerVersion) +
                        " " + file.Name());
        return noErr;
    }
    OSErr PageHandler(KS3PageRec& page) override {
        // The header text may be empty, which leaves two spaces in the entry: "page  0" is a page
        // with no header text and value 0.
        calls.push_back("page " + page.firstHeader.ToString() + " " + std::to_string(page.value));
        return noErr;
    }
    OSErr StaffHandler(KS3StaffRec& staff) override {
        calls.push_back("staff " + std::to_string(staff.kind) + " " + std::to_string(staff.measures));
        return noErr;
    }
    OSErr StaffPieceHandler(KS3StaffPieceRec& piece, OldPicture& picture, SInt16& value) override {
        // The height is noted, not the position: a piece from 100 to 157 gives "piece 57".
        calls.push_back("piece " + std::to_string(piece.rect.bottom - piece.rect.top) +
                        (picture ? " pict" : ""));
        value = piece.value;
        return noErr;
    }
    OSErr SymbolHandler(KS3SymbolRec& symbol, OldPicture& picture) override {
        // The refusal comes before the entry is made, so a refused symbol is missing from calls.
        // The default of -1 matches none of the widths written in these tests.
        if (symbol.rect.right == refusedSymbol) {
            return memFullErr;
        }
        // The right edge of the record and that of the picture are both noted, so a picture paired
        // with the wrong record shows: "symbol 12 pict 13" is record 12 with picture 13.
        calls.push_back("symbol " + std::to_string(symbol.rect.right) + (picture ? " pict " : " none ") +
                        (picture ? std::to_string(picture->picFrame.right) : ""));
        return noErr;
    }
    // One answer for all pictures; whether spline data is then looked for is left to the reader's
    // own check of the header version.
    bool IsSpline(OldPicture&) override { return splines; }
};

// Rect runs top, left, bottom, right, so the width ends up in picFrame.right and serves as a label
// by which a picture is known again in the log.
ByteBlock Pict(SInt32 width) {
    return PlainPicture(Rect{0, 0, 10, width});
}

// A page with one staff of one piece and a symbol on it, one symbol on the page.
OldFileWriter OnePage(SInt16 fileVersion = 300, SInt16 headerVersion = 300) {
    // The page list is left open on purpose: a caller adds End() for a whole file, goes on with
    // Page() for a second page, or leaves it so to test a missing end.
    OldFileWriter w;
    w.Header(fileVersion, headerVersion).Page("Solo");
    w.Staff({}).StaffPiece(Rect{100, 100, 157, 160}, Pict(11)).End();
    // A staff, like a page, carries five symbol lists. End() closes the first, which holds the
    // symbol, and EmptyLists(4) writes the other four; with one too few, whatever follows would be
    // read as a list.
    w.Symbol(Rect{0, 0, 10, 21}, Pict(21)).End().EmptyLists(4);
    w.End(); // staff list
    // The floor-plan slot stands between the staff list and the page's own symbols and has to be
    // filled even when there is no plan.
    w.NoFloorplan();
    w.Symbol(Rect{0, 0, 10, 22}, Pict(22)).End().EmptyLists(4);
    return w;
}

// The "1 2" of the staff are the kind and measures that StaffFields has by default. The staff's
// symbol 21 comes before the page's symbol 22, because a staff is finished with all its lists
// before the page goes on.
const std::vector<std::string> kOnePageCalls = {
    "header 300/300 Dance", "page Solo 0",       "staff 1 2",
    "piece 57 pict",        "symbol 21 pict 21", "symbol 22 pict 22"};

TEST(KS3In, ReadsTheTreeDepthFirstAndEndsCleanlyAtTheFinalZero) {
    OldFileWriter w = OnePage();
    // This zero closes the page list.
    w.End();
    HookLog log;
    EXPECT_EQ(log.Read(w), noErr);
    EXPECT_EQ(log.calls, kOnePageCalls);
    // The question is the sole entry, so a clean read tells no failure.
    EXPECT_EQ(log.told, std::vector<std::string>{"translation?"});
}

TEST(KS3In, AFileWithoutItsFinalZeroKeepsEveryPageAndIsToldAsReadInPart) {
    HookLog log;
    // The data ends where the next page's length or the closing zero should be. The hooks have had
    // everything by then, so the calls equal those of a whole file and only the result and the
    // message differ.
    EXPECT_EQ(log.Read(OnePage()), eofErr);
    EXPECT_EQ(log.calls, kOnePageCalls);
    ASSERT_EQ(log.told.size(), 2u);
    EXPECT_NE(log.told[1].find("could not be read completely"), std::string::npos);
}

// A file cut short, or a symbol the import could not make, says in words what went wrong, where
// the reading stopped and what was brought in until then.
TEST(KS3In, AFileCutShortIsToldWhereTheReadingStoppedAndInWords) {
    // The defaults describe a file that ran out of data, so a case for a cut file gives just its
    // first three fields; the refused symbol overrides the rest.
    struct Case {
        const char* what;
        std::function<OldFileWriter()> file;
        const char* where;
        SInt32 refusedSymbol = -1;
        OSErr result = eofErr;
        const char* error = "the data ended before everything expected was read (error -39)";
    };
    // The writer is taken by value, so the bytes are dropped from the end of a copy.
    const auto cut = [](OldFileWriter w, std::size_t bytes) {
        w.bytes.resize(w.bytes.size() - bytes);
        return w;
    };
    const std::vector<Case> cases = {
        {"without its final zero", [] { return OnePage(); },
         "reading stopped after page 1; 1 page and 2 symbols were brought in."},
        // The four empty lists and the end of the first take 20 bytes; five more cut into the
        // last symbol's picture.
        {"in the page's symbol", [&] { return cut(OnePage(), 25); },
         "reading stopped in a symbol of page 1; 1 page and 1 symbol were brought in."},
        {"after a staff record",
         [] {
             // The page hook has run before the staff is read, so the page counts as brought in
             // although nothing follows its staff record.
             OldFileWriter w;
             w.Header().Page("Solo").Staff({});
             return w;
         },
         "reading stopped in a staff piece of page 1; 1 page and 0 symbols were brought in."},
        {"in the first page's record",
         [&] {
             // The cut falls inside the page record, before the page hook can be called: the count
             // stays at 0 and the message says "the first page" instead of a number.
             OldFileWriter w;
             w.Header().Page("Solo");
             return cut(w, 10);
         },
         "reading stopped in the first page; 0 pages and 0 symbols were brought in."},
        // A page's floor plan is its record, then its picture, both passed over: cut short in
        // either, the reading stopped in that page's floor plan, after what came before it.
        {"in the second page's floor-plan record",
         [&] {
             // OnePage leaves its page list open, so "Duet" becomes page 2, and End() gives it an
             // empty staff list. The plan's record claims 20 bytes and 12 follow, so it runs out 8
             // bytes early. The 2 symbols counted are those of page 1.
             OldFileWriter w = OnePage();
             w.Page("Duet").End().Long(20).Zeros(12);
             return w;
         },
         "reading stopped in a floor plan of page 2; 2 pages and 2 symbols were brought in."},
        {"in the second page's floor-plan picture",
         [&] {
             OldFileWriter w = OnePage();
             w.Page("Duet").End().Floorplan(Pict(30));
             return cut(w, 5);
         },
         "reading stopped in a floor plan of page 2; 2 pages and 2 symbols were brought in."},
        // Only what the import made counts as brought in.
        {"a symbol refused",
         [] {
             // The file is whole, so the hook alone causes the failure. Symbol 21 on the staff is
             // accepted and counted, then 22 on the page is refused, which gives "1 symbol", and
             // the hook's memFullErr becomes the result of the read.
             OldFileWriter w = OnePage();
             w.End();
             return w;
         },
         "reading stopped in a symbol of page 1; 1 page and 1 symbol were brought in.", 22, memFullErr,
         "there is not enough memory (error -108)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HookLog log;
        log.refusedSymbol = c.refusedSymbol;
        EXPECT_EQ(log.Read(c.file()), c.result);
        // The first entry is the translation question and the second the failure. This has to be
        // an ASSERT, since told[1] is read next.
        ASSERT_EQ(log.told.size(), 2u);
        EXPECT_EQ(log.told[1],
                  std::string("failure: The old score \"Dance\" could not be read completely: ") + c.where +
                      "\rError: " + c.error);
    }
}

TEST(KS3In, ListEndRulesOfSymbols) {
    struct Case {
        const char* what;
        std::function<void(OldFileWriter&)> page; // after the floor-plan slot
        OSErr result;
        std::vector<std::string> symbols;
        bool badSymbolTold;
    };
    const std::vector<Case> cases = {
        // 10001 ends the first list; the next four bytes are the second list's first length.
        {"length above 10000",
         [](OldFileWriter& w) {
             // Five lists have to be closed: 10001 closes the first, End() the second after its
             // symbol 31, and EmptyLists(3) the remaining three. No bytes are skipped for the
             // 10001.
             w.Long(10001).Symbol(Rect{0, 0, 10, 31}, Pict(31)).End().EmptyLists(3);
         },
         noErr,
         {"symbol 31 pict 31"},
         false},
        {"length beyond 16 bits",
         [](OldFileWriter& w) {
             // 40000 is above 32767, the most a signed 16-bit number holds. Unlike 10001 it does
             // not end the list but stops the read with -1 and the bad-symbol text; symbol 32,
             // read before it, stays.
             w.Symbol(Rect{0, 0, 10, 32}, Pict(32)).Long(40000);
         },
         -1,
         {"symbol 32 pict 32"},
         true},
        {"negative length", [](OldFileWriter& w) { w.Long(-4); }, paramErr, {}, false},
        {"first picture of size 0",
         [](OldFileWriter& w) {
             // The record itself is sound, 8 bytes of rectangle and 2 zeros for its length of 10.
             // It is the size word of 0 after it that stops the read, before the symbol hook is
             // called.
             w.Long(10).RectField(Rect{0, 0, 10, 33}).Zeros(2).Short(0);
         },
         -1,
         {},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        OldFileWriter w;
        // The staff list is ended at once, so the lists each case writes are the page's own.
        w.Header().Page().End().NoFloorplan();
        c.page(w);
        w.End();
        HookLog log;
        EXPECT_EQ(log.Read(w), c.result);
        std::vector<std::string> symbols;
        for (const std::string& call : log.calls) {
            if (call.rfind("symbol", 0) == 0) {
                symbols.push_back(call);
            }
        }
        EXPECT_EQ(symbols, c.symbols);
        // The bad-symbol text is told bare, while other failures carry the "failure: " prefix, so
        // an exact match finds just this one.
        const bool told =
            std::find(log.told.begin(), log.told.end(), KS3In::kBadSymbolText) != log.told.end();
        EXPECT_EQ(told, c.badSymbolTold);
        // Every failure is told once, and only once.
        EXPECT_EQ(log.told.size(), c.result == noErr ? 1u : 2u);
    }
}

TEST(KS3In, ASevenByNineSymbolWhosePictureClaims626BytesReads62) {
    // A version 1 picture of frame 7 by 9 holding one comment, padded to 62 bytes, whose size word
    // says 626 as the old program wrote it.
    OldFileWriter pict;
    // Size word, rectangle and data make 2 + 8 + 10 = 20 bytes, and the resize below adds 42 zeros
    // to reach 62.
    pict.Short(626)
        .RectField(Rect{0, 0, 9, 7})
        .Append({0x11, 0x01, 0xA1, 0x00, 0x64, 0x00, 0x02, 0x07, 0x09, 0xFF});
    ByteBlock padded = pict.bytes;
    padded.resize(62, 0);
    OldFileWriter w;
    w.Header().Page().End().NoFloorplan();
    // The record is written by hand because the picture must go in with its false size word
    // unchanged.
    w.Long(10).RectField(Rect{0, 0, 9, 7}).Zeros(2).Append(padded);
    // Symbol 12 is the real check: it is found only if the reader moves on by exactly 62 bytes.
    // Going by the claimed 626 would carry it past this symbol.
    w.Symbol(Rect{0, 0, 10, 12}, Pict(12)).End().EmptyLists(4).End();
    HookLog log;
    EXPECT_EQ(log.Read(w), noErr);
    ASSERT_EQ(log.calls.size(), 4u);
    EXPECT_EQ(log.calls[2], "symbol 7 pict 7");
    EXPECT_EQ(log.calls[3], "symbol 12 pict 12");
}

TEST(KS3In, TheFloorplanSlotIsPassedOver) {
    OldFileWriter w;
    // Picture 40 must not appear in the log, yet its bytes have to be consumed to the end, or
    // symbol 12 would not be found.
    w.Header().Page().End().Floorplan(Pict(40));
    w.Symbol(Rect{0, 0, 10, 12}, Pict(12)).End().EmptyLists(4).End();
    HookLog log;
    EXPECT_EQ(log.Read(w), noErr);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"header 300/300 Dance", "page  0", "symbol 12 pict 12"}));
}

TEST(KS3In, AMaskedSymbolsSecondPictureGoesFirstOnlyWhenPicturesAreKept) {
    for (UInt8 choice : {UInt8(0), UInt8(1)}) {
        SCOPED_TRACE(int(choice));
        OldFileWriter w;
        w.Header().Page().End().NoFloorplan();
        // The record has one rectangle for both pictures, so with choice 1 the hook gets width 12
        // twice, first with picture 13, then with 12. With choice 0 picture 13 is not handed on
        // but must still be read past, or the list's end would be missed.
        w.Symbol(Rect{0, 0, 10, 12}, Pict(12), 1, Pict(13)).End().EmptyLists(4).End();
        HookLog log;
        log.SetTranslationChoice(choice);
        EXPECT_EQ(log.Read(w), noErr);
        const std::vector<std::string> expected =
            choice == 1 ? std::vector<std::string>{"symbol 12 pict 13", "symbol 12 pict 12"}
                        : std::vector<std::string>{"symbol 12 pict 12"};
        // The first two calls are the header and the page.
        EXPECT_EQ(std::vector<std::string>(log.calls.begin() + 2, log.calls.end()), expected);
    }
}

TEST(KS3In, SplineDataFollowsOnlyFromHeaderVersion311) {
    for (SInt16 header : {SInt16(310), SInt16(311)}) {
        SCOPED_TRACE(header);
        OldFileWriter w;
        // The file version stays at 300 in both rounds, so the header version alone makes the
        // difference.
        w.Header(300, header).Page().End().NoFloorplan();
        w.Symbol(Rect{0, 0, 10, 12}, Pict(12), 0, {}, header >= 311);
        // The second symbol shows that the first was read to its exact end. Looking for spline
        // data at 310 would eat into this record, and not looking at 311 would take the data for a
        // record length. Both rounds give header, page and two symbols.
        w.Symbol(Rect{0, 0, 10, 14}, Pict(14), 0, {}, header >= 311).End().EmptyLists(4).End();
        HookLog log;
        log.splines = true;
        EXPECT_EQ(log.Read(w), noErr);
        EXPECT_EQ(log.calls.size(), 4u);
    }
}

TEST(KS3In, RecordsLongerThanTheirFormAreReadAsFarAsTheyGoAndTheRestSkipped) {
    OldFileWriter w;
    // Three strings of 256 bytes and three shorts make the 774 bytes of the known form, so 126
    // zeros are left to skip. The last short, 5, is the value seen in "page Long 5".
    w.Header().Long(900).Str("Long").Str("").Str("").Short(0).Short(12).Short(5).Zeros(900 - 774);
    OldFileWriter::StaffFields staff;
    staff.measures = 7;
    // The staff record is stretched to 300 bytes. The piece after it has 2 + 8 + 2 + 28 = 40
    // bytes, and its picture begins right behind them, so stopping short of a record's stated
    // length would misread all that follows.
    w.Staff(staff, 300)
        .Long(40)
        .Short(1)
        .RectField(Rect{0, 0, 57, 10})
        .Short(-1)
        .Zeros(28)
        .Append(Pict(11))
        .End();
    w.EmptyLists().End().NoFloorplan();
    // 8 bytes of rectangle and 492 zeros fill the 500; the picture starts only after them.
    w.Long(500).RectField(Rect{0, 0, 10, 12}).Zeros(492).Append(Pict(12)).End().EmptyLists(4).End();
    HookLog log;
    EXPECT_EQ(log.Read(w), noErr);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"header 300/300 Dance", "page Long 5", "staff 1 7",
                                                   "piece 57 pict", "symbol 12 pict 12"}));
}

TEST(KS3In, Version220PagesKeepOnlyTheirLastShort) {
    OldFileWriter w;
    // A last short of 0 reaches the hook as -1, while the 3 of the second page arrives unchanged.
    // The header text of both is empty.
    w.Header(220, 200).Version220Page(0).End().NoFloorplan().EmptyLists();
    w.Version220Page(3).End().NoFloorplan().EmptyLists().End();
    HookLog log;
    EXPECT_EQ(log.Read(w), noErr);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"header 220/200 Dance", "page  -1", "page  3"}));
}

TEST(KS3In, VersionsAreCheckedBeforeAnythingIsMade) {
    struct Case {
        SInt16 fileVersion, headerVersion;
        bool read;
        const char* told;
    };
    // The pairs sit on the limits: 219 is too old and 220 is read. A 321 in one of the two
    // versions is still read; with 321 in both the file is refused.
    const Case cases[] = {
        {219, 219, false, "too old"},     {321, 321, false, "failure: "},   {321, 300, true, "translation?"},
        {300, 321, true, "translation?"}, {220, 220, true, "translation?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileVersion * 1000 + c.headerVersion);
        OldFileWriter w;
        // End() right after the header makes an empty page list, so a file that is read still logs
        // its header call and a refused one logs nothing.
        w.Header(c.fileVersion, c.headerVersion).End();
        HookLog log;
        // A file refused for its version also returns noErr; the refusal shows only in the dialog
        // and in the missing calls.
        EXPECT_EQ(log.Read(w), noErr);
        EXPECT_EQ(!log.calls.empty(), c.read);
        ASSERT_FALSE(log.told.empty());
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(log.told[0].rfind(c.told, 0), 0u) << log.told[0];
    }
}

// A file asking for more pages, staves, measures or signs than a score can take is refused
// before anything is made of it or anything asked; one asking for exactly as many is read whole.
TEST(KS3In, AFileAskingForMoreThanAScoreTakesIsRefusedBeforeAnythingIsMade) {
    const ByteBlock pict = Pict(10);
    // Kind 2 records are floor plans in the staff list; they count towards the same limit as
    // staves.
    OldFileWriter::StaffFields plan;
    plan.kind = 2;
    // A page with n records that list makes, and each record's own lists ended.
    const auto page = [](SInt32 n, const std::function<void(OldFileWriter&)>& record, bool inStaffList) {
        OldFileWriter w;
        w.Header().Page();
        if (!inStaffList) {
            w.End().NoFloorplan();
        }
        for (SInt32 i = 0; i < n; ++i) {
            record(w);
        }
        if (inStaffList) {
            w.End().NoFloorplan().EmptyLists(5);
        } else {
            w.End().EmptyLists(4);
        }
        return w.End();
    };
    struct Case {
        // This text is also compared as part of the refusal message, so it must keep the reader's
        // wording.
        const char* what;
        SInt32 most;
        std::function<OldFileWriter(SInt32 n)> file; // asking for n of them
        // What the hooks were given of them.
        std::function<SInt32(const std::vector<std::string>& calls)> given;
    };
    const auto count = [](const char* prefix) {
        return [prefix](const std::vector<std::string>& calls) {
            return SInt32(std::count_if(calls.begin(), calls.end(),
                                        [prefix](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
        };
    };
    const Case cases[] = {
        {"pages", KS3In::kMostBuilt.pages,
         [](SInt32 n) {
             OldFileWriter w;
             w.Header();
             for (SInt32 i = 0; i < n; ++i) {
                 w.Page().End().NoFloorplan().EmptyLists(5);
             }
             return w.End();
         },
         count("page ")},
        {"staves and floor plans", KS3In::kMostBuilt.staves,
         [&](SInt32 n) {
             return page(
                 n, [&](OldFileWriter& w) { w.Staff(plan).End().EmptyLists(5); }, true);
         },
         count("staff 2 ")},
        // Staves of the most measures a staff brings, the first asking for far more.
        {"measures", KS3In::kMostBuilt.measures,
         [&](SInt32 n) {
             SInt32 left = n;
             // The division rounds up. Were kMaxOldMeasures 100, n = 250 would give (250 + 99) /
             // 100 = 3 staves.
             return page((n + KS3In::kMaxOldMeasures - 1) / KS3In::kMaxOldMeasures,
                         [&](OldFileWriter& w) {
                             OldFileWriter::StaffFields staff;
                             staff.measures = SInt16(std::min(left, KS3In::kMaxOldMeasures));
                             // left equals n only for the first staff. In the same example the
                             // staves are written with 30000, 100 and 50 measures, and the 30000
                             // must count as 100 for the total to be 250.
                             if (left == n) {
                                 staff.measures = 30000;
                             }
                             left -= std::min(left, KS3In::kMaxOldMeasures);
                             w.Staff(staff).End().EmptyLists(5);
                         },
                         true);
         },
         [](const std::vector<std::string>& calls) {
             SInt32 measures = 0;
             for (const std::string& c : calls) {
                 if (c.rfind("staff 1 ", 0) == 0) {
                     // Capped as in the file's own count, so the first staff's 30000 does not
                     // spoil the sum; substr(8) drops "staff 1 ".
                     measures += std::min(std::stoi(c.substr(8)), KS3In::kMaxOldMeasures);
                 }
             }
             return measures;
         }},
        {"signs", KS3In::kMostBuilt.symbols,
         [&](SInt32 n) {
             return page(
                 n,
                 [&](OldFileWriter& w) {
                     w.Symbol(Rect{0, 0, 10, 10}, pict);
                 },
                 false);
         },
         count("symbol ")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        HookLog whole;
        EXPECT_EQ(whole.Read(c.file(c.most)), noErr);
        EXPECT_EQ(c.given(whole.calls), c.most);
        EXPECT_EQ(whole.told, std::vector<std::string>{"translation?"});

        HookLog refused;
        // One more than the limit is enough. Not even the header hook runs and the translation
        // question is missing from told, so the counting has to be finished before either.
        EXPECT_EQ(refused.Read(c.file(c.most + 1)), memFullErr);
        EXPECT_TRUE(refused.calls.empty());
        EXPECT_EQ(refused.told, std::vector<std::string>{
                                    "failure: The old score \"Dance\" cannot be brought in: it asks for " +
                                    std::to_string(c.most + 1) + " " + c.what + ", more than the " +
                                    std::to_string(c.most) + " a score can take. The file may be damaged."});
    }
}

TEST(KS3In, CancellingTheTranslationMakesNothing) {
    OldFileWriter w = OnePage();
    w.End();
    HookLog log;
    log.answerTranslation = false;
    EXPECT_EQ(log.Read(w), noErr);
    EXPECT_TRUE(log.calls.empty());
}

TEST(KS3In, AReadOnlyFileIsRead) {
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/Locked";
    OldFileWriter w = OnePage();
    w.End();
    {
        // The inner block closes the stream, so all bytes are on disk before the permissions
        // change and the file is read.
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(w.bytes.data()), std::streamsize(w.bytes.size()));
    }
    // Without write permission, a reader that opened the file for writing as well would normally
    // fail here.
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    HookLog log;
    const FSSpec file{path};
    EXPECT_EQ(log.ReadOldKSFile(&file), noErr);
    // Only the number of calls is compared, because the header entry carries this file's name,
    // "Locked", and not "Dance".
    EXPECT_EQ(log.calls.size(), kOnePageCalls.size());
    EXPECT_EQ(log.calls[0], "header 300/300 Locked");
}

TEST(KS3In, AMissingFileIsTold) {
    HookLog log;
    const FSSpec file{"/nonexistent/Dance"};
    EXPECT_NE(log.ReadOldKSFile(&file), noErr);
    // The failure is the only entry: a file that cannot be opened is told before the translation
    // is asked about.
    ASSERT_EQ(log.told.size(), 1u);
    EXPECT_EQ(log.told[0],
              "failure: The old score \"Dance\" could not be opened.\rError: the file or folder could "
              "not be found (error -43)\rThere is no file \u201C/nonexistent/Dance\u201D.");
}

TEST(KS3In, EveryCutOfAFileEndsWithAnErrorAndNoCrash) {
    OldFileWriter whole = OnePage();
    whole.End();
    // Starts with an empty file and stops one byte short of the whole, so the last cut takes a
    // single byte of the final zero.
    for (std::size_t cut = 0; cut < whole.bytes.size(); ++cut) {
        OldFileWriter w;
        w.bytes.assign(whole.bytes.begin(), whole.bytes.begin() + std::ptrdiff_t(cut));
        HookLog log;
        const OSErr err = log.Read(w);
        // Only a cut in the header, before anything is made, ends without an error code.
        if (cut < 2000) {
            EXPECT_TRUE(log.calls.empty()) << cut;
        } else {
            EXPECT_NE(err, noErr) << cut;
        }
        // A read may not end in silence: something must have been told, and the question alone
        // does not count. The empty check comes first because back() on an empty vector is
        // undefined.
        EXPECT_FALSE(log.told.empty() || log.told.back() == "translation?") << cut;
    }
}

} // namespace
