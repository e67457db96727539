/*
 * Puts a plain function interface in front of WEInstance: a call checks its reference through
 * Live, turns pointer arguments into references, and forwards to the method that does the work.
 * When the reference is not live or a required pointer is null, the setters do nothing or answer
 * paramErr, and the getters answer a neutral value. The only state kept here is for input methods:
 * whether their handlers are installed, and which instance takes their text. WEActivate,
 * WEDeactivate and WEDispose keep that target current, and WEInputMethodText and
 * WEInputMethodTargetIn read it.
 */
#include "WASTE.h"

#include "Cursors.h"
#include "Geometry.h"
#include "QuickDraw.h"
#include "WEInstance.h"

#include <algorithm>
#include <utility>

namespace {

// Answers we itself when it is among the live instances, otherwise null. The question is about the
// address alone, so it has to come before any use of we->; the calls below rely on it to accept
// null and disposed references.
WEInstance* Live(WEReference we) {
    return WEInstance::IsLive(we) ? we : nullptr;
}

// Set by WEInstallTSMHandlers and not cleared again, so input methods stay enabled for the rest of
// the run.
bool sTSMInstalled = false;
// The instance that receives input method text, or null. It is a borrowed pointer: the caller of
// WENew owns the instance.
WEReference sInputTarget = nullptr;

// Writes a result through an optional out pointer; null means that the caller does not want that
// value. The value argument is worked out before the test, so its cost is paid even when out is
// null.
template <typename T> void Put(T* out, T value) {
    if (out) {
        *out = value;
    }
}

} // namespace

// On success the caller owns the new instance and gives it back with WEDispose. On paramErr *outWE
// is left as it was.
OSErr WENew(const LongRect* destRect, const LongRect* viewRect, UInt32 features, WEReference* outWE) {
    if (!destRect || !viewRect || !outWE) {
        return paramErr;
    }
    *outWE = new WEInstance(*destRect, *viewRect, features);
    return noErr;
}

void WEDispose(WEReference we) {
    if (Live(we)) {
        // The target is dropped before the delete. A later instance could be allocated at the same
        // address, and a leftover target would then pass the Live test and send typed text to an
        // instance that was not activated.
        if (sInputTarget == we) {
            sInputTarget = nullptr;
        }
        delete we;
    }
}

bool WEIsValid(WEReference we) {
    return Live(we) != nullptr;
}

OSErr WECalText(WEReference we) {
    if (!Live(we)) {
        return paramErr;
    }
    we->CalText();
    return noErr;
}

void WEUpdate(const Region* region, WEReference we) {
    if (Live(we)) {
        we->Update(region);
    }
}

void WEScroll(SInt32 h, SInt32 v, WEReference we) {
    if (Live(we)) {
        we->Scroll(h, v);
    }
}

void WEPinScroll(SInt32 h, SInt32 v, WEReference we) {
    if (Live(we)) {
        we->PinScroll(h, v);
    }
}

void WESelView(WEReference we) {
    if (Live(we)) {
        we->SelView();
    }
}

void WEActivate(WEReference we) {
    if (Live(we)) {
        we->Activate();
        // The latest activation wins the input target. The instance that held it before is not
        // deactivated here, so several can be active while one takes input.
        sInputTarget = we;
    }
}

void WEDeactivate(WEReference we) {
    if (Live(we)) {
        we->Deactivate();
        // Only the current target is cleared. If A and then B were activated, deactivating A
        // leaves B receiving input method text.
        if (sInputTarget == we) {
            sInputTarget = nullptr;
        }
    }
}

bool WEIsActive(WEReference we) {
    return Live(we) && we->IsActive();
}

void WEIdle(UInt32* maxSleep, WEReference we) {
    // Stays 0 for an instance that is not live, and is still written, so the caller's maxSleep is
    // set either way.
    UInt32 sleep = 0;
    if (Live(we)) {
        we->Idle(sleep);
    }
    Put(maxSleep, sleep);
}

void WEShowDropCaret(SInt32 offset, WEReference we) {
    if (Live(we)) {
        we->ShowDropCaret(offset);
    }
}

void WEHideDropCaret(WEReference we) {
    if (Live(we)) {
        we->HideDropCaret();
    }
}

