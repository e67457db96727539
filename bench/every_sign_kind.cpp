// A 100-page score with every registered sign kind in the proportions a notated dance has: mostly
// directions and pins in the staff columns, fewer turns, paths, body signs and bows, some texts
// with several styles, a floor plan a staff and one picture. The score is made once and every
// benchmark uses its bytes: loading and saving beside the floors no reader or writer can beat,
// a full window update, a one-screen scroll, PNG export and PDF printing of every page.
//
//   bench_every_sign_kind --write-score FILE   writes the score and exits (for bench/peak-memory)
//   bench_every_sign_kind --write-pdf FILE     prints every page to FILE and exits
//   bench_every_sign_kind --write-pngs DIR     exports every page as DIR/page-N.png and exits
// (the last two let a change to drawing be checked page by page against the output before it)

#include "../tests/support/EverySignKindScore.h"
#include "../tools/scoretools/ScoreToolSupport.h"

#include "CPrintout.h"
#include "CScore.h"
#include "Geometry.h"
#include "LPrintSpec.h"
#include "LWindow.h"
#include "Picture.h"
#include "ScoreFileFormat.h"
#include "UImageExport.h"
#include "UNotationFonts.h"
#include "UPrintJob.h"
#include "globals.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr SInt32 kPages = 100;
// The score's bytes, made on first use and kept, together with a copy on disk.
struct SScoreFile {
    ByteBlock bytes;
    std::string path;
};
const SScoreFile& ScoreFile() {
    static QTemporaryDir dir;
    static const SScoreFile file = [] {
        SScoreFile f;
        f.bytes = EverySignKindScore::Make(kPages);
        f.path = dir.filePath(QStringLiteral("every-sign-kind.ks")).toStdString();
        std::ofstream(f.path, std::ios::binary)
            .write(reinterpret_cast<const char*>(f.bytes.data()), std::streamsize(f.bytes.size()));
        return f;
    }();
    return file;
}

