// Score files with damage in one record, read as opening a file reads them: what is kept, what is
// dropped, and what the repairs note says of it, down to the sign and the field.

#include "CDirection.h"
#include "CFloorplan.h"
#include "CScore.h"
#include "LException.h"
#include "ScoreBuilder.h"
#include "SignRegistry.h"
#include "SymbolTestSupport.h"
#include "UNotationFonts.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace std::string_literals;

namespace {

CSymbol* Sample(const std::string& name) {
    for (const SSignKind& kind : USignRegistry::Kinds()) {
        if (kind.name == name && kind.sample != nullptr) {
            return kind.sample();
        }
    }
    ADD_FAILURE() << "no sample of " << name;
    return nullptr;
}

void PlaceSample(CScore& score, LView* in, const std::string& name, SInt32 h, SInt32 v) {
    CSymbol* sign = Sample(name);
    sign->PutInside(in, false);
    sign->PlaceInSuperImageAt(h, v, false);
    (void)score;
}

std::string Written(CScore& score) {
    CHandleStream out;
    score.WriteInfoToHandle(out, Point{0, 0});
    const ByteBlock& bytes = out.GetDataHandle();
    return std::string(bytes.begin(), bytes.end());
}

// One page: a staff of two measures; a path sign, then a floor plan holding a pin; a spiral, then
// an ad lib; a text and a rotated text. Their records stand in that order.
std::string SavedScore(bool verbose) {
    UNotationFonts::Activate();
    gVerboseSave = verbose;
    gStaffCount = 1;
    OnePageScore doc;
    CScore& score = *doc.score;
    ScoreBuilder::AddStaff(score, 40, 100, 2);
    PlaceSample(score, &score, "CPath", 250, 600);
    CSymbol* floorplan = Sample("CFloorplan");
    floorplan->PutInside(&score, false);
    floorplan->PlaceInSuperImageAt(400, 150, false);
    PlaceSample(score, floorplan, "CPin", 10, 10);
    PlaceSample(score, &score, "CSpiral", 250, 700);
    PlaceSample(score, &score, "CAdLib", 330, 700);
    PlaceSample(score, &score, "CText", 420, 600);
    PlaceSample(score, &score, "CRotatedText", 540, 600);
    std::string bytes = Written(score);
    gVerboseSave = false;
    return bytes;
}

// A record of a written score: where its fields begin and end (at its end mark), and the fields,
// split at their NUL and blank (the last holds what follows the last blank).
struct SRecord {
    size_t start = 0; // where the record begins: its tag line, if any, or its code
    size_t first = 0;
    size_t end = 0;
    std::vector<std::string> fields;
};

SRecord FindRecord(const std::string& file, SInt16 code, int nth = 0) {
    SRecord r;
    const std::string code0 = std::to_string(code) + "\0 "s;
    size_t at = std::string::npos;
    if (file.starts_with(code0)) {
        at = 0;
        r.first = code0.size();
    } else {
        const std::string after = "\r\0"s + code0;
        at = file.find(after);
        for (int i = 0; i < nth && at != std::string::npos; ++i) {
            at = file.find(after, at + 1);
        }
        r.first = at + after.size();
    }
    EXPECT_NE(at, std::string::npos) << code;
    const size_t before = file.rfind(";\r\0"s, r.first);
    r.start = before == std::string::npos ? 0 : before + 3;
    r.end = file.find(";\r\0"s, r.first);
    for (size_t i = r.first;;) {
        const size_t next = file.find("\0 "s, i);
        if (next == std::string::npos || next >= r.end) {
            r.fields.push_back(file.substr(i, r.end - i));
            break;
        }
        r.fields.push_back(file.substr(i, next - i));
        i = next + 2;
    }
    return r;
}

std::string WithFields(const std::string& file, const SRecord& r, const std::vector<std::string>& fields) {
    std::string joined;
    for (size_t i = 0; i < fields.size(); ++i) {
        joined += fields[i];
        if (i + 1 < fields.size()) {
            joined += "\0 "s;
        }
    }
    return file.substr(0, r.first) + joined + file.substr(r.end);
}

std::string WithField(const std::string& file, SInt16 code, size_t index, const std::string& text,
                      int nth = 0) {
    const SRecord r = FindRecord(file, code, nth);
    std::vector<std::string> fields = r.fields;
    EXPECT_LT(index, fields.size());
    fields[index] = text;
    return WithFields(file, r, fields);
}

struct SRead {
    SScoreReadReport report;
    std::string resaved;
};

// Reads the bytes into a new score as opening a file does, and writes the score again.
SRead ReadAndWrite(const std::string& bytes) {
    OnePageScore doc;
    CHandleStream in(ByteBlock(bytes.begin(), bytes.end()));
    SRead read;
    read.report = doc.score->OpenFile(in, kLastScoreVersion);
    read.resaved = Written(*doc.score);
    return read;
}

class DamagedRecords : public ::testing::Test {
protected:
    DamagedRecords() {
        gMagFactor = 1.0f;
        gSqSize = 7;
        gVerboseSave = false;
        gDefaultPageWidth = 612;
        gDefaultPageHeight = 792;
        gInStaffMode = gInMeasureMode = gInFloorplanMode = false;
    }
    ~DamagedRecords() override { gVerboseSave = false; }
};

} // namespace

