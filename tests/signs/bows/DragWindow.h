#pragma once
// A score window in which tests drag signs: scripted mouse drags in port coordinates.

#include "ScriptedEventSource.h"
#include "SymbolTestSupport.h"

#include <vector>

// Each folder of sign tests keeps its helpers apart: they share one test program.
namespace bowsigns {

// A port point given horizontal first.
inline Point At(SInt32 h, SInt32 v) {
    return Point{v, h};
}

class DragWindow : public ScoreWindow {
protected:
    // Presses at the port point, moves through the points and releases while run runs.
    template <class Run> void Drag(Point press, UInt16 modifiers, const std::vector<Point>& moves, Run run) {
        ScriptedEventSource events;
        events.Press(Global(press.h, press.v), modifiers);
        for (const Point& p : moves) {
            events.MoveTo(Global(p.h, p.v));
        }
        events.Release();
        run(MouseDown(press.h, press.v, modifiers));
        EXPECT_FALSE(events.RanDry());
    }
    static SDimension32 Image(const LView& view) {
        SDimension32 image;
        view.GetImageSize(image);
        return image;
    }
};

} // namespace bowsigns
using namespace bowsigns;
