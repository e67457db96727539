// Every modal dialog goes over the window in front as its child window, and when it ends that
// window is the active one again with the keyboard: a key the window system then delivers reaches
// it. With a palette beside the score, as in the editor; on the offscreen platform, which like a
// bare X server without a window manager hands the keyboard back to no window by itself.

#include "LWindow.h"
#include "QtAlertPresenter.h"
#include "QtColorDialogService.h"
#include "QtFileDialogService.h"
#include "QtPrintDialogService.h"
#include "QtQuestionService.h"
#include "QtWindowHost.h"
#include "TPaneRef.h"
#include "UDeferredDelete.h"
#include "WindowHost.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// A window that counts the keys it is given.
class KeyWindow final : public LWindow {
public:
    using LWindow::LWindow;
    Boolean HandleKeyPress(const EventRecord& event) override {
        keys.push_back(char(event.message & 0xFF));
        return true;
    }
    std::string keys;
};

SWindowInfo Info(EWindowKind kind, const char* title, SInt32 left) {
    SWindowInfo info;
    info.kind = kind;
    info.title = Str255(title);
    info.bounds = Rect{80, left, 380, left + 300};
    return info;
}

void ProcessEventsUntil(const std::function<bool()>& done) {
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 3000) {
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
}

QWidget* TopOf(LWindow& window) {
    return QtPortWidget(window)->window();
}

class QtModalDialogs : public ::testing::Test {
protected:
    QtModalDialogs() {
        InstallQtWindowHosts();
        palette = new LWindow(Info(EWindowKind::Floating, "Palette", 20));
        palette->Show();
        score = new KeyWindow(Info(EWindowKind::Document, "Score", 200));
        score->Show();
        score->Select();
        ProcessEventsUntil([&] { return QApplication::activeWindow() == TopOf(*score); });
    }
    ~QtModalDialogs() override {
        delete score.Get();
        delete palette.Get();
        WindowHost::InstallFactory(nullptr);
        UDeferredDelete::Flush();
    }

    // The key as the window system delivers it: to the widget that has the keyboard.
    static void TypeKey(char key) {
        QWidget* keyboard = QApplication::focusWidget();
        if (keyboard == nullptr) {
            return; // lost, as on the screen
        }
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A + (key - 'a'), Qt::NoModifier, QString(QChar(key)));
        QApplication::sendEvent(keyboard, &press);
    }

    // Once the dialog is up: what its window's parent is, and then it is cancelled.
    QWidget* parentSeen = nullptr;
    bool dialogSeen = false;
    void CancelWhenShown() {
        parentSeen = nullptr;
        dialogSeen = false;
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, [this, timer] {
            if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                timer->stop();
                timer->deleteLater();
                dialogSeen = true;
                parentSeen = dialog->parentWidget();
                dialog->reject();
            }
        });
        timer->start(10);
    }

    TPaneRef<LWindow> palette;
    TPaneRef<KeyWindow> score;
};

OpenFileRequest OpenScoreRequest() {
    OpenFileRequest request;
    request.title = "Open Score";
    return request;
}

TEST_F(QtModalDialogs, TheWindowInFrontOwnsEveryQtDialogAndHasTheKeyboardAfterIt) {
    QtFileDialogService files;
    QtPrintDialogService printing;
    QtColorDialogService colors;
    QtQuestionService questions;
    QtAlertPresenter alerts(true);
    const struct {
        const char* name;
        std::function<void()> run;
    } dialogs[] = {
        {"Save As",
         [&] {
             SaveFileRequest request;
             request.title = "Save Kinescriber Score";
             request.proposedName = "Solo.ks";
             SaveFileReply reply;
             files.AskSaveFile(request, reply);
         }},
        {"Open",
         [&] {
             std::vector<FSSpec> chosen;
             files.AskOpenFiles(OpenScoreRequest(), chosen);
         }},
        {"Print",
         [&] {
             LPrintSpec spec;
             printing.AskPrint(spec);
         }},
        {"Page Setup",
         [&] {
             LPrintSpec spec;
             printing.AskPageSetup(spec);
         }},
        {"colour",
         [&] {
             RGBColor color{};
             colors.AskColor("Colour", color, color);
         }},
        {"save question", [&] { questions.AskSaveChanges("Score", false); }},
        {"alert",
         [&] {
             SAlertRequest request;
             request.title = "File Save Error";
             request.defaultText = "OK";
             alerts.Present(request);
         }},
    };
    std::string typed;
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        CancelWhenShown();
        dialog.run();
        ASSERT_TRUE(dialogSeen);
        EXPECT_EQ(parentSeen, TopOf(*score));
        ProcessEventsUntil([&] { return QApplication::activeWindow() == TopOf(*score); });
        EXPECT_EQ(QApplication::activeWindow(), TopOf(*score));
        EXPECT_EQ(QApplication::focusWidget(), QtPortWidget(*score));
        EXPECT_TRUE(score->IsActive());
        TypeKey('s');
        typed += 's';
        EXPECT_EQ(score->keys, typed) << "the key after the dialog did not reach the score";
    }
}

