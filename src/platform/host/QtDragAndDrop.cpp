#include "QtDragAndDrop.h"

#include "DragService.h"
#include "EntryPointGuard.h"
#include "LDragAndDrop.h"
#include "LDragTracker.h"
#include "LWindow.h"
#include "MacErrors.h"
#include "QtDragMime.h"
#include "QtEvents.h"
#include "QtWindowHost.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QImage>
#include <QMimeData>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

// What the last drop on one of our windows said, for the drag that this process is running.
enum class EDropOutcome { None, Taken, Refused };
EDropOutcome sLastDrop = EDropOutcome::None;
// The drag of this process that has been outside its sender window, by its sender and start.
// Each window rebuilds the drag from its MIME data when the drag enters it, so the mark is kept
// here for the whole drag.
struct SLeftSender {
    bool marked = false;
    const void* sender = nullptr;
    Point start;
    bool Holds(const DragRecord& drag) const {
        return marked && drag.IsFromThisProcess() && drag.GetSenderWindow() == sender &&
               drag.StartMouse() == start;
    }
    void Mark(const DragRecord& drag) {
        *this = SLeftSender{true, drag.GetSenderWindow(), drag.StartMouse()};
    }
};
SLeftSender sOwnDragHasLeftSender;

QPixmap DragPixmap(const DragRecord::Image& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != size_t(image.width) * size_t(image.height)) {
        return {};
    }
    const QImage pixels(reinterpret_cast<const uchar*>(image.pixels.data()), image.width, image.height,
                        image.width * 4, QImage::Format_ARGB32);
    return QPixmap::fromImage(pixels.copy()); // the copy owns its pixels
}

class QtDragService final : public DragService {
public:
    OSErr TrackDrag(DragRecord& drag, const EventRecord&) override {
        QObject* source = QCoreApplication::instance();
        if (const auto* sender = static_cast<const LWindow*>(drag.GetSenderWindow())) {
            if (QWidget* port = QtPortWidget(const_cast<LWindow&>(*sender))) {
                source = port;
            }
        }
        auto* qdrag = new QDrag(source); // deleted by Qt when the drag ends
        qdrag->setMimeData(MimeFromDrag(drag).release());
        const QPixmap pixmap = DragPixmap(drag.GetImage());
        if (!pixmap.isNull()) {
            qdrag->setPixmap(pixmap);
            qdrag->setHotSpot(QPoint(-drag.GetImage().offset.h, -drag.GetImage().offset.v));
        }
        sLastDrop = EDropOutcome::None;
        sOwnDragHasLeftSender = {};
        const Qt::DropAction action = qdrag->exec(Qt::CopyAction | Qt::MoveAction, Qt::MoveAction);
        QtDropReceiver::OwnDragEnded();
        const EDropOutcome outcome = sLastDrop;
        sLastDrop = EDropOutcome::None;
        if (outcome == EDropOutcome::Refused) {
            return OSErr(dragNotAcceptedErr);
        }
        // Another program that took the drop counts as taken too.
        return outcome == EDropOutcome::Taken || action != Qt::IgnoreAction ? OSErr(noErr)
                                                                            : OSErr(userCanceledErr);
    }
};

Point GlobalPoint(const QWidget& widget, const QPointF& local) {
    const QPoint global = widget.mapToGlobal(local.toPoint());
    return Point{global.y(), global.x()};
}

} // namespace

void InstallQtDragService() {
    static QtDragService service;
    DragService::Install(&service);
}

struct QtDropReceiver::Tracking {
    DragRecord drag;
    LDragTracker tracker{drag};
};

namespace {
// The receivers whose area keeps this process's drag while it is outside their window.
std::vector<QtDropReceiver*>& KeepingReceivers() {
    static std::vector<QtDropReceiver*> receivers;
    return receivers;
}
constexpr int kFollowIntervalMs = 50;
} // namespace

void QtDropReceiver::OwnDragEnded() {
    const std::vector<QtDropReceiver*> keeping = KeepingReceivers(); // End() edits the list
    for (QtDropReceiver* receiver : keeping) {
        receiver->End();
    }
}

QtDropReceiver::QtDropReceiver(LWindow& window, QWidget& portWidget)
    : mWindow(window), mPort(portWidget), mFollower(std::make_unique<QTimer>()) {
    mPort.setAcceptDrops(true);
    mFollower->setInterval(kFollowIntervalMs);
    QObject::connect(mFollower.get(), &QTimer::timeout, [this] {
        if (mTracking != nullptr) {
            FollowOutside();
        }
    });
}

