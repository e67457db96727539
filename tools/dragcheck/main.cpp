// Manual check of drag and drop on a real display (see README.md next to this file): a floating
// tool window holds a black square that can be dragged; a document window accepts it. The drag
// carries score records, a picture and the square's bounds as a flavour only this process sees,
// under a red drag image. The drop area frames itself blue while an acceptable drag is over it and
// paints a red square where the item is dropped; the program prints what the drop saw.

#include "DragRecord.h"
#include "EventSource.h"
#include "GWorld.h"
#include "Geometry.h"
#include "LApplication.h"
#include "LDragAndDrop.h"
#include "LDragTask.h"
#include "LPeriodical.h"
#include "LWindow.h"
#include "QtDragAndDrop.h"
#include "QtEventSource.h"
#include "QtWindowHost.h"
#include "QuickDraw.h"
#include "TickClock.h"

#include <QApplication>

#include <cstdio>
#include <memory>

namespace {

// Runs a two-window application in which a square is dragged from one pane to another. A
// mouse-down in Source starts a SquareDrag, which fills the drag record and supplies the image;
// Target accepts the item by its flavor, stores where it landed and sets a flag. Quitter watches
// that flag from the event loop and ends the program shortly after a drop, or after a fixed time
// without one.
constexpr RGBColor kRed{0xFFFF, 0, 0};
constexpr RGBColor kBlue{0, 0, 0xFFFF};
constexpr OSType kSymb = FourCC("symb");
constexpr OSType kKSRB = FourCC("KSRB");

class SquareDrag final : public LDragTask {
public:
    SquareDrag(const EventRecord& mouseDown, const Rect& localSquare)
        : LDragTask(mouseDown), mSquare(localSquare) {}

protected:
    // The item has to be added first: the flavors attach to item 1, and its bounds are read back
    // from the drag record.
    void AddFlavors(DragReference) override {
        AddRectDragItem(1, mSquare);
        const Rect& b = mDrag.Items().front().bounds;
        ByteBlock symb(8);
        for (int i = 0; i < 4; ++i) {
            // Stores top, left, bottom, right as 16-bit values, high byte first; 300 becomes the
            // bytes 1 and 44.
            const SInt32 c = i == 0 ? b.top : i == 1 ? b.left : i == 2 ? b.bottom : b.right;
            symb[size_t(2 * i)] = UInt8(c >> 8);
            symb[size_t(2 * i + 1)] = UInt8(c);
        }
        // The sender-only flag hides this flavor from other processes, which lets the drop side
        // show whether it can see it.
        mDrag.AddFlavor(1, kSymb, symb, flavorSenderOnly);
        const std::string records = "1 square ;\r";
        mDrag.AddFlavor(1, kKSRB, ByteBlock(records.begin(), records.end()));
    }
    void MakeDragRegion(DragReference, RgnHandle) override {
        // The image has its own origin at 0, 0, so only the size of the square is used.
        const Rect frame{0, 0, mSquare.Height(), mSquare.Width()};
        GWorldPtr world = nullptr;
        if (NewGWorld(&world, 32, &frame) != noErr) {
            // Without an offscreen world no image is set and the method simply returns.
            return;
        }
        // Frees the offscreen world on return, after SetDragImage has used it.
        std::unique_ptr<GWorld> owner(world);
        world->BeginDrawing();
        RGBForeColor(&kRed);
        PaintRect(&frame);
        world->EndDrawing();
        const Rect& b = mDrag.Items().front().bounds;
        // Placing the image at the item's top left corner makes it cover the square being dragged.
        // This needs the item that AddFlavors put in the record.
        SetDragImage(*world, Point{b.top, b.left});
    }

private:
    Rect mSquare;
};

// The square in the tool window.
class Source final : public LPane {
public:
    explicit Source(const SPaneInfo& info) : LPane(info) {}
    void DrawSelf() override {
        const Rect square = Square();
        PaintRect(&square);
    }
    void ClickSelf(const SMouseDownEvent& event) override {
        if (!PtInRect(event.whereLocal, Square())) {
            return;
        }
        FocusDraw(); // the drag item's bounds are local to the focused pane
        SquareDrag drag(event.macEvent, Square());
        // Control returns here only when the drag is over, so the local drag object lives long
        // enough.
        const OSErr result = drag.DoDrag();
        std::printf("drag ended: %d\n", int(result));
        std::fflush(stdout);
    }

private:
    // Drawing, hit testing and dragging share this 40 by 40 square, so they always agree. A frame
    // starting at 0, 0 gives 20, 20, 60, 60.
    Rect Square() const {
        Rect frame;
        CalcLocalFrameRect(frame);
        return Rect{frame.top + 20, frame.left + 20, frame.top + 60, frame.left + 60};
    }
};

class Target final : public LPane, public LDragAndDrop {
public:
    Target(const SPaneInfo& info, LWindow* window) : LPane(info), LDragAndDrop(window, this) {}

