// The editor's figures on a 100-page score with every sign kind (tests/support/EverySignKindScore.h),
// each beside its floor or its goal: loading beside reading and splitting the same bytes into
// tokens; saving beside copying the same bytes and beside a writer that formats the same numbers
// with std::to_chars into one buffer; a full window update, scrolling by a screen and by a tenth
// of one, PNG export and PDF printing of every page beside their goals; and loading, saving,
// export and printing of a 500-page score per page beside the 100-page figures (bench/README.md
// says what each measures).
//
//   bench_every_sign_kind --write-score FILE [PAGES]   writes the score (100 pages unless PAGES)
//                                                      and exits (for bench/peak-memory)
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
#include "UFiles.h"
#include "UImageExport.h"
#include "UNotationFonts.h"
#include "UPrintJob.h"
#include "globals.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr SInt32 kPages = 100;
// The larger score, for how cost grows with the score: per page within 1.2 times the 100-page
// figures.
constexpr SInt32 kManyPages = 500;

// The score's bytes, made on first use and kept, together with a copy on disk.
struct SScoreFile {
    ByteBlock bytes;
    std::string path;
};
const SScoreFile& ScoreFile(SInt32 pages = kPages) {
    static QTemporaryDir dir;
    static std::map<SInt32, SScoreFile> files;
    SScoreFile& f = files[pages];
    if (f.path.empty()) {
        f.bytes = EverySignKindScore::Make(pages);
        f.path = dir.filePath(QStringLiteral("every-sign-kind-%1.ks").arg(pages)).toStdString();
        std::ofstream(f.path, std::ios::binary)
            .write(reinterpret_cast<const char*>(f.bytes.data()), std::streamsize(f.bytes.size()));
    }
    return f;
}

// The file's bytes read as the editor's Open reads them.
ByteBlock ReadFileBytes(const std::string& path) {
    ByteBlock bytes;
    UFiles::ReadWholeFile(FSSpec{path}, bytes);
    return bytes;
}

// Seconds an iteration took, fastest of the run: the floors' figures, for the ratios below.
double gTokenFloor = 0;
double gCopyFloor = 0;
double gToCharsFloor = 0;
// Seconds per page of the 100-page figures, by figure, for the 500-page ratios.
std::map<std::string, double> gPerPage;

// Seconds of processor time this thread has used. The ratios and goals are read from it, so
// that other work on a shared machine moves them as little as it moves the CPU column.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// Minor page faults of the process so far: pages the kernel mapped afresh for it.
double MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_minflt);
}

// Times the body of one iteration in this thread's processor time; adds the page faults it took
// to faults when given.
template <class F> double TimeOnce(F&& f, double* faults = nullptr) {
    const double faultsBefore = faults != nullptr ? MinorFaults() : 0;
    const double start = ThreadSeconds();
    f();
    const double seconds = ThreadSeconds() - start;
    if (faults != nullptr) {
        *faults += MinorFaults() - faultsBefore;
    }
    return seconds;
}

// Times the body of one iteration on the wall clock: for work spread over several threads, where
// the user waits for the last of them. Adds the page faults it took to faults.
template <class F> double WallTimeOnce(F&& f, double& faults) {
    const double faultsBefore = MinorFaults();
    const auto start = std::chrono::steady_clock::now();
    f();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    faults += MinorFaults() - faultsBefore;
    return seconds;
}

// A figure beside its floor, as a ratio (0 when the floor did not run first).
double Ratio(double figure, double floor) {
    return floor > 0 ? figure / floor : 0;
}

// A figure beside its goal: the goal in milliseconds and the figure as a multiple of it.
void Goal(benchmark::State& state, double fastest, double goalSeconds) {
    state.counters["goal_ms"] = goalSeconds * 1e3;
    state.counters["xGoal"] = fastest / goalSeconds;
}

