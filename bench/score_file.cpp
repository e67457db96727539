// Loading and saving a large score: 100 pages, 50 staves of 40 measures and 20,000 signs (glyph
// signs and successions, alternating), in the score text format at magnification 1.

#include "../tests/support/ScoreBuilder.h"
#include "../tools/scoretools/ScoreToolSupport.h"

#include "CNonStretchSymbol.h"
#include "CScore.h"
#include "CSuccession.h"
#include "Geometry.h"
#include "LWindow.h"
#include "UGlyphTables.h"
#include "UNotationFonts.h"
#include "globals.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr SInt32 kPages = 100;
constexpr SInt32 kStaves = 50;
constexpr SInt32 kMeasuresPerStaff = 40;
constexpr SInt32 kSignsPerStaff = 400;

// A sign of the score at image point (h, v): a pin glyph for even k, a succession for odd k.
void AddSign(CScore& score, SInt32 k, SInt32 h, SInt32 v) {
    CSymbol* sign = nullptr;
    if (k % 2 == 0) {
        SPaneInfo pane;
        pane.superView = &score;
        auto* glyph =
            new CNonStretchSymbol(pane, SViewInfo{}, UGlyphTables::FamilyNumber(ETanzoFamily::TanzoPins), 16,
                                  static_cast<SInt16>(33 + k % 8));
        glyph->SetFrameToCharWidth(false);
        sign = glyph;
    } else {
        sign = CSuccession::MakeSuccession(CSuccession::OutwardSuccession);
        sign->PutInside(&score, false);
    }
    sign->PlaceInSuperImageAt(h, v, false);
}

using ScoreTool::NewScore;

ByteBlock LargeScoreFile() {
    std::unique_ptr<CScore> score = NewScore();
    for (SInt32 page = 1; page < kPages; ++page) {
        score->AddPage();
    }
    // Four beats of two squares a measure: each staff is 40 measures high, two pages per staff,
    // with its signs beside it on those pages.
    const SMeasureInfo m = ScoreBuilder::Measures(4, 2);
    for (SInt32 i = 0; i < kStaves; ++i) {
        const SInt32 top = i * 2 * gDefaultPageHeight + 50;
        ScoreBuilder::AddStaff(*score, 100, top, kMeasuresPerStaff, m);
        for (SInt32 k = 0; k < kSignsPerStaff; ++k) {
            AddSign(*score, k, 300 + (k % 4) * 40, top + (k / 4) * 14);
        }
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

// One full update of a page-sized window over the dense score: the cost of a redraw on screen.
void BM_DrawPage(benchmark::State& state) {
    SWindowInfo info;
    info.bounds = MakeRect(0, 0, 612, 792);
    LWindow window(info);
    SPaneInfo pane;
    pane.width = 612;
    pane.height = 792;
    pane.superView = &window;
    SViewInfo view;
    view.imageSize = {gDefaultPageWidth, gDefaultPageHeight};
    auto* score = new CScore(&window, pane, view);
    score->FinishCreate();
    CHandleStream in(LargeScoreFile());
    const SScoreReadReport report = score->OpenFile(in, 4700);
    if (!report.Complete()) {
        state.SkipWithError(report.Summary().c_str());
        return;
    }
    window.Show();
    score->ScrollImageTo(0, 0, false); // the top page: a staff and 400 signs on it
    for (auto _ : state) {
        window.Refresh();
        window.UpdatePort();
    }
}
BENCHMARK(BM_DrawPage)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    UNotationFonts::Activate();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
