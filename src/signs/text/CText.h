#pragma once
// A text sign: free styled text on the score, also the measure numbers and beat counts. Its only
// subview is an edit pane that holds the text and its style runs; the sign gives the frame, the
// resize bands (4 pixels at the left and right), selection and keyboard focus, the white mask
// and the record.
//
// Record (code 21): stretch part, mask (u8), alignment (long, from version 4200; left before),
// byte length n (long) and n raw bytes; then one style-run record (30) per run and the end
// record (29). An empty text writes nothing.

#include "CStretchSymbol.h"
#include "TCommanderRef.h"
#include "WETypes.h"

class CKSWASTEEdit;
class CRotatedText;

class CText : public CStretchSymbol {
public:
    static constexpr SInt8 kLeftAligned = -2;

    // Makes port current and a new text in view (which owns it): 2 sq + sq / 2 wide, 2 sq high,
    // user constant 'TxtV'.
    static CText* MakeText(GrafPtr port, LView* view);

    CText(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    // Reads a record after its code. A length beyond the record's data: LException.
    CText(CHandleStream& stream, SInt16 version);
    CText(const CText& source);
    ~CText() override;

    CKSWASTEEdit& GetEditPane() const { return *mEditPane; }

    // Starts typing into a new text in gTextStyle (its size times the magnification) and
    // gTextAlignment.
    virtual void FinishCreateText();
    // The same for a text whose runs are already styled (a rotated text turned back).
    virtual void FinishCreateTextNoStyle();
    // Gives the whole text the parts of style that mode selects (the engine's weDoFont, weDoSize,
    // ... bits; the size in points), whatever the pane's selection; the selection stays.
    void SetStyle(UInt16 mode, const TextStyle& style);
    // One size larger (up) or smaller for the whole text, as the size keys make a selection
    // within the text; the pane's selection stays.
    void StepSize(bool up);
    // Replaces the whole text by bytes in one style and alignment.
    void SetText(const char* bytes, SInt32 length, const TextStyle& style, SInt8 alignment);
    // The text bytes as the pane holds them.
    std::string GetTextBytes();
    // Styles the text from a style-run record on; the sign fits the text once its runs are read.
    void ReadStyle(CHandleStream& stream, SInt16 version);
    void FinishReading() override;
    // Step 1: its edit pane and the pane's engine; step 2: the engine's text, runs and rulers.
    bool FetchPartsForWriting(int step) const override;
    void AdjustImageToText();
    // The local point lies in the left or right resize band.
    bool IsInResizeBand(Point local) const;

    CSymbol* Copy(bool keepNumbers) override;
    void WriteInfoToHandle(CHandleStream& stream, Point offset) override;
    Boolean PointIsInFrame(SInt32 h, SInt32 v) const override;
    // With the text tool over a selected text: the arrow over the resize bands, the I-beam
    // elsewhere; otherwise the cursor stays as it is.
    void AdjustMouseSelf(Point portMouse, const EventRecord& event, RgnHandle outMouseRgn) override;
    void CreateDragEvent(const SMouseDownEvent& event) override;
    void DrawSelf() override;
    void DrawResizeHandles() override;
    void DoQDInstructions(Rect& r) override;
    // The text as the placement cursor shows it: the sign's colour, run 0's font for all of it,
    // lines broken by CalcNumCharsOnLine within the frame less the bands.
    void DrawForCursor() override;
    // How many characters of text from first start a line of the given width, measured in the
    // port's font: the fewest whose width reaches it, plus one; a return among them ends the line
    // after it; else, unless the text ends, the line ends after the last blank or tab at or
    // before the count (with none, it keeps them all). At least 1; callers cap it at what is left.
    static SInt32 CalcNumCharsOnLine(SInt32 width, const char* text, SInt32 first, SInt32 length);
    // What a flip in a floor plan mirrors the text about: the frame less the bands (4 and 2), or
    // the text's own width in run 0's style and 8 when the text is narrower.
    void GetFlipFrameSize(SDimension16& outSize) const override;
    // The edit pane prints the text; the sign adds only its mask, and leaves the selection (and
    // an edit in progress) alone.
    void PrintPanelSelf(const PanelSpec& panel) override;
    void MakeHotSelf() override;
    void MakeColdSelf() override;
    void SetColor(RGBColor color) override;
    void SetMask(SInt16 mask) override { mMask = static_cast<UInt8>(mask); }
    SInt16 GetMask() const override { return mMask; }
    void Enlarge(float x) override;
    // The text reflows in the new width; the height follows the text.
    void ResizeFrameBy(SInt32 dw, SInt32 dh, Boolean refresh) override;
    // The drag after a text-tool click: only the right edge follows the mouse.
    void SizeSelf(const SMouseDownEvent& event) override;
    // A resize takes any width wider than half a square and than the text's widest character,
    // whatever the height (the text flows in the width and the height follows the text); the
    // text shows framed in its new place.
    void ResizeDragStep(const Rect& n, Rect& o) override;
    // The bottom of the first line: a text of several lines aligns with its first line.
    SInt32 CalcBottomSideOfFrame() const override;
    // The rotated text of this text: its text, runs and laid-out lines, its frame turned; in no
    // view. The caller owns it.
    CRotatedText* Rotate();
    // Replaces the text by its rotated text, bottom edges coinciding, and selects that; the text
    // goes after the event.
    void RotateCounterClockwise(bool, bool refresh) override;
    // Texts neither flip nor turn clockwise, and do not complain.
    void FlipHorizontal(UInt8) override {}
    void FlipVertical(UInt8) override {}
    void RotateClockwise(bool, bool) override {}

private:
    // SetText without fitting the sign to the text.
    void PutText(const char* bytes, SInt32 length, const TextStyle& style, SInt8 alignment);
    // PutText for a pane just made, whose engine holds no text and keeps nothing to undo.
    void PutTextIntoNewPane(ByteBlock bytes, const TextStyle& style, SInt8 alignment);
    // Makes the pane for a frame of the sign's size and puts it at (4, 2).
    void MakeEditPane();

    CKSWASTEEdit* mEditPane = nullptr; // owned as the sign's subview
    // The pane's engine, kept beside the pane so that writing can ask for the engine without
    // waiting for the pane to come from memory first. Only asked ahead with: every read of the
    // engine goes through the pane, and the fetch that reads it checks that it is live.
    WEReference mEngineAhead = nullptr;
    UInt8 mMask = 0;
    TCommanderRef<LCommander> mSavedTarget; // the target before the sign took the keyboard
};