// A figure of the score of pages pages per page, with the page faults its iterations took per
// page (faults, over all iterations); for the 500-page score also as a multiple of the 100-page
// figure per page.
void PerPage(benchmark::State& state, const std::string& figure, double fastest, SInt32 pages,
             double faults) {
    const double perPage = fastest / pages;
    state.counters["ms/page"] = perPage * 1e3;
    state.counters["faults/page"] =
        faults / double(std::max<benchmark::IterationCount>(state.iterations(), 1)) / pages;
    if (pages == kPages) {
        gPerPage[figure] = perPage;
    } else if (const auto it = gPerPage.find(figure); it != gPerPage.end()) {
        state.counters["x100PerPage"] = perPage / it->second;
    }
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

// Reading the file into a score as the editor's Open does; the argument is the score's pages.
void BM_LoadScore(benchmark::State& state) {
    const SInt32 pages = SInt32(state.range(0));
    const SScoreFile& file = ScoreFile(pages);
    double fastest = 1e9;
    double faults = 0;
    for (auto _ : state) {
        std::unique_ptr<CScore> score = ScoreTool::NewScore();
        std::string problem;
        bool refused = false;
        fastest = std::min(
            fastest,
            TimeOnce([&] { problem = ScoreTool::ReadScoreFile(file.path, *score, refused); }, &faults));
        if (!problem.empty()) {
            state.SkipWithError(problem.c_str());
            return;
        }
        state.PauseTiming(); // the score's teardown is not loading
        score.reset();
        state.ResumeTiming();
    }
    state.counters["bytes"] = double(file.bytes.size());
    if (pages == kPages) {
        state.counters["xFloor"] = Ratio(fastest, gTokenFloor);
    }
    PerPage(state, "load", fastest, pages, faults);
}
BENCHMARK(BM_LoadScore)->Arg(kPages)->Unit(benchmark::kMillisecond);

// The first floor for saving: the same bytes copied to memory as one block.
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
    gCopyFloor = fastest;
}
BENCHMARK(BM_WriteBytesToMemory)->Unit(benchmark::kMillisecond);

// The file as a writer sees it: numbers, each written with its NUL and blank, and the bytes
// between them.
struct SField {
    bool number = false;
    SInt32 value = 0;
    std::size_t start = 0, length = 0; // of the bytes, when not a number
};
std::vector<SField> Fields(const ByteBlock& bytes) {
    std::vector<SField> fields;
    auto literal = [&](std::size_t at) {
        if (fields.empty() || fields.back().number) {
            fields.push_back(SField{false, 0, at, 0});
        }
        ++fields.back().length;
    };
    for (std::size_t i = 0; i < bytes.size();) {
        // A number as to_chars writes it, at the start of a token and ended by NUL and blank.
        const bool atStart = i == 0 || bytes[i - 1] == ' ' || bytes[i - 1] == '\r' || bytes[i - 1] == '\0';
        std::size_t end = i + (i < bytes.size() && bytes[i] == '-');
        while (end < bytes.size() && bytes[end] >= '0' && bytes[end] <= '9') {
            ++end;
        }
        SInt32 value = 0;
        const char* first = reinterpret_cast<const char*>(bytes.data() + i);
        const auto parsed = std::from_chars(first, reinterpret_cast<const char*>(bytes.data() + end), value);
        char again[16];
        const auto written = std::to_chars(again, again + sizeof again, value);
        if (atStart && end > i && end + 1 < bytes.size() && bytes[end] == '\0' && bytes[end + 1] == ' ' &&
            parsed.ec == std::errc() &&
            std::string_view(again, std::size_t(written.ptr - again)) == std::string_view(first, end - i)) {
            fields.push_back(SField{true, value, 0, 0});
            i = end + 2;
        } else {
            literal(i++);
        }
    }
    return fields;
}

// The second floor for saving: the same bytes written by a writer that formats each number with
// std::to_chars straight into one growing buffer and copies the bytes between the numbers, with
// no object asked for its fields.
void BM_WriteNumbersToOneBuffer(benchmark::State& state) {
    const SScoreFile& file = ScoreFile();
    const std::vector<SField> fields = Fields(file.bytes);
    double fastest = 1e9;
    std::vector<char> out;
    for (auto _ : state) {
        fastest =
            std::min(fastest, TimeOnce([&] {
                         out = std::vector<char>(4096);
                         std::size_t at = 0;
                         for (const SField& field : fields) {
                             const std::size_t most = field.number ? 13 : field.length;
                             if (out.size() - at < most) {
                                 out.resize(std::max(out.size() * 2, at + most));
                             }
                             if (field.number) {
                                 char* p = out.data() + at;
                                 char* end = std::to_chars(p, p + 11, field.value).ptr;
                                 *end++ = '\0';
                                 *end++ = ' ';
                                 at = std::size_t(end - out.data());
                             } else {
                                 std::memcpy(out.data() + at, file.bytes.data() + field.start, field.length);
                                 at += field.length;
                             }
                         }
                         out.resize(at);
                         benchmark::DoNotOptimize(out.data());
                     }));
    }
    if (out.size() != file.bytes.size() || std::memcmp(out.data(), file.bytes.data(), out.size()) != 0) {
        state.SkipWithError("the writer did not write the file's bytes");
        return;
    }
    gToCharsFloor = fastest;
    std::size_t numbers = 0;
    for (const SField& field : fields) {
        numbers += field.number;
    }
    state.counters["numbers"] = double(numbers);
    state.counters["xCopy"] = Ratio(fastest, gCopyFloor);
}
BENCHMARK(BM_WriteNumbersToOneBuffer)->Unit(benchmark::kMillisecond);

