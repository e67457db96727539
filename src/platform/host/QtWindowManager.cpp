#include "QtWindowManager.h"

#include <QAbstractNativeEventFilter>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <QtGui/qguiapplication_platform.h>
#include <qpa/qplatformwindow_p.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

xcb_connection_t* Connection() {
    if (qGuiApp == nullptr) {
        return nullptr;
    }
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
    static std::map<std::string, xcb_atom_t> atoms;
    if (const auto known = atoms.find(name); known != atoms.end()) {
        return known->second;
    }
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(c, cookie, nullptr);
    const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    atoms.emplace(name, atom);
    return atom;
}

using Reply = std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)>;
using AttributesReply = std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&std::free)>;

// A window's attributes, null once it is gone.
AttributesReply AttributesOf(xcb_connection_t* c, xcb_window_t window) {
    return AttributesReply(xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, window), nullptr),
                           &std::free);
}

// The root window of the display's first screen.
xcb_window_t ScreenRoot(xcb_connection_t* c) {
    return xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
}

// Asks done() every step until it answers true or the limit has passed; whether it did.
template <typename Done>
bool PollUntil(std::chrono::milliseconds limit, std::chrono::milliseconds step, const Done& done) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        if (done()) {
            return true;
        }
        std::this_thread::sleep_for(step);
    }
    return false;
}

// A property of 32-bit items of the given type, or nothing when the window has none.
std::optional<std::vector<uint32_t>> Property(xcb_connection_t* c, xcb_window_t window, const char* name,
                                              xcb_atom_t type, uint32_t maxItems) {
    const xcb_get_property_cookie_t cookie = xcb_get_property(c, 0, window, Atom(c, name), type, 0, maxItems);
    const Reply reply(xcb_get_property_reply(c, cookie, nullptr), &std::free);
    if (!reply || reply->type != type || reply->format != 32) {
        return std::nullopt;
    }
    const auto* items = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    return std::vector<uint32_t>(items, items + xcb_get_property_value_length(reply.get()) / 4);
}

std::optional<QMargins> FrameExtentsProperty(xcb_connection_t* c, xcb_window_t window) {
    const auto extents = Property(c, window, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL, 4);
    if (!extents || extents->size() != 4) {
        return std::nullopt;
    }
    // Left, right, top, bottom.
    const std::vector<uint32_t>& e = *extents;
    return QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3]));
}

xcb_window_t RootOf(xcb_connection_t* c, xcb_window_t window) {
    xcb_get_geometry_reply_t* reply = xcb_get_geometry_reply(c, xcb_get_geometry(c, window), nullptr);
    const xcb_window_t root = reply != nullptr ? reply->root : ScreenRoot(c);
    std::free(reply);
    return root;
}

