#pragma once
// The styled text engine's calls. Every call takes the instance last; a null or disposed
// instance makes a call do nothing and answer paramErr, 0 or false. Offsets beyond the text are
// taken as its end. Coordinates are local to the port the instance draws in.

#include "Region.h"
#include "WETypes.h"

#include <string_view>

class GrafPort;

// Creation and drawing.
OSErr WENew(const LongRect* destRect, const LongRect* viewRect, UInt32 features, WEReference* outWE);
void WEDispose(WEReference we);
bool WEIsValid(WEReference we);
OSErr WECalText(WEReference we);
// Draws the text within region (all of it for null); the caller erases first.
void WEUpdate(const Region* region, WEReference we);
void WEScroll(SInt32 hOffset, SInt32 vOffset, WEReference we);
void WEPinScroll(SInt32 hOffset, SInt32 vOffset, WEReference we);
void WESelView(WEReference we);
void WEActivate(WEReference we);
void WEDeactivate(WEReference we);
bool WEIsActive(WEReference we);
// Blinks the caret; maxSleep receives the ticks until the next blink.
void WEIdle(UInt32* maxSleep, WEReference we);
// The drop caret: where text dragged over the instance would land, shown at offset beside the
// selection (it never blinks); hidden again, and -1 when none shows.
void WEShowDropCaret(SInt32 offset, WEReference we);
void WEHideDropCaret(WEReference we);
SInt32 WEGetDropCaret(WEReference we);
// The mouse at mouseLoc (global coordinates) over the view rectangle: shows the I-beam and
// answers true; elsewhere sets no cursor and answers false. mouseRgn (local), when given, is
// narrowed to the view. The instance's port must be focused as for drawing.
bool WEAdjustCursor(Point mouseLoc, Region* mouseRgn, WEReference we);

// Text and selection.
const ByteBlock* WEGetText(WEReference we);
SInt16 WEGetChar(SInt32 offset, WEReference we);
SInt32 WEGetTextLength(WEReference we);
// Asks the processor for what the calls on we read first (the instance and its entry among the
// live ones), for a caller that makes them a little later; we is not used, and may be any
// value.
void WEFetchForReading(WEReference we);
// Asks for the text, style runs and rulers of we when it is a live instance, for a caller that
// reads them a little later; it reads the instance and its entry among the live ones, which
// WEFetchForReading asked for.
void WEFetchContentsForReading(WEReference we);
void WEGetSelection(SInt32* selStart, SInt32* selEnd, WEReference we);
void WESetSelection(SInt32 selStart, SInt32 selEnd, WEReference we);
OSErr WEDelete(WEReference we);
void WEKey(SInt16 key, UInt16 modifiers, WEReference we);
void WEClick(Point hitPt, UInt16 modifiers, UInt32 clickTime, WEReference we);
UInt16 WEGetClickCount(WEReference we);
// held: see WEInstance::InsertFormatted.
OSErr WEInsertFormattedText(const void* textPtr, SInt32 textLength, const ByteBlock* styles,
                            const ByteBlock* soup, const ByteBlock* paraFormat, const ByteBlock* rulers,
                            WEReference we, const WESizeMap& held = {});
OSErr WEInsert(const void* textPtr, SInt32 textLength, const ByteBlock* styles, const ByteBlock* soup,
               WEReference we);
OSErr WEPut(SInt32 rangeStart, SInt32 rangeEnd, const void* textPtr, SInt32 textLength, TextEncoding encoding,
            OptionBits putOptions, SInt32 flavorCount, const FlavorType* flavorTypes,
            const ByteBlock* const* flavorHandles, WEReference we);
OSErr WEUseText(const ByteBlock* text, WEReference we);
OSErr WEUseStyleScrap(const ByteBlock* styles, WEReference we);
// The whole text in one style and alignment with the caret at the start and nothing to undo,
// after the text itself for the second (see WEInstance::StyleWhole).
OSErr WEStyleWhole(const TextStyle* style, SInt8 alignment, WEReference we);
// The text is taken over.
OSErr WEUseStyledText(ByteBlock text, const TextStyle* style, SInt8 alignment, WEReference we);
OSErr WECopyRange(SInt32 rangeStart, SInt32 rangeEnd, ByteBlock* text, ByteBlock* styles, ByteBlock* soup,
                  WEReference we);
// carried: see WEInstance::StreamRange.
OSErr WEStreamRange(SInt32 rangeStart, SInt32 rangeEnd, FlavorType flavor, OptionBits options, ByteBlock* out,
                    WEReference we, const WESizeMap& carried = {});
OSErr WEChangeCase(SInt16 whichCase, WEReference we);
bool WEIsTyping(WEReference we);

