#pragma once
// One styled text: Mac Roman bytes, their style runs and paragraph rulers, the layout within the
// destination rectangle, the selection, one level of undo, and drawing in a port. The calls of
// WASTE.h reach it; program code holds it only by reference.

#include "GrafPort.h"
#include "WELayout.h"
#include "WEStyleRuns.h"
#include "WETypes.h"

#include <map>
#include <optional>
#include <string_view>
#include <vector>

class WEInstance {
public:
    WEInstance(const LongRect& dest, const LongRect& view, UInt32 features);
    ~WEInstance();
    WEInstance(const WEInstance&) = delete;
    WEInstance& operator=(const WEInstance&) = delete;

    // True while an instance lives at this address.
    static bool IsLive(const WEInstance* instance);
    // Asks for the lines IsLive and the text's and runs' accessors read for instance, which
    // need not be live: nothing is read.
    static void FetchForReading(const WEInstance* instance);
    // The first bytes of the text and of the rulers, and the style runs from the first to the
    // last byte (a text of three runs has 60 bytes of them, mostly over two lines).
    void FetchContentsForReading() const {
        const std::vector<WEStyleRuns::Run>& runs = mRuns.Runs();
        __builtin_prefetch(mText.data());
        __builtin_prefetch(runs.data());
        __builtin_prefetch(reinterpret_cast<const char*>(runs.data() + runs.size()) - 1);
        __builtin_prefetch(mRulers.data());
    }

    // Text.
    const ByteBlock& Text() const { return mText; }
    SInt32 Length() const { return SInt32(mText.size()); }
    SInt16 CharAt(SInt32 offset) const;

    // Selection.
    SInt32 SelStart() const { return mSelStart; }
    SInt32 SelEnd() const { return mSelEnd; }
    void SetSelection(SInt32 start, SInt32 end);

    // Geometry.
    const LongRect& DestRect();
    LongPt DestOrigin() const { return LongPt{mDest.top, mDest.left}; }
    const LongRect& ViewRect() const { return mView; }
    void SetDestRect(const LongRect& r);
    void SetViewRect(const LongRect& r);
    void CalText();
    const WELayout& Layout();
    SInt32 CountLines();
    SInt32 OffsetToLine(SInt32 offset);
    void GetLineRange(SInt32 line, SInt32& start, SInt32& end);
    SInt32 GetHeight(SInt32 startLine, SInt32 endLine);
    SInt32 GetOffset(const LongPt& pt, SInt8& edge);
    void GetPoint(SInt32 offset, LongPt& pt, SInt16& lineHeight);
    void FindWord(SInt32 offset, SInt8 edge, SInt32& start, SInt32& end);
    void FindLine(SInt32 offset, SInt8 edge, SInt32& start, SInt32& end);
    void FindParagraph(SInt32 offset, SInt8 edge, SInt32& start, SInt32& end);
    Region HiliteRegion(SInt32 start, SInt32 end);
    void Scroll(SInt32 h, SInt32 v);
    void PinScroll(SInt32 h, SInt32 v);
    void SelView();

    // Runs.
    const WEStyleRuns& Runs() const { return mRuns; }
    void GetRunInfo(SInt32 offset, WERunInfo& info);
    // What GetRunInfo gives of the run's range and style; null pointers are not written.
    void GetRunStyle(SInt32 offset, SInt32* runStart, SInt32* runEnd, WERunStyle* style) const;
    void GetIndRunInfo(SInt32 run, WERunInfo& info);
    bool ContinuousStyle(UInt16& mode, TextStyle& style);
    OSErr SetStyle(UInt16 mode, const TextStyle& style);
    OSErr SetRunStyle(SInt32 start, SInt32 end, const TextStyle& style, Fixed shift);
    // SetSelection(start, end of text) and SetRunStyle over it with undo off for both.
    OSErr SetRunStyleToEnd(SInt32 start, const TextStyle& style, Fixed shift);
    OSErr GetOneAttribute(SInt32 offset, OSType tag, void* value, SInt32 size);
    OSErr SetOneAttribute(SInt32 start, SInt32 end, OSType tag, const void* value, SInt32 size);
    // The style typing at the caret would give.
    WERunStyle InsertionStyle() const;

