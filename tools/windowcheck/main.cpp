// Manual check of windows on a real display (see README.md next to this file): opens a document
// window with a scrolled view, draws into it through the update path, and marks every click
// with immediate drawing. Quits two seconds after the first click, or after 30 seconds.

#include "EventSource.h"
#include "Geometry.h"
#include "LApplication.h"
#include "LPeriodical.h"
#include "LView.h"
#include "LWindow.h"
#include "MouseTracking.h"
#include "QtEventSource.h"
#include "QtWindowHost.h"
#include "QuickDraw.h"
#include "TickClock.h"

#include <QApplication>

#include <cstdio>

namespace {

constexpr RGBColor kRed{0xFFFF, 0, 0};
constexpr RGBColor kBlue{0, 0, 0xFFFF};

// A 600 x 600 image of 50-pixel squares, scrolled to (100, 50) inside its frame.
class Checkerboard : public LView {
public:
    Checkerboard(const SPaneInfo& pane, const SViewInfo& view) : LView(pane, view) {}

    void DrawSelf() override {
        for (SInt32 v = 0; v < mImageSize.height; v += 50) {
            for (SInt32 h = 0; h < mImageSize.width; h += 50) {
                if (((h + v) / 50) % 2 == 0) {
                    const Rect r = MakeRect(h, v, h + 50, v + 50);
                    RGBForeColor(&kBlue);
                    PaintRect(&r);
                }
            }
        }
        Rect frame;
        CalcLocalFrameRect(frame);
        RGBForeColor(&RGBBlack);
        PenSize(3, 3);
        FrameRect(&frame);
        PenNormal();
    }

    // Marks the click with a red dot and draws the drag while the button is down.
    void ClickSelf(const SMouseDownEvent& event) override {
        std::printf("click at port (%d, %d), local (%d, %d)\n", int(event.wherePort.h),
                    int(event.wherePort.v), int(event.whereLocal.h), int(event.whereLocal.v));
        std::fflush(stdout);
        FocusDraw();
        const Point p = event.whereLocal;
        const Rect dot = MakeRect(p.h - 10, p.v - 10, p.h + 10, p.v + 10);
        RGBForeColor(&kRed);
        PaintOval(&dot);
        MoveTo(p.h, p.v);
        PenSize(2, 2);
        while (StillDown()) {
            FocusDraw();
            Point mouse;
            GetMouse(&mouse);
            RGBForeColor(&kRed);
            LineTo(mouse.h, mouse.v);
        }
        PenNormal();
        clicked = true;
    }

    bool clicked = false;
};

class Quitter : public LPeriodical {
public:
    Quitter(LApplication& app, Checkerboard*& board) : mApp(app), mBoard(board), mStart(TickCount()) {}
    void SpendTime(const EventRecord&) override {
        const UInt32 now = TickCount();
        if (mBoard != nullptr && mBoard->clicked && mClickTick == 0) {
            mClickTick = now;
        }
        if ((mClickTick != 0 && now - mClickTick > 120) || now - mStart > 30 * 60) {
            mApp.DoQuit(kAENo);
        }
    }

private:
    LApplication& mApp;
    Checkerboard*& mBoard;
    UInt32 mStart;
    UInt32 mClickTick = 0;
};

class CheckApp : public LApplication {
public:
    Checkerboard* board = nullptr;

protected:
    void StartUp() override {
        SWindowInfo info;
        info.title = Str255("Window check");
        info.bounds = MakeRect(50, 50, 450, 350);
        auto* window = new LWindow(info, this);
        SPaneInfo pane;
        pane.paneID = 1;
        pane.left = 20;
        pane.top = 20;
        pane.width = 360;
        pane.height = 260;
        pane.superView = window;
        SViewInfo view;
        view.imageSize = {600, 600};
        view.scrollPos = {100, 50};
        board = new Checkerboard(pane, view);
        window->Show();
        window->Select();
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    QtEventSource events;
    EventSource::Install(&events);
    InstallQtWindowHosts();
    CheckApp app;
    Quitter quitter(app, app.board);
    quitter.StartRepeating();
    app.Run();
    return 0;
}
