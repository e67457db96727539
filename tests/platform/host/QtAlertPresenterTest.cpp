/*
 * Checks how an alert request becomes a Qt message box, and that no box opens on the offscreen
 * platform unless the presenter is constructed with true. Both tests build their request with the
 * same helper and call Present, which holds up the test while a box is open. Whatever must look at
 * or close a box is therefore put on a timer before that call.
 */
#include "QtAlertPresenter.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QTextDocumentFragment>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// The message carries angle brackets and a carriage return on purpose: the brackets must survive
// as literal text in the box's markup, and the return must show as a line break.
SAlertRequest OkAlert(AlertType kind) {
    SAlertRequest request;
    request.kind = kind;
    request.title = "File Save Error";
    request.message = "Error writing <file>.\rError: -34";
    request.defaultText = "OK";
    request.movable = true;
    return request;
}

// What a label shows of its markup, line breaks as newlines.
QString PlainText(const QString& markup) {
    QString text = QTextDocumentFragment::fromHtml(markup).toPlainText();
    text.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return text;
}

} // namespace

TEST(QtAlertPresenter, OpensNoWindowWithoutAScreen) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    bool opened = false;
    // Should a box open, this closes it so that the test fails instead of waiting forever.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            opened = true;
            modal->close();
        }
    });
    guard.start(10);
    QtAlertPresenter presenter;
    EXPECT_EQ(presenter.Present(OkAlert(kAlertStopAlert)), kAlertStdAlertOKButton);
    EXPECT_FALSE(opened);
    // The guard sees only modal widgets; this also catches a window left behind that is not modal.
    EXPECT_TRUE(QApplication::topLevelWidgets().isEmpty());
}

// The box itself, opened on purpose: one OK button that is the default, and Return answers 1.
TEST(QtAlertPresenter, ReturnPressesTheOnlyButton) {
    struct SCase {
        AlertType kind;
        QMessageBox::Icon icon;
    };
    for (const SCase& c :
         {SCase{kAlertStopAlert, QMessageBox::Critical}, SCase{kAlertNoteAlert, QMessageBox::Information},
          SCase{kAlertCautionAlert, QMessageBox::Warning}}) {
        QMessageBox* seen = nullptr;
        QStringList buttons;
        QString text;
        QString informative;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        bool returnWentToDefault = false;
        // Fires once Present runs the box's event loop. The box's state is copied here, while it
        // is open, so the checks after Present only compare the pointer with null.
        QTimer::singleShot(0, [&] {
            seen = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (seen == nullptr) {
                return;
            }
            for (QAbstractButton* b : seen->buttons()) {
                buttons << b->text();
            }
            text = PlainText(seen->text());
            informative = PlainText(seen->informativeText());
            icon = seen->icon();
            returnWentToDefault = seen->defaultButton() != nullptr && seen->buttons().size() == 1 &&
                                  seen->defaultButton() == seen->buttons().front();
            // Sent to the box rather than to its button, so the answer depends on the box passing
            // Return to its default button.
            QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(seen, &press);
        });
        QtAlertPresenter presenter(true);
        EXPECT_EQ(presenter.Present(OkAlert(c.kind)), kAlertStdAlertOKButton);
        ASSERT_NE(seen, nullptr);
        EXPECT_EQ(buttons, QStringList{"OK"});
        EXPECT_TRUE(returnWentToDefault);
        EXPECT_EQ(text, "File Save Error");
        EXPECT_EQ(informative, "Error writing <file>.\nError: -34");
        EXPECT_EQ(icon, c.icon);
    }
}
