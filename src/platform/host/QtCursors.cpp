/*
 * Turns a cursor shape, or a 16 by 16 data and mask pair, into a QCursor and sets it on the port
 * widget of each listed window. Hiding works separately, through Qt's application-wide override
 * cursor: a blank one covers whatever the ports show, and removing it brings their cursor back.
 * The display keeps at most one such override of its own at a time, shared between obscuring until
 * the mouse moves and hiding until told otherwise.
 */
#include "QtCursors.h"

#include "Cursors.h"
#include "LWindow.h"
#include "QtWindowHost.h"

#include <QBitmap>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QWidget>

namespace {

QBitmap BitmapOf(const UInt16 rows[16]) {
    QImage image(16, 16, QImage::Format_MonoLSB);
    image.setColorCount(2);
    image.setColor(0, qRgb(255, 255, 255));
    image.setColor(1, qRgb(0, 0, 0));
    for (int v = 0; v < 16; ++v) {
        for (int h = 0; h < 16; ++h) {
            // The highest bit is the leftmost pixel: a row of 0x8001 sets columns 0 and 15.
            image.setPixel(h, v, (rows[v] >> (15 - h)) & 1);
        }
    }
    return QBitmap::fromImage(image);
}

bool OnWayland() {
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

QCursor QtCursorFor(ECursorKind shape, CursPtr custom) {
    switch (shape) {
    case ECursorKind::IBeam:
        return QCursor(Qt::IBeamCursor);
    case ECursorKind::Cross:
        return QCursor(Qt::CrossCursor);
    case ECursorKind::Plus:
        return QCursor(Qt::CrossCursor);
    case ECursorKind::Watch:
        return QCursor(Qt::WaitCursor);
    case ECursorKind::Custom:
        if (custom != nullptr) {
            if (OnWayland()) {
                // Qt's Wayland plugin gives a cursor made of two bitmaps to the compositor as an
                // empty picture, which it cannot map: the pointer vanished.
                return QCursor(QPixmap::fromImage(QtCursorImage(custom->data, custom->mask)),
                               custom->hotSpot.h, custom->hotSpot.v);
            }
            // Data and mask mean what they always meant: 1/1 black, 0/1 white, 0/0 clear, 1/0 invert.
            return QCursor(BitmapOf(custom->data), BitmapOf(custom->mask), custom->hotSpot.h,
                           custom->hotSpot.v);
        }
        // A custom shape without a picture ends up as the arrow.
        break;
    case ECursorKind::Arrow:
        break;
    }
    return QCursor(Qt::ArrowCursor);
}

class QtCursorDisplay final : public CursorDisplay, public QObject {
public:
    void Show(ECursorKind shape, CursPtr custom) override {
        mCursor = QtCursorFor(shape, custom);
        Apply();
    }

    void Obscure() override {
        // Qt stacks override cursors, so a second blank one would need a second restore; repeated
        // calls and calls while hidden push nothing.
        if (!mObscured && !mHidden) {
            mObscured = true;
            QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
            QGuiApplication::instance()->installEventFilter(this);
        }
    }

    void SetHidden(bool hidden) override {
        if (hidden == mHidden) {
            return;
        }
        // Ending the obscured state first keeps a single blank override at most, so showing the
        // cursor again takes effect at once instead of waiting for a mouse move.
        EndObscured();
        mHidden = hidden;
        if (hidden) {
            QGuiApplication::setOverrideCursor(QCursor(Qt::BlankCursor));
        } else {
            QGuiApplication::restoreOverrideCursor();
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseMove) {
            EndObscured();
        }
        // The base returns false, so the move still reaches its widget.
        return QObject::eventFilter(watched, event);
    }

private:
    void EndObscured() {
        if (mObscured) {
            mObscured = false;
            QGuiApplication::instance()->removeEventFilter(this);
            QGuiApplication::restoreOverrideCursor();
        }
    }

    // Every window shows the cursor over its port; the window under the mouse is the one seen.
    void Apply() {
        const TArray<LWindow*>& windows = LWindow::GetWindowList();
        // List positions run from 1 to the count, and a window without a port widget is skipped.
        for (ArrayIndexT i = 1; i <= windows.GetCount(); ++i) {
            if (QWidget* port = QtPortWidget(*windows[i])) {
                port->setCursor(mCursor);
            }
        }
    }

    QCursor mCursor;
    bool mObscured = false;
    bool mHidden = false;
};

} // namespace

// With data 0xC000 and mask 0xA000 a row gives black, black (the inverting pair), white, then
// thirteen clear pixels.
QImage QtCursorImage(const UInt16 data[16], const UInt16 mask[16]) {
    QImage image(16, 16, QImage::Format_ARGB32);
    for (int v = 0; v < 16; ++v) {
        for (int h = 0; h < 16; ++h) {
            const bool dark = ((data[v] >> (15 - h)) & 1) != 0;
            const bool shown = ((mask[v] >> (15 - h)) & 1) != 0;
            // An inverting pixel has no picture of its own: black stands out on the page.
            image.setPixel(h, v,
                           dark    ? qRgba(0, 0, 0, 255)
                           : shown ? qRgba(255, 255, 255, 255)
                                   : qRgba(0, 0, 0, 0));
        }
    }
    return image;
}

void InstallQtCursors() {
    static QtCursorDisplay display;
    CursorDisplay::Install(&display);
}
