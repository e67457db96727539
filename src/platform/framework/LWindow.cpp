#include "LWindow.h"

#include "Geometry.h"
#include "LApplication.h"
#include "LControl.h"
#include "LSingleDoc.h"
#include "MacRoman.h"
#include "MouseTracking.h"
#include "QDHost.h"
#include "QuickDraw.h"
#include "UDeferredDelete.h"
#include "WindowHost.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <optional>

// --- Hosts -----------------------------------------------------------------------------------

namespace {

WindowHost::Factory& TheFactory() {
    static WindowHost::Factory factory;
    return factory;
}

// A window nobody shows: it keeps its bounds, and its port works as on screen.
class HeadlessWindowHost final : public WindowHost {
public:
    void SetTitle(const std::string&) override {}
    void SetModifiedMark(Boolean) override {}
    void Show() override {}
    void Hide() override {}
    void Select() override {}
    Rect GetContentBounds() const override { return mBounds; }
    void SetContentBounds(const Rect& globalBounds) override { mBounds = globalBounds; }
    void UpdatePending() override {}
    void PortChanged(const Rect&) override {}

private:
    Rect mBounds;
};

TArray<LWindow*>& Windows() {
    static TArray<LWindow*> list;
    return list;
}

Point LocaliseMouse(Point global) {
    GlobalToLocal(&global);
    return global;
}

// A window's port sits at the window's content on the screen.
bool PlaceWindowPort(GrafPtr port, Point& globalTopLeft) {
    if (LWindow* window = LWindow::FetchWindowObject(port)) {
        globalTopLeft = Point{0, 0};
        window->PortToGlobalPoint(globalTopLeft);
        return true;
    }
    return false;
}

} // namespace

void WindowHost::InstallFactory(Factory factory) {
    TheFactory() = std::move(factory);
}

std::unique_ptr<WindowHost> WindowHost::Make(LWindow& window) {
    if (TheFactory()) {
        return TheFactory()(window);
    }
    return std::make_unique<HeadlessWindowHost>();
}

// --- The port --------------------------------------------------------------------------------

struct LWindow::Port {
    QImage image;
    std::unique_ptr<GrafPort> port;
};

LWindow* LWindow::sEventWindow = nullptr;

LWindow::LWindow(const SWindowInfo& info, LCommander* super)
    : LCommander(super != nullptr ? super : LApplication::GetApplication()), mPort(std::make_unique<Port>()),
      mKind(info.kind), mTitle(MacRomanToUtf8(info.title.View())), mHasCloseBox(info.hasCloseBox),
      mHideOnClose(info.hideOnClose || info.kind == EWindowKind::Floating), mResizable(info.resizable) {
    mPaneID = info.paneID;
    mUserCon = info.userCon;
    mVisible = false;
    mPort->image = QImage(1, 1, QImage::Format_RGB32);
    mPort->image.fill(Qt::white);
    mPort->port = NewImagePort(mPort->image);
    Windows().AddItem(this);
    SetMouseLocaliser(&LocaliseMouse);
    InstallPortPlacement(&PlaceWindowPort);
    mHost = WindowHost::Make(*this);
    mHost->SetTitle(mTitle);
    mDescribedPlace = Point{info.bounds.top, info.bounds.left};
    DoSetBounds(info.bounds);
}

LWindow::~LWindow() {
    // Hiding the window and destroying its panes may have the window system activate windows at
    // once: the target leaves this window first, and what arrives for it from now on is dropped.
    EndCommanding();
    EndLife();
    if (sEventWindow == this) {
        sEventWindow = nullptr;
    }
    Windows().Remove(this);
    DeleteAllSubPanes(); // while the port they may touch still exists
    if (GetPort() == mPort->port.get()) {
        SetPort(nullptr);
    }
    mHost.reset();
}

const TArray<LWindow*>& LWindow::GetWindowList() {
    return Windows();
}

LWindow* LWindow::FetchWindowObject(GrafPtr port) {
    if (port == nullptr) {
        return nullptr;
    }
    for (LWindow* window : Windows()) {
        if (window->mPort->port.get() == port) {
            return window;
        }
    }
    return nullptr;
}