SInt32 WEGetDropCaret(WEReference we) {
    // 0 is a valid caret offset, so -1 has to stand for no caret.
    return Live(we) ? we->DropCaret() : -1;
}

bool WEAdjustCursor(Point mouseLoc, Region* mouseRgn, WEReference we) {
    if (!Live(we)) {
        return false;
    }
    const LongRect& v = we->ViewRect();
    const Rect view{v.top, v.left, v.bottom, v.right};
    // The narrowing comes before the hit test, so the caller's region is changed even when the
    // mouse is outside the view and the answer is false.
    if (mouseRgn) {
        *mouseRgn = Region::Intersection(*mouseRgn, Region(view));
    }
    Point local = mouseLoc;
    {
        // GlobalToLocal converts for the current port, so the instance's port is made current for
        // the conversion and the caller's port is put back straight after. The view rectangle is
        // in that port's coordinates, which makes the test below meaningful.
        const GrafPtr saved = GetPort();
        SetPort(we->Port());
        GlobalToLocal(&local);
        SetPort(saved);
    }
    if (!PtInRect(local, view)) {
        return false;
    }
    SetCursor(GetCursor(iBeamCursor));
    return true;
}

// Hands out the address of the instance's text rather than a copy. The caller does not own it and
// must not keep it beyond the instance's disposal.
const ByteBlock* WEGetText(WEReference we) {
    return Live(we) ? &we->Text() : nullptr;
}

// A 0 can also mean that the instance is not live; WEIsValid tells the cases apart.
SInt16 WEGetChar(SInt32 offset, WEReference we) {
    return Live(we) ? we->CharAt(offset) : 0;
}

// There is no Live test here on purpose: the test would itself read the table entry that this call
// is meant to bring in ahead of time.
void WEFetchForReading(WEReference we) {
    WEInstance::FetchForReading(we);
}

void WEFetchContentsForReading(WEReference we) {
    if (Live(we)) {
        we->FetchContentsForReading();
    }
}

SInt32 WEGetTextLength(WEReference we) {
    return Live(we) ? we->Length() : 0;
}

void WEGetSelection(SInt32* selStart, SInt32* selEnd, WEReference we) {
    Put(selStart, Live(we) ? we->SelStart() : 0);
    Put(selEnd, Live(we) ? we->SelEnd() : 0);
}

void WESetSelection(SInt32 selStart, SInt32 selEnd, WEReference we) {
    if (Live(we)) {
        we->SetSelection(selStart, selEnd);
    }
}

OSErr WEDelete(WEReference we) {
    return Live(we) ? we->Delete() : OSErr(paramErr);
}

void WEKey(SInt16 key, UInt16 modifiers, WEReference we) {
    if (Live(we)) {
        we->Key(key, modifiers);
    }
}

void WEClick(Point hitPt, UInt16 modifiers, UInt32 clickTime, WEReference we) {
    if (Live(we)) {
        we->Click(hitPt, modifiers, clickTime);
    }
}

UInt16 WEGetClickCount(WEReference we) {
    return Live(we) ? we->ClickCount() : 0;
}

// The unnamed parameter is the soup, which is accepted but not used; text, styles, paragraph
// formats and rulers are what reach the instance.
OSErr WEInsertFormattedText(const void* textPtr, SInt32 textLength, const ByteBlock* styles, const ByteBlock*,
                            const ByteBlock* paraFormat, const ByteBlock* rulers, WEReference we,
                            const WESizeMap& held) {
    if (!Live(we)) {
        return paramErr;
    }
    return we->InsertFormatted(static_cast<const UInt8*>(textPtr), textLength, styles, paraFormat, rulers,
                               held);
}

OSErr WEInsert(const void* textPtr, SInt32 textLength, const ByteBlock* styles, const ByteBlock* soup,
               WEReference we) {
    // The live test is left to WEInsertFormattedText. The two nulls mean that no paragraph formats
    // or rulers come with the text, and held takes its empty default.
    return WEInsertFormattedText(textPtr, textLength, styles, soup, nullptr, nullptr, we);
}

