// A page's worth of mixed drawing on a 612 x 792 raster port: lines, ovals, polygons and
// pattern fills, about 2,000 calls a page.

#include "QDHost.h"
#include "QuickDraw.h"

#include <QGuiApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void DrawPage() {
    for (int i = 0; i < 500; ++i) {
        const int x = (i * 37) % 580, y = (i * 53) % 760;
        PenSize(1 + i % 3, 1 + i % 3);
        PenPat(i % 7 == 0 ? &qd.gray : &qd.black);
        MoveTo(x, y);
        LineTo(x + 25 - i % 50, y + 30);
        Rect r{y, x, y + 12 + i % 20, x + 10 + i % 25};
        i % 2 ? FrameOval(&r) : PaintOval(&r);
        FillRect(&r, i % 3 ? &qd.ltGray : &qd.dkGray);
        PolyHandle poly = OpenPoly();
        MoveTo(x, y);
        LineTo(x + 20, y + 5);
        LineTo(x + 8, y + 18);
        LineTo(x, y);
        ClosePoly();
        i % 2 ? PaintPoly(poly) : FramePoly(poly);
        KillPoly(poly);
    }
    PenNormal();
}

void BM_DrawPage(benchmark::State& state) {
    QImage image(612, 792, QImage::Format_RGB32);
    image.fill(Qt::white);
    auto port = NewImagePort(image);
    SetPort(port.get());
    for (auto _ : state) {
        DrawPage();
        benchmark::ClobberMemory();
    }
    SetPort(nullptr);
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_DrawPage)->Unit(benchmark::kMillisecond);

// The same page with the clip covering only a small window: the cost of drawing that is
// clipped away.
void BM_DrawPageMostlyClipped(benchmark::State& state) {
    QImage image(612, 792, QImage::Format_RGB32);
    image.fill(Qt::white);
    auto port = NewImagePort(image);
    SetPort(port.get());
    ClipRect(Rect{100, 100, 150, 150});
    for (auto _ : state) {
        DrawPage();
        benchmark::ClobberMemory();
    }
    SetPort(nullptr);
    state.SetItemsProcessed(state.iterations() * 2000);
}
BENCHMARK(BM_DrawPageMostlyClipped)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