LWindow* LWindow::FindWindowAt(Point globalPoint) {
    for (LWindow* window : Windows()) {
        if (window->IsVisible() && PtInRect(globalPoint, window->GetGlobalBounds())) {
            return window;
        }
    }
    return nullptr;
}

LWindow* LWindow::FindClickableWindowAt(Point globalPoint) {
    LWindow* window = FindWindowAt(globalPoint);
    for (LWindow* modal : Windows()) {
        if (modal->IsVisible() && modal->GetKind() == EWindowKind::Modal) {
            return window == modal ? window : nullptr;
        }
    }
    return window;
}

namespace {
// The main screen, whole or the part windows may use; a fixed screen without a display.
Rect MainScreenRect(bool availableOnly) {
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const QRect r = availableOnly ? screen->availableGeometry() : screen->geometry();
            return MakeRect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
        }
    }
    return MakeRect(0, 0, 1024, 768);
}
} // namespace

Rect LWindow::GetAvailableScreenBounds() {
    return MainScreenRect(true);
}

Rect LWindow::GetScreenBounds() {
    return MainScreenRect(false);
}

GrafPtr LWindow::GetMacPort() const {
    return mPort->port.get();
}

void LWindow::ResizePort(SInt32 width, SInt32 height) {
    width = std::max<SInt32>(width, 1);
    height = std::max<SInt32>(height, 1);
    if (mPort->image.width() != width || mPort->image.height() != height) {
        // Same image object: the port's device keeps referring to it.
        mPort->image = QImage(width, height, QImage::Format_RGB32);
        mPort->image.fill(Qt::white);
    }
    const SInt32 dw = width - mFrameSize.width;
    const SInt32 dh = height - mFrameSize.height;
    ResizeFrameBy(dw, dh, false);
    ResizeImageBy(dw, dh, false);
    Refresh();
}

// --- Showing ---------------------------------------------------------------------------------

namespace {

// The frame of a window at content whose frame reaches margins beyond it.
Rect FrameAround(const Rect& content, const Rect& margins) {
    return MakeRect(content.left - margins.left, content.top - margins.top, content.right + margins.right,
                    content.bottom + margins.bottom);
}

// The first of the areas that shares a pixel with r (a frame and titles, say), or nullptr.
const Rect* FirstInWay(const Rect& r, const std::vector<Rect>& areas) {
    Rect common;
    for (const Rect& area : areas) {
        if (SectRect(r, area, common)) {
            return &area;
        }
    }
    return nullptr;
}

} // namespace

void LWindow::Show() {
    if (!IsVisible()) {
        static UInt32 sShown = 0;
        mShownOrder = ++sShown;
        const Rect bounds = GetGlobalBounds();
        // At a place the program gave it, not one the user gave: placed anew from the place its
        // description gives, clear of the menus and of the other palettes.
        mAtProgramPlace =
            IsFloating() && ((bounds.top == mDescribedPlace.v && bounds.left == mDescribedPlace.h) ||
                             (bounds.top == mProgramPlace.top && bounds.left == mProgramPlace.left));
        // The window system tells the frame a window gets only now and then: placed before it
        // was known, the window may reach off the screen.
        const Rect place = KeepFrameOnScreen(mAtProgramPlace               ? ProgramPlace(bounds)
                                             : mKind == EWindowKind::Modal ? ModalPlace(bounds)
                                                                           : bounds,
                                             mHost->GetFrameMargins(), GetAvailableScreenBounds());
        if (place != bounds) {
            DoSetBounds(place);
        }
        if (mAtProgramPlace) {
            mProgramPlace = GetGlobalBounds();
        }
        mShownBounds = GetGlobalBounds();
        mShownMargins = mHost->GetFrameMargins();
    }
    LView::Show();
    mHost->Show();
    // Floaters stay in front of documents, never of a modal dialog, which must stay reachable.
    if (mKind == EWindowKind::Document) {
        RaiseFloaters();
    } else if (mKind == EWindowKind::Modal) {
        mHost->Select();
    }
}

