#pragma once
// The edit pane inside every text sign: a styled text view that takes clicks only with the text
// tool, leaves editing on Escape without leaving an empty text behind, obeys the text commands
// (size steps, faces, alignment, superscript and subscript) and keeps gTextStyle in step with
// them. It also answers the sign's questions about runs and writes and reads the style-run
// records (code 30) that follow a text record.
//
// A style-run record: start offset (long), font name length (u8) and name, face (u8), size
// (short), colour, vertical shift in points (long). From version 4400 the name is counted, before
// it is one token; the colour comes from 4402 (black before), the shift from 4520 (0 before).

#include "WTextView.h"

class CHandleStream;

class CKSWASTEEdit : public WTextView {
public:
    static constexpr UInt16 kTextAttributes = 0xF000; // multi-styled, editable, selectable, wrapping
    static constexpr UInt32 kEngineOptions = 0x140;   // undo, and dragging selected text

    // Text commands the pane obeys besides the Font and Size menus.
    enum : CommandT {
        cmd_SizeUp = 301,
        cmd_SizeDown = 302,
        cmd_Plain = 401,
        cmd_Bold = 402,
        cmd_Extend = 408,
        cmd_AlignLeft = 412,
        cmd_AlignCenter = 413,
        cmd_AlignRight = 414,
        cmd_Superscript = 30150,
        cmd_Subscript = 30160,
    };
    static constexpr SInt16 kLargestSize = 72;

    // Made outside the commander chain: the pane belongs to its text sign through the view tree
    // and joins the chain only while the text is being edited, so that no commander ever holds a
    // pane as its sub-commander (and destroys it with itself) or restores the keyboard to a
    // pane that has stopped editing.
    CKSWASTEEdit(const SPaneInfo& paneInfo, const SViewInfo& viewInfo);
    CKSWASTEEdit(const CKSWASTEEdit& source);

    // Editing begins: the pane joins the chain below the commander of its window (the keyboard
    // target when the text lies in no window) and becomes the target.
    void TakeKeyboard();
    // Editing ends: when the pane is the target, the keyboard goes to back (the commander above
    // the pane when back is nullptr, gone or a text pane no longer editing); then the pane leaves
    // the chain, and nothing remembers it as the way back to the keyboard.
    void GiveUpKeyboard(LCommander* back);
    // In the chain: the text is being edited.
    bool IsEditing() const { return GetSuperCommander() != nullptr; }

    // Sizes the user sees and chooses (the Size menu, the size keys, a new text's style, a style
    // run in a file) are points as printed; the engine holds each size as the text is shown, at
    // the magnification of the score in front. Every size given to or read from the selection in
    // points passes through these two.
    float Magnification() const;
    SInt16 ShownSize(SInt16 points) const { return ShownSize(points, Magnification()); }
    SInt16 PointSize(SInt16 shown) const { return PointSize(shown, Magnification()); }
    static SInt16 ShownSize(SInt16 points, float magnification);
    static SInt16 PointSize(SInt16 shown, float magnification);
    // Styled text copied or dragged carries its sizes in points, so that it keeps them in a text
    // shown at another magnification: out of the magnification of this text's own score, into it.
    SInt16 CarriedSize(SInt16 held) override;
    SInt16 HeldSize(SInt16 carried) override;
    // Gives the selection the parts of style that mode selects, the size in points, and refits.
    void SetSelectionStyle(UInt16 mode, const TextStyle& style, bool refit = true);
    // The style at the start of the selection, its size in points.
    TextStyle SelectionStyle();

    bool IsEmpty() { return GetTextLength() == 0; }
    // Replaces the whole text by one blank.
    void MakeTextNonEmpty();
    // The style of the run at the start of the selection, its size as shown.
    TextStyle GetStyle();
    // The style of run index (held to the runs there are).
    TextStyle GetStyleRun(SInt16 index);
    // The width of the whole text as one line in the font, face and size of its first run.
    SInt32 GetTextWidth();
    // The line height of the run at offset.
    SInt16 GetStyleRunHeight(SInt32 offset);
    // The vertical shift at offset in whole points; -1 stands for the start of the selection.
    SInt16 GetVerticalShift(SInt32 offset);
    void SetVerticalShift(SInt32 points);
    void SetColor(const RGBColor& color);
    // Replaces the selection by UTF-16 characters (byteCount bytes).
    void PutText(const char* characters, SInt32 byteCount);

    // One style-run record per run.
    void WriteInfoToHandle(CHandleStream& stream);
    // Reads one style-run record (after its code) and styles from its start to the end, leaving
    // the refit to the reader's end of the text's records. A start beyond the text or a name
    // longer than a font name is a damaged record: LException.
    void ReadStyle(CHandleStream& stream, SInt16 version);
    // Rescales every run's size by x (truncated), and the width a text made by a click follows,
    // then refits.
    void Enlarge(float x);