// A window manager runs: its check window is still there.
bool WindowManagerPresent(xcb_connection_t* c, xcb_window_t root) {
    const auto check = Property(c, root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, 1);
    if (!check || check->size() != 1) {
        return false;
    }
    const auto itself = Property(c, check->front(), "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, 1);
    return itself && itself->size() == 1 && itself->front() == check->front();
}

// The name a running window manager gives itself (_NET_WM_NAME of its check window); empty when
// none runs or it gives none.
std::string WindowManagerName(xcb_connection_t* c, xcb_window_t root) {
    if (!WindowManagerPresent(c, root)) {
        return {};
    }
    const auto check = Property(c, root, "_NET_SUPPORTING_WM_CHECK", XCB_ATOM_WINDOW, 1);
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(c, 0, check->front(), Atom(c, "_NET_WM_NAME"), Atom(c, "UTF8_STRING"), 0, 64);
    const Reply reply(xcb_get_property_reply(c, cookie, nullptr), &std::free);
    if (!reply || reply->format != 8) {
        return {};
    }
    return std::string(static_cast<const char*>(xcb_get_property_value(reply.get())),
                       size_t(xcb_get_property_value_length(reply.get())));
}

// A window manager runs and takes the request named.
bool WindowManagerTakes(xcb_connection_t* c, xcb_window_t root, const char* request) {
    if (!WindowManagerPresent(c, root)) {
        return false;
    }
    const auto supported = Property(c, root, "_NET_SUPPORTED", XCB_ATOM_ATOM, 4096);
    const xcb_atom_t wanted = Atom(c, request);
    return supported && std::find(supported->begin(), supported->end(), wanted) != supported->end();
}

// Asks the window manager to set the frame extents on a window it has not framed yet, and waits a
// moment for the answer.
std::optional<QMargins> AskFrameExtents(xcb_connection_t* c, xcb_window_t window) {
    const xcb_window_t root = RootOf(c, window);
    if (!WindowManagerTakes(c, root, "_NET_REQUEST_FRAME_EXTENTS")) {
        return std::nullopt;
    }
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom(c, "_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
    std::optional<QMargins> extents;
    PollUntil(std::chrono::milliseconds(250), std::chrono::milliseconds(2),
              [&] { return (extents = FrameExtentsProperty(c, window)).has_value(); });
    return extents;
}

} // namespace

QMargins QtWindowFrameExtents(QWidget& top) {
    xcb_connection_t* c = Connection();
    if (c == nullptr || !top.isWindow()) {
        return {};
    }
    const auto window = xcb_window_t(top.winId());
    if (auto extents = FrameExtentsProperty(c, window)) {
        return *extents;
    }
    if (top.isVisible()) {
        // Framed by a window manager that does not tell the extents: Qt finds them itself.
        return top.windowHandle()->frameMargins();
    }
    // Asked once a window: a window manager that does not answer is not waited for again.
    static std::set<xcb_window_t> asked;
    if (!asked.insert(window).second) {
        return {};
    }
    return AskFrameExtents(c, window).value_or(QMargins());
}

void QtSetTransientFor(QWidget& top, QWidget* parent) {
    top.winId();
    QWindow* window = top.windowHandle();
    QWindow* parentWindow = parent != nullptr ? parent->windowHandle() : nullptr;
    if (window == nullptr || window->transientParent() == parentWindow) {
        return;
    }
    window->setTransientParent(parentWindow);
    xcb_connection_t* c = Connection();
    if (c == nullptr && top.isVisible() &&
        QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) {
        // Qt tells a Wayland compositor a window's parent only as the window shows.
        top.hide();
        top.show();
        return;
    }
    if (c == nullptr || !top.isVisible()) {
        return; // the window system takes it when the window shows
    }
    // Qt writes the hint only as a window is mapped; a window manager follows its changes.
    const auto id = xcb_window_t(top.winId());
    if (parentWindow != nullptr) {
        const auto parentID = xcb_window_t(parentWindow->winId());
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                            &parentID);
    } else {
        xcb_delete_property(c, id, XCB_ATOM_WM_TRANSIENT_FOR);
    }
    if (parentWindow != nullptr) {
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(c, id, XCB_CONFIG_WINDOW_STACK_MODE, &above);
    }
    xcb_flush(c);
}