QtDropReceiver::~QtDropReceiver() {
    End();
}

void QtDropReceiver::Enter(QDragEnterEvent& event) {
    // Back over one of our windows: no area elsewhere keeps the drag any more.
    OwnDragEnded();
    End();
    auto tracking = std::make_unique<Tracking>();
    if (event.mimeData() == nullptr || !DragFromMime(*event.mimeData(), tracking->drag)) {
        event.ignore();
        return;
    }
    if (sOwnDragHasLeftSender.Holds(tracking->drag)) {
        tracking->drag.MarkHasLeftSenderWindow();
    }
    mTracking = std::move(tracking);
    Follow(event);
    // Qt sends the moves only to a widget that took the enter; whether the drop is welcome is
    // told move by move.
    event.accept();
}

void QtDropReceiver::Move(QDragMoveEvent& event) {
    if (mTracking == nullptr) {
        event.ignore();
        return;
    }
    Follow(event);
}

void QtDropReceiver::Follow(QDragMoveEvent& event) {
    const UInt16 modifiers = ModifiersFromQt(event.modifiers());
    mTracking->drag.SetModifiers(modifiers, mTracking->drag.MouseDownModifiers(), modifiers);
    const Point global = GlobalPoint(mPort, event.position());
    bool acceptable = false;
    CatchAtEntryPoint("drag inside window", [&] {
        mTracking->tracker.MoveTo(&mWindow, global);
        if (mTracking->drag.IsFromThisProcess() &&
            (mTracking->drag.Attributes() & kDragHasLeftSenderWindow) != 0) {
            sOwnDragHasLeftSender.Mark(mTracking->drag);
        }
        LDragAndDrop* area = mTracking->tracker.CurrentArea();
        acceptable = area != nullptr && area->DragIsAcceptable(&mTracking->drag);
    });
    if (acceptable) {
        event.setDropAction(event.proposedAction());
        event.accept();
    } else {
        event.ignore();
    }
}

void QtDropReceiver::Leave(QDragLeaveEvent& event) {
    event.accept();
    if (mTracking != nullptr && mTracking->drag.IsFromThisProcess() &&
        mTracking->drag.GetSenderWindow() == &mWindow) {
        sOwnDragHasLeftSender.Mark(mTracking->drag);
    }
    if (mTracking != nullptr && mTracking->drag.IsFromThisProcess() &&
        mTracking->tracker.CurrentArea() != nullptr) {
        // Qt tells the window no more of the drag's moves, yet an area may keep our own drag
        // beyond its edge to scroll: follow the mouse until the area lets go or the drag ends.
        FollowOutside();
        if (mTracking != nullptr) {
            mFollower->start();
            KeepingReceivers().push_back(this);
            return;
        }
    }
    End();
}

void QtDropReceiver::FollowOutside() {
    const QPoint global = QCursor::pos();
    CatchAtEntryPoint("drag outside window", [&] {
        mTracking->tracker.MoveTo(&mWindow, Point{global.y(), global.x()});
    });
    if (mTracking->tracker.CurrentArea() == nullptr) {
        End();
    }
}

void QtDropReceiver::Drop(QDropEvent& event) {
    OwnDragEnded();
    if (mTracking == nullptr) {
        event.ignore();
        return;
    }
    const bool fromThisProcess = mTracking->drag.IsFromThisProcess();
    bool overArea = false;
    bool taken = false;
    CatchAtEntryPoint("drop", [&] {
        mTracking->tracker.MoveTo(&mWindow, GlobalPoint(mPort, event.position()));
        overArea = mTracking->tracker.CurrentArea() != nullptr;
        taken = mTracking->tracker.Drop(ModifiersFromQt(event.modifiers()));
    });
    if (fromThisProcess) {
        sOwnDragHasLeftSender = {}; // the drag is over
        // Dropped beside every area: as if dropped nowhere.
        sLastDrop = taken ? EDropOutcome::Taken : overArea ? EDropOutcome::Refused : EDropOutcome::None;
    }
    if (taken) {
        event.setDropAction(event.proposedAction());
        event.accept();
    } else {
        event.ignore();
    }
    End();
}

void QtDropReceiver::End() {
    auto& keeping = KeepingReceivers();
    keeping.erase(std::remove(keeping.begin(), keeping.end(), this), keeping.end());
    mFollower->stop();
    if (mTracking != nullptr) {
        CatchAtEntryPoint("drag left window", [&] { mTracking->tracker.Leave(); });
        mTracking.reset();
    }
}
