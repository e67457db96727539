#pragma once
// The program's thin layer over one styled text engine instance: one operation per engine call,
// each first making sure the instance exists (the exception "asrt" otherwise). The operations
// that change formatting or replace the whole text report the change through UserChangedText,
// which the owning view supplies. WText owns nothing: its view creates and disposes of the
// instance.

#include "LException.h"
#include "Region.h"
#include "WASTE.h"

// The code of the exception raised when a needed object is missing.
inline constexpr ExceptionCode err_Assertion = ExceptionCode(FourCC("asrt"));

// Raises "asrt" unless we is a live engine instance.
void ThrowIfNoEngine(WEReference we);

class WText {
public:
    WText() = default;
    // A copy refers to no instance: an instance is neither shared nor duplicated.
    WText(const WText&) {}
    // The target forgets its instance without disposing of it (its owner did that first).
    WText& operator=(const WText&) {
        mWERef = nullptr;
        return *this;
    }
    virtual ~WText() {}

    virtual const ByteBlock* GetText();
    virtual WEReference GetWEHandle() { return mWERef; }
    // Asks the processor for the handle and for the class pointer the calls for it go through,
    // for a caller that reads them a little later: in a pane allocated on a 16-byte boundary the
    // two lie on two lines one time in four.
    void FetchEngineHandle() const {
        __builtin_prefetch(this);
        __builtin_prefetch(&mWERef);
    }
    virtual SInt16 GetChar(SInt32 offset);
    virtual SInt32 GetTextLength();
    virtual SInt32 GetHeight(SInt32 startLine, SInt32 endLine);
    virtual void GetTextSelection(SInt32& start, SInt32& end);
    virtual void GetDestRect(LongRect& r);
    // The destination's top-left corner, without laying the text out.
    void GetDestOrigin(LongPt& pt);
    virtual void GetViewRect(LongRect& r);
    virtual bool IsActive();
    virtual SInt32 OffsetToLine(SInt32 offset);
    virtual void GetLineRange(SInt32 line, SInt32& start, SInt32& end);
    virtual SInt32 CountLines();
    virtual SInt32 OffsetToRun(SInt32 offset);
    virtual void GetRunRange(SInt32 run, SInt32& start, SInt32& end);
    virtual SInt32 CountRuns();
    virtual UInt16 GetClickCount();
    virtual void SetTextSelection(SInt32 start, SInt32 end);
    virtual void SetDestRect(const LongRect& r);
    virtual void SetViewRect(const LongRect& r);
    virtual bool ContinuousStyle(UInt16& mode, TextStyle& style);
    virtual void GetRunInfo(SInt32 offset, WERunInfo& info);
    virtual bool GetRunDirection(SInt32 offset);
    virtual SInt32 GetOffset(const LongPt& pt, SInt8& edge);
    virtual void GetPoint(SInt32 offset, SInt16 direction, LongPt& pt, SInt16& lineHeight);
    virtual void FindWord(SInt32 offset, SInt8 edge, SInt32& start, SInt32& end);
    virtual void FindLine(SInt32 offset, SInt8 edge, SInt32& start, SInt32& end);
    virtual void FindParagraph(SInt32 offset, SInt8 edge, SInt32& start, SInt32& end);
    // Copies the range into the blocks given (each may be null): characters, style scrap,
    // objects, then the rulers (WEru) and paragraph formats (WEpf); stops at the first error.
    virtual OSErr CopyRange(SInt32 start, SInt32 end, ByteBlock* text, ByteBlock* styles, ByteBlock* soup,
                            ByteBlock* rulers, ByteBlock* paraFormats);
    virtual OSErr SetAlignment(SInt8 alignment);
    virtual SInt8 GetAlignment();
    virtual SInt16 GetDirection();
    virtual OSErr SetDirection(SInt16 direction);
    virtual OSErr CalText();
    virtual void Update(const Region* region);
    virtual void Scroll(SInt32 h, SInt32 v);
    virtual void SelView();
    virtual void Activate();
    virtual void Deactivate();
    virtual void Key(SInt16 key, UInt16 modifiers);
    virtual void Click(Point hitPt, UInt16 modifiers, UInt32 when);
    virtual bool AdjustCursor(Point globalPt, Region* mouseRgn);
    virtual void Idle(UInt32& maxSleep);
    virtual OSErr Delete();
    virtual OSErr SetStyle(UInt16 mode, const TextStyle& style);
    virtual OSErr UseStyleScrap(const ByteBlock* styles);
    virtual OSErr UseText(const ByteBlock* text);
    virtual OSErr Undo();
    virtual OSErr Redo();
    virtual void ClearUndo();
    virtual SInt16 GetUndoInfo(bool& redo);
    virtual bool IsTyping();
    virtual OSErr BeginAction();
    virtual OSErr EndAction(SInt16 kind);
    virtual UInt32 GetModCount();
    virtual void ResetModCount();
    virtual OSErr Cut();
    virtual OSErr Copy();
    virtual OSErr Paste();
    virtual bool CanPaste();
    // A new region; the caller disposes of it.
    virtual Region* GetHiliteRgn(SInt32 start, SInt32 end);
    virtual OSErr GetInfo(OSType selector, void* info);
    virtual OSErr SetInfo(OSType selector, const void* info);
    virtual OSErr GetUserInfo(OSType tag, SInt32& value);
    virtual OSErr SetUserInfo(OSType tag, SInt32 value);
    // Supplied by the owner: called after each operation that changes formatting or the text.
    virtual void UserChangedText() {}
    virtual SInt16 FeatureFlag(SInt16 feature, SInt16 action);
    // With carriedSizes the styles' sizes are as a copy or a drag carries them (CarriedSize).
    virtual OSErr InsertFormattedText(const void* text, SInt32 length, const ByteBlock* styles,
                                      const ByteBlock* soup, const ByteBlock* paraFormats,
                                      const ByteBlock* rulers, bool carriedSizes = false);
    // With carriedSizes the sizes as a copy or a drag carries them (CarriedSize).
    virtual OSErr StreamRange(SInt32 start, SInt32 end, FlavorType flavour, OptionBits options,
                              ByteBlock* out, bool carriedSizes = false);
    // The size a copy or a drag out of this text carries for a size the engine holds, and the size
    // the engine holds for one carried in. Cut, Copy and Paste go through them; as held here.
    virtual SInt16 CarriedSize(SInt16 held) { return held; }
    virtual SInt16 HeldSize(SInt16 carried) { return carried; }
    virtual void GetRunInfoByIndex(SInt32 run, WERunInfo& info);
    virtual SInt16 GetIndUndoInfo(SInt32 level);
    virtual OSErr ChangeCase(SInt16 whichCase);
    virtual OSErr SetRuler(UInt32 mode, const WERuler& ruler);
    virtual void PinScroll(SInt32 h, SInt32 v);
    virtual void GetParaInfo(SInt32 offset, WEParaInfo& info);
    virtual bool ContinuousRuler(UInt32& mode, WERuler& ruler);
    // Supplied by the owner.
    virtual void CheckScroll() {}

protected:
    // CarriedSize and HeldSize as the engine takes them.
    WESizeMap Carried();
    WESizeMap Held();
    // The instance, after making sure it exists.
    WEReference Engine() const {
        ThrowIfNoEngine(mWERef);
        return mWERef;
    }

    WEReference mWERef = nullptr;
};
