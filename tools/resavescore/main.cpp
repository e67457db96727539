// Reads a score file and writes it back as the document's save writes it (header lines
// included), so that round trips can be checked from outside the tests. An old binary score is
// imported as the editor's Open imports it and written as the editor would save it.
//
//   resave_score IN OUT [--verbose] [--translate | --keep-pictures]
//
// --verbose writes the comment line before each record. --translate (the default) makes the
// symbols of an old binary score into signs, --keep-pictures keeps them as pictures. Exits 1
// with a one-line reason when the file is refused or read only in part (nothing is written
// then), 2 on wrong arguments.

#include "../scoretools/ScoreToolSupport.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    ScoreTool::EOldSymbols symbols = ScoreTool::EOldSymbols::translate;
    const bool oneChoice = ScoreTool::TakeOldSymbolsOption(argc, argv, symbols);
    if (!oneChoice || argc < 3 || argc > 4 || (argc == 4 && std::strcmp(argv[3], "--verbose") != 0)) {
        std::fprintf(stderr, "usage: resave_score IN OUT [--verbose] [--translate | --keep-pictures]\n");
        return 2;
    }
    gVerboseSave = argc == 4;
    std::unique_ptr<CScore> score = ScoreTool::NewScore();
    bool refused = false;
    const std::string problem = ScoreTool::ReadAnyScoreFile(argv[1], *score, symbols, refused);
    if (!problem.empty()) {
        std::fprintf(stderr, "resave_score: %s\n", problem.c_str());
        return 1;
    }
    const ByteBlock bytes = ScoreTool::SavedScoreBytes(*score);
    std::FILE* file = std::fopen(argv[2], "wb");
    if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
        std::fclose(file) != 0) {
        std::fprintf(stderr, "resave_score: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
