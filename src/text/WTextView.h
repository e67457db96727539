#pragma once
// A view that shows and edits one styled text held by one text engine instance. It keeps the
// engine's view and destination rectangles in step with its frame, image and scrolling, draws
// through the engine, hands keys (sorted by CKeyFilters), clicks and the Edit commands to it,
// blinks the caret while it is the target, scrolls the scroller it lies in while the user drags
// a selection past its frame, and broadcasts "TVCH" whenever the user changes the text.
//
// The text engine draws nothing of a change itself here: it asks the view to be drawn again, so
// that whatever lies under the text (a score under a text sign) is drawn first, in the window's
// update, and the change shows at once without flicker.

#include "LBroadcaster.h"
#include "LCommander.h"
#include "LDragAndDrop.h"
#include "LPeriodical.h"
#include "LView.h"
#include "TPaneRef.h"
#include "WText.h"
#include "WTextModel.h"

#include <functional>
#include <memory>
#include <vector>

class LScrollerView;

class WTextView : public LView,
                  public LCommander,
                  public LPeriodical,
                  public WText,
                  public LBroadcaster,
                  public LDragAndDrop {
public:
    // Attribute bits (0x8000 and 0x4000 are kept but do nothing in the view).
    enum : UInt16 {
        textAttr_Selectable = 0x2000,       // clicks, the caret, selecting and copying
        textAttr_WordWrap = 0x1000,         // lines break at the frame's width
        textAttr_ScrollerMargins = 0x0400,  // the margins are measured to the enclosing scroller
        textAttr_ActivateScroller = 0x0200, // the scroller is active while the view is the target
    };
    // Flags of InsertText. With insertText_FitLater the image is not fitted to the text: the
    // caller restyles the text first and fits it once, after (laying the text out is most of
    // the cost of inserting it).
    // With insertText_CarriedSizes the styles' sizes are as a copy or a drag carries them.
    enum : SInt16 {
        insertText_ReplaceAll = 1,
        insertText_DrawNow = 2,
        insertText_FitLater = 4,
        insertText_CarriedSizes = 8
    };
    // Commands the view obeys besides the Edit menu's.
    enum : CommandT { cmd_Redo = 28, msg_TabSelect = 201 };
    // Broadcast with the view as parameter after the user changed the text.
    static constexpr MessageT msg_TextViewChanged = MessageT(FourCC("TVCH"));
    // String lists of the Undo item's texts, indexed by the engine's action kind + 1.
    static constexpr ResIDT kUndoTextsID = 128;
    static constexpr ResIDT kRedoTextsID = 129;
    // The most the view scrolls in one step while a selection is dragged outside its frame.
    static constexpr SInt32 sMaxScrollDelta = 32;
    // The flavour of a dragged range with all its formatting (CopyIntoNativeH's block), seen only
    // within the program; other programs get the range's characters as text.
    static constexpr OSType kTransferFlavor = FourCC("WTVr");
    // Colour of the built-in style.
    static constexpr RGBColor WDefaultColor = RGBBlack;

    // The engine gets the options (bit n = engine feature n) and a style from 'Txtr'
    // textTraitsID (0: font 1, plain, 12 points, black, flush left); a nonzero initialTextID
    // puts 'TEXT' initialTextID into it (resNotFound when there is none).
    WTextView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, UInt16 textAttributes,
              SInt16 textTraitsID, SInt16 initialTextID, UInt32 engineOptions);
    // A copy with the source's text, styles and paragraph formats, nothing to undo, in no view
    // and outside the commander chain; it finds its scroller once it is put where one encloses it.
    WTextView(const WTextView& source);
    WTextView& operator=(const WTextView&) = delete;
    ~WTextView() override;

    // The view's own states, clicks and activation, not the engine's of the same names.
    using LView::Activate;
    using LView::Click;
    using LView::Deactivate;
    using LView::IsActive;

    // Creates the engine and sets the view up for it.
    void InitTextView(UInt32 engineOptions);

    // Inserts text (bytes, or a block of them) with the formats given (each may be nullptr) at
    // the selection, or in place of all text with insertText_ReplaceAll; a read-only engine takes
    // it too. With insertText_DrawNow the view is drawn again at once.
    virtual void InsertText(const void* text, SInt32 length, const ByteBlock* styles, const ByteBlock* soup,
                            const ByteBlock* paraFormats, const ByteBlock* rulers, SInt16 flags);
    virtual void InsertText(const ByteBlock* text, const ByteBlock* styles, const ByteBlock* soup,
                            const ByteBlock* paraFormats, const ByteBlock* rulers, SInt16 flags);
    // Inserts at the selection as InsertText does, but never in place of the whole text: the
    // replace-all flag is ignored.
    virtual void InsertCopyText(const ByteBlock* text, const ByteBlock* styles, const ByteBlock* soup,
                                const ByteBlock* paraFormats, const ByteBlock* rulers, SInt16 flags);
    // A range with all its formatting as one block: five counted blocks (4-byte big-endian length,
    // then the bytes) of the engine's TEXT, styl, SOUP, WEpf and WEru streams of the range, the
    // sizes as a drag carries them.
    virtual ByteBlock CopyIntoNativeH(SInt32 start, SInt32 end);
    // Inserts what CopyIntoNativeH made (flags as InsertText's); a missing or damaged block is
    // refused with an exception and nothing is inserted.
    virtual void InsertFromNativeH(const ByteBlock& native, SInt16 flags);
    // Applies the style or the paragraph settings to the selection, then fits the image to the
    // text and reports the change; the engine's result.
    virtual OSErr AESetStyle(UInt16 mode, const TextStyle& style, bool recordable);
    virtual OSErr AESetRuler(UInt32 mode, const WERuler& ruler, bool recordable);
    // The status of a face item: always enabled, checked when the face that runs through the
    // whole selection shares a bit with the item's (or both are plain).
    virtual void StyleCheck(const TextStyle& style, Boolean& outEnabled, Boolean& outUsesMark,
                            UInt16& outMark);
    // True when the selection is not empty and the point (local coordinates) lies in its
    // highlighted area.
    virtual bool IsInSelection(Point local);
    // With the engine's drag-and-drop feature on, a press in the selection that moves drags it
    // through the program's drag: dropped elsewhere in this text it moves there (with Option it is
    // copied), dropped in another text it goes there with its styles (and leaves this one unless
    // copied), dropped on another program it is offered as text and stays; dropped on itself or
    // where nothing takes it, it stays. False when the press did not move: it is a click.
    virtual bool BeginDrag(const SMouseDownEvent& mouseDown);
    // The engine takes drops: its drag-and-drop feature is on and it is not read-only.
    bool TakesDrops();
    // A drop is about to land in this view, dragged from elsewhere; the view may take the keyboard.
    virtual void DropReceived() {}
    // The view's text changed by a drag, into it or out of it, whether or not it is edited.
    virtual void DragChangedText() { UserChangedText(); }

    // The view as a place to drop text. Only a view that takes drops takes any, and only a drag
    // whose every item carries text, while the end of its text is in sight; drags it refuses go to
    // what lies behind it.
    Boolean DragIsAcceptable(DragReference drag) override;
    Boolean LetsRefusedDragsThrough() const override { return true; }
    // Within a scroller, up to sMaxScrollDelta pixels outside the frame count as inside.
    Boolean PointInDropArea(Point globalPoint) override;
    void EnterDropArea(DragReference drag, Boolean dragHasLeftSender) override;
    // Over the text the drop caret shows where the text would land (none within the selection
    // the drag came from), and a drag from another window highlights the view; outside the
    // text, after a moment, the view scrolls toward the mouse.
    void InsideDropArea(DragReference drag) override;
    void LeaveDropArea(DragReference drag) override;
    void HiliteDropArea(DragReference drag) override;
    void UnhiliteDropArea(DragReference drag) override;
    void DoDragReceive(DragReference drag) override;
    // The engine's highlight hook: the view of the engine highlights (or stops); never throws,
    // an error is answered as its code.
    static OSErr MyDragHiliteProc(void* drag, bool hilite, WEReference we);
    bool IsDropHilited() const { return mDropHilited; }

    // Pages of the view when it is printed itself: one page per frame height of whole lines (a
    // line that reaches past the frame starts the next page; a page keeps its first line).
    void CountPanels(UInt32& outHoriz, UInt32& outVert) const override;
    Boolean ScrollToPanel(const PanelSpec& panel) override;
    // The tops of the pages CountPanels found, in the text's coordinates.
    const std::vector<SInt32>& GetPageBreaks() const { return mPageBreaks; }

    // Selects the range (only in a selectable view).
    void SetTextSelection(SInt32 start, SInt32 end) override;
    virtual void SelectAll();
    // The image takes the size of the laid-out text.
    virtual void AdjustImageToText();
    // The engine's view rectangle becomes the frame and its destination rectangle the image.
    virtual void AlignWasteViewRects();
    // Finds the enclosing scroller and measures the margins to it.
    virtual void AdaptToEnclosingScroller();
    // A null pointer leaves that colour as it is.
    virtual void SetForeAndBackColor(const RGBColor* fore, const RGBColor* back);
    // Erases area (local coordinates) with the background colour before the text is drawn.
    virtual void EraseUpdateArea(const Region& area);
    void UserChangedText() override;
    // Moves the view's image to where the engine has scrolled the text.
    void CheckScroll() override;
    // False only for a view lying deeper than directly inside its scroller when the point of the
    // offset is outside the scroller's frame.
    bool CursorInView(SInt32 offset);
    // The nearest enclosing scroller view, or nullptr. Remembered while the view still lies in
    // it and looked for again otherwise.
    LScrollerView* GetScroller();

    Boolean ObeyCommand(CommandT command, void* ioParam) override;
    void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                           Str255& outName) override;
    Boolean HandleKeyPress(const EventRecord& keyEvent) override;
    void SpendTime(const EventRecord& event) override;

    void ResizeFrameBy(SInt32 dw, SInt32 dh, Boolean refresh) override;
    void MoveBy(SInt32 dh, SInt32 dv, Boolean refresh) override;
    void AdaptToNewSurroundings() override;
    void ScrollImageBy(SInt32 dh, SInt32 dv, Boolean refresh) override;
    void ReconcileFrameAndImage(Boolean refresh) override;
    Boolean FocusDraw(LPane* subPane = nullptr) override;
    void ApplyForeAndBackColors() const override;
    void DrawSelf() override;
    void ClickSelf(const SMouseDownEvent& mouseDown) override;
    void AdjustMouseSelf(Point portMouse, const EventRecord& event, RgnHandle outMouseRgn) override;
    void SuperPrintPanel(const PanelSpec& superPanel, RgnHandle superRegion) override;
    // Around a printout: the engine's port, the view's own place, and the engine's view and
    // destination rectangles. An engine error is raised.
    void SavePlace(LStream& outPlace) override;
    void RestorePlace(LStream& inPlace) override;

    // The engine's click loop: scrolls the scroller's view toward the mouse while a selection is
    // dragged outside the frame; false (stop tracking) after a failure.
    static bool MyClickLoop(WEReference we);

    // The view's script model: none until one is given; the view owns it (and frees the one it
    // held), and a copy of the view starts without one.
    virtual WTextModel* GetTextModel() const { return mTextModel.get(); }
    virtual void SetTextModel(WTextModel* model);

    UInt16 GetTextAttributes() const { return mTextAttributes; }
    SInt16 GetScrollerMarginV() const { return mScrollerMarginV; }
    SInt16 GetScrollerMarginH() const { return mScrollerMarginH; }

