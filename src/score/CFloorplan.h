#pragma once
// A floor plan: a small stage plan on a score page whose subviews are the signs placed on it
// (floor pins, paths, lines, curves, texts). It draws the stage outline with its guides, writes
// its record followed by the records of its signs, and turns arrowed paths into floor pins.

#include "CScoreArea.h"

#include <vector>

class CFloorplan;
class CKSDoc;
class CRotator;

// A floor plan's attributes as the floor-plan dialogs fill them.
struct SFloorplanInfo {
    SPoint32 location; // frame location, relative to the parent's frame
    SDimension16 size; // frame size in pixels
    SInt16 measureNumber = 0;
    SInt16 sideMarks = 0;
    SInt16 bottomMarks = 0;
    UInt8 grid = 0;
    UInt8 centerMark = 0;
    SInt16 captionPad = 0;
    SInt16 wings = 0;
    UInt8 resize = 0;
    UInt8 atBottom = 0; // placed below the staves
    UInt8 atRight = 0;  // placed at the right of the page
    SInt16 lineThickness = 0;
    CFloorplan* floorplan = nullptr;
};

class CFloorplan : public CScoreArea {
public:
    static constexpr UInt8 kRecordType = 3;
    static constexpr OSType kUserCon = FourCC("Flpl");
    // Which side of the stage is open: the audience's view (top) or the director's (bottom).
    static constexpr SInt16 NormalFloorplan = 0;
    static constexpr SInt16 DirectorsFloorplan = 1;
    // The first file version whose records carry the view type.
    static constexpr SInt16 kFirstTypedVersion = 4401;

    // What the floor plan needs of the sign kinds, installed by them.
    struct SSignHooks {
        // A new floor pin of the preference's kind (1 white, 2 black, 3 tack) at direction 0,
        // sized for the current magnification.
        CRotator* (*makeFloorPin)(SInt32 kind) = nullptr;
        // Turns a queued palette pin into the floor pin of the same kind and direction; false
        // for every other sign.
        bool (*makeFloorPinOf)(CSymbol* queued) = nullptr;
        // Whether sign is a plain text (captions are texts in the caption pad).
        bool (*isText)(const CSymbol* sign) = nullptr;
    };
    static void SetSignHooks(const SSignHooks& hooks);
    static const SSignHooks& GetSignHooks();
    // Replaces an arrowed path sign by floor pins at its arrow ends (InsertNewPin) and removes
    // it (RemoveSign); returns false, changing nothing, for a sign not of its kind.
    using EndpointHandler = bool (*)(CFloorplan& plan, CSymbol* sign);
    static void AddEndpointHandler(EndpointHandler handler);