// The option bits are accepted but have no effect here. The types and handles are parallel arrays
// of flavorCount entries.
OSErr WEPut(SInt32 rangeStart, SInt32 rangeEnd, const void* textPtr, SInt32 textLength, TextEncoding encoding,
            OptionBits, SInt32 flavorCount, const FlavorType* flavorTypes,
            const ByteBlock* const* flavorHandles, WEReference we) {
    if (!Live(we)) {
        return paramErr;
    }
    return we->Put(rangeStart, rangeEnd, textPtr, textLength, encoding, flavorCount, flavorTypes,
                   flavorHandles);
}

OSErr WEUseText(const ByteBlock* text, WEReference we) {
    if (!Live(we) || !text) {
        return paramErr;
    }
    return we->UseText(*text);
}

OSErr WEUseStyleScrap(const ByteBlock* styles, WEReference we) {
    if (!Live(we) || !styles) {
        return paramErr;
    }
    return we->UseStyleScrap(*styles);
}

OSErr WEStyleWhole(const TextStyle* style, SInt8 alignment, WEReference we) {
    if (!Live(we) || !style) {
        return paramErr;
    }
    return we->StyleWhole(*style, alignment);
}

// text comes by value and is moved on, so a caller that moves its block in avoids a copy. Such a
// caller has given up the block even when the answer is paramErr.
OSErr WEUseStyledText(ByteBlock text, const TextStyle* style, SInt8 alignment, WEReference we) {
    if (!Live(we) || !style) {
        return paramErr;
    }
    return we->UseStyledText(std::move(text), *style, alignment);
}

OSErr WECopyRange(SInt32 rangeStart, SInt32 rangeEnd, ByteBlock* text, ByteBlock* styles, ByteBlock* soup,
                  WEReference we) {
    if (!Live(we)) {
        return paramErr;
    }
    // types and outs are matched by index, so a change to the order of one needs the same change
    // in the other.
    const FlavorType types[] = {kTypeText, kTypeStyles, kTypeSoup};
    ByteBlock* outs[] = {text, styles, soup};
    for (int i = 0; i < 3; ++i) {
        if (outs[i]) {
            // The first failure ends the loop. If the styles fail, text has already been streamed
            // out while soup has not been touched, so after an error the outputs are not to be
            // used as a set.
            if (OSErr err = we->StreamRange(rangeStart, rangeEnd, types[i], *outs[i])) {
                return err;
            }
        }
    }
    return noErr;
}

OSErr WEStreamRange(SInt32 rangeStart, SInt32 rangeEnd, FlavorType flavor, OptionBits, ByteBlock* out,
                    WEReference we, const WESizeMap& carried) {
    if (!Live(we) || !out) {
        return paramErr;
    }
    return we->StreamRange(rangeStart, rangeEnd, flavor, *out, carried);
}

OSErr WEChangeCase(SInt16 whichCase, WEReference we) {
    return Live(we) ? we->ChangeCase(whichCase) : OSErr(paramErr);
}

bool WEIsTyping(WEReference we) {
    return Live(we) && we->IsTyping();
}

void WEGetDestRect(LongRect* r, WEReference we) {
    // DestRect is asked even when r is null, since the argument is evaluated before Put tests the
    // pointer. WEGetDestOrigin tests its pointer first and then asks nothing.
    Put(r, Live(we) ? we->DestRect() : LongRect{});
}

void WEGetDestOrigin(LongPt* pt, WEReference we) {
    if (pt != nullptr) {
        *pt = Live(we) ? we->DestOrigin() : LongPt{};
    }
}

void WESetDestRect(const LongRect* r, WEReference we) {
    if (Live(we) && r) {
        we->SetDestRect(*r);
    }
}

void WEGetViewRect(LongRect* r, WEReference we) {
    Put(r, Live(we) ? we->ViewRect() : LongRect{});
}

void WESetViewRect(const LongRect* r, WEReference we) {
    if (Live(we) && r) {
        we->SetViewRect(*r);
    }
}

// Either rectangle may be null and is then left unchanged. The view is set before the destination,
// the order the separate calls would be made in.
void WESetViewAndDestRect(const LongRect* view, const LongRect* dest, WEReference we) {
    if (!Live(we)) {
        return;
    }
    if (view) {
        we->SetViewRect(*view);
    }
    if (dest) {
        we->SetDestRect(*dest);
    }
}

SInt32 WEGetHeight(SInt32 startLine, SInt32 endLine, WEReference we) {
    return Live(we) ? we->GetHeight(startLine, endLine) : 0;
}

