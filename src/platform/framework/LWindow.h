#pragma once
// A window: the root view of a pane tree and a commander. Its port is a persistent image that
// all drawing goes into; the window system only shows it. Refresh and InvalPortRect collect an
// update region; UpdatePort erases it and draws the pane tree there. The host runs UpdatePort
// before it shows the port, except while a mouse-tracking loop runs.
//
// Document windows belong to their document (their super commander); palettes float above
// them, never take the keyboard and hide when closed; modal dialogs block the other windows.

#include "LCommander.h"
#include "LView.h"
#include "Region.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class WindowHost;

enum class EWindowKind { Document, Floating, Modal };

struct SWindowInfo {
    EWindowKind kind = EWindowKind::Document;
    Str255 title;
    // The content area in global coordinates; it is kept within the screen's available area.
    Rect bounds{40, 40, 340, 440};
    Boolean hasCloseBox = true;
    // Closing only hides (palettes always; the help window too).
    Boolean hideOnClose = false;
    Boolean resizable = true;
    PaneIDT paneID = PaneIDT_Unspecified;
    SInt32 userCon = 0;
};

class LWindow : public LView, public LCommander {
public:
    static constexpr ClassIDT class_ID = FourCC("wind");

    // Made hidden. super is the document or, when nullptr, the application.
    explicit LWindow(const SWindowInfo& info, LCommander* super = nullptr);
    ~LWindow() override;

    ClassIDT GetClassID() const override { return class_ID; }

    // Every window, frontmost first.
    static const TArray<LWindow*>& GetWindowList();
    static LWindow* FetchWindowObject(GrafPtr port);
    // The screen area windows may use (global coordinates), without menu bar and panels.
    static Rect GetAvailableScreenBounds();
    // The whole main screen (global coordinates), panels included.
    static Rect GetScreenBounds();

    EWindowKind GetKind() const { return mKind; }
    Boolean IsFloating() const { return mKind == EWindowKind::Floating; }
    Boolean HasCloseBox() const { return mHasCloseBox; }
    Boolean IsResizable() const { return mResizable; }
    WindowHost& GetHost() { return *mHost; }

    GrafPtr GetMacPort() const override;

    void Show() override;
    void Hide() override;
    // Brings the window to the front; a window that takes the keyboard becomes active and puts
    // its latent commander chain on duty.
    virtual void Select();

    // The title as the program's own text (Mac Roman; a letter Mac Roman lacks reads as "?").
    void GetDescriptor(Str255& outTitle) const;
    void SetDescriptor(const Str255& title);
    // The title as shown (UTF-8): a score's window is titled with its file's name, which may hold
    // any letter.
    const std::string& GetTitle() const { return mTitle; }
    void SetTitle(std::string_view utf8Title);
    Boolean GetModifiedMark() const { return mModifiedMark; }
    void SetModifiedMark(Boolean modified);

    // The content area in global coordinates. DoSetBounds keeps the whole window, its frame
    // included, within the available screen area, shrinking the content when it is larger; the port
    // and the frame follow its size.
    Rect GetGlobalBounds() const;
    virtual void DoSetBounds(const Rect& globalBounds);
    // The content area nearest to content whose window, reaching margins beyond it on each side
    // (top, left, bottom, right thicknesses), lies within the available area: moved only as far as
    // needed, and shrunk only where the available area is too small for it.
    static Rect KeepFrameOnScreen(const Rect& content, const Rect& margins, const Rect& available);
    // Moves the window so that its frame lies within the available area, as DoSetBounds places it,
    // when it does not (the window system told the frame only after the window was placed).
    void KeepOnScreen();
    // The window system told the shown window's frame (title bar, borders) or a change of it.
    // firstTime: the frame was not known when the window showed, and this is the first word of it;
    // then the window is placed again as Show would have placed it knowing the frame, from the
    // place Show gave it (where it still is: a window manager framing a window reports it at
    // passing places meanwhile), and so are the floating windows the program placed in front of
    // it since. Otherwise it is only kept on the screen, and only when the frame changed.
    void FrameLearnt(Boolean firstTime);
    // Where the program places a document window it would place at content so that no floating
    // window shown covers one of its menu titles (the program's places were made for a menu bar
    // at the top of the screen, not in the window).
    Rect PlaceMenuTitlesClear(const Rect& content) const;
    // The content area nearest to content, for a window whose menu titles lie at titles (global,
    // with the window at content) and whose frame reaches margins beyond its content, where none of
    // the frames covers a menu title: moved right past them; where the window would then reach
    // off the available area, moved down below them instead, shorter where it must be (to half
    // its height at most); content itself where neither helps.
    static Rect MenuTitlesClearOf(const Rect& content, const Rect& titles, const Rect& margins,
                                  const std::vector<Rect>& frames, const Rect& available);
    // Where a palette goes that would stand at content, its frame reaching margins beyond it, so
    // that its frame covers none of the menu titles and none of the frames of the other palettes,
    // whichever of them the window manager raises: moved down below those in its way, or in a
    // column just right of the palettes in its way (and down from there), whichever is nearest
    // and stays above the bottom of the available area; where none has room, moved down below
    // the menu titles alone.
    static Rect FrameClearOf(const Rect& content, const Rect& margins, const std::vector<Rect>& titles,
                             const std::vector<Rect>& frames, const Rect& available);
    void GlobalToPortPoint(Point& ioPoint) const;
    void PortToGlobalPoint(Point& ioPoint) const;

