/*
 * Wraps a text engine instance: a method takes the instance from Engine() at the moment of the
 * call and passes its arguments on, turning references into the pointers the engine takes. Changes
 * of style, alignment, direction, ruler or the whole text call UserChangedText afterwards, while
 * editing calls such as Key, Delete and Undo do not do so here. Sizes can be converted as text
 * leaves or enters, through the maps that Carried and Held make. Engine errors are returned to the
 * caller, not raised.
 */
#include "WText.h"

// Shared with the stack classes that change an engine's state for a while; they call it before
// their first change, so a bad instance raises with nothing to restore.
void ThrowIfNoEngine(WEReference we) {
    if (!WEIsValid(we)) {
        throw LException(err_Assertion, "no text engine instance");
    }
}

const ByteBlock* WText::GetText() {
    return WEGetText(Engine());
}
SInt16 WText::GetChar(SInt32 offset) {
    return WEGetChar(offset, Engine());
}
SInt32 WText::GetTextLength() {
    return WEGetTextLength(Engine());
}
SInt32 WText::GetHeight(SInt32 startLine, SInt32 endLine) {
    return WEGetHeight(startLine, endLine, Engine());
}
void WText::GetTextSelection(SInt32& start, SInt32& end) {
    WEGetSelection(&start, &end, Engine());
}
void WText::GetDestOrigin(LongPt& pt) {
    WEGetDestOrigin(&pt, Engine());
}

void WText::GetDestRect(LongRect& r) {
    WEGetDestRect(&r, Engine());
}
void WText::GetViewRect(LongRect& r) {
    WEGetViewRect(&r, Engine());
}
bool WText::IsActive() {
    return WEIsActive(Engine());
}
SInt32 WText::OffsetToLine(SInt32 offset) {
    return WEOffsetToLine(offset, Engine());
}
void WText::GetLineRange(SInt32 line, SInt32& start, SInt32& end) {
    WEGetLineRange(line, &start, &end, Engine());
}
SInt32 WText::CountLines() {
    return WECountLines(Engine());
}
SInt32 WText::OffsetToRun(SInt32 offset) {
    return WEOffsetToRun(offset, Engine());
}
void WText::GetRunRange(SInt32 run, SInt32& start, SInt32& end) {
    WEGetRunRange(run, &start, &end, Engine());
}
SInt32 WText::CountRuns() {
    return WECountRuns(Engine());
}
UInt16 WText::GetClickCount() {
    return WEGetClickCount(Engine());
}
void WText::SetTextSelection(SInt32 start, SInt32 end) {
    WESetSelection(start, end, Engine());
}
void WText::SetDestRect(const LongRect& r) {
    WESetDestRect(&r, Engine());
}
void WText::SetViewRect(const LongRect& r) {
    WESetViewRect(&r, Engine());
}
// The mode works both ways: it goes in naming the attributes to ask about and comes back naming
// those that are the same over the whole selection. Only these are meaningful in style.
bool WText::ContinuousStyle(UInt16& mode, TextStyle& style) {
    return WEContinuousStyle(&mode, &style, Engine());
}
void WText::GetRunInfo(SInt32 offset, WERunInfo& info) {
    WEGetRunInfo(offset, &info, Engine());
}
bool WText::GetRunDirection(SInt32 offset) {
    return WEGetRunDirection(offset, Engine());
}
SInt32 WText::GetOffset(const LongPt& pt, SInt8& edge) {
    return WEGetOffset(&pt, &edge, Engine());
}

void WText::GetPoint(SInt32 offset, SInt16 direction, LongPt& pt, SInt16& lineHeight) {
    WEGetPoint(offset, direction, &pt, &lineHeight, Engine());
}

// The edge is the one GetOffset reports for a point; it tells which side of the offset was hit,
// which matters where two words meet.
void WText::FindWord(SInt32 offset, SInt8 edge, SInt32& start, SInt32& end) {
    WEFindWord(offset, edge, &start, &end, Engine());
}

void WText::FindLine(SInt32 offset, SInt8 edge, SInt32& start, SInt32& end) {
    WEFindLine(offset, edge, &start, &end, Engine());
}