ByteBlock ReadFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return ByteBlock(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Seconds an iteration took, fastest of the run: the floors' figures, for the ratios below.
double gTokenFloor = 0;
double gWriteFloor = 0;

// Times the body of one iteration with a clock of its own, keeping the fastest.
template <class F> double TimeOnce(F&& f) {
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Splits the bytes as the score's reader does: at blanks and carriage returns, NULs and line feeds
// skipped, a "#" comment running to the next carriage return or ";". Returns how many tokens.
std::size_t CountTokens(const ByteBlock& bytes) {
    std::size_t tokens = 0;
    bool inToken = false;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = char(bytes[i]);
        if (c == '#') {
            while (i + 1 < bytes.size() && bytes[i + 1] != '\r' && bytes[i + 1] != ';') {
                ++i;
            }
        } else if (c == ' ' || c == '\r') {
            tokens += inToken;
            inToken = false;
        } else if (c != '\0' && c != '\n') {
            inToken = true;
        }
    }
    return tokens + inToken;
}

// The floor for loading: the file's bytes read and split into tokens as the score's reader splits
// them (at blanks and carriage returns, NULs and line feeds skipped), with no object made.
void BM_ReadAndSplitTokens(benchmark::State& state) {
    const SScoreFile& file = ScoreFile();
    double fastest = 1e9;
    for (auto _ : state) {
        fastest = std::min(fastest, TimeOnce([&] {
                               const ByteBlock bytes = ReadFileBytes(file.path);
                               const std::size_t tokens = CountTokens(bytes);
                               benchmark::DoNotOptimize(tokens);
                           }));
    }
    gTokenFloor = fastest;
    state.counters["MB/s"] = double(file.bytes.size()) / fastest / 1e6;
}
BENCHMARK(BM_ReadAndSplitTokens)->Unit(benchmark::kMillisecond);

void BM_LoadScore(benchmark::State& state) {
    const SScoreFile& file = ScoreFile();
    double fastest = 1e9;
    for (auto _ : state) {
        std::unique_ptr<CScore> score = ScoreTool::NewScore();
        std::string problem;
        bool refused = false;
        fastest = std::min(fastest,
                           TimeOnce([&] { problem = ScoreTool::ReadScoreFile(file.path, *score, refused); }));
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
        state.PauseTiming(); // the score's teardown is not loading
        score.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(file.bytes.size());
    state.counters["xFloor"] = gTokenFloor > 0 ? fastest / gTokenFloor : 0;
}
BENCHMARK(BM_LoadScore)->Unit(benchmark::kMillisecond);

// The floor for saving: the same bytes written to memory.
void BM_WriteBytesToMemory(benchmark::State& state) {
    const SScoreFile& file = ScoreFile();
    double fastest = 1e9;
    for (auto _ : state) {
        fastest = std::min(fastest, TimeOnce([&] {
                               CHandleStream out;
                               out.WriteBlock(file.bytes.data(), SInt32(file.bytes.size()));
                               benchmark::DoNotOptimize(out.GetDataHandle().data());
                           }));
    }
    gWriteFloor = fastest;
}
BENCHMARK(BM_WriteBytesToMemory)->Unit(benchmark::kMillisecond);

void BM_SaveScore(benchmark::State& state) {
    const SScoreFile& file = ScoreFile();
    std::unique_ptr<CScore> score = ScoreTool::NewScore();
    bool refused = false;
    if (const std::string problem = ScoreTool::ReadScoreFile(file.path, *score, refused); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    double fastest = 1e9;
    std::size_t size = 0;
    for (auto _ : state) {
        fastest = std::min(fastest, TimeOnce([&] {
                               CHandleStream out;
                               WriteScoreFileHeader(out, gVersionNumber);
                               score->WriteInfoToHandle(out, Point{0, 0});
                               size = out.GetDataHandle().size();
                               benchmark::DoNotOptimize(out.GetDataHandle().data());
                           }));
    }
    state.counters["bytes"] = double(size);
    state.counters["xFloor"] = gWriteFloor > 0 ? fastest / gWriteFloor : 0;
}
BENCHMARK(BM_SaveScore)->Unit(benchmark::kMillisecond);

// A page-sized window showing the score, as the editor shows it.
struct SScoreWindow {
    std::unique_ptr<LWindow> window;
    CScore* score = nullptr;
    std::string problem;

    SScoreWindow() {
        SWindowInfo info;
        info.bounds = MakeRect(0, 0, gDefaultPageWidth, gDefaultPageHeight);
        window = std::make_unique<LWindow>(info);
        SPaneInfo pane;
        pane.width = SInt16(gDefaultPageWidth);
        pane.height = SInt16(gDefaultPageHeight);
        pane.superView = window.get();
        SViewInfo view;
        view.imageSize = {gDefaultPageWidth, gDefaultPageHeight};
        score = new CScore(window.get(), pane, view);
        score->FinishCreate();
        bool refused = false;
        problem = ScoreTool::ReadScoreFile(ScoreFile().path, *score, refused);
        window->Show();
    }
};

void BM_FullWindowUpdate(benchmark::State& state) {
    SScoreWindow shown;
    if (!shown.problem.empty()) {
        state.SkipWithError(shown.problem.c_str());
        return;
    }
    shown.score->ScrollImageTo(0, 0, false); // the top page: a staff and its signs
    for (auto _ : state) {
        shown.window->Refresh();
        shown.window->UpdatePort();
    }
}
BENCHMARK(BM_FullWindowUpdate)->Unit(benchmark::kMillisecond);

// Scrolling down step by step and drawing what each step uncovers, back up at the end.
void ScrollInSteps(benchmark::State& state, SInt32 step) {
    SScoreWindow shown;
    if (!shown.problem.empty()) {
        state.SkipWithError(shown.problem.c_str());
        return;
    }
    shown.score->ScrollImageTo(0, 0, false);
    shown.window->UpdatePort();
    SInt32 at = 0;
    const SInt32 bottom = (kPages - 1) * gDefaultPageHeight;
    for (auto _ : state) {
        const SInt32 by = at + step <= bottom ? step : -at;
        shown.score->ScrollImageBy(0, by, true);
        shown.window->UpdatePort();
        at += by;
    }
}

// By one window height: nothing stays in view, the whole window is drawn anew.
void BM_ScrollOneScreen(benchmark::State& state) {
    ScrollInSteps(state, gDefaultPageHeight);
}
BENCHMARK(BM_ScrollOneScreen)->Unit(benchmark::kMillisecond);

// By a tenth of the window, as a wheel or an arrow does: the rest stays in view.
void BM_ScrollTenthOfScreen(benchmark::State& state) {
    ScrollInSteps(state, gDefaultPageHeight / 10);
}
BENCHMARK(BM_ScrollTenthOfScreen)->Unit(benchmark::kMillisecond);

// Page (from 1) drawn into a picture and encoded as PNG, as the export of separate pages does.
bool ExportPage(CScore& score, SInt16 page, ByteBlock& png) {
    const std::unique_ptr<Picture> picture = score.DrawPagesAsPICT(page, page);
    return picture != nullptr && UImageExport::EncodePicture(*picture, UImageExport::kPNGFormat, png);
}

// Every page printed to a PDF file through the print job; false with a reason when it fails.
bool PrintToPDF(CScore& score, const std::string& file, UInt32& pages, std::string& problem) {
    LPrintSpec job;
    job.paperRect = Rect{0, 0, SInt16(gDefaultPageHeight), SInt16(gDefaultPageWidth)};
    job.pageRect = job.paperRect;
    job.outputFile = file;
    CPrintout printout(score, job);
    pages = printout.CountPages();
    const FileResult result = UPrintJob::Print(job, printout);
    problem = result.message;
    return bool(result);
}

std::unique_ptr<CScore> LoadedScore(std::string& problem) {
    std::unique_ptr<CScore> score = ScoreTool::NewScore();
    bool refused = false;
    problem = ScoreTool::ReadScoreFile(ScoreFile().path, *score, refused);
    return score;
}

void BM_ExportEveryPageAsPNG(benchmark::State& state) {
    std::string problem;
    const std::unique_ptr<CScore> score = LoadedScore(problem);
    if (!problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = 0;
        for (SInt16 page = 1; page <= score->GetPageCount(); ++page) {
            ByteBlock png;
            if (!ExportPage(*score, page, png)) {
                state.SkipWithError("a page could not be exported");
                return;
            }
            bytes += png.size();
        }
    }
    state.counters["pngBytes"] = double(bytes);
}
BENCHMARK(BM_ExportEveryPageAsPNG)->Unit(benchmark::kMillisecond);

void BM_PrintEveryPageToPDF(benchmark::State& state) {
    std::string problem;
    const std::unique_ptr<CScore> score = LoadedScore(problem);
    if (!problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    QTemporaryDir dir;
    const std::string file = dir.filePath(QStringLiteral("every-page.pdf")).toStdString();
    UInt32 pages = 0;
    for (auto _ : state) {
        if (!PrintToPDF(*score, file, pages, problem)) {
            state.SkipWithError(problem.c_str());
            return;
        }
    }
    state.counters["pages"] = double(pages);
    std::ifstream pdf(file, std::ios::binary | std::ios::ate);
    state.counters["pdfBytes"] = double(pdf.tellg());
}
BENCHMARK(BM_PrintEveryPageToPDF)->Unit(benchmark::kMillisecond);

bool WritePDF(const std::string& file) {
    std::string problem;
    const std::unique_ptr<CScore> score = LoadedScore(problem);
    UInt32 pages = 0;
    if (problem.empty() && !PrintToPDF(*score, file, pages, problem) && problem.empty()) {
        problem = "the printout failed";
    }
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
    }
    return problem.empty();
}

bool WritePNGs(const std::string& dir) {
    std::string problem;
    const std::unique_ptr<CScore> score = LoadedScore(problem);
    for (SInt16 page = 1; problem.empty() && page <= score->GetPageCount(); ++page) {
        ByteBlock png;
        const std::string name = dir + "/page-" + std::to_string(page) + ".png";
        if (!ExportPage(*score, page, png)) {
            problem = "page " + std::to_string(page) + " could not be exported";
        } else if (!(std::ofstream(name, std::ios::binary)
                         .write(reinterpret_cast<const char*>(png.data()), std::streamsize(png.size())))) {
            problem = "cannot write " + name;
        }
    }
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
    }
    return problem.empty();
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    UNotationFonts::Activate();
    if (argc == 3 && std::strcmp(argv[1], "--write-score") == 0) {
        const ByteBlock bytes = EverySignKindScore::Make(kPages);
        std::ofstream out(argv[2], std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        return out ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--write-pdf") == 0) {
        return WritePDF(argv[2]) ? 0 : 1;
    }
    if (argc == 3 && std::strcmp(argv[1], "--write-pngs") == 0) {
        return WritePNGs(argv[2]) ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