    // Updates (port coordinates).
    void InvalPortRect(const Rect* portRect) override;
    void InvalPortRgn(RgnHandle portRgn) override;
    void ValidPortRect(const Rect* portRect) override;
    Boolean HasUpdate() const { return !mUpdateRgn.IsEmpty(); }
    const Region& GetUpdateRegion() const { return mUpdateRgn; }
    // Erases the update region and draws the pane tree there; the region is empty afterwards.
    virtual void UpdatePort();
    // Erases the rectangle and draws the pane tree there at once, as an update does, leaving the
    // update region as it is: feedback that cannot wait for the update (a control pressed while
    // the mouse is tracked) comes out as the update would draw it.
    void DrawPortRectNow(const Rect& portRect);
    // Moves the port's pixels inside portRect by (dh, dv), with the part of the update region that
    // lies there, and adds the strips the move uncovers to the update region; false (nothing
    // moved) when the window is not shown or the move leaves nothing of the rectangle in place.
    Boolean ScrollPortRect(const Rect& portRect, SInt32 dh, SInt32 dv);

    // Input from the window system (global coordinates in the event records). Mouse-downs and
    // keys go through the application's dispatch when there is an application (its attachments
    // see every event), else straight to the window and the target.
    void DispatchHostEvent(const EventRecord& event);
    // A mouse-down in the window: clicks the pane tree at the port point.
    virtual void HandleClick(const EventRecord& event);
    void AdjustCursor(const EventRecord& event);
    // The tool tip of the control shown at the port point, and its frame in port coordinates
    // (where the tip holds); empty when the pointer rests on no control that has one.
    std::string ToolTipAt(Point portPoint, Rect& outPortArea);
    // The window a modal dialog shown now acts on: the front window that shows and does not float
    // (a score, or the dialog that opens the new one), else the front palette that shows; the
    // dialog itself is passed over. nullptr when no window shows.
    static LWindow* FindModalOwner(const LWindow* dialog);
    // The content area of a window whose frame reaches margins beyond it, with its frame centred
    // over the frame over (as a desktop places a dialog over its window), then moved onto the
    // available area as KeepFrameOnScreen does.
    static Rect CentredOver(const Rect& content, const Rect& margins, const Rect& over,
                            const Rect& available);
    // The visible window whose content holds the global point, frontmost first.
    static LWindow* FindWindowAt(Point globalPoint);
    // The window a click at the global point reaches: the one there, unless a modal window is
    // shown, which keeps clicks from every window but itself (as the window system does).
    static LWindow* FindClickableWindowAt(Point globalPoint);
    // The close box: palettes hide, other windows close.
    virtual void ClickInGoAway();
    // Closing asks the owning document; a window of its own closes at once.
    virtual void AttemptClose();
    // Hides the window, takes it out of the chain and destroys it at the end of the pass.
    virtual void DoClose();
    // The user resized the content area; the window system became active or not.
    void HostResized(SInt32 width, SInt32 height);
    void HostActivated(Boolean active);

    Boolean ObeyCommand(CommandT command, void* ioParam) override;
    void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                           Str255& outName) override;

    // The window an event the host is dispatching belongs to (set by the host around dispatch).
    static LWindow* GetEventWindow() { return sEventWindow; }
    class StEventWindow {
    public:
        explicit StEventWindow(LWindow* window) : mSaved(sEventWindow) { sEventWindow = window; }
        ~StEventWindow() { sEventWindow = mSaved; }
        StEventWindow(const StEventWindow&) = delete;
        StEventWindow& operator=(const StEventWindow&) = delete;

    private:
        LWindow* mSaved;
    };

private:
    void ResizePort(SInt32 width, SInt32 height);
    // Erases the region and draws the pane tree there (port coordinates).
    void DrawRegionNow(Region& region);
    // Floating windows stay in front of the others: raised whenever another window comes forward.
    static void RaiseFloaters();
    // Where the program places a floating window of its own accord, at the size of bounds: at the
    // place its description gives, clear of the menu titles of the score windows shown and, when a
    // window manager frames it, of the other floating windows shown (but those the program places
    // after it), as FrameClearOf has it.
    Rect ProgramPlace(const Rect& bounds) const;
    // The window's frame, global (its content while the frame is not known).
    Rect FrameBounds() const;
    // Where a modal dialog at bounds goes as it shows: centred over the window it acts on, on the
    // screen; bounds when there is none.
    Rect ModalPlace(const Rect& bounds) const;

    struct Port;
    std::unique_ptr<Port> mPort;
    std::unique_ptr<WindowHost> mHost;
    EWindowKind mKind;
    std::string mTitle; // UTF-8
    Boolean mModifiedMark = false;
    Boolean mHasCloseBox;
    Boolean mHideOnClose;
    Boolean mResizable;
    Point mDescribedPlace;           // where the window's description puts its content's top-left corner
    Rect mProgramPlace;              // where the program last placed the floating window of its own accord
    Boolean mAtProgramPlace = false; // shown at the program's place, not at one the user gave
    Rect mShownBounds;               // where the window was placed when it last showed
    Rect mShownMargins;              // the frame it was placed with then, or learnt since
    UInt32 mShownOrder = 0;          // the windows shown later have greater numbers
    Region mUpdateRgn;

    static LWindow* sEventWindow;
};
