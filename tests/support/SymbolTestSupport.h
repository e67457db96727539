#pragma once
// A headless score window for tests of signs: a window whose content is a score view, and plain
// signs that draw a black box and can be copied.

#include "CScore.h"
#include "CStaff.h"
#include "Geometry.h"
#include "LWindow.h"
#include "PaneInfos.h"
#include "QuickDraw.h"
#include "globals.h"

#include <gtest/gtest.h>

// A window of one page with a score filling it, as a document holds one.
struct OnePageScore {
    OnePageScore() : window(Info()) {
        score = new CScore(&window, PaneAt(0, 0, 612, 792, &window), ImageOf(612, 792));
        score->FinishCreate();
    }
    static SWindowInfo Info() {
        SWindowInfo info;
        info.bounds = MakeRect(0, 0, 612, 792);
        return info;
    }
    LWindow window;
    CScore* score = nullptr;
};

class BoxSign : public CSymbol {
public:
    BoxSign(SInt32 width, SInt32 height, LView* super = nullptr, SInt32 left = 0, SInt32 top = 0)
        : CSymbol(PaneAt(left, top, width, height, super), ImageOf(width, height)) {}
    BoxSign(const BoxSign& source) : CSymbol(source) {}
    CSymbol* Copy(bool) override { return new BoxSign(*this); }
    void DrawSelf() override {
        Rect r;
        CalcLocalFrameRect(r);
        PaintRect(&r);
    }
};

// A sign of a class that cannot copy itself.
class PlainSign : public CSymbol {
public:
    PlainSign(SInt32 width, SInt32 height) : CSymbol(PaneAt(0, 0, width, height), ImageOf(width, height)) {}
};

// Window content at global (10, 10), 400 x 400, holding a score of the same size.
class ScoreWindow : public ::testing::Test {
protected:
    ScoreWindow() : window(WindowInfo()) {
        score = new CScore(&window, PaneAt(0, 0, 400, 400, &window), ImageOf(400, 400));
        window.Show();
        gSqSize = 7;
        gMagFactor = 1.0f;
        gClickToGrid = false;
        gDrawingMode = 0;
        gInStaffMode = gInMeasureMode = gInFloorplanMode = false;
        gDoingCmdMarqueeSelection = false;
    }
    ~ScoreWindow() override {
        CSymbol::ClearPlacementList();
        gSelectionList.RemoveAllItemsAfter(0);
        mSaved.Restore();
    }

    static SWindowInfo WindowInfo() {
        SWindowInfo info;
        info.bounds = MakeRect(10, 10, 410, 410);
        return info;
    }

    // A staff of the score at port (left, top) with the given columns, as wide as their squares.
    CStaff* AddStaff(SInt32 left, SInt32 top, SInt32 height, SInt32 number, SInt32 l = 2, SInt32 i = 4,
                     SInt32 r = 2) {
        const SInt32 width = gSqSize * (l + i + r);
        auto* staff = new CStaff(PaneAt(left, top, width, height, score), ImageOf(width, height));
        staff->SetStaffNumber(number);
        staff->SetLExteriorColumns(l);
        staff->SetInteriorColumns(i);
        staff->SetRExteriorColumns(r);
        score->AddToStaffList(staff);
        return staff;
    }

    static Rect PortFrame(const LPane& pane) {
        Rect r;
        pane.CalcPortFrameRect(r);
        return r;
    }

    // A mouse-down at a port point of the window.
    SMouseDownEvent MouseDown(SInt32 h, SInt32 v, UInt16 modifiers = 0) const {
        SMouseDownEvent event;
        event.wherePort = Point{v, h};
        event.whereLocal = Point{v, h};
        event.macEvent.what = mouseDown;
        event.macEvent.where = Global(h, v);
        event.macEvent.modifiers = modifiers;
        return event;
    }
    Point Global(SInt32 h, SInt32 v) const {
        Point p{v, h};
        window.PortToGlobalPoint(p);
        return p;
    }

    // The settings the tests change, put back for the tests that follow in the same process.
    struct Saved {
        SInt32 sqSize = gSqSize;
        float magFactor = gMagFactor;
        Boolean clickToGrid = gClickToGrid;
        unsigned char drawingMode = gDrawingMode;
        Boolean staffMode = gInStaffMode, measureMode = gInMeasureMode, floorplanMode = gInFloorplanMode;
        Boolean cmdMarquee = gDoingCmdMarqueeSelection;
        SInt32 paneCount = gPaneCount;
        void Restore() const {
            gSqSize = sqSize;
            gMagFactor = magFactor;
            gClickToGrid = clickToGrid;
            gDrawingMode = drawingMode;
            gInStaffMode = staffMode;
            gInMeasureMode = measureMode;
            gInFloorplanMode = floorplanMode;
            gDoingCmdMarqueeSelection = cmdMarquee;
            gPaneCount = paneCount;
        }
    } mSaved;
    LWindow window;
    CScore* score = nullptr;
};