void QtDeclarePalette(QWidget& top) {
    xcb_connection_t* c = Connection();
    if (c == nullptr) {
        return;
    }
    const auto window = xcb_window_t(top.winId());
    // A toolbar would lose its title bar and its move under some window managers: it could not be
    // dragged anywhere. openbox gives a utility window a minimise box whatever its Motif hints say
    // (it heeds them for no box), and a toolbar keeps its title bar and close box there but has
    // neither minimise nor maximise: minimised, a palette went with the window it stands over, and
    // on a narrow palette the boxes filled the title bar, leaving nothing to drag it by.
    std::vector<xcb_atom_t> types{Atom(c, "_NET_WM_WINDOW_TYPE_UTILITY"),
                                  Atom(c, "_NET_WM_WINDOW_TYPE_NORMAL")};
    const bool toolbar = WindowManagerName(c, RootOf(c, window)) == "Openbox";
    if (toolbar) {
        types.insert(types.begin(), Atom(c, "_NET_WM_WINDOW_TYPE_TOOLBAR"));
    }
    // Qt writes the window's type again of its own each time it makes the window or its flags
    // change, and the window manager reads it when it takes the window in hand (openbox also
    // whenever the Motif hints or WM_TRANSIENT_FOR change, and at no other time): a type of Qt's
    // read between Qt's write and ours stayed for good (the Tools palette kept its minimise box
    // under openbox). Qt puts the types this property names first in each of its own writes.
    if (QWindow* handle = top.windowHandle()) {
        using XcbWindow = QNativeInterface::Private::QXcbWindow;
        handle->setProperty("_q_xcb_wm_window_type", int(toolbar ? XcbWindow::Toolbar : XcbWindow::Utility));
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, window, Atom(c, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32,
                        uint32_t(types.size()), types.data());
    xcb_flush(c);
}

int QtNarrowestMovableWidth() {
    xcb_connection_t* c = Connection();
    if (c == nullptr) {
        return 0;
    }
    constexpr int kKWinKeptTitleBar = 100;
    return WindowManagerName(c, ScreenRoot(c)) == "KWin" ? kKWinKeptTitleBar : 0;
}

bool QtWindowManagerRuns() {
    xcb_connection_t* c = Connection();
    return c != nullptr && WindowManagerPresent(c, ScreenRoot(c));
}

bool QtWindowManaged(QWidget& top) {
    xcb_connection_t* c = Connection();
    if (c == nullptr || !top.testAttribute(Qt::WA_WState_Created)) {
        return false;
    }
    const xcb_atom_t state = Atom(c, "WM_STATE");
    const xcb_get_property_cookie_t cookie =
        xcb_get_property(c, 0, xcb_window_t(top.winId()), state, state, 0, 2);
    const Reply reply(xcb_get_property_reply(c, cookie, nullptr), &std::free);
    return reply && reply->type == state && xcb_get_property_value_length(reply.get()) > 0;
}

void QtAwaitMapped(QWidget& top) {
    xcb_connection_t* c = Connection();
    if (c == nullptr || !top.isVisible() || !top.testAttribute(Qt::WA_WState_Created)) {
        return;
    }
    const auto window = xcb_window_t(top.winId());
    if (!WindowManagerPresent(c, RootOf(c, window))) {
        return;
    }
    constexpr uint32_t kIconicState = 3;
    const xcb_atom_t wmState = Atom(c, "WM_STATE");
    PollUntil(std::chrono::milliseconds(500), std::chrono::milliseconds(2), [&] {
        const auto state = Property(c, window, "WM_STATE", wmState, 1);
        if (state && !state->empty() && state->front() == kIconicState) {
            return true; // minimised: the window manager keeps it unmapped
        }
        const AttributesReply attributes = AttributesOf(c, window);
        return !attributes || attributes->map_state != XCB_MAP_STATE_UNMAPPED;
    });
}

namespace {
// The parent of a window, XCB_NONE once it is gone.
xcb_window_t ParentOf(xcb_connection_t* c, xcb_window_t window) {
    xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
    const xcb_window_t parent = tree != nullptr ? tree->parent : xcb_window_t(XCB_NONE);
    std::free(tree);
    return parent;
}
} // namespace

void QtAwaitReleased(QWidget& top) {
    xcb_connection_t* c = Connection();
    if (c == nullptr || top.isVisible() || !top.testAttribute(Qt::WA_WState_Created) ||
        top.internalWinId() == 0) {
        return;
    }
    const auto window = xcb_window_t(top.internalWinId());
    const xcb_window_t root = RootOf(c, window);
    if (!WindowManagerPresent(c, root)) {
        return;
    }
    const xcb_atom_t wmState = Atom(c, "WM_STATE");
    PollUntil(std::chrono::milliseconds(500), std::chrono::milliseconds(2), [&] {
        const auto state = Property(c, window, "WM_STATE", wmState, 1);
        const bool withdrawn = !state || state->empty() || state->front() == 0;
        const xcb_window_t parent = ParentOf(c, window);
        return parent == XCB_NONE || (withdrawn && parent == root);
    });
}

void QtAwaitPopupLetGo(QWindow& popup) {
    xcb_connection_t* c = Connection();
    if (c == nullptr || popup.handle() == nullptr) {
        return;
    }
    const auto window = xcb_window_t(popup.winId());
    // What the window manager selects on a popup it watches, and Qt on each of its windows: the
    // program's own selection is dropped first, so that what remains is another client's.
    constexpr uint32_t kWatched = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    const AttributesReply attributes = AttributesOf(c, window);
    if (!attributes || attributes->map_state != XCB_MAP_STATE_UNMAPPED ||
        (attributes->all_event_masks & kWatched) == 0) {
        return;
    }
    // Only kwin is known to let go of a popup later than it saw it go; with another window manager
    // a selection that stays may be for good.
    if (WindowManagerName(c, RootOf(c, window)) != "KWin") {
        return;
    }
    const uint32_t own = attributes->your_event_mask & ~kWatched;
    xcb_change_window_attributes(c, window, XCB_CW_EVENT_MASK, &own);
    PollUntil(std::chrono::milliseconds(250), std::chrono::milliseconds(1), [&] {
        const AttributesReply now = AttributesOf(c, window);
        return !now || (now->all_event_masks & kWatched) == 0;
    });
}

bool QtHoldsKeyboardFocus(QWidget& top) {
    xcb_connection_t* c = Connection();
    if (c == nullptr || !top.testAttribute(Qt::WA_WState_Created)) {
        return true;
    }
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    const xcb_window_t focus = reply != nullptr ? reply->focus : xcb_window_t(XCB_NONE);
    std::free(reply);
    if (focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT) {
        return true;
    }
    // The window itself, or the frame a window manager put it in.
    for (auto window = xcb_window_t(top.winId()); window != XCB_NONE;) {
        if (window == focus) {
            return true;
        }
        xcb_query_tree_reply_t* tree = xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr);
        if (tree == nullptr) {
            return true;
        }
        const xcb_window_t root = tree->root;
        const xcb_window_t parent = tree->parent;
        std::free(tree);
        if (focus == root) {
            return true; // on the screen itself: nobody's
        }
        window = parent != root ? parent : xcb_window_t(XCB_NONE);
    }
    return false;
}

