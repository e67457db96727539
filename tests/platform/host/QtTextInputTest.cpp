// A text engine instance in a Qt-hosted window (offscreen platform): committed input-method text,
// the input-method caret rectangle, the I-beam, and the mouse hidden while typing.

#include "Cursors.h"
#include "Geometry.h"
#include "LWindow.h"
#include "QtCursors.h"
#include "QtWindowHost.h"
#include "QuickDraw.h"
#include "UDeferredDelete.h"
#include "WASTE.h"
#include "WindowHost.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QInputMethodEvent>
#include <QMouseEvent>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

class QtTextInput : public ::testing::Test {
protected:
    void SetUp() override {
        InstallQtWindowHosts();
        InstallQtCursors();
        WEInstallTSMHandlers();
        SWindowInfo info;
        info.title = Str255("Input");
        info.bounds = MakeRect(60, 50, 360, 250);
        mWindow = std::make_unique<LWindow>(info, nullptr);
        mWindow->Show();
        mPort = QtPortWidget(*mWindow);
        ASSERT_NE(mPort, nullptr);
        // The text's pane sits at port (20, 10): local (0, 0) is there.
        Focus();
        const LongRect r{0, 0, 100, 200};
        ASSERT_EQ(WENew(&r, &r, 0, &mWE), noErr);
        WEInsert("ab", 2, nullptr, nullptr, mWE);
        WESetSelection(1, 1, mWE);
    }
    void TearDown() override {
        WEDispose(mWE);
        mWindow.reset();
        UDeferredDelete::Flush();
        WindowHost::InstallFactory(nullptr);
        CursorDisplay::Install(nullptr);
    }

    static void ProcessEventsUntil(const std::function<bool()>& done) {
        QElapsedTimer timer;
        timer.start();
        while (!done() && timer.elapsed() < 2000) {
            QApplication::processEvents(QEventLoop::AllEvents, 20);
        }
    }
    // As the text's pane would before drawing (the window's update drawing moves the origin).
    void Focus() {
        SetPort(mWindow->GetMacPort());
        SetOrigin(-20, -10);
    }
    bool InputMethodsOn() const { return mPort->testAttribute(Qt::WA_InputMethodEnabled); }
    void Commit(const QString& text) {
        QInputMethodEvent event;
        event.setCommitString(text);
        QApplication::sendEvent(mPort, &event);
    }
    std::string Text() const {
        const ByteBlock* t = WEGetText(mWE);
        return std::string(t->begin(), t->end());
    }

    std::unique_ptr<LWindow> mWindow;
    QWidget* mPort = nullptr;
    WEReference mWE = nullptr;
};

TEST_F(QtTextInput, CommittedTextReachesTheActiveTextOnly) {
    ProcessEventsUntil([&] { return !mWindow->HasUpdate(); });
    EXPECT_FALSE(InputMethodsOn());
    Commit(QStringLiteral("x"));
    EXPECT_EQ(Text(), "ab");

    Focus();
    WEActivate(mWE);
    SetOrigin(0, 0); // another pane focused since the text last drew
    ProcessEventsUntil([&] { return InputMethodsOn(); });
    ASSERT_TRUE(InputMethodsOn());
    EXPECT_EQ(mPort->inputMethodQuery(Qt::ImEnabled).toBool(), true);

    // The input method's window goes beside the caret, in the port widget's coordinates.
    LongPt pt;
    SInt16 height = 0;
    WEGetPoint(1, 0, &pt, &height, mWE);
    EXPECT_EQ(mPort->inputMethodQuery(Qt::ImCursorRectangle).toRect(),
              QRect(pt.h + 20, pt.v + 10, 1, height));

    Commit(QString::fromUtf8("\xC3\xA9"));
    EXPECT_EQ(Text(), "a\x8E"
                      "b");
    SInt32 start = 0, end = 0;
    WEGetSelection(&start, &end, mWE);
    EXPECT_EQ(start, 2);
    EXPECT_EQ(GetOrigin(), (Point{0, 0})); // the port is left as it was found
    WEGetPoint(2, 0, &pt, &height, mWE);
    EXPECT_EQ(mPort->inputMethodQuery(Qt::ImCursorRectangle).toRect(),
              QRect(pt.h + 20, pt.v + 10, 1, height));

    WEDeactivate(mWE);
    ProcessEventsUntil([&] { return !InputMethodsOn(); });
    EXPECT_FALSE(InputMethodsOn());
    Commit(QStringLiteral("y"));
    EXPECT_EQ(Text(), "a\x8E"
                      "b");
}

TEST_F(QtTextInput, TheIBeamShowsOverTheTextAndTypingHidesTheMouseUntilItMoves) {
    // Global points: the engine finds its text through the window's place on the screen.
    Point inside{15, 25}; // port point over local (5, 5)
    mWindow->PortToGlobalPoint(inside);
    SetCursor(nullptr);
    Focus();
    EXPECT_TRUE(WEAdjustCursor(inside, nullptr, mWE));
    EXPECT_EQ(mPort->cursor().shape(), Qt::IBeamCursor);
    Point left{15, 15}; // port point left of the text
    mWindow->PortToGlobalPoint(left);
    EXPECT_FALSE(WEAdjustCursor(left, nullptr, mWE));

    WEActivate(mWE);
    QMouseEvent move(QEvent::MouseMove, QPointF(30, 30), QPointF(mPort->mapToGlobal(QPoint(30, 30))),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(mPort, &move); // shows a mouse hidden by typing in a test before
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    WEKey('c', 0, mWE);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::BlankCursor);
    WEKey('d', 0, mWE); // still hidden, hidden once
    QApplication::sendEvent(mPort, &move);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
