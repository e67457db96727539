// Score files come from disk and from other programs: hostile values in any field must give a
// partly read score or a clean refusal, never a crash, an overrun or a runaway allocation.

#include "CFloorplan.h"
#include "CNonStretchSymbol.h"
#include "CPicture.h"
#include "CScore.h"
#include "CStaff.h"
#include "CSuccession.h"
#include "ImagePort.h"
#include "LException.h"
#include "LWindow.h"
#include "Picture.h"
#include "QuickDraw.h"
#include "ScoreBuilder.h"
#include "ScoreFileFormat.h"
#include "SignRegistry.h"
#include "SymbolTestSupport.h"
#include "UGlyphTables.h"
#include "UNotationFonts.h"
#include "globals.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using Doc = OnePageScore;

// A score with every kind of record the reader knows: staves with measures, and a sample of every
// registered sign kind, side by side.
void FillScore(Doc& doc) {
    ScoreBuilder::AddStaff(*doc.score, 40, 100, 3);
    ScoreBuilder::AddStaff(*doc.score, 200, 300, 2);
    SInt32 h = 380;
    for (const SSignKind& kind : USignRegistry::Kinds()) {
        if (kind.sample == nullptr) {
            continue;
        }
        CSymbol* sign = kind.sample();
        sign->PutInside(doc.score, false);
        sign->PlaceInSuperImageAt(h, 300, false);
        h += 40;
        if (dynamic_cast<CFloorplan*>(sign) != nullptr) {
            // A floor plan writes the records of its signs inside its own.
            SInt32 inner = 2;
            for (const char* name : {"CPin", "CLine", "CText"}) {
                for (const SSignKind& held : USignRegistry::Kinds()) {
                    if (std::string(held.name) == name && held.sample != nullptr) {
                        CSymbol* inside = held.sample();
                        inside->PutInside(sign, false);
                        inside->PlaceInSuperImageAt(h - 40 + inner, 305, false);
                        inner += 20;
                    }
                }
            }
        }
    }
}

// How many of the score's elements are exactly of each registered kind with a sample, by name.
std::map<std::string, int> SampleKindsIn(CScore& score) {
    std::map<std::string, int> names;
    for (const SSignKind& kind : USignRegistry::Kinds()) {
        if (kind.sample != nullptr) {
            const std::unique_ptr<CSymbol> sample(kind.sample());
            names[kind.name] = 0;
            for (LPane* pane : score.GetSubPanes()) {
                names[kind.name] += typeid(*pane) == typeid(*sample);
            }
        }
    }
    return names;
}

std::string WrittenScore() {
    Doc doc;
    FillScore(doc);
    CHandleStream out;
    doc.score->WriteInfoToHandle(out, Point{0, 0});
    const ByteBlock& bytes = out.GetDataHandle();
    return std::string(bytes.begin(), bytes.end());
}

// The same elements as drag data from another copy of the program: their records one after the
// other, relative to a corner of the dragged signs.
std::string DraggedRecords() {
    Doc doc;
    FillScore(doc);
    CHandleStream out;
    for (LPane* pane : doc.score->GetSubPanes()) {
        if (auto* sign = dynamic_cast<CSymbol*>(pane)) {
            sign->WriteInfoToHandle(out, Point{30, 30});
        }
    }
    const ByteBlock& bytes = out.GetDataHandle();
    return std::string(bytes.begin(), bytes.end());
}

UInt32 NextRandom(UInt32& seed) {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

// Offsets of the tokens of a written score: runs of bytes other than blank, CR, NUL and LF.
std::vector<std::pair<size_t, size_t>> Tokens(const std::string& bytes) {
    std::vector<std::pair<size_t, size_t>> tokens;
    size_t i = 0;
    auto separator = [](char c) { return c == ' ' || c == '\r' || c == '\0' || c == '\n'; };
    while (i < bytes.size()) {
        while (i < bytes.size() && separator(bytes[i])) {
            ++i;
        }
        const size_t start = i;
        while (i < bytes.size() && !separator(bytes[i])) {
            ++i;
        }
        if (i > start) {
            tokens.emplace_back(start, i - start);
        }
    }
    return tokens;
}

} // namespace

// Every registered kind's sample, written in a score, read back and written again, gives the same
// bytes: a new kind is covered the moment it registers.
TEST(ScoreFileMutation, EveryRegisteredKindRoundTripsByteForByte) {
    UNotationFonts::Activate();
    const std::string first = WrittenScore();
    Doc doc;
    CHandleStream in(ByteBlock(first.begin(), first.end()));
    const SScoreReadReport report = doc.score->OpenFile(in, kLastScoreVersion);
    ASSERT_TRUE(report.Complete()) << report.Summary();
    for (const auto& [name, count] : SampleKindsIn(*doc.score)) {
        EXPECT_EQ(count, 1) << name;
    }
    CHandleStream out;
    doc.score->WriteInfoToHandle(out, Point{0, 0});
    const ByteBlock& again = out.GetDataHandle();
    EXPECT_EQ(std::string(again.begin(), again.end()), first);
}

