// Reads a score file and writes each page as a PNG drawn with the program's own drawing code:
// the way to look at scores until the editor window shows them.
//
//   render_score [--magnification F] [--paper] [--translate | --keep-pictures] FILE OUTDIR
//
// With --paper the pages look as they print: headers and page numbers without the margins and
// page breaks that the window shows, the headers grown with the magnification as printing grows
// them (a page prints alike at every magnification).
// An old binary score is imported as the editor's Open imports it: --translate (the default)
// makes its symbols into signs, --keep-pictures keeps them as pictures.
// Writes OUTDIR/page-1.png (the bottom page) and on, at magnification F (1 when not given; the
// score is read at it, as the editor reads a score while a magnification is set). Exits 1 with a
// one-line reason when the file is refused, or after rendering what was read when it was read only
// in part; 2 on wrong arguments.

#include "../scoretools/ScoreToolSupport.h"

#include "CStaff.h"
#include "Geometry.h"
#include "GrafPort.h"
#include "QDHost.h"
#include "QuickDraw.h"
#include "UNotationFonts.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImage>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    ScoreTool::EOldSymbols symbols = ScoreTool::EOldSymbols::translate;
    if (!ScoreTool::TakeOldSymbolsOption(argc, argv, symbols)) {
        std::fprintf(stderr, "render_score: --translate and --keep-pictures exclude each other\n");
        return 2;
    }
    ScoreTool::EPageLook look = ScoreTool::EPageLook::screen;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--paper") == 0) {
            look = ScoreTool::EPageLook::paper;
            std::copy(argv + i + 1, argv + argc, argv + i);
            --argc;
            break;
        }
    }
    if (argc == 5 && std::strcmp(argv[1], "--magnification") == 0) {
        const float factor = std::strtof(argv[2], nullptr);
        if (!(factor >= 0.25f && factor <= 8.0f)) {
            std::fprintf(stderr, "render_score: magnification %s is not between 0.25 and 8\n", argv[2]);
            return 2;
        }
        gSqSize = static_cast<SInt32>(static_cast<float>(gSqSize) * factor);
        gMagFactor = factor;
        argv += 2;
        argc -= 2;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: render_score [--magnification F] [--paper] [--translate | "
                             "--keep-pictures] FILE OUTDIR\n");
        return 2;
    }
    UNotationFonts::Activate();
    std::unique_ptr<CScore> score = ScoreTool::NewScore();
    bool refused = false;
    const std::string problem = ScoreTool::ReadAnyScoreFile(argv[1], *score, symbols, refused);
    if (refused) {
        std::fprintf(stderr, "render_score: %s\n", problem.c_str());
        return 1;
    }
    ScoreTool::NoteOddNames("render_score", {argv[1], argv[2]});
    // The folder as the file system's bytes: a name that is not UTF-8 would not survive a QString.
    const std::string outDir = argv[2];
    std::error_code made;
    std::filesystem::create_directories(outDir, made);
    for (SInt32 page = 1; page <= score->GetPageCount(); ++page) {
        const QImage picture = ScoreTool::DrawPage(*score, page, look);
        const std::string name = outDir + "/page-" + std::to_string(page) + ".png";
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!picture.save(&buffer, "PNG") ||
            !ScoreTool::WriteWholeFile("render_score", name, png.constData(), std::size_t(png.size()))) {
            return 1;
        }
    }
    if (!problem.empty()) {
        std::fprintf(stderr, "render_score: %s\n", problem.c_str());
        return 1;
    }
    return 0;
}