// A "#" inside a record, or an end mark taken into a field, damages that record only: the floor
// plan or the ad lib after it is read whole, with its own values. A "#" inside a field is that
// field's damage (as if it were any other stray character); a comment line the record holds is
// passed over as comment lines are. With and without the tag lines of a verbose save.
TEST_F(DamagedRecords, DamageInsideARecordNeverTakesTheRecordAfterIt) {
    constexpr size_t kHeight = 2, kWidth = 3; // after the position's two fields
    const std::string kPath = "path sign (page 1, 3.5 in from the left, 8.3 in from the top)";
    struct SCase {
        const char* what;
        std::function<std::string(const std::string&)> damage;
        std::vector<std::string> notes;
        // The score as it reads, written again without tag lines.
        std::function<std::string(const std::string&)> expected;
    } cases[] = {
        {"a # inside the path's height, a floor plan after it",
         [&](const std::string& f) { return WithField(f, kPathRecord, kHeight, "4#!9"); },
         {kPath + " height 4#!9 not a number; 4 used"},
         [&](const std::string& f) { return WithField(f, kPathRecord, kHeight, "4"); }},
        {"a # inside the spiral's width, an ad lib after it",
         [&](const std::string& f) { return WithField(f, kSpiralRecord, kWidth, "7x#!20"); },
         {"spiral (page 1, 3.5 in from the left, 9.7 in from the top) width 7x#!20 not a number; 7 used"},
         [&](const std::string& f) { return WithField(f, kSpiralRecord, kWidth, "7"); }},
        {"a stray token with a # between the path's fields, a floor plan after it",
         [&](const std::string& f) {
             const SRecord r = FindRecord(f, kPathRecord);
             std::vector<std::string> fields = r.fields;
             fields.insert(fields.begin() + kWidth + 1, "#!");
             return WithFields(f, r, fields);
         },
         {kPath + " colour red #! not a number; 0 used", kPath + " dropped: stray data inside its record"},
         [&](const std::string& f) {
             const SRecord r = FindRecord(f, kPathRecord);
             return f.substr(0, r.start) + f.substr(r.end + 3);
         }},
        {"the path's end mark taken into its last field, a floor plan after it",
         [&](const std::string& f) {
             const SRecord r = FindRecord(f, kPathRecord);
             return f.substr(0, r.end - 2) + f.substr(r.end);
         },
         {kPath + " line type 2; not a number; 2 used"},
         [&](const std::string& f) { return f; }},
        {"a comment line inside the path's record",
         [&](const std::string& f) {
             const SRecord r = FindRecord(f, kPathRecord);
             return f.substr(0, r.end) + "\r\0#note"s + f.substr(r.end);
         },
         {},
         [&](const std::string& f) { return f; }},
    };
    const std::string plain = SavedScore(false);
    for (const bool verbose : {false, true}) {
        const std::string whole = SavedScore(verbose);
        ASSERT_EQ(ReadAndWrite(whole).resaved, plain);
        for (const SCase& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (verbose ? ", verbose" : ""));
            const std::string damaged = c.damage(whole);
            ASSERT_NE(damaged, whole);
            const SRead read = ReadAndWrite(damaged);
            EXPECT_TRUE(read.report.endReached);
            EXPECT_EQ(read.report.error, 0);
            EXPECT_EQ(read.report.notes, c.notes);
            EXPECT_EQ(read.resaved, c.expected(plain));
        }
    }
}

