// Reads a score file and writes it back as the document's save writes it (header lines
// included), so that round trips can be checked from outside the tests. An old binary score is
// imported as the editor's Open imports it and written as the editor would save it.
//
//   resave_score IN OUT [--verbose] [--translate | --keep-pictures]
//
// --verbose writes the comment line before each record. --translate (the default) makes the
// symbols of an old binary score into signs, --keep-pictures keeps them as pictures.
//
// Exit status: 0 when the file was read completely and written; 3 when it was read with repairs
// (every record read, some mended or dropped): it is written as Save As after such an Open writes
// it, and each repair is printed on its own line on stderr; 1 with a one-line reason when the file
// is refused or read only in part, or when OUT cannot be written (a full disk, say: OUT is then
// left as it was, whether it is IN or another file); 2 on wrong arguments.

#include "../scoretools/ScoreToolSupport.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>

namespace {

constexpr int kReadWithRepairs = 3;

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    ScoreTool::EOldSymbols symbols = ScoreTool::EOldSymbols::translate;
    const bool oneChoice = ScoreTool::TakeOldSymbolsOption(argc, argv, symbols);
    if (!oneChoice || argc < 3 || argc > 4 || (argc == 4 && std::strcmp(argv[3], "--verbose") != 0)) {
        std::fprintf(stderr, "usage: resave_score IN OUT [--verbose] [--translate | --keep-pictures]\n");
        return 2;
    }
    gVerboseSave = argc == 4;
    ScoreTool::NoteOddNames("resave_score", {argv[1], argv[2]});
    std::unique_ptr<CScore> score = ScoreTool::NewScore();
    ScoreTool::SScoreRead read;
    if (ScoreTool::IsOldScoreFile(argv[1])) {
        bool refused = false;
        read.problem = ScoreTool::ImportOldScoreFile(argv[1], *score, symbols, refused);
        read.read = read.problem.empty() ? ScoreTool::EScoreRead::complete : ScoreTool::EScoreRead::partial;
    } else {
        read = ScoreTool::ReadScoreFileReport(argv[1], *score);
    }
    if (read.read == ScoreTool::EScoreRead::refused || read.read == ScoreTool::EScoreRead::partial) {
        std::fprintf(stderr, "resave_score: %s\n", read.problem.c_str());
        return 1;
    }
    if (read.read == ScoreTool::EScoreRead::repaired) {
        std::fprintf(stderr, "resave_score: %s read with repairs:\n", FSSpec::ShownFileName(argv[1]).c_str());
        for (const std::string& note : read.notes) {
            std::fprintf(stderr, "  %s\n", note.c_str());
        }
    }
    // OUT may be IN: it is replaced only once the new text is whole on the disk.
    const ByteBlock bytes = ScoreTool::SavedScoreBytes(*score);
    if (!ScoreTool::WriteWholeFile("resave_score", argv[2], bytes.data(), bytes.size())) {
        return 1;
    }
    return read.read == ScoreTool::EScoreRead::repaired ? kReadWithRepairs : 0;
}
