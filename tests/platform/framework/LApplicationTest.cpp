// The application's dispatch: attachments see every event, exceptions never leave a pass.

#include "LApplication.h"
#include "EntryPointGuard.h"
#include "LAttachment.h"
#include "ScriptedEventSource.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs scripted mouse and key events through an application, one ProcessNextEvent call per pass,
// and observes them at two points: an attachment that records the kind of each event it is handed,
// and a mouse-down override that records positions or throws once when armed.
struct EventSpy : LAttachment {
    EventSpy() : LAttachment(msg_Event) {}
    std::vector<UInt16> kinds;
    void ExecuteSelf(MessageT, void* ioParam) override {
        kinds.push_back(static_cast<EventRecord*>(ioParam)->what);
    }
};

class ClickApp : public LApplication {
public:
    std::vector<Point> downs;
    bool failNext = false;

protected:
    void EventMouseDown(const EventRecord& event) override {
        if (failNext) {
            // Cleared before the throw, so arming it fails one press and the next press is
            // recorded.
            failNext = false;
            throw LException(-1857);
        }
        downs.push_back(event.where);
    }
};

TEST(Application, AttachmentsSeeEveryDispatchedEventBeforeHandlers) {
    ScriptedEventSource source;
    ClickApp app;
    auto* spy = new EventSpy;
    app.AddAttachment(spy);
    source.Press({10, 20}).MoveTo({11, 21}).Release().KeyDown('a');
    for (int i = 0; i < 4; ++i) {
        app.ProcessNextEvent();
    }
    // Four steps are queued and four passes run, yet the move leaves no entry in the spy's list.
    EXPECT_EQ(spy->kinds, (std::vector<UInt16>{mouseDown, mouseUp, keyDown}));
    EXPECT_EQ(app.downs, (std::vector<Point>{{10, 20}}));
}

TEST(Application, ExceptionInDispatchDropsTheEventOnly) {
    ScriptedEventSource source;
    ClickApp app;
    app.failNext = true;
    source.Press({1, 1}).Release().Press({2, 2});
    const auto before = DroppedExceptionCount();
    for (int i = 0; i < 3; ++i) {
        EXPECT_NO_THROW(app.ProcessNextEvent());
    }
    EXPECT_EQ(DroppedExceptionCount(), before + 1);
    EXPECT_EQ(app.downs, (std::vector<Point>{{2, 2}}));
}

} // namespace