    // Paragraphs.
    SInt32 ParagraphOf(SInt32 offset) const;
    void GetParaInfo(SInt32 offset, WEParaInfo& info) const;
    OSErr SetRuler(UInt32 mode, const WERuler& ruler);
    bool ContinuousRuler(UInt32& mode, WERuler& ruler) const;

    // Editing.
    void Key(SInt16 key, UInt16 modifiers);
    void Click(Point hitPt, UInt16 modifiers, UInt32 when);
    UInt16 ClickCount() const { return mClickCount; }
    OSErr Delete();
    // held gives the sizes the styles carry as this instance holds them.
    OSErr InsertFormatted(const UInt8* text, SInt32 length, const ByteBlock* styles,
                          const ByteBlock* paraFormat, const ByteBlock* rulers, const WESizeMap& held = {});
    OSErr Put(SInt32 start, SInt32 end, const void* text, SInt32 length, TextEncoding encoding,
              SInt32 flavorCount, const FlavorType* types, const ByteBlock* const* handles);
    OSErr UseText(const ByteBlock& text);
    OSErr UseStyleScrap(const ByteBlock& styles);
    // The whole text in one style (the weDoAll rules) and its paragraphs in one alignment, the
    // caret at the start and nothing to undo: what selecting it all, setting style and alignment
    // with undo off and putting the caret at the start give, each change counted as they count.
    // One change where those make several, for a text being made.
    OSErr StyleWhole(const TextStyle& style, SInt8 alignment);
    // UseText followed by StyleWhole; the text is taken over.
    OSErr UseStyledText(ByteBlock text, const TextStyle& style, SInt8 alignment);
    OSErr ChangeCase(SInt16 which);
    // Text entered through an input method (UTF-8): typed as if by keys.
    void InputText(std::string_view utf8);

    // Flavours.
    // carried gives the sizes the flavour carries for the sizes held.
    OSErr StreamRange(SInt32 start, SInt32 end, FlavorType flavour, ByteBlock& out,
                      const WESizeMap& carried = {}) const;

    // Clipboard: the sizes it carries for those held (Cut, Copy), the sizes held for those it
    // carries (Paste).
    OSErr Cut(const WESizeMap& carried = {});
    OSErr Copy(const WESizeMap& carried = {});
    OSErr Paste(const WESizeMap& heldSize = {});
    bool CanPaste() const;

    // Undo.
    OSErr Undo();
    OSErr Redo();
    void ClearUndo();
    SInt16 GetUndoInfo(bool& redo) const;
    SInt16 GetIndUndoInfo(SInt32 level) const;
    bool IsTyping() const { return mTypingKind != weAKNone; }
    OSErr BeginAction();
    OSErr EndAction(SInt16 kind);
    UInt32 ModCount() const { return mModCount; }
    void ResetModCount() { mModCount = 0; }

    // Features and settings.
    bool Feature(SInt16 feature) const;
    SInt16 FeatureFlag(SInt16 feature, SInt16 action);
    OSErr GetInfo(OSType selector, void* info) const;
    OSErr SetInfo(OSType selector, const void* info);
    void SetOwner(void* refCon, WEClickLoopProcPtr clickLoop, WERedrawProcPtr redraw,
                  WEHiliteDropAreaProcPtr hilite) {
        mRefCon = refCon;
        mClickLoop = clickLoop;
        mRedrawHook = redraw;
        mHiliteHook = hilite;
    }
    OSErr GetUserInfo(OSType tag, SInt32& value) const;
    void SetUserInfo(OSType tag, SInt32 value) { mUserInfo[tag] = value; }
    GrafPtr Port() const { return mPort; }