Rect LWindow::ProgramPlace(const Rect& bounds) const {
    const Rect margins = mHost->GetFrameMargins();
    // Framed by a window manager, palettes have title bars to drag them by, which another palette
    // must not hide; without a frame (no window manager) they open at their places, one over the
    // other.
    const bool framed = margins != Rect{};
    std::vector<Rect> titles;
    std::vector<Rect> frames;
    for (LWindow* window : Windows()) {
        if (window == this || !window->IsVisible()) {
            continue;
        }
        if (window->mKind == EWindowKind::Document) {
            titles.push_back(window->mHost->GetMenuTitlesBounds());
        } else if (framed && window->IsFloating() &&
                   !(window->mAtProgramPlace && window->mShownOrder > mShownOrder)) {
            frames.push_back(window->FrameBounds());
        }
    }
    const Rect described = MakeRect(mDescribedPlace.h, mDescribedPlace.v, mDescribedPlace.h + bounds.Width(),
                                    mDescribedPlace.v + bounds.Height());
    return FrameClearOf(described, margins, titles, frames, GetAvailableScreenBounds());
}

LWindow* LWindow::FindModalOwner(const LWindow* dialog) {
    LWindow* palette = nullptr;
    for (LWindow* window : Windows()) {
        if (window == dialog || !window->IsVisible()) {
            continue;
        }
        if (!window->IsFloating()) {
            return window;
        }
        if (palette == nullptr) {
            palette = window;
        }
    }
    return palette;
}

Rect LWindow::CentredOver(const Rect& content, const Rect& margins, const Rect& over, const Rect& available) {
    const SInt32 frameWidth = margins.left + content.Width() + margins.right;
    const SInt32 frameHeight = margins.top + content.Height() + margins.bottom;
    const SInt32 left = over.left + (over.Width() - frameWidth) / 2 + margins.left;
    const SInt32 top = over.top + (over.Height() - frameHeight) / 2 + margins.top;
    return KeepFrameOnScreen(MakeRect(left, top, left + content.Width(), top + content.Height()), margins,
                             available);
}

Rect LWindow::ModalPlace(const Rect& bounds) const {
    const LWindow* owner = FindModalOwner(this);
    if (owner == nullptr) {
        return bounds;
    }
    Rect margins = mHost->GetFrameMargins();
    if (margins == Rect{}) {
        // Not framed yet (some window managers tell a new window's frame only once it shows, and
        // a dialog moved after it showed lost the first click given to it): framed as the window
        // it goes over is, without that window's menu bar.
        margins = owner->mHost->GetFrameMargins();
        margins.top = std::max<SInt32>(margins.top - owner->mHost->GetMenuTitlesBounds().Height(), 0);
    }
    return CentredOver(bounds, margins, owner->FrameBounds(), GetAvailableScreenBounds());
}

Rect LWindow::FrameBounds() const {
    return FrameAround(GetGlobalBounds(), mHost->GetFrameMargins());
}

void LWindow::KeepOnScreen() {
    const Rect bounds = GetGlobalBounds();
    if (KeepFrameOnScreen(bounds, mHost->GetFrameMargins(), GetAvailableScreenBounds()) != bounds) {
        DoSetBounds(bounds);
    }
}

