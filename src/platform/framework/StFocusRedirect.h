#pragma once
// While one lives, a view and every pane inside it draw into another port than their window's:
// printing (the printer's sheet) and the tools that draw a score's pages (an image) use it, so
// that each pane focuses, clips and draws or prints exactly as it does in its window, through
// its own drawing code, whether or not the view is in a window or shown in one.
//
// The view reveals `area`, a rectangle in the view's port coordinates (anywhere in its image,
// however little of it its window shows), and the area's top-left corner lands on the pixel
// `at` of the port (its coordinates with the port's origin at 0, 0). The panes inside clip to
// their frames within it as they do within a window.

#include "GrafPort.h"
#include "MacTypes.h"

class LPane;

class StFocusRedirect {
public:
    StFocusRedirect(const LPane& root, GrafPtr port, const Rect& area, Point at);
    ~StFocusRedirect();
    StFocusRedirect(const StFocusRedirect&) = delete;
    StFocusRedirect& operator=(const StFocusRedirect&) = delete;

    // The redirection that pane draws under, or nullptr when it draws into its window.
    static const StFocusRedirect* Of(const LPane& pane);
    // Whether pane is the root of the redirection in force.
    static bool IsRoot(const LPane& pane);

    GrafPtr GetPort() const { return mPort; }
    const Rect& GetArea() const { return mArea; }
    // What to add to a pane's own port origin, so that its port coordinates land where they go.
    Point OriginShift() const { return Point{mArea.top - mAt.v, mArea.left - mAt.h}; }

private:
    const LPane& mRoot;
    GrafPtr mPort;
    Rect mArea;
    Point mAt;
    const StFocusRedirect* mOuter;
};
