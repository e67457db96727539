// The Qt event source: modifier mapping, recorded mouse state, tracking pumps keep input away
// from widgets, key translation.

#include "QtEventSource.h"
#include "MouseTracking.h"
#include "QtEvents.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

// Checks how Qt input becomes classic Mac-style events and mouse state. The first tests call the
// translation functions directly with tables of cases. The tests that install a source as the
// global one then send or post events through QApplication, and compare what Button(), StillDown()
// and GetGlobalMouse() report with what a counting widget received. The installed source is a
// local object, so each of these tests installs nullptr before it ends.
TEST(QtEvents, ModifierMapping) {
    struct Case {
        Qt::KeyboardModifiers qt;
        UInt16 bits;
    } cases[] = {
        {Qt::ControlModifier, cmdKey},
        {Qt::ShiftModifier, shiftKey},
        {Qt::AltModifier, optionKey},
        {Qt::MetaModifier, controlKey},
        {Qt::ControlModifier | Qt::ShiftModifier, UInt16(cmdKey | shiftKey)},
        {Qt::NoModifier, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ModifiersFromQt(c.qt), c.bits) << int(c.qt);
    }
}

// The expected message holds the character in its low byte and, for the non-letter keys, a key
// code in the next: Left is 28 | (0x7B << 8) = 0x7B1C. Letters carry the character alone. With
// Control held, the text is the control character 0x13, so the letter has to come from the key,
// with Shift deciding between 's' and 'S'.
TEST(QtEvents, KeyTranslation) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        UInt32 message;
    } cases[] = {
        {Qt::Key_Left, Qt::NoModifier, {}, 28 | (0x7B << 8)},
        {Qt::Key_Down, Qt::NoModifier, {}, 31 | (0x7D << 8)},
        {Qt::Key_Return, Qt::NoModifier, "\r", 13 | (0x24 << 8)},
        {Qt::Key_Clear, Qt::NoModifier, {}, 27 | (0x47 << 8)},
        {Qt::Key_Delete, Qt::NoModifier, {}, 127 | (0x75 << 8)},
        {Qt::Key_A, Qt::NoModifier, "a", 'a'},
        {Qt::Key_S, Qt::ControlModifier, "\x13", 's'},
        {Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier, "\x13", 'S'},
        {Qt::Key_Eacute, Qt::NoModifier, QString::fromUtf8("\xC3\xA9"), 0x8E}, // é in Mac Roman
    };
    for (const Case& c : cases) {
        QKeyEvent event(QEvent::KeyPress, c.key, c.modifiers, c.text);
        EventRecord record;
        ASSERT_TRUE(EventRecordFromKey(event, record)) << c.key;
        EXPECT_EQ(record.what, keyDown);
        EXPECT_EQ(record.message, c.message) << c.key;
    }
    // A modifier key pressed by itself makes no event record; it matters only through the modifier
    // state.
    QKeyEvent shift(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
    EventRecord record;
    EXPECT_FALSE(EventRecordFromKey(shift, record));
}

// Counts the presses and releases that reach a widget, which shows whether an event was delivered
// or kept by a tracking loop.
class Target : public QWidget {
public:
    int presses = 0;
    int releases = 0;

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseReleaseEvent(QMouseEvent*) override { ++releases; }
};

// The buttons argument is the state after the event, so a release passes NoButton. The local
// position is a fixed (5, 5); the tests look only at the global one.
QMouseEvent Mouse(QEvent::Type type, QPoint global, Qt::MouseButtons buttons,
                  Qt::KeyboardModifiers mods = {}) {
    return QMouseEvent(type, QPointF(5, 5), QPointF(global), QPointF(global), Qt::LeftButton, buttons, mods);
}