SInt32 WEOffsetToLine(SInt32 offset, WEReference we) {
    return Live(we) ? we->OffsetToLine(offset) : 0;
}

void WEGetLineRange(SInt32 lineIndex, SInt32* lineStart, SInt32* lineEnd, WEReference we) {
    SInt32 s = 0, e = 0;
    if (Live(we)) {
        we->GetLineRange(lineIndex, s, e);
    }
    Put(lineStart, s);
    Put(lineEnd, e);
}

SInt32 WECountLines(WEReference we) {
    return Live(we) ? we->CountLines() : 0;
}

SInt32 WEGetWidestCharWidth(WEReference we) {
    return Live(we) ? we->Layout().WidestCharWidth() : 0;
}

SInt32 WEOffsetToRun(SInt32 offset, WEReference we) {
    // The offset is brought into 0 to the text length before the run lookup. With 10 characters,
    // 25 is looked up as 10 and -3 as 0.
    return Live(we) ? we->Runs().IndexAt(std::clamp(offset, SInt32(0), we->Length())) : 0;
}

void WEGetRunRange(SInt32 runIndex, SInt32* runStart, SInt32* runEnd, WEReference we) {
    SInt32 s = 0, e = 0;
    if (Live(we)) {
        we->Runs().Range(runIndex, we->Length(), s, e);
    }
    Put(runStart, s);
    Put(runEnd, e);
}

SInt32 WECountRuns(WEReference we) {
    return Live(we) ? we->Runs().Count() : 0;
}

// When the instance is not live, info is left untouched rather than cleared, so a caller that is
// unsure should set it beforehand. WEGetIndRunInfo and WEGetParaInfo behave alike.
void WEGetRunInfo(SInt32 offset, WERunInfo* info, WEReference we) {
    if (Live(we) && info) {
        we->GetRunInfo(offset, *info);
    }
}

// The out pointers go to the instance as they are. Unlike WEGetRunRange, which writes 0 and 0 for
// an instance that is not live, this call then writes nothing.
void WEGetRunStyle(SInt32 offset, SInt32* runStart, SInt32* runEnd, WERunStyle* style, WEReference we) {
    if (Live(we)) {
        we->GetRunStyle(offset, runStart, runEnd, style);
    }
}

void WEGetIndRunInfo(SInt32 runIndex, WERunInfo* info, WEReference we) {
    if (Live(we) && info) {
        we->GetIndRunInfo(runIndex, *info);
    }
}

bool WEGetRunDirection(SInt32, WEReference) {
    return false;
} // every run reads left to right

SInt32 WEGetOffset(const LongPt* thePoint, SInt8* edge, WEReference we) {
    // The edge that is reported along with offset 0 when there is no live instance or no point.
    SInt8 e = kLeadingEdge;
    const SInt32 offset = Live(we) && thePoint ? we->GetOffset(*thePoint, e) : 0;
    Put(edge, e);
    return offset;
}

// The unnamed direction parameter plays no part in the result. For an instance that is not live
// the height is written as 0.
void WEGetPoint(SInt32 offset, SInt16, LongPt* thePoint, SInt16* lineHeight, WEReference we) {
    LongPt pt;
    SInt16 height = 0;
    if (Live(we)) {
        we->GetPoint(offset, pt, height);
    }
    Put(thePoint, pt);
    Put(lineHeight, height);
}

namespace {
using FindFn = void (WEInstance::*)(SInt32, SInt8, SInt32&, SInt32&);
// The shared body of the three calls below. Passing the method as a member pointer keeps the live
// test, the 0 to 0 answer for an instance that is not live, and the optional outputs in one place.
void Find(FindFn fn, SInt32 offset, SInt8 edge, SInt32* start, SInt32* end, WEReference we) {
    SInt32 s = 0, e = 0;
    if (Live(we)) {
        (we->*fn)(offset, edge, s, e);
    }
    Put(start, s);
    Put(end, e);
}
} // namespace

void WEFindWord(SInt32 offset, SInt8 edge, SInt32* s, SInt32* e, WEReference we) {
    Find(&WEInstance::FindWord, offset, edge, s, e, we);
}
void WEFindLine(SInt32 offset, SInt8 edge, SInt32* s, SInt32* e, WEReference we) {
    Find(&WEInstance::FindLine, offset, edge, s, e, we);
}
void WEFindParagraph(SInt32 offset, SInt8 edge, SInt32* s, SInt32* e, WEReference we) {
    Find(&WEInstance::FindParagraph, offset, edge, s, e, we);
}