// Writes through a buffer larger than the caches a core uses, so that what is read next comes from
// memory.
void EmptyCaches() {
    static std::vector<unsigned char> sweep(std::size_t(256) << 20);
    for (std::size_t i = 0; i < sweep.size(); i += 64) {
        sweep[i] += 1;
    }
    benchmark::DoNotOptimize(sweep.data());
}

// Writing the score as the editor's Save does, to memory; the argument is the score's pages.
// With emptyCaches, the caches are emptied before each iteration, outside the time: the score's
// objects come from memory, as they do when the user saves after working on other things.
void SaveScore(benchmark::State& state, bool emptyCaches) {
    const SInt32 pages = SInt32(state.range(0));
    const SScoreFile& file = ScoreFile(pages);
    std::unique_ptr<CScore> score = ScoreTool::NewScore();
    bool refused = false;
    if (const std::string problem = ScoreTool::ReadScoreFile(file.path, *score, refused); !problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    double fastest = 1e9;
    double faults = 0;
    std::size_t size = 0;
    for (auto _ : state) {
        if (emptyCaches) {
            state.PauseTiming();
            EmptyCaches();
            state.ResumeTiming();
        }
        fastest = std::min(fastest, TimeOnce(
                                        [&] {
                                            const ByteBlock bytes = ScoreTool::SavedScoreBytes(*score);
                                            size = bytes.size();
                                            benchmark::DoNotOptimize(bytes.data());
                                        },
                                        &faults));
    }
    state.counters["bytes"] = double(size);
    if (pages == kPages && !emptyCaches) {
        state.counters["xCopy"] = Ratio(fastest, gCopyFloor);
        state.counters["xToChars"] = Ratio(fastest, gToCharsFloor);
    }
    PerPage(state, emptyCaches ? "save, caches emptied" : "save", fastest, pages, faults);
}
void BM_SaveScore(benchmark::State& state) {
    SaveScore(state, false);
}
void BM_SaveScoreCachesEmptied(benchmark::State& state) {
    SaveScore(state, true);
}
BENCHMARK(BM_SaveScore)->Arg(kPages)->Unit(benchmark::kMillisecond);
// Both sizes take the same number of iterations: each figure is the fastest of its run.
constexpr int kCachesEmptiedIterations = 30;
BENCHMARK(BM_SaveScoreCachesEmptied)
    ->Arg(kPages)
    ->Iterations(kCachesEmptiedIterations)
    ->Unit(benchmark::kMillisecond);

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
    double fastest = 1e9;
    for (auto _ : state) {
        fastest = std::min(fastest, TimeOnce([&] {
                               shown.window->Refresh();
                               shown.window->UpdatePort();
                           }));
    }
    Goal(state, fastest, 3e-3);
}
BENCHMARK(BM_FullWindowUpdate)->Unit(benchmark::kMillisecond);

// Scrolling down step by step and drawing what each step uncovers, back up at the end.
void ScrollInSteps(benchmark::State& state, SInt32 step, double goalSeconds) {
    SScoreWindow shown;
    if (!shown.problem.empty()) {
        state.SkipWithError(shown.problem.c_str());
        return;
    }
    shown.score->ScrollImageTo(0, 0, false);
    shown.window->UpdatePort();
    SInt32 at = 0;
    const SInt32 bottom = (kPages - 1) * gDefaultPageHeight;
    // The median step: the way back up at the end of the score is one long step of its own.
    std::vector<double> steps;
    for (auto _ : state) {
        const SInt32 by = at + step <= bottom ? step : -at;
        steps.push_back(TimeOnce([&] {
            shown.score->ScrollImageBy(0, by, true);
            shown.window->UpdatePort();
        }));
        at += by;
    }
    std::nth_element(steps.begin(), steps.begin() + std::ptrdiff_t(steps.size() / 2), steps.end());
    Goal(state, steps[steps.size() / 2], goalSeconds);
}