void LWindow::FrameLearnt(Boolean firstTime) {
    if (!IsVisible()) {
        return;
    }
    const Rect margins = mHost->GetFrameMargins();
    if (!firstTime) {
        // Placed with this frame already: nothing learnt (and a window manager framing a window
        // reports it at passing places meanwhile, which are no places to move it from).
        if (margins != mShownMargins) {
            mShownMargins = margins;
            KeepOnScreen();
        }
        return;
    }
    mShownMargins = margins;
    const Rect available = GetAvailableScreenBounds();
    if (mAtProgramPlace) {
        // It, then each floating window the program placed in front of it since, clear of those
        // shown before.
        std::vector<LWindow*> floaters;
        for (LWindow* window : Windows()) {
            if (window->IsFloating() && window->IsVisible() && window->mAtProgramPlace &&
                window->mShownOrder >= mShownOrder) {
                floaters.push_back(window);
            }
        }
        std::sort(floaters.begin(), floaters.end(),
                  [](const LWindow* a, const LWindow* b) { return a->mShownOrder < b->mShownOrder; });
        for (LWindow* window : floaters) {
            const Rect now = window == this ? mShownBounds : window->GetGlobalBounds();
            if (window != this &&
                (now.top != window->mProgramPlace.top || now.left != window->mProgramPlace.left)) {
                continue; // moved by the user since
            }
            const Rect clear =
                KeepFrameOnScreen(window->ProgramPlace(now), window->mHost->GetFrameMargins(), available);
            if (clear != window->GetGlobalBounds() || clear != now) {
                window->DoSetBounds(clear);
            }
            window->mProgramPlace = window->GetGlobalBounds();
        }
        return;
    }
    // A dialog stays where it showed (only kept on the screen): moved just after it showed, it
    // lost the first click the user gave it.
    Rect place = KeepFrameOnScreen(mShownBounds, margins, available);
    if (mKind == EWindowKind::Document && place != mShownBounds) {
        // Moved for its frame: where no palette covers its menu titles.
        place = PlaceMenuTitlesClear(place);
    }
    if (place != GetGlobalBounds() || place != mShownBounds) {
        DoSetBounds(place);
    }
}

Rect LWindow::PlaceMenuTitlesClear(const Rect& content) const {
    std::vector<Rect> frames;
    for (LWindow* window : Windows()) {
        if (window->IsFloating() && window->IsVisible()) {
            frames.push_back(window->FrameBounds());
        }
    }
    // Where the titles lie with the window at content.
    Rect titles = mHost->GetMenuTitlesBounds();
    const Rect now = GetGlobalBounds();
    OffsetRect(titles, content.left - now.left, content.top - now.top);
    return MenuTitlesClearOf(content, titles, mHost->GetFrameMargins(), frames, GetAvailableScreenBounds());
}

Rect LWindow::MenuTitlesClearOf(const Rect& content, const Rect& titles, const Rect& margins,
                                const std::vector<Rect>& frames, const Rect& available) {
    if (EmptyRect(titles)) {
        return content;
    }
    // Each step clears the titles of one more frame: as many steps as frames at most.
    Rect right = content;
    Rect at = titles;
    for (size_t step = 0; step < frames.size(); ++step) {
        const Rect* frame = FirstInWay(at, frames);
        if (frame == nullptr) {
            break;
        }
        const SInt32 dh = frame->right - at.left;
        OffsetRect(right, dh, 0);
        OffsetRect(at, dh, 0);
    }
    if (FirstInWay(at, frames) == nullptr && right.right + margins.right <= available.right) {
        return right;
    }
    Rect down = content;
    at = titles;
    for (size_t step = 0; step < frames.size(); ++step) {
        const Rect* frame = FirstInWay(at, frames);
        if (frame == nullptr) {
            break;
        }
        const SInt32 dv = frame->bottom - at.top;
        OffsetRect(down, 0, dv);
        OffsetRect(at, 0, dv);
    }
    // Shorter rather than back up under the frames.
    down.bottom = std::min(down.bottom, available.bottom - margins.bottom);
    if (FirstInWay(at, frames) == nullptr && down.bottom - down.top >= (content.bottom - content.top) / 2) {
        return down;
    }
    return content;
}