namespace {
unsigned long sUserTime = 0;   // XCB_CURRENT_TIME until the first input
unsigned long sServerTime = 0; // the X server's time at the latest property change seen

// Whether a server time is later than another; the server's clock is 32 bits of milliseconds and
// wraps after some seven weeks.
bool Later(unsigned long time, unsigned long than) {
    return than == 0 || uint32_t(time - than) < 0x80000000u;
}

// The time a request made for the user carries: the later of that of the user's latest input and
// that of the latest property change on the program's windows (a window hidden since the input
// changed the focus after it, and the window system takes no focus change dated before). Never 0
// (the server's current time), which window managers take for a client that does not follow the
// rules: 0 when neither is known yet.
unsigned long RequestTime() {
    if (sServerTime == 0 || sUserTime == 0) {
        return sServerTime != 0 ? sServerTime : sUserTime;
    }
    return Later(sServerTime, sUserTime) ? sServerTime : sUserTime;
}

// The property whose change brings the server's time when asked for.
constexpr const char* kTimeProperty = "_KINESCRIBER_TIME";

} // namespace

void QtNoteUserTime(unsigned long time) {
    if (time != 0 && Later(time, sUserTime)) {
        sUserTime = time;
    }
}

void QtAskForServerTime(QWidget& top) {
    xcb_connection_t* c = Connection();
    if (c == nullptr || !top.testAttribute(Qt::WA_WState_Created)) {
        return;
    }
    // Nothing appended: the property changes all the same, and the window system tells the time.
    xcb_change_property(c, XCB_PROP_MODE_APPEND, xcb_window_t(top.winId()), Atom(c, kTimeProperty),
                        XCB_ATOM_INTEGER, 32, 0, nullptr);
    xcb_flush(c);
}

