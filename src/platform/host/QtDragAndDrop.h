#pragma once
// Drag and drop with Qt: drags the program starts follow the mouse as Qt drags carrying the drag
// record as MIME data (QtDragMime) under the drag image; the ports of Qt-hosted windows receive
// drops from this program and others and hand them to their drop areas through a drag tracker.

#include <memory>

class LWindow;
class QDragEnterEvent;
class QDragLeaveEvent;
class QDragMoveEvent;
class QDropEvent;
class QTimer;
class QWidget;

// Makes TrackDrag run a Qt drag from now on.
void InstallQtDragService();

// The drops over one window's port widget: the port widget forwards its drag events.
class QtDropReceiver {
public:
    QtDropReceiver(LWindow& window, QWidget& portWidget);
    ~QtDropReceiver();
    QtDropReceiver(const QtDropReceiver&) = delete;
    QtDropReceiver& operator=(const QtDropReceiver&) = delete;

    void Enter(QDragEnterEvent& event);
    void Move(QDragMoveEvent& event);
    void Leave(QDragLeaveEvent& event);
    void Drop(QDropEvent& event);

    // This process's drag is over (dropped or cancelled): areas that kept it while it was
    // outside their window let it go.
    static void OwnDragEnded();

private:
    struct Tracking;
    // Follows the mouse to the event's position and accepts the event when the area under it
    // takes the drag.
    void Follow(QDragMoveEvent& event);
    // The mouse while outside the window, for the area that keeps the drag.
    void FollowOutside();
    void End();

    LWindow& mWindow;
    QWidget& mPort;
    std::unique_ptr<Tracking> mTracking;
    std::unique_ptr<QTimer> mFollower; // runs while the drag is outside and an area keeps it
};