Rect LWindow::FrameClearOf(const Rect& content, const Rect& margins, const std::vector<Rect>& titles,
                           const std::vector<Rect>& frames, const Rect& available) {
    std::optional<Rect> nearest;
    Rect column = content;
    // Each column starts right of a frame in the one before: as many columns as frames at most.
    for (size_t columns = 0; columns <= frames.size(); ++columns) {
        Rect placed = column;
        SInt32 right = FrameAround(column, margins).left; // of the frames in its way
        // Each step moves it below one more area.
        for (size_t step = 0; step <= titles.size() + frames.size(); ++step) {
            const Rect frame = FrameAround(placed, margins);
            const Rect* inWay = FirstInWay(frame, titles);
            if (inWay == nullptr) {
                inWay = FirstInWay(frame, frames);
                if (inWay != nullptr) {
                    right = std::max(right, inWay->right);
                }
            }
            if (inWay == nullptr) {
                break;
            }
            OffsetRect(placed, 0, inWay->bottom - frame.top);
        }
        const Rect frame = FrameAround(placed, margins);
        const auto distance = [&content](const Rect& r) {
            return r.left - content.left + r.top - content.top;
        };
        if (FirstInWay(frame, titles) == nullptr && FirstInWay(frame, frames) == nullptr &&
            frame.bottom <= available.bottom && (!nearest || distance(placed) < distance(*nearest))) {
            nearest = placed;
        }
        const SInt32 dh = right - FrameAround(column, margins).left;
        if (dh <= 0 || FrameAround(column, margins).right + dh > available.right ||
            (nearest && distance(column) + dh >= distance(*nearest))) {
            break;
        }
        OffsetRect(column, dh, 0);
    }
    if (nearest) {
        return *nearest;
    }
    // No room clear of the palettes: clear of the menus at least.
    Rect placed = content;
    for (size_t step = 0; step < titles.size(); ++step) {
        const Rect frame = FrameAround(placed, margins);
        const Rect* inWay = FirstInWay(frame, titles);
        if (inWay == nullptr) {
            break;
        }
        OffsetRect(placed, 0, inWay->bottom - frame.top);
    }
    return placed;
}

void LWindow::Hide() {
    mHost->Hide();
    LView::Hide();
}

void LWindow::Select() {
    Windows().Remove(this);
    Windows().InsertItemsAt(1, 1, this);
    mHost->Select();
    if (!IsFloating()) {
        HostActivated(true);
    }
}

void LWindow::RaiseFloaters() {
    // Back to front, so that the floaters keep their order among themselves.
    const TArray<LWindow*>& windows = Windows();
    for (ArrayIndexT i = windows.GetCount(); i >= 1; --i) {
        if (windows[i]->IsFloating() && windows[i]->IsVisible()) {
            windows[i]->mHost->KeepInFront();
        }
    }
    // A modal dialog stays in front of them: a document can be activated again while one is up
    // (when the menu that opened the dialog closes, say).
    for (ArrayIndexT i = windows.GetCount(); i >= 1; --i) {
        if (windows[i]->GetKind() == EWindowKind::Modal && windows[i]->IsVisible()) {
            windows[i]->mHost->Select();
        }
    }
}

void LWindow::HostActivated(Boolean active) {
    if (IsFloating() || HasEnded()) {
        return;
    }
    if (active) {
        if (Windows().FetchIndexOf(this) != 1) {
            Windows().Remove(this);
            Windows().InsertItemsAt(1, 1, this);
        }
        Activate();
        RestoreTarget();
        if (mKind == EWindowKind::Document) {
            RaiseFloaters();
        }
    } else {
        Deactivate();
    }
}

void LWindow::GetDescriptor(Str255& outTitle) const {
    outTitle = Str255(Utf8ToMacRoman(mTitle));
}

void LWindow::SetDescriptor(const Str255& title) {
    SetTitle(MacRomanToUtf8(title.View()));
}

void LWindow::SetTitle(std::string_view utf8Title) {
    mTitle = std::string(utf8Title);
    mHost->SetTitle(mTitle);
}

void LWindow::SetModifiedMark(Boolean modified) {
    mModifiedMark = modified;
    mHost->SetModifiedMark(modified);
}

// --- Bounds ----------------------------------------------------------------------------------

Rect LWindow::GetGlobalBounds() const {
    return mHost->GetContentBounds();
}

Rect LWindow::KeepFrameOnScreen(const Rect& content, const Rect& margins, const Rect& available) {
    // The room for the content once the frame has its share of the available area.
    const Rect room = MakeRect(available.left + margins.left, available.top + margins.top,
                               available.right - margins.right, available.bottom - margins.bottom);
    const SInt32 width = std::clamp<SInt32>(content.Width(), 1, std::max<SInt32>(room.Width(), 1));
    const SInt32 height = std::clamp<SInt32>(content.Height(), 1, std::max<SInt32>(room.Height(), 1));
    const SInt32 left = std::clamp<SInt32>(content.left, room.left, std::max(room.left, room.right - width));
    const SInt32 top = std::clamp<SInt32>(content.top, room.top, std::max(room.top, room.bottom - height));
    return MakeRect(left, top, left + width, top + height);
}