// The program's own dialogs are windows of their own: one goes over the score, and an alert over
// it goes over the dialog. Each hands the keyboard back to the window it went over.
TEST_F(QtModalDialogs, TheProgramsOwnDialogsAndAlertsOverThemGiveTheKeyboardBack) {
    for (const bool closedForGood : {false, true}) {
        SCOPED_TRACE(closedForGood ? "destroyed" : "hidden");
        TPaneRef<KeyWindow> dialog = new KeyWindow(Info(EWindowKind::Modal, "Preferences", 260));
        dialog->Show();
        ProcessEventsUntil([&] { return QApplication::activeWindow() == TopOf(*dialog); });
        ASSERT_EQ(QApplication::activeWindow(), TopOf(*dialog));
        EXPECT_EQ(TopOf(*dialog)->parentWidget(), TopOf(*score));

        CancelWhenShown();
        SAlertRequest request;
        request.title = "Preferences Error";
        request.defaultText = "OK";
        QtAlertPresenter(true).Present(request);
        ASSERT_TRUE(dialogSeen);
        EXPECT_EQ(parentSeen, TopOf(*dialog));
        ProcessEventsUntil([&] { return QApplication::activeWindow() == TopOf(*dialog); });
        EXPECT_EQ(QApplication::activeWindow(), TopOf(*dialog));
        TypeKey('d');
        EXPECT_EQ(dialog->keys, "d");

        if (closedForGood) {
            delete dialog.Get();
        } else {
            dialog->Hide();
        }
        ProcessEventsUntil([&] { return QApplication::activeWindow() == TopOf(*score); });
        EXPECT_EQ(QApplication::activeWindow(), TopOf(*score));
        EXPECT_EQ(QApplication::focusWidget(), QtPortWidget(*score));
        score->keys.clear();
        TypeKey('s');
        EXPECT_EQ(score->keys, "s");
        delete dialog.Get();
    }
}

// With no score shown the palette has the keyboard (New, Open, Quit), and gets it back too.
TEST_F(QtModalDialogs, WithoutAScoreThePaletteGetsTheKeyboardBack) {
    delete score.Get();
    ProcessEventsUntil([&] { return QApplication::activeWindow() == TopOf(*palette); });
    ASSERT_EQ(QApplication::activeWindow(), TopOf(*palette));
    QtFileDialogService files;
    CancelWhenShown();
    std::vector<FSSpec> chosen;
    files.AskOpenFiles(OpenScoreRequest(), chosen);
    ASSERT_TRUE(dialogSeen);
    EXPECT_EQ(parentSeen, TopOf(*palette));
    ProcessEventsUntil([&] { return QApplication::activeWindow() == TopOf(*palette); });
    EXPECT_EQ(QApplication::activeWindow(), TopOf(*palette));
    EXPECT_EQ(QApplication::focusWidget(), QtPortWidget(*palette));
}

// A window that goes while a dialog over it is up (nothing the user can do, but the program may
// close windows of its own) leaves the dialog to its owner, which destroys it once.
TEST_F(QtModalDialogs, AWindowGoneUnderItsDialogLeavesTheDialogAlone) {
    QtQuestionService questions;
    QTimer::singleShot(10, [&] {
        QWidget* box = QApplication::activeModalWidget();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->parentWidget(), TopOf(*score));
        delete score.Get();
        EXPECT_EQ(box->parentWidget(), nullptr);
        static_cast<QDialog*>(box)->reject();
    });
    EXPECT_EQ(questions.AskSaveChanges("Score", false), SaveChangesAnswer::Cancel);
    EXPECT_EQ(score.Get(), nullptr);
}

} // namespace
