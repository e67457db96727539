#pragma once
// A shown window for the program's own controls: panes made from inline descriptions, clicks
// played through the window's real click path by a scripted event source, and the port's pixels.

#include "JsonValue.h"
#include "LListener.h"
#include "LWindow.h"
#include "PaneDescription.h"
#include "QDHost.h"
#include "ScriptedEventSource.h"

#include <QImage>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

// Every message heard, with its parameter.
struct MessageLog : LListener {
    std::vector<std::pair<MessageT, void*>> heard;
    void ListenToMessage(MessageT message, void* param) override { heard.emplace_back(message, param); }
};

class ControlTestWindow {
public:
    // The content's top-left corner on the screen.
    static constexpr SInt32 kLeft = 100;
    static constexpr SInt32 kTop = 80;

    ControlTestWindow(SInt32 width = 300, SInt32 height = 200) : mWindow(Info(width, height)) {
        mWindow.Show();
    }

    LWindow& Window() { return mWindow; }

    // A pane of class T made from a description (JSON text) inside the window, finished.
    template <class T> T* Make(const std::string& json) {
        std::string error;
        const JsonValue value = JsonValue::Parse(json, error);
        EXPECT_TRUE(error.empty()) << error;
        const ResourceReader reader(value, "test pane");
        T* pane = new T(SPaneDescription{reader, &mWindow, nullptr});
        pane->FinishCreate();
        return pane;
    }

    // The screen point of a port point.
    static Point Global(SInt32 h, SInt32 v) { return Point{kTop + v, kLeft + h}; }

    // Presses at port point (h, v) with the modifiers, moves through the (h, v) port points of
    // path and releases there; the press goes through the window's click path.
    void Drag(SInt32 h, SInt32 v, const std::vector<std::pair<SInt32, SInt32>>& path = {},
              UInt16 modifiers = 0) {
        ScriptedEventSource source;
        source.Press(Global(h, v), modifiers);
        for (const auto& [ph, pv] : path) {
            source.MoveTo(Global(ph, pv));
        }
        source.Release();
        EventRecord down;
        ASSERT_TRUE(source.NextEvent(down));
        mWindow.DispatchHostEvent(down);
        // What the click left of the script: the release, when tracking did not take it.
        EventRecord rest;
        while (source.StepsLeft() > 0) {
            source.NextEvent(rest);
        }
    }

    void Update() { mWindow.UpdatePort(); }
    QImage& Image() { return *PortImage(*mWindow.GetMacPort()); }
    QRgb Pixel(SInt32 h, SInt32 v) { return Image().pixel(h, v) & 0xFFFFFF; }
    // The port's pixels inside r (port coordinates), row after row.
    std::vector<QRgb> Pixels(const Rect& r) {
        std::vector<QRgb> pixels;
        for (SInt32 v = r.top; v < r.bottom; ++v) {
            for (SInt32 h = r.left; h < r.right; ++h) {
                pixels.push_back(Pixel(h, v));
            }
        }
        return pixels;
    }
    SInt32 CountNonWhite(const Rect& r) {
        SInt32 n = 0;
        for (const QRgb p : Pixels(r)) {
            n += p != 0xFFFFFF;
        }
        return n;
    }

private:
    static SWindowInfo Info(SInt32 width, SInt32 height) {
        SWindowInfo info;
        info.bounds = Rect{kTop, kLeft, kTop + height, kLeft + width};
        return info;
    }

    LWindow mWindow;
};