void LWindow::DoSetBounds(const Rect& globalBounds) {
    const Rect r = KeepFrameOnScreen(globalBounds, mHost->GetFrameMargins(), GetAvailableScreenBounds());
    mHost->SetContentBounds(r);
    ResizePort(r.Width(), r.Height());
}

void LWindow::HostResized(SInt32 width, SInt32 height) {
    if (width != mFrameSize.width || height != mFrameSize.height) {
        ResizePort(width, height);
    }
}

void LWindow::GlobalToPortPoint(Point& ioPoint) const {
    const Rect bounds = GetGlobalBounds();
    ioPoint.h -= bounds.left;
    ioPoint.v -= bounds.top;
}

void LWindow::PortToGlobalPoint(Point& ioPoint) const {
    const Rect bounds = GetGlobalBounds();
    ioPoint.h += bounds.left;
    ioPoint.v += bounds.top;
}

// --- Updates ---------------------------------------------------------------------------------

void LWindow::InvalPortRect(const Rect* portRect) {
    if (portRect == nullptr || EmptyRect(*portRect)) {
        return;
    }
    const bool wasEmpty = mUpdateRgn.IsEmpty();
    mUpdateRgn = Region::Union(mUpdateRgn, Region(*portRect));
    if (wasEmpty) {
        mHost->UpdatePending();
    }
}

void LWindow::InvalPortRgn(RgnHandle portRgn) {
    if (portRgn == nullptr || portRgn->IsEmpty()) {
        return;
    }
    const bool wasEmpty = mUpdateRgn.IsEmpty();
    mUpdateRgn = Region::Union(mUpdateRgn, *portRgn);
    if (wasEmpty) {
        mHost->UpdatePending();
    }
}

void LWindow::ValidPortRect(const Rect* portRect) {
    if (portRect != nullptr) {
        mUpdateRgn = Region::Difference(mUpdateRgn, Region(*portRect));
    }
}

Boolean LWindow::ScrollPortRect(const Rect& portRect, SInt32 dh, SInt32 dv) {
    QImage& image = mPort->image;
    Rect r;
    if (!IsVisible() || !SectRect(portRect, MakeRect(0, 0, image.width(), image.height()), r) ||
        std::abs(dh) >= r.Width() || std::abs(dv) >= r.Height()) {
        return false;
    }
    if (dh == 0 && dv == 0) {
        return true;
    }
    // Rows in the order that reads each one before it is overwritten.
    const SInt32 width = r.Width() - std::abs(dh);
    const SInt32 fromLeft = dh >= 0 ? r.left : r.left - dh;
    const SInt32 toLeft = fromLeft + dh;
    const SInt32 rows = r.Height() - std::abs(dv);
    for (SInt32 i = 0; i < rows; ++i) {
        const SInt32 to = dv > 0 ? r.bottom - 1 - i : r.top + i;
        const auto* src = reinterpret_cast<const QRgb*>(image.constScanLine(to - dv)) + fromLeft;
        auto* dst = reinterpret_cast<QRgb*>(image.scanLine(to)) + toLeft;
        std::memmove(dst, src, size_t(width) * sizeof(QRgb));
    }
    const Region area(r);
    Region pending = Region::Intersection(mUpdateRgn, area);
    pending.Offset(dh, dv);
    Region moved(r);
    moved.Offset(dh, dv);
    const bool wasEmpty = mUpdateRgn.IsEmpty();
    mUpdateRgn =
        Region::Union(Region::Difference(mUpdateRgn, area),
                      Region::Union(Region::Intersection(pending, area), Region::Difference(area, moved)));
    if (wasEmpty && !mUpdateRgn.IsEmpty()) {
        mHost->UpdatePending();
    }
    mHost->PortChanged(r);
    return true;
}

namespace {
class StSavePort {
public:
    StSavePort() : mSaved(GetPort()) {}
    ~StSavePort() { SetPort(mSaved); }
    StSavePort(const StSavePort&) = delete;
    StSavePort& operator=(const StSavePort&) = delete;

private:
    GrafPtr mSaved;
};
} // namespace