protected:
    // The same view outside the commander chain, leaving the default commander as it is: a view
    // that joins the chain only while it takes the keyboard.
    WTextView(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, UInt16 textAttributes,
              SInt16 textTraitsID, SInt16 initialTextID, UInt32 engineOptions, LCommander::SOutsideChain);

    void BeTarget() override;
    void DontBeTarget() override;

    // Focuses the view and points the engine at its port (at none when the view cannot draw).
    bool FocusEngine();
    bool IsSelectable() const { return (mTextAttributes & textAttr_Selectable) != 0; }
    bool HasWordWrap() const { return (mTextAttributes & textAttr_WordWrap) != 0; }
    bool IsReadOnly();

    UInt16 mTextAttributes = 0;
    SInt16 mTextTraitsID = 0;
    SInt16 mInitialTextID = 0;
    SInt16 mScrollerMarginV = 0;
    SInt16 mScrollerMarginH = 0;
    bool mHasScroller = false;
    TPaneRef<LScrollerView> mScroller;
    RGBColor mForeColor = RGBBlack;
    RGBColor mBackColor = RGBWhite;
    bool mDeleting = false;
    std::unique_ptr<WTextModel> mTextModel;
    mutable std::vector<SInt32> mPageBreaks; // rebuilt by each CountPanels
    bool mDropHilited = false;
    bool mDragAcceptable = false; // the drag over the view, as it entered
    UInt32 mDragOutsideSince = 0; // ticks when the drag went outside the text; 0 inside