// By one window height: nothing stays in view, the whole window is drawn anew.
void BM_ScrollOneScreen(benchmark::State& state) {
    ScrollInSteps(state, gDefaultPageHeight, 3e-3);
}
BENCHMARK(BM_ScrollOneScreen)->Unit(benchmark::kMillisecond);

// By a tenth of the window, as a wheel or an arrow does: the rest stays in view.
void BM_ScrollTenthOfScreen(benchmark::State& state) {
    ScrollInSteps(state, gDefaultPageHeight / 10, 1e-3);
}
BENCHMARK(BM_ScrollTenthOfScreen)->Unit(benchmark::kMillisecond);

// Every page drawn into a picture of its own and encoded as PNG, as the export of separate pages
// does (writing the files aside); each page's bytes go to keep. False when a page fails.
bool ExportPages(CScore& score, const std::function<bool(SInt16 page, const ByteBlock& png)>& keep) {
    return score.DrawEachPageAsPICT(
        1, SInt16(score.GetPageCount()), [&](SInt16 page, std::unique_ptr<Picture> picture) {
            ByteBlock png;
            return picture != nullptr &&
                   UImageExport::EncodePicture(*picture, UImageExport::kPNGFormat, png) && keep(page, png);
        });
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

std::unique_ptr<CScore> LoadedScore(std::string& problem, SInt32 pages = kPages) {
    std::unique_ptr<CScore> score = ScoreTool::NewScore();
    bool refused = false;
    problem = ScoreTool::ReadScoreFile(ScoreFile(pages).path, *score, refused);
    return score;
}

// Save of the 100-page score into its file, as the editor's Save does it: the bytes made, then
// written through UFiles::ReplaceFile (a temporary file beside the score, every write checked, the
// file synced, the rename, the folder synced), in a new folder of the current one. Google
// Benchmark's time is the wall clock's (the user waits for the disk too) and its CPU time the
// process's. The counters are the fastest iteration's: wall_ms and cpu_ms of the whole save,
// writer_ms (wall) of ReplaceFile alone, and unsynced_ms of the floor it is measured against: the
// same bytes written over a file in place with one unchecked write, nothing synced (what an
// unsafe save would cost). xUnsynced = writer ÷ floor.
void BM_SaveScoreToFile(benchmark::State& state) {
    std::string problem;
    const std::unique_ptr<CScore> score = LoadedScore(problem);
    if (!problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    QTemporaryDir dir(QDir::currentPath() + QStringLiteral("/bench-save-XXXXXX"));
    const FSSpec target{dir.filePath(QStringLiteral("score.ks")).toStdString()};
    const std::string floorPath = dir.filePath(QStringLiteral("unsafe.ks")).toStdString();
    double wall = 1e9, cpu = 1e9, writer = 1e9, unsynced = 1e9;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadSeconds();
        const ByteBlock bytes = ScoreTool::SavedScoreBytes(*score);
        const auto written = std::chrono::steady_clock::now();
        const FileResult result = UFiles::ReplaceFile(target, bytes);
        const auto end = std::chrono::steady_clock::now();
        cpu = std::min(cpu, ThreadSeconds() - cpuStart);
        if (!result) {
            state.SkipWithError(result.message.c_str());
            return;
        }
        wall = std::min(wall, std::chrono::duration<double>(end - start).count());
        writer = std::min(writer, std::chrono::duration<double>(end - written).count());

        state.PauseTiming();
        const auto floorStart = std::chrono::steady_clock::now();
        std::ofstream(floorPath, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        unsynced = std::min(
            unsynced, std::chrono::duration<double>(std::chrono::steady_clock::now() - floorStart).count());
        state.ResumeTiming();
    }
    state.counters["wall_ms"] = wall * 1e3;
    state.counters["cpu_ms"] = cpu * 1e3;
    state.counters["writer_ms"] = writer * 1e3;
    state.counters["unsynced_ms"] = unsynced * 1e3;
    state.counters["xUnsynced"] = Ratio(writer, unsynced);
}
BENCHMARK(BM_SaveScoreToFile)->UseRealTime()->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Every page of the score exported as a PNG image; the argument is the score's pages.
void BM_ExportEveryPageAsPNG(benchmark::State& state) {
    const SInt32 pages = SInt32(state.range(0));
    std::string problem;
    const std::unique_ptr<CScore> score = LoadedScore(problem, pages);
    if (!problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    std::size_t bytes = 0;
    double fastest = 1e9;
    double faults = 0;
    for (auto _ : state) {
        bytes = 0;
        bool failed = false;
        fastest = std::min(fastest, WallTimeOnce(
                                        [&] {
                                            failed = !ExportPages(*score, [&](SInt16, const ByteBlock& png) {
                                                bytes += png.size();
                                                return true;
                                            });
                                        },
                                        faults));
        if (failed) {
            state.SkipWithError("a page could not be exported");
            return;
        }
    }
    state.counters["pngBytes"] = double(bytes);
    if (pages == kPages) {
        Goal(state, fastest, 1.5);
    }
    PerPage(state, "png", fastest, pages, faults);
}
BENCHMARK(BM_ExportEveryPageAsPNG)->Arg(kPages)->Unit(benchmark::kMillisecond);

// Every page of the score printed to a PDF file; the argument is the score's pages.
void BM_PrintEveryPageToPDF(benchmark::State& state) {
    const SInt32 pages = SInt32(state.range(0));
    std::string problem;
    const std::unique_ptr<CScore> score = LoadedScore(problem, pages);
    if (!problem.empty()) {
        state.SkipWithError(problem.c_str());
        return;
    }
    QTemporaryDir dir;
    const std::string file = dir.filePath(QStringLiteral("every-page.pdf")).toStdString();
    UInt32 printed = 0;
    double fastest = 1e9;
    double faults = 0;
    for (auto _ : state) {
        bool printedAll = false;
        fastest = std::min(
            fastest, TimeOnce([&] { printedAll = PrintToPDF(*score, file, printed, problem); }, &faults));
        if (!printedAll) {
            state.SkipWithError(problem.c_str());
            return;
        }
    }
    state.counters["pages"] = double(printed);
    std::ifstream pdf(file, std::ios::binary | std::ios::ate);
    state.counters["pdfBytes"] = double(pdf.tellg());
    if (pages == kPages) {
        Goal(state, fastest, 3.0);
    }
    PerPage(state, "pdf", fastest, pages, faults);
}
BENCHMARK(BM_PrintEveryPageToPDF)->Arg(kPages)->Unit(benchmark::kMillisecond);

// The same figures for the 500-page score, each beside the 100-page figure per page. Each figure
// is the fastest iteration of its run, and the fastest of fewer tries is slower on a busy machine:
// the larger score runs five times the least time of the 100-page runs, so that both take about
// as many iterations and the two are read alike.
constexpr double kManyPagesMinSeconds = 0.5 * kManyPages / kPages;
BENCHMARK(BM_LoadScore)->Arg(kManyPages)->MinTime(kManyPagesMinSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveScore)->Arg(kManyPages)->MinTime(kManyPagesMinSeconds)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveScoreCachesEmptied)
    ->Arg(kManyPages)
    ->Iterations(kCachesEmptiedIterations)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ExportEveryPageAsPNG)
    ->Arg(kManyPages)
    ->MinTime(kManyPagesMinSeconds)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintEveryPageToPDF)
    ->Arg(kManyPages)
    ->MinTime(kManyPagesMinSeconds)
    ->Unit(benchmark::kMillisecond);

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
    if (problem.empty() && !ExportPages(*score, [&](SInt16 page, const ByteBlock& png) {
            const std::string name = dir + "/page-" + std::to_string(page) + ".png";
            if (const FileResult written = UFiles::ReplaceFile(FSSpec{name}, png); !written) {
                problem = "cannot write " + name + ": " + written.message;
            }
            return problem.empty();
        })) {
        if (problem.empty()) {
            problem = "a page could not be exported";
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
    if ((argc == 3 || argc == 4) && std::strcmp(argv[1], "--write-score") == 0) {
        const ByteBlock bytes = EverySignKindScore::Make(argc == 4 ? std::atoi(argv[3]) : kPages);
        return ScoreTool::WriteWholeFile("bench_every_sign_kind", argv[2], bytes.data(), bytes.size()) ? 0
                                                                                                       : 1;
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