void WText::FindParagraph(SInt32 offset, SInt8 edge, SInt32& start, SInt32& end) {
    WEFindParagraph(offset, edge, &start, &end, Engine());
}

// Copies in up to three steps and stops at the first error. Rulers and paragraph formats are
// streamed only when the caller gives a block for them. Blocks filled before a failure are not
// emptied here, so their contents count only when the result is noErr.
OSErr WText::CopyRange(SInt32 start, SInt32 end, ByteBlock* text, ByteBlock* styles, ByteBlock* soup,
                       ByteBlock* rulers, ByteBlock* paraFormats) {
    // Fetched once, so that all the steps read the same instance.
    WEReference we = Engine();
    OSErr err = WECopyRange(start, end, text, styles, soup, we);
    if (err == noErr && rulers) {
        err = WEStreamRange(start, end, kTypeRulerTable, 0, rulers, we);
    }
    if (err == noErr && paraFormats) {
        err = WEStreamRange(start, end, kTypeParaFormat, 0, paraFormats, we);
    }
    return err;
}

// The error is held in a local so that UserChangedText can run before the return. It runs whatever
// the engine answered, so it does not prove that the change succeeded; only the returned error
// does. The other setters that call it follow the same order.
OSErr WText::SetAlignment(SInt8 alignment) {
    const OSErr err = WESetAlignment(alignment, Engine());
    UserChangedText();
    return err;
}

SInt8 WText::GetAlignment() {
    return WEGetAlignment(Engine());
}
SInt16 WText::GetDirection() {
    return WEGetDirection(Engine());
}

OSErr WText::SetDirection(SInt16 direction) {
    const OSErr err = WESetDirection(direction, Engine());
    UserChangedText();
    return err;
}

OSErr WText::CalText() {
    return WECalText(Engine());
}
void WText::Update(const Region* region) {
    WEUpdate(region, Engine());
}
void WText::Scroll(SInt32 h, SInt32 v) {
    WEScroll(h, v, Engine());
}
void WText::SelView() {
    WESelView(Engine());
}
void WText::Activate() {
    WEActivate(Engine());
}
void WText::Deactivate() {
    WEDeactivate(Engine());
}
void WText::Key(SInt16 key, UInt16 modifiers) {
    WEKey(key, modifiers, Engine());
}
void WText::Click(Point hitPt, UInt16 modifiers, UInt32 when) {
    WEClick(hitPt, modifiers, when, Engine());
}
bool WText::AdjustCursor(Point globalPt, Region* mouseRgn) {
    return WEAdjustCursor(globalPt, mouseRgn, Engine());
}
void WText::Idle(UInt32& maxSleep) {
    WEIdle(&maxSleep, Engine());
}
OSErr WText::Delete() {
    return WEDelete(Engine());
}

OSErr WText::SetStyle(UInt16 mode, const TextStyle& style) {
    const OSErr err = WESetStyle(mode, &style, Engine());
    UserChangedText();
    return err;
}

OSErr WText::UseStyleScrap(const ByteBlock* styles) {
    const OSErr err = WEUseStyleScrap(styles, Engine());
    UserChangedText();
    return err;
}

OSErr WText::UseText(const ByteBlock* text) {
    const OSErr err = WEUseText(text, Engine());
    UserChangedText();
    return err;
}

