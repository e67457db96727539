#pragma once
// A rectangular area of a window that draws itself and answers the mouse: the base of every
// view, control and score element.
//
// Coordinates:
// - Port coordinates are the window's drawing coordinates (its content area, (0, 0) top left).
//   A pane's frame is a rectangle in port coordinates.
// - A view scrolls a 32-bit image inside its frame; its image location is where the image's
//   top-left corner lies, in port coordinates.
// - Local coordinates are what drawing uses after FocusDraw. A view's local coordinates are its
//   image coordinates; a plain pane uses its superview's local coordinates.

#include "GrafPort.h"
#include "LAttachable.h"
#include "PaneTypes.h"
#include "SMouseDownEvent.h"

#include <memory>

class LStream;
class LView;

class LPane : public virtual LAttachable {
public:
    static constexpr ClassIDT class_ID = FourCC("pane");

    LPane();
    explicit LPane(const SPaneInfo& info);
    // Leaves its superview (which then refreshes nothing: the caller refreshes what it must).
    ~LPane() override;

    virtual ClassIDT GetClassID() const { return class_ID; }

    // Identity.
    PaneIDT GetPaneID() const { return mPaneID; }
    void SetPaneID(PaneIDT id) { mPaneID = id; }
    SInt32 GetUserCon() const { return mUserCon; }
    void SetUserCon(SInt32 userCon) { mUserCon = userCon; }
    // This pane when the ID is its own (views search their subviews too).
    virtual LPane* FindPaneByID(PaneIDT id);

    // Called once the pane and everything around it exist (views: subpanes first).
    virtual void FinishCreate();

    // Superview.
    LView* GetSuperView() const { return mSuperView; }
    // Makes the pane the frontmost subview of view (nullptr: of none). The frame keeps its
    // place in the window. With orient, the pane adapts to its new surroundings' states.
    virtual void PutInside(LView* view, Boolean orient = true);
    // The drawing port: the window's. nullptr when the pane is in no window.
    virtual GrafPtr GetMacPort() const;

    // States. A pane is visible (enabled, active) when it and every view above it are.
    Boolean IsVisible() const;
    // Whether the pane itself is shown (Show, Hide), whatever its superviews are.
    Boolean IsShown() const { return mVisible; }
    Boolean IsEnabled() const;
    Boolean IsActive() const;
    virtual void Show();
    virtual void Hide();
    virtual void Enable();
    virtual void Disable();
    virtual void Activate();
    virtual void Deactivate();

    // Frame.
    void GetFrameSize(SDimension32& outSize) const { outSize = mFrameSize; }
    void GetFrameSize(SDimension16& outSize) const;
    void GetFrameLocation(SPoint32& outLocation) const { outLocation = mFrameLocation; }
    void GetFrameBinding(SBooleanRect& outBinding) const { outBinding = mFrameBinding; }
    void SetFrameBinding(const SBooleanRect& binding) { mFrameBinding = binding; }
    // The frame in port coordinates; false when it does not fit 32 bits (never here).
    Boolean CalcPortFrameRect(Rect& outRect) const;
    // The frame in local coordinates.
    Boolean CalcLocalFrameRect(Rect& outRect) const;
    // The part of the frame that the views above let show, in port coordinates.
    void GetRevealedRect(Rect& outRect) const;
    // The revealed part of the frame in local coordinates; false when nothing shows.
    Boolean CalcRevealedLocalRect(Rect& outRect) const;
    // Whether the frame meets the bounds of region (port coordinates; nullptr: everywhere). A pane
    // draws only inside its frame, so one that misses the region is passed over without focusing
    // it: a score holds thousands of signs, and an update or a printed sheet shows a few hundred.
    Boolean FrameMeets(RgnHandle region) const;

    virtual void ResizeFrameBy(SInt32 dw, SInt32 dh, Boolean refresh);
    void ResizeFrameTo(SInt32 width, SInt32 height, Boolean refresh);
    virtual void MoveBy(SInt32 dh, SInt32 dv, Boolean refresh);
    // Relative to the superview's frame and image respectively.
    void PlaceInSuperFrameAt(SInt32 h, SInt32 v, Boolean refresh);
    void PlaceInSuperImageAt(SInt32 h, SInt32 v, Boolean refresh);

    // The superview's frame changed size by (dw, dh): the bindings decide what follows.
    virtual void AdaptToSuperFrameSize(SInt32 dw, SInt32 dh, Boolean refresh);
    // The superview's image scrolled by (dh, dv): the frame moves with the image.
    virtual void AdaptToSuperScroll(SInt32 dh, SInt32 dv);
    // The pane was put into another view.
    virtual void AdaptToNewSurroundings() {}

    // Coordinates. A plain pane converts through its superview.
    virtual void PortToLocalPoint(Point& ioPoint) const;
    virtual void LocalToPortPoint(Point& ioPoint) const;
    // The local coordinate of the port's top-left pixel while this pane draws.
    virtual Point GetPortOrigin() const;