// A staff, a floor plan, a text and a rotated text open what follows them (measures, signs, style
// runs): with a damaged field, or stray data before their end mark, they are kept with their note,
// and so is everything after them.
TEST_F(DamagedRecords, ContainersAndTextsWithADamagedFieldAreKeptWithTheirNote) {
    constexpr size_t kGreen = 5; // the colour's second field
    struct SCase {
        SInt16 code;
        const char* named; // the record's kind and place in the note
    } kinds[] = {
        {kStaffRecord, "staff (page 1, 0.6 in from the left, 1.4 in from the top)"},
        {kFloorplanRecord, "floor plan (page 1, 5.6 in from the left, 2.1 in from the top)"},
        {kTextRecord, "text (page 1, 5.8 in from the left, 8.3 in from the top)"},
        {kRotatedTextRecord, "rotated text (page 1, 7.5 in from the left, 8.3 in from the top)"},
    };
    const std::string whole = SavedScore(false);
    for (const SCase& kind : kinds) {
        SCOPED_TRACE(kind.named);
        const SRecord r = FindRecord(whole, kind.code);
        ASSERT_EQ(r.fields[kGreen], "0"); // black: the value that letters read as
        {
            SCOPED_TRACE("letters in a field");
            const SRead read = ReadAndWrite(WithField(whole, kind.code, kGreen, "zz"));
            EXPECT_EQ(read.report.notes, std::vector<std::string>{std::string(kind.named) +
                                                                  " colour green zz not a number; 0 used"});
            EXPECT_EQ(read.resaved, whole);
        }
        {
            SCOPED_TRACE("stray data before the end mark");
            const SRead read = ReadAndWrite(whole.substr(0, r.end) + " \x01\x02\0 "s + whole.substr(r.end));
            EXPECT_EQ(read.report.notes,
                      std::vector<std::string>{std::string(kind.named) +
                                               ": stray data inside its record passed over"});
            EXPECT_EQ(read.resaved, whole);
        }
    }
}

// Every field of the score, staff and measure records is named in the repairs note by what it
// holds, never by its place in the record: a field damaged to letters is the first note.
TEST_F(DamagedRecords, NotesNameEveryFieldOfTheScoreStaffAndMeasureRecords) {
    const std::string kStaff = "staff (page 1, 0.6 in from the left, 1.4 in from the top) ";
    const std::string kMeasure = "measure (page 1, 0.6 in from the left, 1.8 in from the top) ";
    // A position damaged is the place the record's element now stands at.
    const std::map<std::pair<SInt16, size_t>, std::string> kMoved = {
        {{kStaffRecord, 0}, "staff (page 1, 0.0 in from the left, 1.4 in from the top) "},
        {{kStaffRecord, 1}, "staff (page 1, 0.6 in from the left, 0.0 in from the top) "},
        {{kMeasureRecord, 0}, "measure (page 1, 0.0 in from the left, 1.8 in from the top) "},
        {{kMeasureRecord, 1}, "measure (page 1, 0.6 in from the left, 0.0 in from the top) "},
    };
    const std::vector<std::string> kTextTraits = {"text size",        "text style",      "text justification",
                                                  "text mode",        "text colour red", "text colour green",
                                                  "text colour blue", "font name length"};
    const std::vector<std::string> kSymbolPart = {
        "horizontal position", "vertical position", "height",      "width",
        "colour red",          "colour green",      "colour blue", "staff number"};
    struct SCase {
        SInt16 code;
        std::string named;               // the kind and place, as the note gives them
        std::vector<std::string> fields; // by index; "" for a string's characters
        size_t after = 1;                // what the split gives after the last field
    };
    std::vector<SCase> cases = {
        {kScoreRecord,
         "score ",
         {"page height", "page width", "page count", "inside header text", "", "inside header offset down",
          "inside header offset across", "outside header text", "", "outside header offset down",
          "outside header offset across", "centre header text", "", "centre header offset down",
          "centre header offset across", "first page number", "page number alignment", "arabic numerals"},
         2}, // the font name, and the blank before the end mark
        {kStaffRecord,
         kStaff,
         {"group number", "staff number", "interior columns", "left exterior columns",
          "right exterior columns", "lines", "vertical offset", "top pad", "bottom pad"}},
        {kMeasureRecord,
         kMeasure,
         {"beats", "squares per beat", "interior columns", "left exterior columns", "right exterior columns",
          "top bar line", "bottom bar line", "visible lines", "measure number", "upbeat", "starting position",
          "tick marks", "counts", "hidden"}},
    };
    cases[0].fields.insert(cases[0].fields.end(), kTextTraits.begin(), kTextTraits.end());
    for (size_t i : {1, 2}) {
        cases[i].fields.insert(cases[i].fields.begin(), kSymbolPart.begin(), kSymbolPart.end());
    }
    cases[1].fields.insert(cases[1].fields.end(), kTextTraits.begin(), kTextTraits.end());

    UNotationFonts::Activate();
    OnePageScore doc;
    SHeaderInfo header = doc.score->GetHeaderInfo();
    header.insideText.Assign("In");
    header.outsideText.Assign("Out");
    header.centerText.Assign("Mid");
    doc.score->SetHeaderInfo(header);
    ScoreBuilder::AddStaff(*doc.score, 40, 100, 1);
    const std::string whole = Written(*doc.score);

    for (const SCase& c : cases) {
        const SRecord r = FindRecord(whole, c.code);
        // Every field of the record has its row.
        EXPECT_EQ(r.fields.size(), c.fields.size() + c.after) << c.named;
        for (size_t i = 0; i < c.fields.size(); ++i) {
            if (c.fields[i].empty()) {
                continue;
            }
            SCOPED_TRACE(c.named + c.fields[i]);
            const SRead read = ReadAndWrite(WithField(whole, c.code, i, "zz"));
            ASSERT_FALSE(read.report.notes.empty());
            const auto moved = kMoved.find({c.code, i});
            EXPECT_EQ(read.report.notes.front(), (moved != kMoved.end() ? moved->second : c.named) +
                                                     c.fields[i] + " zz not a number; 0 used");
        }
    }
}