TEST(ScoreFileMutation, HostileFieldValuesNeverCrashReadingOrDrawing) {
    UNotationFonts::Activate();
    const std::string original = WrittenScore();
    const auto tokens = Tokens(original);
    ASSERT_GT(tokens.size(), 100u);
    {
        // Unmutated, the file reads whole with every kind in it.
        Doc doc;
        CHandleStream in(ByteBlock(original.begin(), original.end()));
        const SScoreReadReport report = doc.score->OpenFile(in, kLastScoreVersion);
        ASSERT_TRUE(report.Complete()) << report.Summary();
        ASSERT_EQ(doc.score->GetStaffList().GetCount(), 2);
        for (const auto& [name, count] : SampleKindsIn(*doc.score)) {
            EXPECT_EQ(count, 1) << name;
        }
    }

    const char* hostile[] = {"-1",          "0",           "65535", "32767", "-32768", "2147483647",
                             "-2147483648", "99999999999", "abc",   "255",   "256",    "1e30"};
    UInt32 seed = 2026;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return seed >> 8;
    };
    for (int round = 0; round < 400; ++round) {
        std::string mutated = original;
        // Replace one to three tokens, from the back so earlier offsets stay valid.
        std::vector<size_t> picks;
        for (int k = 0, n = 1 + static_cast<int>(next() % 3); k < n; ++k) {
            picks.push_back(next() % tokens.size());
        }
        std::sort(picks.rbegin(), picks.rend());
        for (const size_t pick : picks) {
            const auto [start, length] = tokens[pick];
            mutated.replace(start, length, hostile[next() % std::size(hostile)]);
        }

        gMagFactor = 1.0f;
        gSqSize = 7;
        Doc doc;
        CHandleStream in(ByteBlock(mutated.begin(), mutated.end()));
        try {
            doc.score->OpenFile(in, kLastScoreVersion);
        } catch (const LException&) {
            // A refusal before the first record is a clean outcome too.
        }
        // Whatever was read must draw without harm.
        doc.window.Refresh();
        doc.window.UpdatePort();
        for (CStaff* staff : doc.score->GetStaffList()) {
            EXPECT_EQ(staff->GetSuperView(), doc.score) << "round " << round;
        }
    }
    gMagFactor = 1.0f;
    gSqSize = 7;
}

TEST(ScoreFileMutation, DamagedRecordsDroppedFromAnotherCopyNeverCrashReadingOrDrawing) {
    UNotationFonts::Activate();
    const std::string original = DraggedRecords();
    const auto tokens = Tokens(original);
    size_t whole = 0;
    {
        Doc doc;
        Rect bounds = MakeRect(20, 20, 300, 300);
        whole = doc.score->ReadDroppedRecords(ByteBlock(original.begin(), original.end()), bounds).size();
        ASSERT_GE(whole, 9u); // two staves, five measures, the succession, the glyph, the picture
    }
    const char* hostile[] = {"-1",          "0",   "65535", "-32768", "2147483647",
                             "-2147483648", "abc", "256",   ";",      "#"};
    UInt32 seed = 99;
    for (int round = 0; round < 300; ++round) {
        std::string mutated = original;
        if (round % 3 == 0) {
            // Bytes rather than tokens: a cut, or a byte changed anywhere, separators included.
            const size_t at = NextRandom(seed) % mutated.size();
            if (NextRandom(seed) % 2 == 0) {
                mutated.resize(at);
            } else {
                mutated[at] = char(NextRandom(seed));
            }
        } else {
            std::vector<size_t> picks;
            for (int k = 0, n = 1 + static_cast<int>(NextRandom(seed) % 3); k < n; ++k) {
                picks.push_back(NextRandom(seed) % tokens.size());
            }
            std::sort(picks.rbegin(), picks.rend());
            for (const size_t pick : picks) {
                const auto [start, length] = tokens[pick];
                mutated.replace(start, length, hostile[NextRandom(seed) % std::size(hostile)]);
            }
        }
        gMagFactor = 1.0f;
        gSqSize = 7;
        Doc doc;
        Rect bounds = MakeRect(20, 20, 300, 300);
        const std::vector<CSymbol*> placed =
            doc.score->ReadDroppedRecords(ByteBlock(mutated.begin(), mutated.end()), bounds);
        // Each of at most three changes can split one record in two.
        EXPECT_LE(placed.size(), whole + 3) << "round " << round;
        for (CSymbol* sign : placed) {
            EXPECT_NE(sign->GetSuperView(), nullptr) << "round " << round;
        }
        for (CStaff* staff : doc.score->GetStaffList()) {
            EXPECT_EQ(staff->GetSuperView(), doc.score) << "round " << round;
        }
        doc.window.Refresh();
        doc.window.UpdatePort();
    }
    gMagFactor = 1.0f;
    gSqSize = 7;
}