    // Only the presence of the KSRB flavor counts; the size is fetched but not used.
    Boolean ItemIsAcceptable(DragReference drag, ItemReference item) override {
        SInt32 size = 0;
        return GetFlavorDataSize(drag, item, kKSRB, &size) == noErr;
    }
    // A repaint is enough, since DrawSelf picks the frame's colour and thickness from IsHilited.
    void HiliteDropArea(DragReference) override { Refresh(); }
    void UnhiliteDropArea(DragReference) override { Refresh(); }
    void ReceiveDragItem(DragReference drag, DragAttributes attributes, ItemReference item,
                         Rect& bounds) override {
        SInt32 size = 0;
        const bool symb = GetFlavorDataSize(drag, item, kSymb, &size) == noErr;
        std::printf("received at local (%d, %d)-(%d, %d), symb %s, inside sender application %s\n",
                    int(bounds.left), int(bounds.top), int(bounds.right), int(bounds.bottom),
                    symb ? "seen" : "hidden", (attributes & kDragInsideSenderApplication) ? "yes" : "no");
        std::fflush(stdout);
        // The bounds are kept so that every later repaint can draw the square again; a new drop
        // replaces them.
        mDropped = bounds;
        mHasDrop = true;
        received = true;
        Refresh();
    }
    void DrawSelf() override {
        Rect frame;
        CalcLocalFrameRect(frame);
        // Clears the previous square and the thicker highlight frame before drawing anew.
        EraseRect(&frame);
        if (mHasDrop) {
            RGBForeColor(&kRed);
            PaintRect(&mDropped);
        }
        RGBForeColor(IsHilited() ? &kBlue : &RGBBlack);
        PenSize(IsHilited() ? 4 : 1, IsHilited() ? 4 : 1);
        FrameRect(&frame);
        // Pen and colour are put back so that they do not carry over into later drawing.
        PenNormal();
        RGBForeColor(&RGBBlack);
    }

    // Set by the first drop and never cleared; Quitter polls it.
    bool received = false;

private:
    Rect mDropped;
    bool mHasDrop = false;
};

class CheckApp : public LApplication {
public:
    // Null until StartUp has built the score window, so Quitter tests it first.
    Target* target = nullptr;

protected:
    void StartUp() override {
        SWindowInfo tools;
        tools.kind = EWindowKind::Floating;
        tools.title = Str255("Signs");
        tools.bounds = MakeRect(40, 60, 200, 200);
        auto* toolWindow = new LWindow(tools, this);
        SPaneInfo pane;
        pane.paneID = 1;
        pane.width = 160;
        pane.height = 140;
        pane.superView = toolWindow;
        // The pane joins its window through superView, so no pointer is kept here.
        new Source(pane);

        SWindowInfo score;
        score.title = Str255("Score");
        score.bounds = MakeRect(300, 60, 600, 330);
        auto* scoreWindow = new LWindow(score, this);
        // The same description is reused, so each field that differs for the second pane is set
        // again.
        pane.paneID = 2;
        pane.left = 20;
        pane.top = 20;
        pane.width = 260;
        pane.height = 230;
        pane.superView = scoreWindow;
        target = new Target(pane, scoreWindow);
        scoreWindow->Show();
        toolWindow->Show();
    }
};

class Quitter : public LPeriodical {
public:
    explicit Quitter(CheckApp& app) : mApp(app), mStart(TickCount()) {}
    void SpendTime(const EventRecord&) override {
        const UInt32 now = TickCount();
        // Zero means no drop noticed yet, so only the first drop starts the countdown.
        if (mApp.target != nullptr && mApp.target->received && mDropTick == 0) {
            mDropTick = now;
        }
        // Leaves 180 ticks, three seconds, to look at the dropped square; without a drop the limit
        // is 2400 ticks, or 40 seconds.
        if ((mDropTick != 0 && now - mDropTick > 180) || now - mStart > 40 * 60) {
            // Passing kAENo asks to quit without saving.
            mApp.DoQuit(kAENo);
        }
    }

private:
    CheckApp& mApp;
    UInt32 mStart;
    UInt32 mDropTick = 0;
};

} // namespace

int main(int argc, char** argv) {
    QApplication qtApp(argc, argv);
    QtEventSource events;
    EventSource::Install(&events);
    InstallQtWindowHosts();
    InstallQtDragService();
    CheckApp app;
    // Declared after the application because it holds a reference to it and so must be destroyed
    // first.
    Quitter quitter(app);
    // Must come before Run, which keeps control until the application quits.
    quitter.StartRepeating();
    app.Run();
    return 0;
}