// A note says on which page and where the sign stands that it is about, as the score now holds it,
// whether the damaged field comes before its place in the record or after it, and of a sign dropped.
TEST_F(DamagedRecords, ANoteSaysOnWhichPageAndWhereItsSignStands) {
    constexpr size_t kWidth = 3, kMiddleLevel = 10;
    OnePageScore doc;
    doc.score->AddPage();
    for (const SInt32 v : {200, 792 + 450}) {
        CDirection* sign = CDirection::MakeDirection(CDirection::LowLevel, CDirection::ForwardRightDirection);
        sign->PutInside(doc.score, true);
        sign->PlaceInSuperImageAt(300, v, false);
    }
    const std::string whole = Written(*doc.score);
    const std::string kTop = "direction sign (page 2, 4.2 in from the left, 2.8 in from the top)";
    const std::string kBottom = "direction sign (page 1, 4.2 in from the left, 6.3 in from the top)";
    struct SCase {
        const char* what;
        int nth;
        std::function<std::string(const std::string&, const SRecord&)> damage;
        std::vector<std::string> notes;
    } cases[] = {
        {"the width, read with the place, of the sign on page 2",
         0,
         [&](const std::string& f, const SRecord&) {
             return WithField(f, kDirectionRecord, kWidth, "zz", 0);
         },
         {kTop + " width zz not a number; 0 used"}},
        {"the width of the sign on page 1",
         1,
         [&](const std::string& f, const SRecord&) {
             return WithField(f, kDirectionRecord, kWidth, "zz", 1);
         },
         {kBottom + " width zz not a number; 0 used"}},
        {"a field after the place",
         1,
         [&](const std::string& f, const SRecord&) {
             return WithField(f, kDirectionRecord, kMiddleLevel, "99999", 1);
         },
         {kBottom + " middle level 99999 out of range; 255 used"}},
        {"the place itself",
         1,
         [&](const std::string& f, const SRecord&) { return WithField(f, kDirectionRecord, 0, "x", 1); },
         {"direction sign (page 1, 0.0 in from the left, 6.3 in from the top) horizontal position x not a "
          "number; 0 used"}},
        {"a sign dropped",
         0,
         [&](const std::string& f, const SRecord& r) {
             return f.substr(0, r.end) + "7\0 "s + f.substr(r.end);
         },
         {kTop + " dropped: stray data inside its record"}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        const SRead read = ReadAndWrite(c.damage(whole, FindRecord(whole, kDirectionRecord, c.nth)));
        EXPECT_EQ(read.report.notes, c.notes);
    }
}
