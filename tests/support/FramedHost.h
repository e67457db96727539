#pragma once
// A window host that reports a frame, as a window manager gives one; the frame can be learnt
// late (the margins are the test's, read at each question). A document window's menu titles lie
// above its content, as its menu bar does.

#include "LWindow.h"
#include "WindowHost.h"

class FramedHost : public WindowHost {
public:
    FramedHost(LWindow& window, Rect& margins) : mWindow(window), mMargins(margins) {}
    void SetTitle(const std::string&) override {}
    void SetModifiedMark(Boolean) override {}
    void Show() override {}
    void Hide() override {}
    void Select() override {}
    Rect GetContentBounds() const override { return mBounds; }
    void SetContentBounds(const Rect& bounds) override { mBounds = bounds; }
    Rect GetFrameMargins() const override { return mMargins; }
    Rect GetMenuTitlesBounds() const override {
        if (mWindow.GetKind() != EWindowKind::Document) {
            return Rect{};
        }
        return Rect{mBounds.top - kMenuBar, mBounds.left, mBounds.top, mBounds.left + 420};
    }
    void UpdatePending() override {}
    void PortChanged(const Rect&) override {}

    static constexpr SInt16 kMenuBar = 19;

private:
    LWindow& mWindow;
    Rect& mMargins;
    Rect mBounds;
};
