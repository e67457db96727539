// A hand-written score holding a record of every movement sign kind reads, and writes back the
// same bytes.

#include "CAdLib.h"
#include "CDirection.h"
#include "CEffort.h"
#include "CPath.h"
#include "CSpiral.h"
#include "CTurn.h"
#include "ScoreFileFormat.h"
#include "StreamBytes.h"
#include "SymbolTestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <typeinfo>

TEST(MovementSheet, EveryMovementKindReadsAndWritesBackIdentically) {
    // Binary mode keeps the carriage returns and NULs as they are, which the byte comparison at
    // the end needs.
    std::ifstream file(std::string(KS_TEST_DATA_DIR) + "/scores/movement-sheet.kscore", std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // A file that can't be opened gives an empty string, so the test stops here with a clear
    // cause.
    ASSERT_FALSE(bytes.empty());
    const Boolean verbose = gVerboseSave;
    gVerboseSave = true;
    OnePageScore doc;
    CHandleStream in = Reader(bytes);
    SInt16 version = 0;
    // The header must be read first: it moves the stream to the score's records and yields the
    // version OpenFile needs.
    ASSERT_EQ(ReadScoreFileHeader(in, gVersionNumber, version), EScoreFileCheck::ok);
    const SScoreReadReport report = doc.score->OpenFile(in, version);
    EXPECT_TRUE(report.Complete()) << report.Summary();

    std::map<std::string, int> kinds;
    for (LPane* pane : doc.score->GetSubPanes()) {
        // Dereferencing the pane gives its actual class, so a derived sign is not counted under
        // its base.
        kinds[typeid(*pane).name()] += 1;
    }
    EXPECT_EQ(kinds[typeid(CAdLib).name()], 31);
    EXPECT_EQ(kinds[typeid(CEffort).name()], 20);
    for (const char* name :
         {typeid(CDirection).name(), typeid(CTurn).name(), typeid(CPath).name(), typeid(CSpiral).name()}) {
        EXPECT_EQ(kinds[name], 1) << name;
    }

    CHandleStream out;
    WriteScoreFileHeader(out, gVersionNumber);
    doc.score->WriteInfoToHandle(out, Point{0, 0});
    // Header and score are written in the order they were read, so the whole file can be compared.
    EXPECT_EQ(Bytes(out), bytes);
    gVerboseSave = verbose;
}
