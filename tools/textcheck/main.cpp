// Manual check of the styled text engine on a real display (see README.md next to this file): one
// window holding a text pane that can be typed into, clicked, double- and triple-clicked, and
// that blinks its caret. Quits after 40 seconds.

#include "Cursors.h"
#include "EventSource.h"
#include "Geometry.h"
#include "LApplication.h"
#include "LCommander.h"
#include "LPeriodical.h"
#include "LView.h"
#include "LWindow.h"
#include "QtCursors.h"
#include "QtEventSource.h"
#include "QtWindowHost.h"
#include "QuickDraw.h"
#include "TickClock.h"
#include "WASTE.h"

#include <QApplication>

#include <string>

namespace {

// The window's content outside the text: the arrow.
class Backdrop : public LView {
public:
    using LView::LView;
    void AdjustMouseSelf(Point, const EventRecord&, RgnHandle) override { SetCursor(nullptr); }
};

// A bare pane over one engine instance: the least a view must do for the engine.
class TextPane : public LView, public LCommander, public LPeriodical {
public:
    TextPane(const SPaneInfo& pane, const SViewInfo& view, LCommander* super)
        : LView(pane, view), LCommander(super) {
        Rect frame;
        CalcLocalFrameRect(frame);
        const LongRect r{frame.top + 4, frame.left + 4, frame.bottom - 4, frame.right - 4};
        WENew(&r, &r, UInt32(1) << weFUndo, &mWE);
        const std::string text =
            "Type here. Double-click a word, triple-click a paragraph.\r"
            "A second paragraph, partly in 18-point bold, wraps within the pane's width.";
        WEInsert(text.data(), SInt32(text.size()), nullptr, nullptr, mWE);
        const SInt32 start = SInt32(text.find("18-point"));
        WESetSelection(start, start + 13, mWE);
        TextStyle big{1, bold, 18, RGBBlack};
        WESetStyle(weDoSize | weDoFace, &big, mWE);
        WESetSelection(0, 0, mWE);
    }
    ~TextPane() override { WEDispose(mWE); }

    void DrawSelf() override {
        Rect frame;
        CalcLocalFrameRect(frame);
        EraseRect(&frame);
        FrameRect(&frame);
        Focus();
        WEUpdate(nullptr, mWE);
    }
    void ClickSelf(const SMouseDownEvent& event) override {
        if (!IsTarget()) {
            SwitchTarget(this);
        }
        Focus();
        WEClick(event.whereLocal, event.macEvent.modifiers, event.macEvent.when, mWE);
    }
    Boolean HandleKeyPress(const EventRecord& event) override {
        Focus();
        WEKey(SInt16(event.message & 0xFF), event.modifiers, mWE);
        return true;
    }
    void BeTarget() override {
        Focus();
        WEActivate(mWE);
        StartIdling();
    }
    void DontBeTarget() override {
        Focus();
        WEDeactivate(mWE);
        StopIdling();
    }
    void SpendTime(const EventRecord&) override {
        Focus();
        UInt32 sleep;
        WEIdle(&sleep, mWE);
    }
    // The engine shows the I-beam over its text; the margin around it keeps the arrow.
    void AdjustMouseSelf(Point portMouse, const EventRecord&, RgnHandle) override {
        Focus();
        Point global = portMouse;
        LWindow::FetchWindowObject(GetMacPort())->PortToGlobalPoint(global);
        if (!WEAdjustCursor(global, nullptr, mWE)) {
            SetCursor(nullptr);
        }
    }

private:
    // Draws in the window's port with this pane's origin and clip.
    void Focus() {
        FocusDraw();
        GrafPtr port = GetPort();
        WESetInfo(wePort, &port, mWE);
    }

    WEReference mWE = nullptr;
};

class Quitter : public LPeriodical {
public:
    explicit Quitter(LApplication& app) : mApp(app), mStart(TickCount()) {}
    void SpendTime(const EventRecord&) override {
        if (TickCount() - mStart > 40 * 60) {
            mApp.DoQuit(kAENo);
        }
    }

private:
    LApplication& mApp;
    UInt32 mStart;
};

class CheckApp : public LApplication {
protected:
    void StartUp() override {
        SWindowInfo info;
        info.title = Str255("Text check");
        info.bounds = MakeRect(50, 50, 450, 250);
        auto* window = new LWindow(info, this);
        SPaneInfo back;
        back.width = 400;
        back.height = 200;
        back.superView = window;
        auto* backdrop = new Backdrop(back, SViewInfo{});
        SPaneInfo pane;
        pane.paneID = 1;
        pane.left = 20;
        pane.top = 20;
        pane.width = 360;
        pane.height = 160;
        pane.superView = backdrop;
        auto* text = new TextPane(pane, SViewInfo{}, window);
        window->Show();
        window->Select();
        LCommander::SwitchTarget(text);
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    QtEventSource events;
    EventSource::Install(&events);
    InstallQtWindowHosts();
    InstallQtCursors();
    WEInstallTSMHandlers();
    CheckApp app;
    Quitter quitter(app);
    quitter.StartRepeating();
    app.Run();
    return 0;
}
