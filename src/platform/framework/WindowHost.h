#pragma once
// What a window needs from the window system: a place on screen that shows its port. The host
// layer installs a factory that makes Qt windows; without one, windows are headless (their port
// and panes work, nothing appears), which is what tests of the pane tree use.

#include "MacTypes.h"

#include <functional>
#include <memory>
#include <string>

class LWindow;

class WindowHost {
public:
    virtual ~WindowHost() = default;

    virtual void SetTitle(const std::string& utf8Title) = 0;
    virtual void SetModifiedMark(Boolean modified) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;
    // Brings the window to the front (and, except palettes, makes it the active window).
    virtual void Select() = 0;
    // Keeps a floating window in front of the document windows, where nothing else keeps it there.
    virtual void KeepInFront() { Select(); }
    // The content area (the port) in global coordinates.
    virtual Rect GetContentBounds() const = 0;
    virtual void SetContentBounds(const Rect& globalBounds) = 0;
    // How far the window reaches beyond its content area on each side (top, left, bottom, right
    // thicknesses): the window manager's frame and whatever the host puts above the port. A window
    // not shown yet reports the frame it will get, as far as the window system tells.
    virtual Rect GetFrameMargins() const { return Rect{}; }
    // Where the titles of the window's menu bar lie, in global coordinates; empty for a window
    // without a menu bar.
    virtual Rect GetMenuTitlesBounds() const { return Rect{}; }
    // The window has update drawing pending.
    virtual void UpdatePending() = 0;
    // The port's pixels changed in portRect (port coordinates): show them.
    virtual void PortChanged(const Rect& portRect) = 0;

    using Factory = std::function<std::unique_ptr<WindowHost>(LWindow&)>;
    // nullptr (empty) restores headless windows.
    static void InstallFactory(Factory factory);
    static std::unique_ptr<WindowHost> Make(LWindow& window);
};