TEST(QtEventSource, FilterRecordsMouseAndModifiersOfDeliveredEvents) {
    QtEventSource source;
    // Use only EXPECT checks from here on: a failing ASSERT would return before the source is
    // uninstalled and leave the global pointer dangling.
    EventSource::Install(&source);
    Target widget;
    QMouseEvent press = Mouse(QEvent::MouseButtonPress, {40, 30}, Qt::LeftButton, Qt::AltModifier);
    QApplication::sendEvent(&widget, &press);
    EXPECT_EQ(widget.presses, 1);
    EXPECT_TRUE(Button());
    // Point puts the vertical coordinate first, so Qt's (40, 30) reads back as {30, 40}.
    EXPECT_EQ(GetGlobalMouse(), (Point{30, 40}));
    EXPECT_EQ(GetCurrentKeyModifiers(), optionKey);

    // The event's own modifiers name Alt alone. The key going down must be added to them, Control
    // as cmdKey, to give cmdKey | optionKey.
    QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::AltModifier);
    QApplication::sendEvent(&widget, &ctrl);
    EXPECT_EQ(GetCurrentKeyModifiers(), cmdKey | optionKey);
    QMouseEvent release = Mouse(QEvent::MouseButtonRelease, {41, 31}, Qt::NoButton);
    QApplication::sendEvent(&widget, &release);
    EXPECT_EQ(widget.releases, 1); // outside a tracking loop widgets get their events
    EXPECT_FALSE(Button());
    EventSource::Install(nullptr);
}

TEST(QtEventSource, TrackingLoopSeesTheReleaseInsteadOfTheWidget) {
    QtEventSource source;
    EventSource::Install(&source);
    Target widget;
    QMouseEvent press = Mouse(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    QApplication::sendEvent(&widget, &press);

    // postEvent takes ownership, hence the heap copies. The events stay queued until StillDown()
    // pumps them, whereas the press above was sent synchronously so that the button is already
    // down when the loop starts.
    QApplication::postEvent(&widget, new QMouseEvent(Mouse(QEvent::MouseMove, {20, 25}, Qt::LeftButton)));
    QApplication::postEvent(&widget,
                            new QMouseEvent(Mouse(QEvent::MouseButtonRelease, {22, 26}, Qt::NoButton)));
    int loops = 0;
    // The cap of 100 turns a release that is never seen into a failed check rather than a hang.
    while (StillDown() && loops < 100) {
        ++loops;
    }
    EXPECT_LT(loops, 100);
    EXPECT_EQ(GetGlobalMouse(), (Point{26, 22}));
    EXPECT_EQ(widget.releases, 0);
    EXPECT_FALSE(InMouseTracking());
    EventSource::Install(nullptr);
}

// A click (or key) that comes right after the release, before the loop has looked at the
// button again, is the next action's: it must neither keep the loop going nor be lost. A quick
// user, or a loaded machine, made a sign palette's button eat the click that was to place its
// sign.
TEST(QtEventSource, InputAfterTheLoopsReleaseWaitsUntilTheLoopEnds) {
    QtEventSource source;
    EventSource::Install(&source);
    Target widget;
    QMouseEvent press = Mouse(QEvent::MouseButtonPress, {10, 10}, Qt::LeftButton);
    QApplication::sendEvent(&widget, &press);

    // All three events are queued before the first StillDown(), which must stop at the first
    // release and answer false, so the body never runs.
    QApplication::postEvent(&widget,
                            new QMouseEvent(Mouse(QEvent::MouseButtonRelease, {12, 14}, Qt::NoButton)));
    QApplication::postEvent(&widget,
                            new QMouseEvent(Mouse(QEvent::MouseButtonPress, {50, 60}, Qt::LeftButton)));
    QApplication::postEvent(&widget,
                            new QMouseEvent(Mouse(QEvent::MouseButtonRelease, {50, 60}, Qt::NoButton)));
    int loops = 0;
    while (StillDown() && loops < 100) {
        ++loops;
    }
    EXPECT_EQ(loops, 0) << "the loop ran on into the next click";
    EXPECT_FALSE(Button());
    // Only the press sent before the loop has been counted; the queued one is still held back.
    EXPECT_EQ(widget.presses, 1);
    EXPECT_EQ(widget.releases, 0);

    QApplication::processEvents();
    EXPECT_EQ(widget.presses, 2) << "the click after the loop was lost";
    EXPECT_EQ(widget.releases, 1); // that click's own; the loop's release stays the loop's
    EXPECT_FALSE(Button());
    EventSource::Install(nullptr);
}

// Calls the source directly, so nothing is installed. The message sets bits at both ends,
// 0x01000001, and has to come back whole.
TEST(QtEventSource, PostedEventComesBackFromTheNextPass) {
    QtEventSource source;
    EventRecord resume;
    resume.what = osEvt;
    resume.message = (1u << 24) | 1u;
    source.PostEvent(resume);
    EventRecord out;
    EXPECT_TRUE(source.NextEvent(out));
    EXPECT_EQ(out.what, osEvt);
    EXPECT_EQ(out.message, resume.message);
}

} // namespace