// Geometry, lines and runs.
void WEGetDestRect(LongRect* r, WEReference we);
// The destination rectangle's top-left corner, which the layout does not move: asking for it
// lays nothing out.
void WEGetDestOrigin(LongPt* pt, WEReference we);
void WESetDestRect(const LongRect* r, WEReference we);
void WEGetViewRect(LongRect* r, WEReference we);
void WESetViewRect(const LongRect* r, WEReference we);
// Both rectangles in one step, as WESetViewRect and then WESetDestRect set them.
void WESetViewAndDestRect(const LongRect* view, const LongRect* dest, WEReference we);
SInt32 WEGetHeight(SInt32 startLine, SInt32 endLine, WEReference we);
SInt32 WEOffsetToLine(SInt32 offset, WEReference we);
void WEGetLineRange(SInt32 lineIndex, SInt32* lineStart, SInt32* lineEnd, WEReference we);
SInt32 WECountLines(WEReference we);
// The width of the widest character of the text as laid out, each in its run's style (tabs and
// returns not counted): lines narrower than it cannot show it whole. 0 for an empty text.
SInt32 WEGetWidestCharWidth(WEReference we);
SInt32 WEOffsetToRun(SInt32 offset, WEReference we);
void WEGetRunRange(SInt32 runIndex, SInt32* runStart, SInt32* runEnd, WEReference we);
SInt32 WECountRuns(WEReference we);
void WEGetRunInfo(SInt32 offset, WERunInfo* info, WEReference we);
void WEGetIndRunInfo(SInt32 runIndex, WERunInfo* info, WEReference we);
// The range and style of the run holding offset, as WEGetRunInfo gives them, without working
// out the metrics of its font: a score's save writes every run's style and no height.
void WEGetRunStyle(SInt32 offset, SInt32* runStart, SInt32* runEnd, WERunStyle* style, WEReference we);
bool WEGetRunDirection(SInt32 offset, WEReference we);
SInt32 WEGetOffset(const LongPt* thePoint, SInt8* edge, WEReference we);
void WEGetPoint(SInt32 offset, SInt16 direction, LongPt* thePoint, SInt16* lineHeight, WEReference we);
void WEFindWord(SInt32 offset, SInt8 edge, SInt32* wordStart, SInt32* wordEnd, WEReference we);
void WEFindLine(SInt32 offset, SInt8 edge, SInt32* lineStart, SInt32* lineEnd, WEReference we);
void WEFindParagraph(SInt32 offset, SInt8 edge, SInt32* paraStart, SInt32* paraEnd, WEReference we);
// A new region covering the range as highlighted; the caller disposes of it (DisposeRgn).
Region* WEGetHiliteRgn(SInt32 rangeStart, SInt32 rangeEnd, WEReference we);

// Styles and paragraphs.
OSErr WESetStyle(UInt16 mode, const TextStyle* style, WEReference we);
bool WEContinuousStyle(UInt16* mode, TextStyle* style, WEReference we);
OSErr WEGetOneAttribute(SInt32 offset, OSType tag, void* value, SInt32 valueSize, WEReference we);
OSErr WESetOneAttribute(SInt32 rangeStart, SInt32 rangeEnd, OSType tag, const void* value, SInt32 valueSize,
                        WEReference we);
// Gives the range the whole of a style in one change: font, face (as set on plain text), size,
// colour and vertical shift; an empty range sets what typing there gives.
OSErr WESetRunStyle(SInt32 rangeStart, SInt32 rangeEnd, const TextStyle* style, Fixed shift, WEReference we);
// Selects from rangeStart to the text's end and gives that range the whole of a style, with
// nothing to undo: as WESetSelection and WESetRunStyle leave it with undo off around both.
OSErr WESetRunStyleToEnd(SInt32 rangeStart, const TextStyle* style, Fixed shift, WEReference we);
OSErr WESetAlignment(SInt8 alignment, WEReference we);
SInt8 WEGetAlignment(WEReference we);
SInt16 WEGetDirection(WEReference we);
OSErr WESetDirection(SInt16 direction, WEReference we);
OSErr WESetRuler(UInt32 mode, const WERuler* ruler, WEReference we);
bool WEContinuousRuler(UInt32* mode, WERuler* ruler, WEReference we);
void WEGetParaInfo(SInt32 offset, WEParaInfo* info, WEReference we);

// Undo.
OSErr WEUndo(WEReference we);
OSErr WERedo(WEReference we);
void WEClearUndo(WEReference we);
SInt16 WEGetUndoInfo(bool* redoFlag, WEReference we);
SInt16 WEGetIndUndoInfo(SInt32 actionIndex, WEReference we);
OSErr WEBeginAction(WEReference we);
OSErr WEEndAction(SInt16 actionKind, WEReference we);
UInt32 WEGetModCount(WEReference we);
void WEResetModCount(WEReference we);

// Clipboard; the size maps as WEInstance's.
OSErr WECut(WEReference we, const WESizeMap& carried = {});
OSErr WECopy(WEReference we, const WESizeMap& carried = {});
OSErr WEPaste(WEReference we, const WESizeMap& held = {});
bool WECanPaste(WEReference we);

// Settings.
OSErr WEGetInfo(OSType selector, void* info, WEReference we);
OSErr WESetInfo(OSType selector, const void* info, WEReference we);
// The owner's reference and hooks in one step, as WESetInfo sets them with weRefCon,
// weClickLoop, weRedrawHook and weHiliteDropAreaHook.
OSErr WESetOwner(void* refCon, WEClickLoopProcPtr clickLoop, WERedrawProcPtr redraw,
                 WEHiliteDropAreaProcPtr hilite, WEReference we);
OSErr WEGetUserInfo(OSType tag, SInt32* userInfo, WEReference we);
OSErr WESetUserInfo(OSType tag, SInt32 userInfo, WEReference we);
SInt16 WEFeatureFlag(SInt16 feature, SInt16 action, WEReference we);

// Input methods. After WEInstallTSMHandlers, text an input method commits (UTF-8) goes to the
// active instance that last became active and is typed there.
OSErr WEInstallTSMHandlers();
bool WETSMHandlersInstalled();
bool WEInputMethodText(std::string_view utf8);
// Whether input methods are to be offered in the port: true while the handlers are installed
// and the instance that takes their text draws in it. caretRect (port coordinates, may be null)
// receives where the caret was last shown, so that an input method window can sit beside it.
bool WEInputMethodTargetIn(const GrafPort* port, Rect* caretRect);
