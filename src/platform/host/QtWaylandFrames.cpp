#include "QtWaylandFrames.h"

#include <QGuiApplication>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformwindow.h>

#include <dlfcn.h>

#include <cstring>
#include <typeinfo>

namespace {

// The plugin's own wait for a window's pending frame callback (QWaylandWindow::waitForFrameSync,
// which the plugin exports): it blocks until the plugin's frame thread has answered the callback,
// or the time runs out. Null where the plugin is not loaded or has no such wait.
using FrameWait = bool (*)(void* waylandWindow, int timeoutMs);

FrameWait PluginFrameWait() {
    static const FrameWait wait = []() -> FrameWait {
        void* library = dlopen("libQt6WaylandClient.so.6", RTLD_LAZY | RTLD_NOLOAD);
        if (library == nullptr) {
            return nullptr;
        }
        return reinterpret_cast<FrameWait>(
            dlsym(library, "_ZN15QtWaylandClient14QWaylandWindow16waitForFrameSyncEi"));
    }();
    return wait;
}

// The plugin's window behind a platform window, or null when it is not one of the plugin's. Its
// window classes derive from QWaylandWindow alone, which therefore starts the whole object.
void* PluginWindow(QPlatformWindow* platformWindow) {
    if (platformWindow == nullptr) {
        return nullptr;
    }
    const char* name = typeid(*platformWindow).name();
    if (std::strncmp(name, "N15QtWaylandClient", 18) != 0) {
        return nullptr;
    }
    return dynamic_cast<void*>(platformWindow);
}

// Long enough for a compositor on a busy machine to draw a frame; a window it no longer draws
// (covered, minimised) is never answered, and hides after this much.
constexpr int kFrameWaitMs = 250;

void AwaitFrameAnswered(QWindow& window) {
    const FrameWait wait = PluginFrameWait();
    void* pluginWindow = PluginWindow(window.handle());
    if (wait != nullptr && pluginWindow != nullptr) {
        wait(pluginWindow, kFrameWaitMs);
    }
}

const char* const kWatchedProperty = "ksHidesBetweenFrames";

} // namespace

void QtHideOnlyBetweenFrames(QWidget& top) {
    QWindow* window = top.windowHandle();
    if (window == nullptr || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")) ||
        window->property(kWatchedProperty).toBool()) {
        return;
    }
    window->setProperty(kWatchedProperty, true);
    // The window tells it is hiding before the plugin takes its surface down.
    QObject::connect(
        window, &QWindow::visibleChanged, window,
        [window](bool visible) {
            if (!visible) {
                AwaitFrameAnswered(*window);
            }
        },
        Qt::DirectConnection);
}