    // An empty floor plan (the old-file import): all counts, flags and pads 0, normal view.
    CFloorplan(LWindow* window, const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    // From the record: its attributes and side; its frame takes the record's size and stands at
    // the record's location in parent, into which it puts itself. Registers with window as a
    // drop area. Negative counts and pads count as 0.
    CFloorplan(LWindow* window, LView* parent, const SPaneInfo& paneInfo, const SViewInfo& viewInfo,
               const SFloorplanInfo& info);
    // Reads the record's fields after its type code; counts and pads are bounded.
    CFloorplan(CHandleStream& stream, SInt16 version);
    // Its attributes, side, thickness and frame with a new view identifier; not its signs and
    // in no view.
    CFloorplan(const CFloorplan& source);
    // Leaves the floor-plan list of its score.
    ~CFloorplan() override;

    // ---- Attributes.
    void SetDoc(CKSDoc* doc) { mDoc = doc; }
    CKSDoc* GetDoc() const { return mDoc; }
    Boolean IsAtRight() const { return mAtRight != 0; }
    void SetAtRight(Boolean atRight) { mAtRight = atRight ? 1 : 0; }
    Boolean IsAtBottom() const { return mAtBottom != 0; }
    void SetAtBottom(Boolean atBottom) { mAtBottom = atBottom ? 1 : 0; }
    void SetMeasureNumber(SInt16 number) { mMeasureNumber = number; }
    SInt16 GetMeasureNumber() const { return mMeasureNumber; }
    void SetSideMarks(SInt16 n) { mSideMarks = NotNegative(n); }
    SInt16 GetSideMarks() const { return mSideMarks; }
    void SetBottomMarks(SInt16 n) { mBottomMarks = NotNegative(n); }
    SInt16 GetBottomMarks() const { return mBottomMarks; }
    void SetCenterMark(UInt8 on) { mCenterMark = on; }
    UInt8 GetCenterMark() const { return mCenterMark; }
    void SetGrid(UInt8 on) { mGrid = on; }
    UInt8 GridIsOn() const { return mGrid; }
    SInt16 GetCaptionPad() const { return mCaptionPad; }
    // With resize the frame and image first change height by the difference.
    void SetCaptionPad(SInt16 pad, UInt8 resize);
    SInt16 GetWings() const { return mWings; }
    // With resize the frame and image first change width by twice the difference.
    void SetWings(SInt16 wings, UInt8 resize);
    SInt16 GetType() const { return mType; }
    void SetType(SInt16 type) { mType = type; }
    void SetResizeMode(UInt8 mode) override { mResizeMode = mode; }
    UInt8 IsResizeable() const { return mResizeMode; }
    bool IsEmpty() const { return GetSubPanes().GetCount() == 0; }
    void FillInfoStruct(SFloorplanInfo& info) const;
    // The stage's depth (frame height without the caption pad) and its vertical middle.
    SInt32 CalcFrameHeight() const;
    SInt32 CalcVerticalMiddle() const;

    // ---- Drawing.
    void DrawSelf() override;
    void DoQDInstructions(Rect& frame) override;
    void DoSubpaneQDInstructions(Rect& frame) override;
    // With the half pen; the guides only when gPrintFloorplanMarks is set.
    void PrintPanelSelf(const PanelSpec& panel) override;
    void Enlarge(float x) override;

    // ---- Records.
    void WriteInfoToHandle(CHandleStream& stream, Point origin) override;

    // ---- Editing.
    void ClickSelf(const SMouseDownEvent& event) override;
    // A new floor pin of gFloorPinSex's kind facing step, its top-left corner at (h, v) in the
    // image, moved by the step's offset. The floor plan owns it; nullptr when no pin kind is
    // installed.
    CSymbol* InsertNewPin(SInt32 v, SInt32 h, UInt8 step);
    // The pin offset of a compass step at magnification 1.
    static Point PinOffset(UInt8 step);
    // Floor pins at the arrow ends of the lines, curves and spirals inside; unarrowed lines and
    // curves go.
    void CopyEndpoints();
    // Takes sign out of the floor plan and destroys it.
    void RemoveSign(CSymbol* sign);
    // A sign's top, left, bottom and right measured from the floor plan's frame location.
    Rect SignRect(const CSymbol* sign) const;
    // The other view: the type switches and every sign but a caption turns a half turn about
    // the stage's middle.
    void FlipVertical(UInt8 how) override;
    void FlipUpDownStage(CSymbol* sign, UInt8 refresh);
    void FlipStageLeftRight(CSymbol* sign, UInt8 refresh);
    bool IsCaptionText(const CSymbol* sign) const;
    // Without Option an empty copy; with Option, or when copies of this plan hold its signs, it
    // holds copies of the signs.
    CSymbol* Copy(bool keepNumbers) override;
    // A copy holding copies of the signs, or an empty one, whatever the modifiers.
    CFloorplan* CopyWithSigns(bool withSigns);
    // A floor plan cut to the clipboard: every copy made of it (each paste) holds its signs, so
    // that nothing cut is lost. Copies of this plan do not inherit the flag.
    void SetCopiesHoldSigns(bool hold) { mCopiesHoldSigns = hold; }
    bool CopiesHoldSigns() const { return mCopiesHoldSigns; }
    void CopySubpanes(CFloorplan* source);
    void MoveSubpanesBy(SInt32 dh, SInt32 dv);
    // Dragged signs (unless the selection holds a staff or floor plan), records and pictures;
    // no files.
    Boolean ItemIsAcceptable(DragReference drag, ItemReference item) override;
    // Signs put in a floor plan belong to no staff.
    void PutInView(LView* element, LView* container, Boolean viaScore, Rect& bounds) override;
    Boolean Intersects(const Rect& marquee, LView* view, Boolean select) override;
    Boolean IntersectsWithNoMode(const Rect& marquee, LView* view, Boolean select) override;

protected:
    // Queued palette pins become floor pins, then every queued sign goes in at the click.
    void PlaceSymbolSelf(const SMouseDownEvent& event) override;
    static SInt16 NotNegative(SInt32 n) { return static_cast<SInt16>(n < 0 ? 0 : n); }
    // The rubber band of a moved click on the plan outside floor-plan mode.
    void TrackContentsMarquee(const SMouseDownEvent& event);

    CKSDoc* mDoc = nullptr;
    SInt16 mMeasureNumber = 0;
    SInt16 mSideMarks = 0;
    SInt16 mBottomMarks = 0;
    UInt8 mGrid = 0;
    UInt8 mCenterMark = 0;
    SInt16 mCaptionPad = 0;
    SInt16 mWings = 0;
    UInt8 mAtBottom = 0;
    UInt8 mAtRight = 0;
    SInt16 mType = NormalFloorplan;
    UInt8 mResizeMode = 0;
    bool mCopiesHoldSigns = false;
};