OSErr WText::Undo() {
    return WEUndo(Engine());
}
OSErr WText::Redo() {
    return WERedo(Engine());
}
void WText::ClearUndo() {
    WEClearUndo(Engine());
}
SInt16 WText::GetUndoInfo(bool& redo) {
    return WEGetUndoInfo(&redo, Engine());
}
bool WText::IsTyping() {
    return WEIsTyping(Engine());
}
// Pairs with EndAction, which is where the action gets its kind.
OSErr WText::BeginAction() {
    return WEBeginAction(Engine());
}
OSErr WText::EndAction(SInt16 kind) {
    return WEEndAction(kind, Engine());
}
UInt32 WText::GetModCount() {
    return WEGetModCount(Engine());
}
void WText::ResetModCount() {
    WEResetModCount(Engine());
}
// Cut and Copy hand over the map from held to carried sizes, since their text leaves this object;
// Paste hands over the opposite one. Swapping the two would convert sizes in the wrong direction.
OSErr WText::Cut() {
    return WECut(Engine(), Carried());
}
OSErr WText::Copy() {
    return WECopy(Engine(), Carried());
}
OSErr WText::Paste() {
    return WEPaste(Engine(), Held());
}
bool WText::CanPaste() {
    return WECanPaste(Engine());
}
Region* WText::GetHiliteRgn(SInt32 start, SInt32 end) {
    return WEGetHiliteRgn(start, end, Engine());
}
// The pointer is untyped and nothing here checks it, so the caller has to give storage that fits
// what the selector returns. SetInfo asks the same care of its source.
OSErr WText::GetInfo(OSType selector, void* info) {
    return WEGetInfo(selector, info, Engine());
}
OSErr WText::SetInfo(OSType selector, const void* info) {
    return WESetInfo(selector, info, Engine());
}
OSErr WText::GetUserInfo(OSType tag, SInt32& value) {
    return WEGetUserInfo(tag, &value, Engine());
}
OSErr WText::SetUserInfo(OSType tag, SInt32 value) {
    return WESetUserInfo(tag, value, Engine());
}
// The result matters as well as the action: the stack classes keep what this engine call returns
// as the old state and put it back later.
SInt16 WText::FeatureFlag(SInt16 feature, SInt16 action) {
    return WEFeatureFlag(feature, action, Engine());
}

OSErr WText::InsertFormattedText(const void* text, SInt32 length, const ByteBlock* styles,
                                 const ByteBlock* soup, const ByteBlock* paraFormats, const ByteBlock* rulers,
                                 bool carriedSizes) {
    // Without carriedSizes an empty map goes to the engine, so neither HeldSize nor CarriedSize is
    // involved.
    return WEInsertFormattedText(text, length, styles, soup, paraFormats, rulers, Engine(),
                                 carriedSizes ? Held() : WESizeMap{});
}

OSErr WText::StreamRange(SInt32 start, SInt32 end, FlavorType flavour, OptionBits options, ByteBlock* out,
                         bool carriedSizes) {
    // The reverse of InsertFormattedText: text going out uses Carried, text coming in uses Held. A
    // caller that streams with carriedSizes should insert with it too, or the sizes will not come
    // back as they were.
    return WEStreamRange(start, end, flavour, options, out, Engine(), carriedSizes ? Carried() : WESizeMap{});
}

// The map captures this object, not a size or factor, so it calls CarriedSize anew for each size
// it is given. It must not be kept beyond the life of this object; the calls here make a fresh one
// each time.
WESizeMap WText::Carried() {
    return [this](SInt16 held) { return CarriedSize(held); };
}

WESizeMap WText::Held() {
    return [this](SInt16 carried) { return HeldSize(carried); };
}

// Takes a run's index, as OffsetToRun gives it, where GetRunInfo takes a text offset. Both are
// SInt32, so the compiler will not notice a mix-up.
void WText::GetRunInfoByIndex(SInt32 run, WERunInfo& info) {
    WEGetIndRunInfo(run, &info, Engine());
}
SInt16 WText::GetIndUndoInfo(SInt32 level) {
    return WEGetIndUndoInfo(level, Engine());
}
OSErr WText::ChangeCase(SInt16 whichCase) {
    return WEChangeCase(whichCase, Engine());
}

OSErr WText::SetRuler(UInt32 mode, const WERuler& ruler) {
    const OSErr err = WESetRuler(mode, &ruler, Engine());
    UserChangedText();
    return err;
}

void WText::PinScroll(SInt32 h, SInt32 v) {
    WEPinScroll(h, v, Engine());
}
void WText::GetParaInfo(SInt32 offset, WEParaInfo& info) {
    WEGetParaInfo(offset, &info, Engine());
}
// As with ContinuousStyle, mode is read and written, so it has to be set before each call.
bool WText::ContinuousRuler(UInt32& mode, WERuler& ruler) {
    return WEContinuousRuler(&mode, &ruler, Engine());
}