    // Display.
    bool IsActive() const { return mActive; }
    void Activate();
    void Deactivate();
    // Draws the text within region (all of it when null); the caller erased it.
    void Update(const Region* region);
    void Idle(UInt32& maxSleep);
    bool CaretShown() const { return mCaretShown; }
    // The caret of a drag over the text, at an offset; -1 when none shows.
    void ShowDropCaret(SInt32 offset);
    void HideDropCaret();
    SInt32 DropCaret() const { return mDropCaret; }
    // The caret in port coordinates as the instance last drew in its port.
    Rect CaretPortRect();

private:
    struct Snapshot {
        ByteBlock text;
        WEStyleRuns runs;
        std::vector<WERuler> rulers;
        SInt32 selStart = 0;
        SInt32 selEnd = 0;
    };
    struct Action {
        SInt16 kind = weAKNone;
        bool redo = false; // the state to go back to is a redo state
        Snapshot state;
    };

    Snapshot Save() const;
    void Restore(const Snapshot& s);
    // Starts an undoable change of a kind; typing kinds join the open typing action.
    void BeginChange(SInt16 kind);
    void EndChange();
    void CloseTyping() { mTypingKind = weAKNone; }

    // The one way text changes: [start, end) becomes bytes with the given runs (relative
    // starts; empty = the insertion style) and, for each return in bytes, a ruler (missing ones
    // copy the ruler of the paragraph they split).
    void Replace(SInt32 start, SInt32 end, const UInt8* bytes, SInt32 length,
                 const std::vector<WEStyleRuns::Run>& runs, const std::vector<WERuler>& rulers);
    void Changed();
    // UseText and StyleWhole without showing the change.
    void TakeText(ByteBlock&& text);
    void TakeWholeStyle(const TextStyle& style, SInt8 alignment);
    void Invalidate() { mLayoutDirty = true; }
    void EnsureLayout();
    SInt32 ClampOffset(SInt32 offset) const;
    void TypeBytes(const UInt8* bytes, SInt32 length);
    void DeleteKey(SInt16 kind);
    void Arrow(SInt16 key, UInt16 modifiers);
    SInt32 MovingEnd() const;

    // Drawing.
    class StPortDrawing;
    bool CanDraw() const;
    void Redraw();
    void ShowSelection(bool show);
    void ToggleCaret();
    Rect CaretRect() { return CaretRectAt(mSelStart); }
    Rect CaretRectAt(SInt32 offset);
    void InvertDropCaret();
    bool SelectionVisible() const { return mActive && mSelStart != mSelEnd; }

    ByteBlock mText;
    WEStyleRuns mRuns;
    std::vector<WERuler> mRulers;         // one per paragraph
    std::optional<WERunStyle> mNullStyle; // style set at the caret for what is typed next
    SInt32 mSelStart = 0;
    SInt32 mSelEnd = 0;
    SInt32 mAnchor = 0;
    LongRect mDest;
    LongRect mView;
    UInt32 mFeatures = 0;
    WELayout mLayout;
    bool mLayoutDirty = true;

    std::optional<Action> mAction;
    SInt32 mActionDepth = 0;
    std::optional<Snapshot> mGroupStart; // while an action of several changes is open
    SInt16 mTypingKind = weAKNone;
    UInt32 mModCount = 0;

    GrafPtr mPort = nullptr;
    void* mRefCon = nullptr; // pointer-sized: callers keep an object's address in it
    WEClickLoopProcPtr mClickLoop = nullptr;
    WEHiliteDropAreaProcPtr mHiliteHook = nullptr;
    WERedrawProcPtr mRedrawHook = nullptr;
    std::map<OSType, SInt32> mUserInfo;

    bool mActive = false;
    bool mCaretShown = false;
    Point mDrawnOrigin; // the port's origin and clip when the instance last drew
    Region mDrawnClip;
    bool mHiliteShown = false;
    SInt32 mDropCaret = -1; // the offset where the drop caret shows
    // What of the selection showed in the port the instance was last pointed away from.
    struct SAway {
        GrafPtr port = nullptr;
        bool hiliteShown = false;
        bool caretShown = false;
        Point drawnOrigin;
        Region drawnClip;
    } mAway;
    UInt32 mCaretTime = 0;
    UInt16 mClickCount = 0;
    UInt32 mLastClickTime = 0;
    Point mLastClickPt;
};