Region* WEGetHiliteRgn(SInt32 rangeStart, SInt32 rangeEnd, WEReference we) {
    // A region is allocated even when the instance is not live, then an empty one, so the caller
    // has something to dispose of in each case.
    return new Region(Live(we) ? we->HiliteRegion(rangeStart, rangeEnd) : Region());
}

OSErr WESetStyle(UInt16 mode, const TextStyle* style, WEReference we) {
    if (!Live(we) || !style) {
        return paramErr;
    }
    return we->SetStyle(mode, *style);
}

bool WEContinuousStyle(UInt16* mode, TextStyle* style, WEReference we) {
    if (!Live(we) || !mode || !style) {
        return false;
    }
    return we->ContinuousStyle(*mode, *style);
}

OSErr WEGetOneAttribute(SInt32 offset, OSType tag, void* value, SInt32 valueSize, WEReference we) {
    return Live(we) ? we->GetOneAttribute(offset, tag, value, valueSize) : OSErr(paramErr);
}

OSErr WESetOneAttribute(SInt32 rangeStart, SInt32 rangeEnd, OSType tag, const void* value, SInt32 valueSize,
                        WEReference we) {
    return Live(we) ? we->SetOneAttribute(rangeStart, rangeEnd, tag, value, valueSize) : OSErr(paramErr);
}

OSErr WESetRunStyle(SInt32 rangeStart, SInt32 rangeEnd, const TextStyle* style, Fixed shift, WEReference we) {
    if (!Live(we) || !style) {
        return paramErr;
    }
    return we->SetRunStyle(rangeStart, rangeEnd, *style, shift);
}

OSErr WESetRunStyleToEnd(SInt32 rangeStart, const TextStyle* style, Fixed shift, WEReference we) {
    if (!Live(we) || !style) {
        return paramErr;
    }
    return we->SetRunStyleToEnd(rangeStart, *style, shift);
}

// Only the alignment of this scratch ruler matters: weDoAlignment tells the instance which part to
// apply. The live test happens in WESetRuler.
OSErr WESetAlignment(SInt8 alignment, WEReference we) {
    WERuler ruler;
    ruler.alignment = alignment;
    return WESetRuler(weDoAlignment, &ruler, we);
}

SInt8 WEGetAlignment(WEReference we) {
    if (!Live(we)) {
        return weFlushDefault;
    }
    WEParaInfo info;
    // Reads the paragraph at the start of the selection. With a selection over several paragraphs
    // of differing alignment, the answer is the first one's; WEContinuousRuler is the call that
    // asks about the whole selection.
    we->GetParaInfo(we->SelStart(), info);
    return info.paraRuler.alignment;
}

SInt16 WEGetDirection(WEReference we) {
    if (!Live(we)) {
        return weDirLeftToRight;
    }
    WEParaInfo info;
    we->GetParaInfo(we->SelStart(), info);
    return info.paraRuler.direction;
}

OSErr WESetDirection(SInt16 direction, WEReference we) {
    WERuler ruler;
    // The ruler holds the direction in 8 bits while WEGetDirection answers in 16, so only values
    // from -128 to 127 come back unchanged.
    ruler.direction = SInt8(direction);
    return WESetRuler(weDoDirection, &ruler, we);
}

OSErr WESetRuler(UInt32 mode, const WERuler* ruler, WEReference we) {
    if (!Live(we) || !ruler) {
        return paramErr;
    }
    return we->SetRuler(mode, *ruler);
}

bool WEContinuousRuler(UInt32* mode, WERuler* ruler, WEReference we) {
    if (!Live(we) || !mode || !ruler) {
        return false;
    }
    return we->ContinuousRuler(*mode, *ruler);
}

void WEGetParaInfo(SInt32 offset, WEParaInfo* info, WEReference we) {
    if (Live(we) && info) {
        we->GetParaInfo(offset, *info);
    }
}

OSErr WEUndo(WEReference we) {
    return Live(we) ? we->Undo() : OSErr(paramErr);
}
OSErr WERedo(WEReference we) {
    return Live(we) ? we->Redo() : OSErr(paramErr);
}