    // Drawing. FocusDraw makes the window's port current with this pane's origin and clips to
    // what its view reveals; false when there is nothing to draw into.
    virtual Boolean FocusDraw(LPane* subPane = nullptr);
    // Focuses only when the pane shows on screen (visible, revealed, window shown); with
    // alwaysFocus it focuses anyway. Returns whether the pane is exposed and focused.
    Boolean FocusExposed(Boolean alwaysFocus = false);
    // Draws the pane where region (port coordinates; nullptr = everywhere) meets what it reveals.
    virtual void Draw(RgnHandle region);
    virtual void DrawSelf() {}
    // Invalidates the revealed frame: it is drawn at the next update.
    virtual void Refresh();
    virtual void DontRefresh();
    virtual void InvalPortRect(const Rect* portRect);
    virtual void InvalPortRgn(RgnHandle portRgn);
    virtual void ValidPortRect(const Rect* portRect);
    // Sets black on white, the colours panes draw with unless they choose others.
    virtual void ApplyForeAndBackColors() const;

    // Mouse. Click converts the local point, lets attachments see the click, then ClickSelf.
    virtual void Click(SMouseDownEvent& ioEvent);
    virtual void ClickSelf(const SMouseDownEvent&) {}
    // Port coordinates.
    virtual Boolean PointIsInFrame(SInt32 h, SInt32 v) const;
    virtual Boolean IsHitBy(SInt32 h, SInt32 v) { return PointIsInFrame(h, v); }
    // The mouse rests over the pane (port point): attachments, then AdjustMouseSelf.
    virtual void AdjustMouse(Point portMouse, const EventRecord& event, RgnHandle outMouseRgn);
    virtual void AdjustMouseSelf(Point, const EventRecord&, RgnHandle) {}
    // 1 for a single click, 2 for a double click on the same pane, and so on.
    static SInt16 GetClickCount() { return sClickCount; }

    // Printing: the panel is drawn where region meets the revealed frame.
    virtual void PrintPanel(const PanelSpec& panel, RgnHandle region);
    virtual void PrintPanelSelf(const PanelSpec&) { DrawSelf(); }
    virtual void SuperPrintPanel(const PanelSpec& superPanel, RgnHandle superRegion);
    virtual Boolean ScrollToPanel(const PanelSpec&) { return false; }
    virtual void CountPanels(UInt32& outHoriz, UInt32& outVert) const;
    // The pane's place (its frame's location and size), saved before something draws it
    // elsewhere for a while, as a printout does, and put back after (StPanePlaces).
    virtual void SavePlace(LStream& outPlace);
    virtual void RestorePlace(LStream& inPlace);

    // A token that dies with the pane; guards (TPaneRef) watch it.
    std::weak_ptr<void> GetLifeToken() const { return LifeToken(); }

protected:
    virtual void FinishCreateSelf() {}
    virtual void ShowSelf() {}
    virtual void HideSelf() {}
    virtual void EnableSelf() {}
    virtual void DisableSelf() {}
    virtual void ActivateSelf() {}
    virtual void DeactivateSelf() {}
    // The frame (and for views the image and subpanes) moves within the port; no drawing.
    virtual void ShiftInPort(SInt32 dh, SInt32 dv);
    // Runs the own handlers of a state change down the tree; views pass it to subpanes.
    virtual void SuperShowChanged(Boolean shown);
    virtual void SuperActivateChanged(Boolean active);
    // The root view of the pane's tree (its window, when it is in one).
    LView* GetRootView() const;
    // Guards stop answering from here on; destructors call it first.
    void EndLife() {
        mLifeToken.reset();
        mLifeEnded = true;
    }

    // What writing a score's signs reads of each pane (its ID, its frame's size, its superview)
    // comes first, in the cache line of the object's class pointer. In this order the fields
    // leave no holes between them.
    PaneIDT mPaneID = PaneIDT_Unspecified;
    SInt32 mUserCon = 0;
    SDimension32 mFrameSize;
    LView* mSuperView = nullptr;
    SPoint32 mFrameLocation;
    SBooleanRect mFrameBinding;
    Boolean mVisible = true;
    Boolean mEnabled = true;
    Boolean mActive = true;

private:
    friend class LView;
    // Its view's index of subpanes must learn of a frame that changes other than with the view.
    void FrameChangedInSuper();

    // Made when first asked for: a score's tens of thousands of signs are seldom watched, and
    // making one for each cost a good part of reading them.
    const std::shared_ptr<char>& LifeToken() const {
        if (mLifeToken == nullptr && !mLifeEnded) {
            mLifeToken = std::make_shared<char>(0);
        }
        return mLifeToken;
    }
    mutable std::shared_ptr<char> mLifeToken;
    bool mLifeEnded = false;
    // Stays put in the port while its view scrolls (a ruler): its view's index does not keep
    // its place in the image.
    bool mStaysWhileSuperScrolls = false;

    static SInt16 sClickCount;
    static UInt32 sLastClickTick;
    static Point sLastClickPort;
    static std::weak_ptr<void> sLastClickedPane;
};
