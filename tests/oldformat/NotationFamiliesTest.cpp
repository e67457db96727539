// The program's own notation families in the files it reads and saves, on the road the editor's
// Open and Save take (the score tools take it too): a family named in a file is found, so that
// the save writes back the family that was read or that the import chose, and the fix-ups of old
// versions that look at the family apply. Nothing in this test program activates the families
// itself: they must be there for any reader of scores.

#include "CFileImport.h"
#include "CScore.h"
#include "OldFileWriter.h"
#include "SymbolRecord.h"
#include "UFonts.h"

#include "../../tools/scoretools/ScoreToolSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace std::string_literals;
using oldformat::OldFileWriter;
using oldformat::SymbolPicture;

namespace {

using Record = std::vector<std::string>;

// The records of saved score bytes, each as its tokens.
std::vector<Record> Records(const std::string& saved) {
    std::vector<Record> records;
    std::size_t at = 0;
    for (std::size_t end = saved.find(";\r", at); end != std::string::npos; end = saved.find(";\r", at)) {
        Record record;
        const std::string body = saved.substr(at, end - at);
        for (std::size_t p = 0; p < body.size();) {
            std::size_t q = body.find("\0 "s, p);
            q = q == std::string::npos ? body.size() : q;
            std::string token = body.substr(p, q - p);
            token.erase(0, token.find_first_not_of("\r\0"s));
            if (!token.empty() && token[0] != '#') {
                record.push_back(token);
            }
            p = q + 2;
        }
        records.push_back(record);
        at = end + 2;
    }
    return records;
}

std::string Saved(CScore& score) {
    const ByteBlock bytes = ScoreTool::SavedScoreBytes(score);
    return std::string(bytes.begin(), bytes.end());
}

// A score file of version holding records, read as the editor's Open reads it and saved again.
std::string Resaved(SInt16 version, const std::string& records) {
    std::string file = Saved(*ScoreTool::NewScore());
    file.replace(file.find("4700\r"), 4, std::to_string(version));
    if (version < kFirstCountedFontNameVersion) {
        // Before, the header's font name stood as one token, without its length before it.
        const size_t nameEnd = file.find("\0 ;\r"s);
        const size_t afterCount = file.rfind("\0 "s, nameEnd - 1);
        const size_t countStart = file.rfind("\0 "s, afterCount - 1) + 2;
        file.replace(countStart, nameEnd - countStart, "Times");
    }
    const std::string end = "0\0 ;\r\0"s;
    EXPECT_EQ(file.substr(file.size() - end.size()), end);
    file.insert(file.size() - end.size(), records);
    std::unique_ptr<CScore> score = ScoreTool::NewScore();
    bool refused = true;
    EXPECT_EQ(ScoreTool::ReadScoreBytes(ByteBlock(file.begin(), file.end()), "score", *score, refused), "");
    return Saved(*score);
}

TEST(NotationFamilies, AStyleRunInANotationFamilyKeepsItThroughASave) {
    const std::string text = "21\0 0\0 0\0 20\0 30\0 0\0 0\0 0\0 -1\0 1\0 0\0 1\0 3\0 abc\0 ;\r\0"s;
    // The name as a count and its bytes from 4400 on, as one token before.
    const std::string styles[] = {"30\0 0\0 9\0 TanzoMisc\0 0\0 12\0 0\0 0\0 0\0 0\0 ;\r\0"s,
                                  "30\0 0\0 TanzoMisc\0 0\0 12\0 ;\r\0"s};
    const SInt16 versions[] = {4700, 4399};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(versions[i]);
        const std::vector<Record> saved = Records(Resaved(versions[i], text + styles[i] + "29\0 ;\r\0"s));
        const auto style =
            std::find_if(saved.begin(), saved.end(), [](const Record& r) { return r[0] == "30"; });
        ASSERT_NE(style, saved.end());
        EXPECT_EQ((Record(style->begin() + 2, style->begin() + 4)), (Record{"9", "TanzoMisc"}));
    }
    EXPECT_NE(UFonts::GetFontNumberFromName(Str255("TanzoMisc").data), 0);
}

TEST(NotationFamilies, AVersion4399PinOfTheStagePinsIsAPixelTallerWhenSaved) {
    const std::string pin =
        "15\0 100\0 300\0 9\0 7\0 0\0 0\0 0\0 0\0 0\0 0\0 0\0 TanzoPins\0 16\0 95\0 8\0 16\0 ;\r\0"s;
    for (const SInt16 version : {SInt16(4399), SInt16(4400)}) {
        SCOPED_TRACE(version);
        const std::vector<Record> saved = Records(Resaved(version, pin));
        const auto read =
            std::find_if(saved.begin(), saved.end(), [](const Record& r) { return r[0] == "15"; });
        ASSERT_NE(read, saved.end());
        EXPECT_EQ((*read)[3], version == 4399 ? "10" : "9"); // the frame's height
        EXPECT_EQ((*read)[13], "TanzoPins");
    }
}

TEST(NotationFamilies, ImportedLimbsJointsAndBodyAreasAreSavedInTheirFamilies) {
    struct Old {
        SInt16 number;
        const char* type;
        const char* family;
    };
    const Old olds[] = {{101, "11", "TanzoLimb"}, {202, "11", "TanzoLimb"}, {205, "11", "TanzoLimb"},
                        {235, "11", "TanzoLimb"}, {301, "9", "TanzoBody"},  {306, "9", "TanzoBody"},
                        {321, "9", "TanzoBody"},  {401, "5", "TanzoBody"},  {402, "5", "TanzoBody"},
                        {541, "5", "TanzoBody"}};
    OldFileWriter w;
    w.Header().Page().Staff(OldFileWriter::StaffFields{}).End();
    SInt16 h = 120;
    for (const Old& old : olds) {
        w.Symbol(Rect{200, h, 212, SInt16(h + 7)}, SymbolPicture({old.number}));
        h = SInt16(h + 9);
    }
    w.End().EmptyLists(4).End().NoFloorplan().EmptyLists(5).End();
    std::unique_ptr<CScore> score = ScoreTool::NewScore();
    CFileImport import(score.get());
    ASSERT_EQ(import.ReadOldKSData(w.bytes.data(), w.bytes.size(), FSSpec{"/tmp/Duet"}), noErr);
    std::vector<Record> signs;
    for (const Record& r : Records(Saved(*score))) {
        if (r[0] == "5" || r[0] == "9" || r[0] == "11") {
            signs.push_back(r);
        }
    }
    ASSERT_EQ(signs.size(), std::size(olds));
    for (std::size_t i = 0; i < signs.size(); ++i) {
        SCOPED_TRACE(olds[i].number);
        EXPECT_EQ(signs[i][0], olds[i].type);
        EXPECT_EQ(signs[i][13], olds[i].family);
    }
}

} // namespace