    // While on, the text sign around the pane widens as the text grows, to its widest paragraph,
    // up to the right edge of the view holding the sign; it never narrows. A text made by a
    // click, not dragged to a width, is so. A sign with no room between its bands takes its
    // widest character's width (see NarrowestWidth); a resize stops there.
    // The width is a frame in points as a size is: worked out from the text's sizes in points and
    // kept times the magnification, rescaled with the text, so that a zoom changes it by the
    // magnification alone and a text typed at any magnification has the frame it has at 100 %.
    void SetWidthFollowsText(bool on);
    bool WidthFollowsText() const { return mWidthFollowsText; }

    // The narrowest the pane may be and still show every character of its text: the widest
    // character, each in its run's style, and a pixel for the caret after it. 0 for an empty text.
    SInt32 NarrowestWidth();

    // Draws the text within r (local coordinates) through the engine, then frames r with the
    // current pen: the feedback of a resize.
    void DoQDInstructions(Rect& r);

    // Fits the image to the text and makes the sign 4 pixels taller than it.
    void AdjustImageToText() override;
    Boolean PointIsInFrame(SInt32 h, SInt32 v) const override;
    void ClickSelf(const SMouseDownEvent& mouseDown) override;
    Boolean HandleKeyPress(const EventRecord& keyEvent) override;
    Boolean ObeyCommand(CommandT command, void* ioParam) override;
    // The Size menu marks the size in points that the whole selection shares, none when it has
    // several.
    void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                           Str255& outName) override;
    void EraseUpdateArea(const Region& area) override;
    // Text dragged in from another text: this text is the one edited, the dropped text selected.
    void DropReceived() override;
    // Around a printout only the engine's port is kept, and the engine lays out no lines
    // meanwhile: the pane's frame and image stay as they are. An engine error is raised.
    void SavePlace(LStream& outPlace) override;
    void RestorePlace(LStream& inPlace) override;
    void AdaptToEnclosingScroller() override {}
    void AdaptToNewSurroundings() override {}
    // What the user types, pastes, deletes or styles while the text is edited changes its score;
    // the program filling a text that nobody edits (reading, copying, scaling) does not.
    void UserChangedText() override;
    // A drag into or out of a text changes its score, edited or not.
    void DragChangedText() override;

private:
    // While the pane's sizes are rescaled, its text is fitted only as rescaled, not worked out anew
    // from the score's magnification, which a score being rescaled tells as the old one until all
    // its signs are.
    class StHoldFitting {
    public:
        explicit StHoldFitting(CKSWASTEEdit& pane) : mPane(pane), mWas(pane.mHoldFitting) {
            pane.mHoldFitting = true;
        }
        ~StHoldFitting() { mPane.mHoldFitting = mWas; }
        StHoldFitting(const StHoldFitting&) = delete;
        StHoldFitting& operator=(const StHoldFitting&) = delete;

    private:
        CKSWASTEEdit& mPane;
        bool mWas;
    };

    // The magnification of the score the text lies in (a drag may join two scores shown at two
    // magnifications), that of the score in front for a text in none.
    float OwnMagnification() const;
    void MarkScoreChanged();
    // Superscript (raise true) or subscript on the selection, or their undoing.
    void ToggleShift(bool raise);

    // The width of the widest paragraph of the text, each run in its own style at its size shown
    // over magnification (1: as shown; the score's: in points, as at 100 %).
    SInt32 WidestParagraphWidth(float magnification);
    // The sign's bands beside the pane, at the left and the right together.
    SInt32 SignMargins() const;
    // The widest the sign may be: up to the right edge of the image of the view holding it.
    SInt32 SignRoom() const;
    // Widens the sign so that the pane is at least width wide, up to the right edge of the view
    // holding the sign; with onlyWithoutRoom, only a sign no wider than its bands.
    void WidenSignTo(SInt32 width, bool onlyWithoutRoom = false);
    // Widens (dw > 0) or narrows the sign, the pane with it.
    void ResizeSign(SInt32 dw);
    // The text grew or shrank: the followed width takes the text's width at 100 % times the
    // magnification when that is wider, and the sign widens to it.
    void FollowText();
    // The sign takes the followed width exactly (as wide as the letters shown need at least):
    // after a rescale.
    void FitSignToFollowedWidth();

    bool mRefitting = false;   // while the sign around the pane takes the text's height
    bool mHoldFitting = false; // while the pane's sizes are rescaled
    bool mWidthFollowsText = false;
    // The sign's width that the text follows, at the text's present scale (the score's
    // magnification, times any Enlarge of the sign): kept unrounded, so that a zoom there and
    // back gives the width back exactly.
    float mFollowedWidth = 0;
};
