// Reads a score file and writes it back as the document's save writes it (header lines
// included), so that round trips can be checked from outside the tests.
//
//   resave_score IN OUT [--verbose]
//
// --verbose writes the comment line before each record. Exits 1 with a one-line reason when the
// file is refused or read only in part (nothing is written then), 2 on wrong arguments.

#include "../scoretools/ScoreToolSupport.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 3 || argc > 4 || (argc == 4 && std::strcmp(argv[3], "--verbose") != 0)) {
        std::fprintf(stderr, "usage: resave_score IN OUT [--verbose]\n");
        return 2;
    }
    gVerboseSave = argc == 4;
    std::unique_ptr<CScore> score = ScoreTool::NewScore();
    bool refused = false;
    const std::string problem = ScoreTool::ReadScoreFile(argv[1], *score, refused);
    if (!problem.empty()) {
        std::fprintf(stderr, "resave_score: %s\n", problem.c_str());
        return 1;
    }
    CHandleStream out;
    WriteScoreFileHeader(out, gVersionNumber);
    score->WriteUnmagnified(out);
    std::FILE* file = std::fopen(argv[2], "wb");
    const ByteBlock& bytes = out.GetDataHandle();
    if (file == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size() ||
        std::fclose(file) != 0) {
        std::fprintf(stderr, "resave_score: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
