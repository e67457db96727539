// The score view answering the mouse and the drags: clicks on the score, the marquee selection,
// the marquee tests over its elements, which dragged items it accepts, and scrolling while a
// drag hovers near its top or bottom edge.

#include "CScore.h"
#include "CSymbolMarquee.h"
#include "DragRecord.h"
#include "LCommander.h"
#include "LException.h"
#include "LWindow.h"
#include "MouseTracking.h"
#include "globals.h"

// ---------------------------------------------------------------- clicks

void CScore::ClickSelf(const SMouseDownEvent& event) {
    if (gDrawingMode != 0) {
        MakeAllCold();
        HandleDrawingClick(event);
    } else if (!gPlacementList.IsEmpty()) {
        MakeAllCold();
        PlaceSymbol(event);
    } else {
        MakeAllCold();
        LCommander::SetUpdateCommandStatus(true); // the selection is gone
        if (WaitMouseMoved(event.macEvent.where)) {
            Point local = event.wherePort;
            PortToLocalPoint(local);
            TrackMarquee(local);
        }
    }
}

void CScore::HandleMarqueeDrag(Point localStart) {
    MakeAllCold();
    TrackMarquee(localStart);
}

void CScore::TrackMarquee(Point localStart) {
    CSymbolMarquee marquee;
    marquee.Initialize(this, localStart, true);
    Rect r = marquee.Rect32ToRect(marquee.GetRect());
    while (StillDown()) {
        r = marquee.Continue();
    }
    if (IsCommandPressed()) {
        IntersectsWithNoMode(r, this, true);
        gDoingCmdMarqueeSelection = true;
    } else {
        Intersects(r, this, true);
    }
    // As placing does, a marquee selection leaves nothing to undo; it changes nothing.
    EndPlacing(false);
}

// ---------------------------------------------------------------- marquee tests

namespace {
template <class Test> Boolean AskElements(const LView& score, bool (*isRuler)(const LPane*), Test test) {
    Boolean hit = false;
    // Walk a copy, front to back: selecting may reorder nothing, but an element's test might.
    const TArray<LPane*> subs = score.GetSubPanes();
    for (ArrayIndexT i = subs.GetCount(); i >= 1; --i) {
        if (isRuler(subs[i])) {
            continue;
        }
        if (auto* element = dynamic_cast<CSymbol*>(subs[i])) {
            hit = test(*element) || hit;
        }
    }
    return hit;
}
} // namespace

Boolean CScore::Intersects(const Rect& marquee, LView* view, Boolean select) {
    return AskElements(*this, &IsRuler, [&](CSymbol& e) { return e.Intersects(marquee, view, select); });
}

Boolean CScore::IntersectsWithNoMode(const Rect& marquee, LView* view, Boolean select) {
    return AskElements(*this, &IsRuler,
                       [&](CSymbol& e) { return e.IntersectsWithNoMode(marquee, view, select); });
}

// ---------------------------------------------------------------- drop area

void CScore::EnterDropArea(DragReference drag, Boolean dragHasLeftSender) {
    CScoreArea::EnterDropArea(drag, dragHasLeftSender);
    mDragRef = drag;
    mAutoScrollTimer.SetUserData(this);
    mAutoScrollTimer.Install();
}

void CScore::InsideDropArea(DragReference) {}

void CScore::LeaveDropArea(DragReference drag) {
    CScoreArea::LeaveDropArea(drag);
    mAutoScrollTimer.Remove();
}

void CScore::TimerCallback() {
    Point mouse, pinned;
    if (const OSErr err = GetDragMouse(mDragRef, &mouse, &pinned); err != noErr) {
        throw LException(err, "the drag's mouse is unknown");
    }
    // The pinned mouse in port and in local coordinates.
    Point q = pinned;
    if (LWindow* window = LWindow::FetchWindowObject(GetMacPort())) {
        window->GlobalToPortPoint(q);
    }
    Point l = q;
    PortToLocalPoint(l);
    Rect f, p;
    CalcLocalFrameRect(f);
    CalcPortFrameRect(p);
    SPoint32 u;
    GetScrollUnit(u);

    SInt32 dv = 0;
    if (l.v < f.top + kAutoScrollZone || q.v < p.top) {
        dv = -u.v;
    } else if (l.v > f.bottom - kAutoScrollZone || q.v > p.bottom) {
        dv = u.v;
    }
    SInt32 dh = 0;
    CalcPinnedScroll(dh, dv); // the image's edge stops at the frame's edge
    if (dv == 0) {
        return;
    }
    const Boolean hilited = IsHilited();
    if (hilited) {
        UnhiliteDropArea(mDragRef);
    }
    ScrollPinnedImageBy(0, dv, true);
    // The drag keeps the mouse: show the scrolled score now.
    if (LWindow* window = LWindow::FetchWindowObject(GetMacPort())) {
        window->UpdatePort();
    }
    if (hilited) {
        HiliteDropArea(mDragRef);
    }
}
