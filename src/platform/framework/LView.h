#pragma once
// A pane that holds subpanes and scrolls a 32-bit image inside its frame. Its subpanes are kept
// in drawing order: index 1 is drawn first (the back), the last one is in front and is asked
// first about clicks. A view owns its subpanes and destroys them with itself.

#include "LPane.h"
#include "TArray.h"

#include <memory>
#include <vector>

class LView : public LPane {
public:
    static constexpr ClassIDT class_ID = FourCC("view");

    LView();
    LView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    ~LView() override;

    ClassIDT GetClassID() const override { return class_ID; }

    // Subpanes (drawing order, 1 = back).
    const TArray<LPane*>& GetSubPanes() const { return mSubPanes; }
    void AddSubPane(LPane* sub);    // at the front; taken over
    void RemoveSubPane(LPane* sub); // given back
    void DeleteAllSubPanes();
    // Moves a subpane to position index (1 = back; past the end = front); false when it is not ours.
    Boolean MoveSubPaneTo(LPane* sub, ArrayIndexT index);
    Boolean BringSubPaneToFront(LPane* sub) { return MoveSubPaneTo(sub, mSubPanes.GetCount()); }
    Boolean SendSubPaneToBack(LPane* sub) { return MoveSubPaneTo(sub, 1); }
    LPane* FindPaneByID(PaneIDT id) override;
    // The frontmost visible subpane hit by the port point, or nullptr.
    virtual LPane* FindSubPaneHitBy(SInt32 h, SInt32 v) const;
    // The deepest visible pane at the port point (this view when no subpane is hit).
    LPane* FindDeepSubPaneContaining(SInt32 h, SInt32 v);

    void FinishCreate() override;

    // Image.
    void GetImageSize(SDimension32& outSize) const { outSize = mImageSize; }
    // Where the image's top-left corner is, in port coordinates.
    void GetImageLocation(SPoint32& outLocation) const { outLocation = mImageLocation; }
    // The image point at the frame's top-left corner.
    void GetScrollPosition(SPoint32& outPosition) const;
    void GetScrollUnit(SPoint32& outUnit) const { outUnit = mScrollUnit; }
    void SetScrollUnit(const SPoint32& unit) { mScrollUnit = unit; }
    Boolean GetReconcileOverhang() const { return mReconcileOverhang; }
    void SetReconcileOverhang(Boolean reconcile) { mReconcileOverhang = reconcile; }

    virtual void ResizeImageBy(SInt32 dw, SInt32 dh, Boolean refresh);
    void ResizeImageTo(SInt32 width, SInt32 height, Boolean refresh);
    // Moves the image under the frame: positive deltas show more of its right and bottom.
    virtual void ScrollImageBy(SInt32 dh, SInt32 dv, Boolean refresh);
    void ScrollImageTo(SInt32 left, SInt32 top, Boolean refresh);
    // Scrolls at most so far that the image does not uncover the frame (where it covered it);
    // true when it moved.
    virtual Boolean ScrollPinnedImageBy(SInt32 dh, SInt32 dv, Boolean refresh);
    // The deltas ScrollPinnedImageBy would use.
    void CalcPinnedScroll(SInt32& ioDh, SInt32& ioDv) const;
    // With a local point outside the frame, scrolls one unit toward it (pinned) and redraws at
    // once; true when it scrolled. Tracking loops call it.
    virtual Boolean AutoScrollImage(Point localPoint);
    // Scrolls back an image that a frame or image change left short of the frame's far edges.
    virtual void ReconcileFrameAndImage(Boolean refresh);
    // A subview's image changed size or scrolled (scrollers follow it with their bars).
    virtual void SubImageChanged(LView* /*subView*/) {}

    // Frame changes that involve the image and the subpanes.
    void ResizeFrameBy(SInt32 dw, SInt32 dh, Boolean refresh) override;

    // Coordinates.
    void PortToLocalPoint(Point& ioPoint) const override;
    void LocalToPortPoint(Point& ioPoint) const override;
    Point GetPortOrigin() const override;
    void LocalToImagePoint(Point local, SPoint32& outImage) const;
    void ImageToLocalPoint(const SPoint32& image, Point& outLocal) const;
    // Whether the image rectangle shows in the frame now.
    Boolean ImageRectIntersectsFrame(const SRect32& imageRect) const;

    // Drawing: itself, then its subpanes back to front.
    Boolean FocusDraw(LPane* subPane = nullptr) override;
    void Draw(RgnHandle region) override;
    // The subpanes whose frames meet the bounds of region (port coordinates; nullptr: all), in
    // drawing order. A view of many subpanes (a score's thousands of signs) finds them through an
    // index of the image rows they lie on, instead of asking each.
    void CollectSubPanesMeeting(RgnHandle region, std::vector<LPane*>& outPanes) const;

    // Clicks go to the frontmost subpane hit, or to the view itself.
    void Click(SMouseDownEvent& ioEvent) override;
    void AdjustMouse(Point portMouse, const EventRecord& event, RgnHandle outMouseRgn) override;

    // Printing: the view's panels are frame-sized pieces of its image.
    void PrintPanel(const PanelSpec& panel, RgnHandle region) override;
    Boolean ScrollToPanel(const PanelSpec& panel) override;
    void CountPanels(UInt32& outHoriz, UInt32& outVert) const override;

protected:
    // Whether scrolling may move the pixels that stay in view and draw only what it uncovers:
    // only for a view that draws everything where its image is (nothing pinned to its frame;
    // subpanes that stay put while it scrolls are drawn again all the same).
    virtual Boolean ScrollsByCopying() const { return false; }
    void ShiftInPort(SInt32 dh, SInt32 dv) override;
    void SuperShowChanged(Boolean shown) override;
    void SuperActivateChanged(Boolean active) override;

private:
    friend class LPane;
    // The subpanes by the bands of image rows they lie on. Scrolling moves the image and the
    // subpanes together and leaves it as it is; a subpane added, removed, reordered, moved or
    // resized on its own makes it stale, and it is built again when next asked. Subpanes that stay
    // put while the image scrolls are listed apart and always asked.
    struct SRowIndex {
        bool stale = true;
        SInt64 firstRow = 0; // the image row where the first band begins
        SInt32 bandHeight = 1;
        std::vector<std::vector<ArrayIndexT>> bands;
        std::vector<ArrayIndexT> apart;
    };
    void SubPaneFrameChanged(const LPane& sub);
    void SubPanesChanged();
    const SRowIndex& FreshRowIndex() const;

    TArray<LPane*> mSubPanes;
    mutable std::unique_ptr<SRowIndex> mRowIndex;
    // Set while this view moves its subpanes with its image: their frames keep their places in it.
    bool mMovingSubPanes = false;

protected:
    // Last, next to what a class made from a view adds: writing a score's signs reads each
    // one's image location with its own fields, and they then share cache lines.
    SPoint32 mScrollUnit{1, 1};
    Boolean mReconcileOverhang = false;
    SDimension32 mImageSize;
    SPoint32 mImageLocation;
};

// What a copy of a view is made from: the source's frame (where it is in the port: the copy has no
// superview yet), states, bindings and user constant, but not its pane ID, and its image.
SPaneInfo PaneInfoForCopy(const LPane& source);
SViewInfo ViewInfoForCopy(const LView& source);