private:
    // The view an engine belongs to ("refc"); the exception "asrt" when it has none.
    static WTextView* ViewOf(WEReference we);
    static void RedrawHook(const LongRect* area, WEReference we);
    void TargetChanged(bool isTarget);
    // The constructors' work: the engine with the options, its rectangles the view's.
    void StartEngine(UInt32 engineOptions);
    // After a change the view did for a caller: the image fits the text, the change is reported
    // and the menus are brought up to date; result is passed on.
    OSErr Changed(OSErr result);
    // The copy constructor's work: the engine with the source's features, text and formats.
    void CopyTextOf(const WTextView& source);
    // Runs a constructor's work; a failure disposes of the engine made so far and goes on.
    void DisposingEngineOnFailure(const std::function<void()>& construct);
    void InsertBytes(const void* text, SInt32 length, const ByteBlock* styles, const ByteBlock* soup,
                     const ByteBlock* paraFormats, const ByteBlock* rulers, SInt16 flags);
    // Inverts the drop highlight: a band two pixels wide inside the frame.
    void InvertDropHilite();
    // The local point of a global one.
    Point GlobalToLocalPoint(Point global) const;
    // The command chain's answer for a key the text leaves alone.
    Boolean PassKeyUp(const EventRecord& keyEvent) { return LCommander::HandleKeyPress(keyEvent); }
};