void QtLearnServerTime() {
    xcb_connection_t* c = Connection();
    if (c == nullptr) {
        return;
    }
    // Qt takes the time of each property change on a window of its own as the time it knows.
    class Seen final : public QAbstractNativeEventFilter {
    public:
        explicit Seen(xcb_window_t window) : mWindow(window) {}
        bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
            const auto* event = static_cast<const xcb_generic_event_t*>(message);
            if (type == "xcb_generic_event_t" && (event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
                const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
                seen = seen || (change->window == mWindow && change->time != XCB_CURRENT_TIME);
            }
            return false;
        }
        bool seen = false;

    private:
        xcb_window_t mWindow;
    };
    QWindow probe; // never shown
    // Out of the window manager's hands: kwin writes a property on each new window it may manage,
    // and on one gone a moment later (this one) it met a window that no longer was (BadWindow).
    probe.setFlags(Qt::X11BypassWindowManagerHint);
    const auto window = xcb_window_t(probe.winId());
    Seen seen(window);
    qGuiApp->installNativeEventFilter(&seen);
    xcb_change_property(c, XCB_PROP_MODE_APPEND, window, Atom(c, kTimeProperty), XCB_ATOM_INTEGER, 32, 0,
                        nullptr);
    xcb_flush(c);
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + seconds(2);
    // Qt takes the event in after the filter has seen it, as this turn of its loop goes on.
    while (!seen.seen && steady_clock::now() < deadline) {
        std::this_thread::sleep_for(milliseconds(1));
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    qGuiApp->removeNativeEventFilter(&seen);
}

namespace {
xcb_window_t sLastAsked = XCB_WINDOW_NONE; // the window of the latest activation request
unsigned long sLastAskedTime = 0;          // and its time
} // namespace

bool QtAskToActivate(QWidget& top) {
    xcb_connection_t* c = Connection();
    if (c == nullptr || !QtWindowManaged(top) || RequestTime() == 0) {
        return false;
    }
    const auto window = xcb_window_t(top.winId());
    const xcb_window_t root = RootOf(c, window);
    if (!WindowManagerTakes(c, root, "_NET_ACTIVE_WINDOW")) {
        return false;
    }
    if (RequestTime() == sLastAskedTime && window != sLastAsked) {
        // Another window was asked for at this time (the score a dialog went back to, just before
        // the next score of the save questions at Quit): mutter pings each window it activates
        // with the request's time, and warned of the time used twice. A later one is asked for.
        QtAskForServerTime(top);
        return false;
    }
    sLastAsked = window;
    sLastAskedTime = RequestTime();
    const auto active = Property(c, root, "_NET_ACTIVE_WINDOW", XCB_ATOM_WINDOW, 1);
    xcb_client_message_event_t event;
    std::memset(&event, 0, sizeof event);
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = window;
    event.type = Atom(c, "_NET_ACTIVE_WINDOW");
    event.data.data32[0] = 1; // an application's request
    event.data.data32[1] = uint32_t(RequestTime());
    event.data.data32[2] = active && active->size() == 1 ? active->front() : uint32_t(XCB_WINDOW_NONE);
    xcb_send_event(c, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&event));
    xcb_flush(c);
    return true;
}

namespace {

// Hands the window manager's property changes on the program's windows to the watcher, after the
// event (the watcher may move windows, which the event being delivered must not see half done).
class NewsFilter final : public QAbstractNativeEventFilter {
public:
    explicit NewsFilter(std::function<void(unsigned long, EWindowManagerNews)> news)
        : mNews(std::move(news)) {}

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") {
            return false;
        }
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) {
            return false;
        }
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        if (change->time != 0 && Later(change->time, sServerTime)) {
            sServerTime = change->time;
        }
        xcb_connection_t* c = Connection();
        if (c == nullptr) {
            return false;
        }
        EWindowManagerNews what;
        if (change->atom == Atom(c, "_NET_FRAME_EXTENTS")) {
            what = EWindowManagerNews::Framed;
        } else if (change->atom == Atom(c, "WM_STATE") && change->state == XCB_PROPERTY_NEW_VALUE) {
            what = EWindowManagerNews::Managed;
        } else if (change->atom == Atom(c, kTimeProperty)) {
            what = EWindowManagerNews::Time;
        } else {
            return false;
        }
        const unsigned long window = change->window;
        QMetaObject::invokeMethod(
            qGuiApp, [news = mNews, window, what] { news(window, what); }, Qt::QueuedConnection);
        return false;
    }

private:
    std::function<void(unsigned long, EWindowManagerNews)> mNews;
};

} // namespace

void QtWatchWindowManager(std::function<void(unsigned long window, EWindowManagerNews what)> news) {
    if (qGuiApp == nullptr) {
        return;
    }
    // Lives as long as the application, which keeps filtering with it.
    static NewsFilter* filter = nullptr;
    if (filter != nullptr) {
        qGuiApp->removeNativeEventFilter(filter);
        delete filter;
    }
    filter = new NewsFilter(std::move(news));
    qGuiApp->installNativeEventFilter(filter);
}
