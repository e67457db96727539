#include "QtEventSource.h"

#include "MouseTracking.h"
#include "QtEvents.h"
#include "TickClock.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTimer>

#include <deque>

class QtEventSource::Filter : public QObject {
public:
    Filter() {
        mHeartbeat.setInterval(16); // about one tick
        mHeartbeat.start();
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~Filter() override {
        if (QCoreApplication* app = QCoreApplication::instance()) {
            app->removeEventFilter(this);
        }
    }

    bool eventFilter(QObject* receiver, QEvent* event) override {
        if (!InMouseTracking()) {
            releaseSeen = false;
        } else if (releaseSeen && IsInput(event->type())) {
            // The loop has had its release and ends at its next look at the button; input that
            // came after it belongs to whatever follows the loop. It is kept for then, not taken
            // as the loop's (a click would restart the drag) nor dropped. Windows pass it on to
            // their widgets, where it waits.
            if (receiver->isWidgetType()) {
                QCoreApplication::postEvent(receiver, event->clone());
                return true;
            }
            return false;
        }
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            const QPoint global = mouse->globalPosition().toPoint();
            location = Point{global.y(), global.x()};
            buttonDown = (mouse->buttons() & Qt::LeftButton) != 0;
            modifiers = ModifiersFromQt(mouse->modifiers());
            if (event->type() != QEvent::MouseMove) {
                userEventSeen = true;
            }
            // Seen last by the widget, after its window: from then on input waits (above).
            if (event->type() == QEvent::MouseButtonRelease && !buttonDown && InMouseTracking() &&
                receiver->isWidgetType()) {
                releaseSeen = true;
            }
            // The tracking loop owns the mouse: widgets see neither its moves nor its release.
            return InMouseTracking() && receiver->isWidgetType();
        }
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto* key = static_cast<QKeyEvent*>(event);
            modifiers = ModifiersFromQt(key->modifiers());
            // The event may carry the state from before the key changed it.
            if (const UInt16 bit = ModifierOfKey(key->key())) {
                modifiers = event->type() == QEvent::KeyPress ? (modifiers | bit) : (modifiers & ~bit);
            }
            if (event->type() == QEvent::KeyPress) {
                userEventSeen = true;
            }
            return InMouseTracking() && receiver->isWidgetType();
        }
        case QEvent::ApplicationStateChange:
            if (receiver == QCoreApplication::instance()) {
                const bool active = QGuiApplication::applicationState() == Qt::ApplicationActive;
                EventRecord os;
                os.what = osEvt;
                os.message = (1u << 24) | (active ? 1u : 0u); // suspend/resume, bit 0 = resume
                os.when = TickCount();
                os.where = location;
                os.modifiers = modifiers;
                pending.push_back(os);
            }
            return false;
        default:
            return false;
        }
    }

    static bool IsInput(QEvent::Type type) {
        switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
            return true;
        default:
            return false;
        }
    }

    void Pump() { QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents); }

    QTimer mHeartbeat;
    Point location;
    bool buttonDown = false;
    UInt16 modifiers = 0;
    bool userEventSeen = false;
    // The button went up during the tracking loop that pumps now.
    bool releaseSeen = false;
    std::deque<EventRecord> pending;
};

QtEventSource::QtEventSource() : mFilter(std::make_unique<Filter>()) {}

QtEventSource::~QtEventSource() {
    if (EventSource::Current() == this) {
        EventSource::Install(nullptr);
    }
}

bool QtEventSource::NextEvent(EventRecord& outEvent) {
    mFilter->userEventSeen = false;
    outEvent = EventRecord();
    if (mFilter->pending.empty()) {
        mFilter->Pump();
    }
    if (!mFilter->pending.empty()) {
        outEvent = mFilter->pending.front();
        mFilter->pending.pop_front();
        return true;
    }
    return mFilter->userEventSeen;
}

void QtEventSource::PumpTracking() {
    mFilter->Pump();
}

bool QtEventSource::ButtonIsDown() const {
    return mFilter->buttonDown;
}

Point QtEventSource::MouseLocation() const {
    return mFilter->location;
}

UInt16 QtEventSource::KeyModifiers() const {
    return mFilter->modifiers;
}

SInt32 QtEventSource::DesktopDragDistance() const {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr
               ? QGuiApplication::styleHints()->startDragDistance()
               : EventSource::DesktopDragDistance();
}

void QtEventSource::PostEvent(const EventRecord& event) {
    mFilter->pending.push_back(event);
}