void LWindow::UpdatePort() {
    if (mUpdateRgn.IsEmpty() || !IsVisible()) {
        return;
    }
    // Emptied first: drawing may invalidate again, for the next update.
    Region region =
        Region::Intersection(mUpdateRgn, Region(MakeRect(0, 0, mFrameSize.width, mFrameSize.height)));
    mUpdateRgn.SetEmpty();
    if (region.IsEmpty()) {
        return;
    }
    DrawRegionNow(region);
}

void LWindow::DrawPortRectNow(const Rect& portRect) {
    if (!IsVisible()) {
        return;
    }
    Region region =
        Region::Intersection(Region(portRect), Region(MakeRect(0, 0, mFrameSize.width, mFrameSize.height)));
    if (!region.IsEmpty()) {
        DrawRegionNow(region);
    }
}

void LWindow::DrawRegionNow(Region& region) {
    {
        StSavePort savePort;
        FocusDraw();
        SetClip(&region);
        ApplyForeAndBackColors();
        EraseRgn(&region);
        Draw(&region);
    }
    mHost->PortChanged(region.Bounds());
}

// --- Input -----------------------------------------------------------------------------------

void LWindow::DispatchHostEvent(const EventRecord& event) {
    if (HasEnded()) {
        return;
    }
    StEventWindow eventWindow(this);
    if (LApplication* app = LApplication::GetApplication()) {
        app->DispatchEvent(event);
        return;
    }
    switch (event.what) {
    case mouseDown:
        HandleClick(event);
        break;
    case keyDown:
    case autoKey:
        if (LCommander* target = GetTarget()) {
            target->ProcessKeyPress(event);
        }
        break;
    default:
        break;
    }
}

void LWindow::HandleClick(const EventRecord& event) {
    Point where = event.where;
    GlobalToPortPoint(where);
    if (!PointIsInFrame(where.h, where.v)) {
        return;
    }
    if (!IsFloating() && Windows().FetchIndexOf(this) != 1) {
        Select();
    }
    SMouseDownEvent mouseDown;
    mouseDown.wherePort = where;
    mouseDown.whereLocal = where;
    mouseDown.macEvent = event;
    Click(mouseDown);
}

void LWindow::AdjustCursor(const EventRecord& event) {
    Point where = event.where;
    GlobalToPortPoint(where);
    if (PointIsInFrame(where.h, where.v)) {
        AdjustMouse(where, event, nullptr);
    }
}

std::string LWindow::ToolTipAt(Point portPoint, Rect& outPortArea) {
    if (!IsVisible() || !PointIsInFrame(portPoint.h, portPoint.v)) {
        return std::string();
    }
    auto* control = dynamic_cast<LControl*>(FindDeepSubPaneContaining(portPoint.h, portPoint.v));
    if (control == nullptr || control->GetToolTip().empty()) {
        return std::string();
    }
    control->CalcPortFrameRect(outPortArea);
    return control->GetToolTip();
}

void LWindow::ClickInGoAway() {
    ProcessCommand(cmd_Close);
}

void LWindow::AttemptClose() {
    if (auto* doc = dynamic_cast<LSingleDoc*>(GetSuperCommander());
        doc != nullptr && doc->GetWindow() == this) {
        doc->AttemptClose(false);
    } else {
        DoClose();
    }
}

void LWindow::DoClose() {
    Hide();
    // Closed, the window takes no more activations nor events: it can never be the target again.
    EndCommanding();
    LeaveChain();
    UDeferredDelete::Schedule(this);
}

Boolean LWindow::ObeyCommand(CommandT command, void* ioParam) {
    if (command == cmd_Close && mHasCloseBox) {
        if (mHideOnClose) {
            Hide();
        } else {
            AttemptClose();
        }
        return true;
    }
    return LCommander::ObeyCommand(command, ioParam);
}

void LWindow::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                Str255& outName) {
    if (command == cmd_Close && mHasCloseBox) {
        outEnabled = true;
        return;
    }
    LCommander::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
}
