// Loading and saving a large score: 100 pages, 50 staves and 20,000 measures (the simple elements
// that have records so far), in the score text format at magnification 1.

#include "../tests/support/ScoreBuilder.h"
#include "../tools/scoretools/ScoreToolSupport.h"

#include "CScore.h"
#include "globals.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr SInt32 kPages = 100;
constexpr SInt32 kStaves = 50;
constexpr SInt32 kMeasuresPerStaff = 400;

using ScoreTool::NewScore;

ByteBlock LargeScoreFile() {
    std::unique_ptr<CScore> score = NewScore();
    for (SInt32 page = 1; page < kPages; ++page) {
        score->AddPage();
    }
    // One beat of one square a measure: each staff is 400 measures high, two pages per staff.
    const SMeasureInfo m = ScoreBuilder::Measures(1, 1);
    for (SInt32 i = 0; i < kStaves; ++i) {
        ScoreBuilder::AddStaff(*score, 100, i * 2 * gDefaultPageHeight + 50, kMeasuresPerStaff, m);
    }
    CHandleStream out;
    score->WriteInfoToHandle(out, Point{0, 0});
    return out.GetDataHandle();
}

void BM_LoadScore(benchmark::State& state) {
    const ByteBlock file = LargeScoreFile();
    for (auto _ : state) {
        std::unique_ptr<CScore> score = NewScore();
        CHandleStream in(file);
        const SScoreReadReport report = score->OpenFile(in, 4700);
        if (!report.Complete()) {
            state.SkipWithError(report.Summary().c_str());
        }
        benchmark::DoNotOptimize(score.get());
    }
    state.counters["bytes"] = static_cast<double>(file.size());
}
BENCHMARK(BM_LoadScore)->Unit(benchmark::kMillisecond);

void BM_SaveScore(benchmark::State& state) {
    std::unique_ptr<CScore> score = NewScore();
    CHandleStream in(LargeScoreFile());
    score->OpenFile(in, 4700);
    for (auto _ : state) {
        CHandleStream out;
        score->WriteInfoToHandle(out, Point{0, 0});
        benchmark::DoNotOptimize(out.GetDataHandle().data());
    }
}
BENCHMARK(BM_SaveScore)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
