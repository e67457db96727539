/*
 * Feeds key events into Qt's window system interface with synchronous delivery, so press and
 * release have both been handed on when Press returns; Type makes one Press of each character.
 */
#include "PlatformKeys.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

namespace PlatformKeys {

void Press(int key, const QString& text) {
    QWindow* window = QGuiApplication::focusWindow();
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
        window, QEvent::KeyPress, key, Qt::NoModifier, text);
    QWindowSystemInterface::handleKeyEvent<QWindowSystemInterface::SynchronousDelivery>(
        window, QEvent::KeyRelease, key, Qt::NoModifier, text);
}

void Type(const QString& text) {
    for (const QChar c : text) {
        if (c == QLatin1Char('\r')) {
            Press(Qt::Key_Return, QStringLiteral("\r"));
        } else if (c == QLatin1Char(' ')) {
            Press(Qt::Key_Space, QStringLiteral(" "));
        } else {
            // Qt's letter keys follow the alphabet from Key_A, so 'c' gives Key_A + 2, which is
            // Key_C, while the text keeps its case.
            Press(Qt::Key_A + (c.toUpper().unicode() - 'A'), QString(c));
        }
    }
}

} // namespace PlatformKeys