void WEClearUndo(WEReference we) {
    if (Live(we)) {
        we->ClearUndo();
    }
}

SInt16 WEGetUndoInfo(bool* redoFlag, WEReference we) {
    // Stays false for an instance that is not live, which then reports weAKNone with no redo.
    bool redo = false;
    const SInt16 kind = Live(we) ? we->GetUndoInfo(redo) : SInt16(weAKNone);
    Put(redoFlag, redo);
    return kind;
}

SInt16 WEGetIndUndoInfo(SInt32 actionIndex, WEReference we) {
    return Live(we) ? we->GetIndUndoInfo(actionIndex) : SInt16(weAKNone);
}

OSErr WEBeginAction(WEReference we) {
    return Live(we) ? we->BeginAction() : OSErr(paramErr);
}
OSErr WEEndAction(SInt16 actionKind, WEReference we) {
    return Live(we) ? we->EndAction(actionKind) : OSErr(paramErr);
}
UInt32 WEGetModCount(WEReference we) {
    return Live(we) ? we->ModCount() : 0;
}

void WEResetModCount(WEReference we) {
    if (Live(we)) {
        we->ResetModCount();
    }
}

OSErr WECut(WEReference we, const WESizeMap& carried) {
    return Live(we) ? we->Cut(carried) : OSErr(paramErr);
}
OSErr WECopy(WEReference we, const WESizeMap& carried) {
    return Live(we) ? we->Copy(carried) : OSErr(paramErr);
}
OSErr WEPaste(WEReference we, const WESizeMap& held) {
    return Live(we) ? we->Paste(held) : OSErr(paramErr);
}
bool WECanPaste(WEReference we) {
    return Live(we) && we->CanPaste();
}

OSErr WEGetInfo(OSType selector, void* info, WEReference we) {
    return Live(we) ? we->GetInfo(selector, info) : OSErr(paramErr);
}

OSErr WESetInfo(OSType selector, const void* info, WEReference we) {
    return Live(we) ? we->SetInfo(selector, info) : OSErr(paramErr);
}

// The hooks and refCon are passed on without a null test; only the instance is checked.
OSErr WESetOwner(void* refCon, WEClickLoopProcPtr clickLoop, WERedrawProcPtr redraw,
                 WEHiliteDropAreaProcPtr hilite, WEReference we) {
    if (!Live(we)) {
        return paramErr;
    }
    we->SetOwner(refCon, clickLoop, redraw, hilite);
    return noErr;
}

OSErr WEGetUserInfo(OSType tag, SInt32* userInfo, WEReference we) {
    if (!Live(we) || !userInfo) {
        return paramErr;
    }
    return we->GetUserInfo(tag, *userInfo);
}

OSErr WESetUserInfo(OSType tag, SInt32 userInfo, WEReference we) {
    if (!Live(we)) {
        return paramErr;
    }
    we->SetUserInfo(tag, userInfo);
    return noErr;
}

SInt16 WEFeatureFlag(SInt16 feature, SInt16 action, WEReference we) {
    return Live(we) ? we->FeatureFlag(feature, action) : 0;
}

// Only raises the flag, so calling it again is harmless. It may come before or after an instance
// is activated, because the target is recorded whether or not the flag is set.
OSErr WEInstallTSMHandlers() {
    sTSMInstalled = true;
    return noErr;
}

bool WETSMHandlersInstalled() {
    return sTSMInstalled;
}

// False means that the text was not delivered and is still the caller's to handle. True means that
// it was handed to the target; it says nothing about what the target did with it.
bool WEInputMethodText(std::string_view utf8) {
    if (!sTSMInstalled || !Live(sInputTarget)) {
        return false;
    }
    sInputTarget->InputText(utf8);
    return true;
}

bool WEInputMethodTargetIn(const GrafPort* port, Rect* caretRect) {
    // The Live test has to stand before the Port call, which reads the instance. Ports are
    // compared by address, so the target must draw in this very port object. On false, caretRect
    // is not written.
    if (!sTSMInstalled || !Live(sInputTarget) || port == nullptr || sInputTarget->Port() != port) {
        return false;
    }
    if (caretRect) {
        *caretRect = sInputTarget->CaretPortRect();
    }
    return true;
}
