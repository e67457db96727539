/*
 * Runs one styled text: bytes, style runs, a ruler per paragraph and a selection. A text edit such
 * as a key or a paste calls BeginChange, which keeps a snapshot for undo, then hides the
 * selection, calls Replace, sets the new offsets and ends in Changed, which marks the layout stale
 * and redraws. Questions about lines and points go through Layout, which rebuilds a stale layout
 * first. Highlight and carets are drawn by inverting pixels, so the shown flags must match the
 * screen and the selection must be hidden before its offsets or the text change.
 */
#include "WEInstance.h"

#include "Cursors.h"
#include "Events.h"
#include "FontRegistry.h"
#include "Geometry.h"
#include "LivePointerSet.h"
#include "MacRoman.h"
#include "MouseTracking.h"
#include "QuickDraw.h"
#include "TickClock.h"
#include "WEFlavors.h"
#include "WEScrap.h"

#include <QChar>
#include <QGuiApplication>
#include <QStyleHints>

#include <algorithm>
#include <utility>

namespace {

LivePointerSet& LiveInstances() {
    static LivePointerSet live;
    return live;
}

// The instance last found live: a view makes many calls in a row on its own engine, and this
// answers them without a lookup. It is forgotten when that instance goes.
const WEInstance* sLastLive = nullptr;

// Ticks between two caret flashes and the longest gap between the clicks of a double click.
UInt32 CaretTicks() {
    int ms = 1000;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        ms = QGuiApplication::styleHints()->cursorFlashTime();
    }
    // The flash time covers a full on and off cycle in milliseconds, and a tick is a sixtieth of a
    // second, so half a cycle is ms * 60 / 2000: 1000 ms gives 30 ticks. A setting of 0 or less,
    // meaning no blinking, also gives 30.
    return ms > 0 ? std::max<UInt32>(1, UInt32(ms) * 60 / 2000) : 30;
}

UInt32 DoubleClickTicks() {
    int ms = 400;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        ms = QGuiApplication::styleHints()->mouseDoubleClickInterval();
    }
    // Milliseconds to ticks, at least one: the default 400 ms gives 24.
    return std::max<UInt32>(1, UInt32(ms) * 60 / 1000);
}

enum class CharClass { word, space, other, ret };

// Returns form a class of their own, so a run of spaces or a word never extends across a paragraph
// end. Other bytes are judged by their Unicode character, which makes accented letters part of
// words.
CharClass Classify(UInt8 byte) {
    if (byte == '\r') {
        return CharClass::ret;
    }
    if (byte == ' ' || byte == '\t') {
        return CharClass::space;
    }
    const QChar c(char16_t(MacRomanToUnicode(byte)));
    return c.isLetterOrNumber() || byte == '_' ? CharClass::word : CharClass::other;
}

// TextStyle has no vertical shift, so the shift comes separately and is 0 unless the caller gives
// one.
WERunStyle FromTextStyle(const TextStyle& ts, Fixed shift = 0) {
    return WERunStyle{ts.tsFont, ts.tsFace, ts.tsSize, ts.tsColor, shift};
}

Rect ToRect(const LongRect& r) {
    return Rect{r.top, r.left, r.bottom, r.right};
}

SInt32 CountReturns(const UInt8* bytes, SInt32 length) {
    return SInt32(std::count(bytes, bytes + length, UInt8('\r')));
}

} // namespace

// Makes the engine's port current with the clip narrowed to the view rectangle, for the life of
// the object.
class WEInstance::StPortDrawing {
public:
    // The engine's port must not be null, as it is read at once; callers test CanDraw or mPort
    // first. The origin and the clip are recorded before narrowing, for InputText and
    // CaretPortRect to use later.
    explicit StPortDrawing(WEInstance& we, const Region* area = nullptr)
        : mSaved(GetPort()), mPort(we.mPort), mClip(we.mPort->clipRgn) {
        SetPort(mPort);
        we.mDrawnOrigin = mPort->origin;
        we.mDrawnClip = mClip;
        Region clip = Region::Intersection(mClip, Region(ToRect(we.mView)));
        if (area) {
            // Update passes its region here so that its inversions stay inside what it has just
            // redrawn. Highlight outside that region is still on screen, and a second inversion
            // would remove it.
            clip = Region::Intersection(clip, *area);
        }
        mPort->clipRgn = clip;
    }
    // Puts back the clip before the port. A second object made while one is alive would record the
    // narrowed clip as the drawn one, so callers end one drawing scope before they start another.
    ~StPortDrawing() {
        mPort->clipRgn = mClip;
        SetPort(mSaved);
    }
    StPortDrawing(const StPortDrawing&) = delete;
    StPortDrawing& operator=(const StPortDrawing&) = delete;

private:
    GrafPtr mSaved;
    GrafPtr mPort;
    Region mClip;
};

namespace {
// A new text types in the port's font, face, size and colour.
WERunStyle PortStyle(GrafPtr port) {
    WERunStyle style;
    if (port) {
        style.font = port->txFont;
        style.face = port->txFace;
        // A port size of 0 stands for the default size and is stored as 12, so the run holds a
        // real number of points.
        style.size = port->txSize == 0 ? 12 : port->txSize;
        style.color = port->rgbFgColor;
    }
    return style;
}
// The one ruler of a new text, with room for the rulers of a few paragraphs more: a text's
// paragraphs come in with it in one step (a text read from a file), and the table does not grow.
std::vector<WERuler> FirstRuler() {
    std::vector<WERuler> rulers;
    rulers.reserve(8);
    rulers.emplace_back();
    return rulers;
}
} // namespace

// Starts with one run in the current port's style and one ruler. The port current now becomes the
// engine's own; without one the instance still edits, and CanDraw stops the drawing.
WEInstance::WEInstance(const LongRect& dest, const LongRect& view, UInt32 features)
    : mRuns(PortStyle(GetPort())), mRulers(FirstRuler()), mDest(dest), mView(view), mFeatures(features),
      mPort(GetPort()) {
    mCaretTime = TickCount();
    LiveInstances().Insert(this);
}

WEInstance::~WEInstance() {
    LiveInstances().Erase(this);
    // Without this the shortcut in IsLive would go on answering true for an instance that is gone.
    if (sLastLive == this) {
        sLastLive = nullptr;
    }
}

void WEInstance::FetchForReading(const WEInstance* instance) {
    LiveInstances().Fetch(instance);
    // The instance's first 128 bytes, on whatever boundary it starts: the text's, runs' and
    // rulers' bounds and the selection, which the calls read (the alignment asks the selection).
    const char* const first = reinterpret_cast<const char*>(instance);
    // A prefetch is a hint that does not fault on a bad address, so these lines need no check of
    // the pointer.
    __builtin_prefetch(first);
    __builtin_prefetch(first + 64);
    __builtin_prefetch(first + 127);
}

// The pointer is compared and looked up but never dereferenced, so a stale one can be asked about.
// A failed lookup leaves the remembered instance alone.
bool WEInstance::IsLive(const WEInstance* instance) {
    if (instance != nullptr && instance == sLastLive) {
        return true;
    }
    if (!instance || !LiveInstances().Contains(instance)) {
        return false;
    }
    sLastLive = instance;
    return true;
}

// Outside the text the answer is 0. Bytes from 0x80 up stay positive because they widen from an
// unsigned type: 0x8E comes back as 142.
SInt16 WEInstance::CharAt(SInt32 offset) const {
    return offset >= 0 && offset < Length() ? SInt16(mText[size_t(offset)]) : 0;
}

// Length() itself is a valid offset, the place after the last character; code that goes on to read
// a character there needs a further check.
SInt32 WEInstance::ClampOffset(SInt32 offset) const {
    return std::clamp(offset, SInt32(0), Length());
}

// ---- layout ------------------------------------------------------------------------------

void WEInstance::EnsureLayout() {
    if (!mLayoutDirty) {
        return;
    }
    // The layout is also given a style that no character may carry: the last character's, or the
    // first run's when the text is empty.
    const WERunStyle& empty = mText.empty() ? mRuns.StyleAt(0) : mRuns.StyleAt(Length() - 1);
    mLayout.Build(mText, mRuns, mRulers, mDest.right - mDest.left, empty);
    // The bottom edge is derived from the laid out height, so it can be relied on only after this
    // has run; DestRect therefore comes here first.
    mDest.bottom = mDest.top + mLayout.Height();
    mLayoutDirty = false;
}

const WELayout& WEInstance::Layout() {
    EnsureLayout();
    return mLayout;
}

void WEInstance::CalText() {
    // The lines depend only on the text, its runs, its rulers and the destination's width, and
    // every change of those marks the layout stale: it is laid out when next measured or drawn
    // (a text read from a file changes many times before). A layout that is not stale is what
    // laying the text out again would give, so there is nothing to do.
}

const LongRect& WEInstance::DestRect() {
    EnsureLayout();
    return mDest;
}

void WEInstance::SetDestRect(const LongRect& r) {
    // Only a new width can move line breaks. A rectangle that merely moves keeps the layout, and
    // the caller's bottom is then replaced by top plus text height.
    if (r.right - r.left != mDest.right - mDest.left) {
        mLayoutDirty = true;
    }
    mDest = r;
    if (!mLayoutDirty) {
        mDest.bottom = mDest.top + mLayout.Height();
    }
}

void WEInstance::SetViewRect(const LongRect& r) {
    mView = r;
}

SInt32 WEInstance::CountLines() {
    return SInt32(Layout().Lines().size());
}

SInt32 WEInstance::OffsetToLine(SInt32 offset) {
    return Layout().LineOf(ClampOffset(offset));
}

void WEInstance::GetLineRange(SInt32 line, SInt32& start, SInt32& end) {
    const auto& lines = Layout().Lines();
    // The clamp sends any line number to an existing line, and relies on the layout having at
    // least one.
    line = std::clamp(line, SInt32(0), SInt32(lines.size()) - 1);
    start = lines[size_t(line)].start;
    end = lines[size_t(line)].end;
}

SInt32 WEInstance::GetHeight(SInt32 startLine, SInt32 endLine) {
    const auto& lines = Layout().Lines();
    const SInt32 n = SInt32(lines.size());
    startLine = std::clamp(startLine, SInt32(0), n);
    // endLine is exclusive and is raised to startLine when it lies before it, so a reversed range
    // adds up to 0.
    endLine = std::clamp(endLine, startLine, n);
    SInt32 h = 0;
    for (SInt32 i = startLine; i < endLine; ++i) {
        h += lines[size_t(i)].height;
    }
    return h;
}

SInt32 WEInstance::GetOffset(const LongPt& pt, SInt8& edge) {
    const auto& lines = Layout().Lines();
    const SInt32 y = pt.v - mDest.top;
    // A point below the text falls to the last line, and one above it meets the first line's test
    // at once, so any point finds a line. OffsetAt then gets the distance from the destination's
    // left edge.
    SInt32 line = SInt32(lines.size()) - 1;
    for (SInt32 i = 0; i < SInt32(lines.size()); ++i) {
        if (y < lines[size_t(i)].top + lines[size_t(i)].height) {
            line = i;
            break;
        }
    }
    return mLayout.OffsetAt(line, pt.h - mDest.left, edge);
}

void WEInstance::GetPoint(SInt32 offset, LongPt& pt, SInt16& lineHeight) {
    const WELayout& layout = Layout();
    offset = ClampOffset(offset);
    const SInt32 line = layout.LineOf(offset);
    const WELayout::Line& l = layout.Lines()[size_t(line)];
    pt.v = mDest.top + l.top;
    pt.h = mDest.left + layout.XOf(line, offset);
    lineHeight = l.height;
}

// At a trailing edge the character meant is the one before the offset. Words and runs of spaces
// grow in both directions while the class stays the same; a return or another sign is taken alone.
// In "one two", offset 3 with a trailing edge gives 0 to 3, but with a leading edge the space, 3
// to 4.
void WEInstance::FindWord(SInt32 offset, SInt8 edge, SInt32& start, SInt32& end) {
    const SInt32 n = Length();
    SInt32 c = ClampOffset(offset);
    if (edge == kTrailingEdge && c > 0) {
        --c;
    }
    if (n == 0) {
        start = end = 0;
        return;
    }
    // An offset at the very end has no character of its own, so the last one is used.
    c = std::min(c, n - 1);
    const CharClass k = Classify(mText[size_t(c)]);
    start = c;
    end = c + 1;
    if (k == CharClass::word || k == CharClass::space) {
        while (start > 0 && Classify(mText[size_t(start) - 1]) == k) {
            --start;
        }
        while (end < n && Classify(mText[size_t(end)]) == k) {
            ++end;
        }
    }
}

void WEInstance::FindLine(SInt32 offset, SInt8 edge, SInt32& start, SInt32& end) {
    SInt32 c = ClampOffset(offset);
    // At a soft break the same offset ends one line and starts the next; the trailing edge selects
    // the line before.
    if (edge == kTrailingEdge && c > 0) {
        --c;
    }
    GetLineRange(Layout().LineOf(c), start, end);
}

void WEInstance::FindParagraph(SInt32 offset, SInt8 edge, SInt32& start, SInt32& end) {
    SInt32 c = ClampOffset(offset);
    if (edge == kTrailingEdge && c > 0) {
        --c;
    }
    const SInt32 n = Length();
    start = std::min(c, n);
    // Walks back to just after the previous return and then on to the next one. An empty paragraph
    // yields only its own return.
    while (start > 0 && mText[size_t(start) - 1] != '\r') {
        --start;
    }
    end = std::min(c, n);
    while (end < n && mText[size_t(end)] != '\r') {
        ++end;
    }
    if (end < n) {
        ++end; // the return belongs to its paragraph
    }
}

Region WEInstance::HiliteRegion(SInt32 start, SInt32 end) {
    start = ClampOffset(start);
    end = ClampOffset(end);
    if (start > end) {
        std::swap(start, end);
    }
    Region rgn;
    if (start == end) {
        return rgn;
    }
    const WELayout& layout = Layout();
    const auto& lines = layout.Lines();
    for (SInt32 i = layout.LineOf(start); i < SInt32(lines.size()) && lines[size_t(i)].start < end; ++i) {
        const WELayout::Line& l = lines[size_t(i)];
        // A selection running on past the line fills it to the right edge, and one coming from
        // the line before fills it from the left edge.
        const bool endsWithReturn = l.end > l.start && mText[size_t(l.end) - 1] == '\r';
        const SInt32 left = start <= l.start && i > 0 ? 0 : layout.XOf(i, std::max(start, l.start));
        const SInt32 right =
            end > l.end || (end == l.end && endsWithReturn) ? mDest.right - mDest.left : layout.XOf(i, end);
        Rect r{mDest.top + l.top, mDest.left + std::min(left, right), mDest.top + l.top + l.height,
               mDest.left + std::max(left, right)};
        // A selected piece without width still shows, as a bar one pixel wide.
        if (r.left == r.right) {
            r.right = r.left + 1;
        }
        rgn = Region::Union(rgn, Region(r));
    }
    return rgn;
}

// Moves the destination, not the view: a positive v brings the text down. The whole view is then
// drawn again instead of its pixels being shifted.
void WEInstance::Scroll(SInt32 h, SInt32 v) {
    if (h == 0 && v == 0) {
        return;
    }
    EnsureLayout();
    mDest.left += h;
    mDest.right += h;
    mDest.top += v;
    mDest.bottom += v;
    Redraw();
}

// Limits a scroll so that it opens no new gap between text and view. With the view's top at 0 and
// the text's top at -50, a v of 80 becomes 50. When the text is shorter than the view, the limit
// for scrolling up is positive and the outer min makes it 0.
void WEInstance::PinScroll(SInt32 h, SInt32 v) {
    const LongRect& d = DestRect();
    if (v > 0) {
        v = std::max(0, std::min(v, mView.top - d.top));
    } else if (v < 0) {
        v = std::min(0, std::max(v, mView.bottom - d.bottom));
    }
    if (h > 0) {
        h = std::max(0, std::min(h, mView.left - d.left));
    } else if (h < 0) {
        h = std::min(0, std::max(h, mView.right - d.right));
    }
    Scroll(h, v);
}

void WEInstance::SelView() {
    if (!Feature(weFAutoScroll)) {
        return;
    }
    LongPt pt;
    SInt16 height = 0;
    // Follows the end that moves, so extending a long selection does not jump back to its anchor.
    GetPoint(MovingEnd(), pt, height);
    SInt32 dv = 0, dh = 0;
    if (pt.v < mView.top) {
        dv = mView.top - pt.v;
    } else if (pt.v + height > mView.bottom) {
        dv = mView.bottom - (pt.v + height);
    }
    if (pt.h < mView.left) {
        dh = mView.left - pt.h;
    } else if (pt.h >= mView.right) {
        // The caret is one pixel wide and must lie inside the edge: with the right edge at 100 and
        // the caret at 100, dh is -1 and the caret lands on 99.
        dh = mView.right - pt.h - 1;
    }
    Scroll(dh, dv);
}

// ---- runs and styles ----------------------------------------------------------------------

WERunStyle WEInstance::InsertionStyle() const {
    // A style chosen at a caret waits in mNullStyle and goes before the text's own. Otherwise a
    // selection gives its first character's style and a caret that of the character before it, so
    // typing goes on in the same style.
    if (mNullStyle) {
        return *mNullStyle;
    }
    if (mSelStart != mSelEnd) {
        return mRuns.StyleAt(mSelStart);
    }
    return mRuns.StyleAt(mSelStart > 0 ? mSelStart - 1 : 0);
}

void WEInstance::GetRunInfo(SInt32 offset, WERunInfo& info) {
    GetIndRunInfo(mRuns.IndexAt(ClampOffset(offset)), info);
}

void WEInstance::GetRunStyle(SInt32 offset, SInt32* runStart, SInt32* runEnd, WERunStyle* style) const {
    const SInt32 run = mRuns.IndexAt(ClampOffset(offset));
    SInt32 start = 0;
    SInt32 end = 0;
    mRuns.Range(run, Length(), start, end);
    // Each result may be left out by passing null.
    if (runStart != nullptr) {
        *runStart = start;
    }
    if (runEnd != nullptr) {
        *runEnd = end;
    }
    if (style != nullptr) {
        *style = mRuns.Runs()[size_t(run)].style;
    }
}

void WEInstance::GetIndRunInfo(SInt32 run, WERunInfo& info) {
    run = std::clamp(run, SInt32(0), mRuns.Count() - 1);
    mRuns.Range(run, Length(), info.runStart, info.runEnd);
    const WERunStyle& style = mRuns.Runs()[size_t(run)].style;
    SInt16 ascent, descent, leading;
    WELayout::Metrics(style, ascent, descent, leading);
    info.runHeight = SInt16(ascent + descent + leading);
    info.runAscent = ascent;
    info.runStyle = style.AsTextStyle();
    info.runObject = nullptr;
}

// mode goes in as the attributes asked for and comes back as those the whole selection shares. The
// result is true when none of the asked ones dropped out; bits outside weDoAll do not count
// against it.
bool WEInstance::ContinuousStyle(UInt16& mode, TextStyle& style) {
    const UInt16 asked = mode;
    style = TextStyle{};
    std::vector<WERunStyle> styles;
    if (mSelStart == mSelEnd) {
        styles.push_back(InsertionStyle());
    } else {
        // The run that holds the selection's start is taken even if it begins earlier; the walk
        // ends at the first run that starts at or after the selection's end.
        for (SInt32 i = mRuns.IndexAt(mSelStart);
             i < mRuns.Count() && mRuns.Runs()[size_t(i)].start < mSelEnd; ++i) {
            styles.push_back(mRuns.Runs()[size_t(i)].style);
        }
    }
    const WERunStyle& first = styles.front();
    auto all = [&](auto same) { return std::all_of(styles.begin(), styles.end(), same); };
    UInt16 result = 0;
    if ((asked & weDoFont) && all([&](const WERunStyle& s) { return s.font == first.font; })) {
        result |= weDoFont;
        style.tsFont = first.font;
    }
    if (asked & weDoFace) {
        // A face bit is continuous when every run has it; the face counts as continuous when the
        // runs agree on it or share at least one bit.
        Style common = 0x7F;
        for (const WERunStyle& s : styles) {
            // Faces 3 and 1 leave 1, so the face counts as continuous with the shared bit alone.
            // Faces 0 and 2 leave 0 and differ, so it does not.
            common &= s.face;
        }
        if (common != 0 || all([&](const WERunStyle& s) { return s.face == first.face; })) {
            result |= weDoFace;
        }
        style.tsFace = common;
    }
    if ((asked & weDoSize) && all([&](const WERunStyle& s) { return s.size == first.size; })) {
        result |= weDoSize;
        style.tsSize = first.size;
    }
    if ((asked & weDoColor) && all([&](const WERunStyle& s) { return s.color == first.color; })) {
        result |= weDoColor;
        style.tsColor = first.color;
    }
    mode = result;
    return result == (asked & weDoAll);
}

// Three cases: an empty text changes its one run and a caret only sets mNullStyle, both without an
// undo step, while a range is changed as an undoable action. A mono-styled text is always changed
// as a whole.
OSErr WEInstance::SetStyle(UInt16 mode, const TextStyle& ts) {
    const WERunStyle style = FromTextStyle(ts);
    SInt32 start = mSelStart, end = mSelEnd;
    if (Feature(weFMonoStyled)) {
        start = 0;
        end = Length();
    }
    if (Length() == 0) {
        mRuns.Apply(0, 0, mode, style, 0);
        mNullStyle.reset();
        Changed();
        return noErr;
    }
    if (start == end) {
        // Starts from the style typing would use now, so several calls in a row add up: a font set
        // first is kept when a size follows.
        WERunStyle next = InsertionStyle();
        WEStyleRuns::ApplyMode(next, mode, style);
        mNullStyle = next;
        return noErr;
    }
    BeginChange(weAKSetStyle);
    mRuns.Apply(start, end, mode, style, Length());
    Changed();
    return noErr;
}

OSErr WEInstance::SetRunStyle(SInt32 start, SInt32 end, const TextStyle& ts, Fixed shift) {
    // The face as set on plain text, the size as weDoSize gives it.
    WERunStyle style;
    WEStyleRuns::ApplyMode(style, weDoAll, FromTextStyle(ts));
    style.shift = shift;
    if (Feature(weFMonoStyled)) {
        start = 0;
        end = Length();
    }
    start = ClampOffset(start);
    end = std::clamp(end, start, Length());
    // With characters present an empty range only sets the typing style. In an empty text the run
    // itself has to be set, so that case goes on below.
    if (start == end && Length() > 0) {
        mNullStyle = style;
        return noErr;
    }
    BeginChange(weAKSetStyle);
    mRuns.Set(start, end, style, Length());
    Changed();
    return noErr;
}

OSErr WEInstance::SetRunStyleToEnd(SInt32 start, const TextStyle& ts, Fixed shift) {
    // A text read from a file sets its runs one after another this way, each from its start on:
    // one call instead of five, each of which would check that the instance is alive.
    // Undo off around both steps, as FeatureFlag turns it off (nothing left to undo) and back:
    // the bit alone is put back, for with undo off there is nothing more to clear.
    const UInt32 undoBit = UInt32(1) << weFUndo;
    const UInt32 undo = mFeatures & undoBit;
    // Undo goes off before SetRunStyle reaches BeginChange, which would otherwise copy the whole
    // text for each run that is set.
    mFeatures &= ~undoBit;
    ClearUndo();
    SetSelection(start, Length());
    const OSErr err = SetRunStyle(start, Length(), ts, shift);
    mFeatures |= undo;
    return err;
}

OSErr WEInstance::GetOneAttribute(SInt32 offset, OSType tag, void* value, SInt32 size) {
    if (!value) {
        return paramErr;
    }
    // InsertionStyle returns a value, so the conditional makes a temporary, which this const
    // reference keeps alive to the end of the function.
    const WERunStyle& style =
        offset == kCurrentSelection ? InsertionStyle() : mRuns.StyleAt(ClampOffset(offset));
    if (tag == weTagVerticalShift && size == SInt32(sizeof(Fixed))) {
        *static_cast<Fixed*>(value) = style.shift;
    } else if (tag == weTagSuperscript && size == 1) {
        *static_cast<UInt8*>(value) = style.shift > 0;
    } else if (tag == weTagSubscript && size == 1) {
        *static_cast<UInt8*>(value) = style.shift < 0;
    } else {
        return weUndefinedSelectorErr;
    }
    return noErr;
}

OSErr WEInstance::SetOneAttribute(SInt32 start, SInt32 end, OSType tag, const void* value, SInt32 size) {
    if (!value) {
        return paramErr;
    }
    // Either argument being the marker selects the current selection for both.
    if (start == kCurrentSelection || end == kCurrentSelection) {
        start = mSelStart;
        end = mSelEnd;
    }
    start = ClampOffset(start);
    end = std::clamp(end, start, Length());
    // Stays 0 when superscript or subscript is passed as false, which puts the text back on the
    // baseline.
    Fixed shift = 0;
    if (tag == weTagVerticalShift && size == SInt32(sizeof(Fixed))) {
        shift = *static_cast<const Fixed*>(value);
    } else if ((tag == weTagSuperscript || tag == weTagSubscript) && size == 1) {
        if (*static_cast<const UInt8*>(value)) {
            // A third of the size of the run where the range starts, at least a point.
            const SInt16 runSize = (start == end ? InsertionStyle() : mRuns.StyleAt(start)).size;
            const SInt32 points = runSize < 4 ? 1 : runSize / 3;
            // Fixed has 16 bits of fraction, hence the 65536. A 12 point run moves by 4 points:
            // 262144 for superscript, -262144 for subscript.
            shift = (tag == weTagSuperscript ? points : -points) * 65536;
        }
    } else {
        return weUndefinedSelectorErr;
    }
    if (start == end && Length() > 0) {
        WERunStyle next = InsertionStyle();
        next.shift = shift;
        mNullStyle = next;
        return noErr;
    }
    BeginChange(weAKSetStyle);
    mRuns.SetShift(start, end, shift, Length());
    Changed();
    return noErr;
}

// ---- paragraphs ---------------------------------------------------------------------------

SInt32 WEInstance::ParagraphOf(SInt32 offset) const {
    offset = ClampOffset(offset);
    // Counts the returns before the offset. In "ab\rcd" offset 2, before the return, is in
    // paragraph 0 and offset 3 in paragraph 1.
    return CountReturns(mText.data(), offset);
}

void WEInstance::GetParaInfo(SInt32 offset, WEParaInfo& info) const {
    const SInt32 para = ParagraphOf(offset);
    SInt32 start = ClampOffset(offset);
    while (start > 0 && mText[size_t(start) - 1] != '\r') {
        --start;
    }
    SInt32 end = start;
    while (end < Length() && mText[size_t(end)] != '\r') {
        ++end;
    }
    info.paraStart = start;
    // The range includes the paragraph's return; the last paragraph has none and ends with the
    // text.
    info.paraEnd = end < Length() ? end + 1 : end;
    info.paraRuler = mRulers[size_t(std::min<SInt32>(para, SInt32(mRulers.size()) - 1))];
}

OSErr WEInstance::SetRuler(UInt32 mode, const WERuler& ruler) {
    BeginChange(weAKSetRuler);
    const SInt32 last = std::min<SInt32>(ParagraphOf(mSelEnd), SInt32(mRulers.size()) - 1);
    for (SInt32 p = ParagraphOf(mSelStart); p <= last; ++p) {
        if (mode & weDoAlignment) {
            mRulers[size_t(p)].alignment = ruler.alignment;
        }
        if (mode & weDoDirection) {
            mRulers[size_t(p)].direction = ruler.direction;
        }
    }
    Changed();
    return noErr;
}

bool WEInstance::ContinuousRuler(UInt32& mode, WERuler& ruler) const {
    const SInt32 first = ParagraphOf(mSelStart);
    const SInt32 last = std::min<SInt32>(ParagraphOf(mSelEnd), SInt32(mRulers.size()) - 1);
    ruler = mRulers[size_t(first)];
    // Starts from the asked bits and drops one at the first paragraph that differs, so a selection
    // within one paragraph keeps them both. The ruler returned is the first paragraph's, whatever
    // mode says.
    UInt32 result = mode & (weDoAlignment | weDoDirection);
    for (SInt32 p = first + 1; p <= last; ++p) {
        if (mRulers[size_t(p)].alignment != ruler.alignment) {
            result &= ~weDoAlignment;
        }
        if (mRulers[size_t(p)].direction != ruler.direction) {
            result &= ~weDoDirection;
        }
    }
    const bool all = result == (mode & (weDoAlignment | weDoDirection));
    mode = result;
    return all;
}

// ---- changing the text --------------------------------------------------------------------

WEInstance::Snapshot WEInstance::Save() const {
    // A full copy of text, runs, rulers and selection, so restoring needs no knowledge of what the
    // change did; the cost grows with the text.
    return Snapshot{mText, mRuns, mRulers, mSelStart, mSelEnd};
}

void WEInstance::Restore(const Snapshot& s) {
    // The old selection must go while the old text and layout can still tell where it was drawn.
    ShowSelection(false);
    mText = s.text;
    mRuns = s.runs;
    mRulers = s.rulers;
    mSelStart = mAnchor = ClampOffset(s.selStart);
    mSelEnd = std::clamp(s.selEnd, mSelStart, Length());
    mNullStyle.reset();
    Changed();
}

// Must run before the change, as the snapshot taken here is what Undo brings back. It also counts
// the change, even when undo is off or a group is open.
void WEInstance::BeginChange(SInt16 kind) {
    ++mModCount;
    if (!Feature(weFUndo)) {
        // A change undo cannot see would make the kept state wrong.
        mAction.reset();
        CloseTyping();
        return;
    }
    // Within BeginAction and EndAction the state saved by the outermost BeginAction covers the
    // changes, so none of them records its own.
    if (mActionDepth > 0) {
        return;
    }
    const bool typing = kind == weAKTyping || kind == weAKBackspace || kind == weAKFwdDelete;
    // The first key's snapshot stays, so one undo removes the whole stretch of typing. An action
    // that was just undone is not continued: its state now holds the text for redo.
    if (typing && mTypingKind == kind && mAction && !mAction->redo && mAction->kind == kind) {
        return; // keys of one kind in a row are one action
    }
    mAction = Action{kind, false, Save()};
    mTypingKind = typing ? kind : SInt16(weAKNone);
}

// Swaps a range for new bytes and keeps runs and rulers in step; there must always be one ruler
// more than there are returns. It neither hides the selection nor moves its offsets, records undo
// or redraws: the callers do that around it.
void WEInstance::Replace(SInt32 start, SInt32 end, const UInt8* bytes, SInt32 length,
                         const std::vector<WEStyleRuns::Run>& runs, const std::vector<WERuler>& rulers) {
    start = ClampOffset(start);
    end = std::clamp(end, start, Length());
    const SInt32 para = ParagraphOf(start);
    // Text that takes the place of a whole paragraph brings its first paragraph's ruler along.
    const bool wholeParagraph =
        (start == 0 || mText[size_t(start) - 1] == '\r') && (end == Length() || mText[size_t(end)] == '\r');
    // Each return removed takes one ruler with it, so they are counted before the bytes go.
    const SInt32 removed = CountReturns(mText.data() + start, end - start);
    // Read before the removal, while the selection offsets still match the runs. It styles the new
    // text when no runs came with it.
    const WERunStyle insertion = InsertionStyle();
    mText.erase(mText.begin() + start, mText.begin() + end);
    mRuns.Remove(start, end, Length());
    if (length > 0) {
        mText.insert(mText.begin() + start, bytes, bytes + length);
        mRuns.Insert(start, length, runs.empty() ? std::vector<WEStyleRuns::Run>{{0, insertion}} : runs,
                     Length());
    }
    // Paragraphs joined by the removal keep the first one's ruler; new ones copy it or take the
    // rulers that came with the text.
    if (wholeParagraph && !rulers.empty()) {
        mRulers[size_t(para)] = rulers.front();
    }
    const WERuler base = mRulers[size_t(para)];
    // Take "ab\rcd\ref" with rulers R0, R1, R2 and replace 1 to 4 by "x\ry". One return goes, so
    // R1 is erased; one comes, so a copy of R0 is put in. The rulers are R0, R0, R2 for a text
    // that has two returns.
    mRulers.erase(mRulers.begin() + para + 1, mRulers.begin() + para + 1 + removed);
    const SInt32 added = CountReturns(bytes, length);
    std::vector<WERuler> fresh;
    for (SInt32 i = 1; i <= added; ++i) {
        // Entry 0 of the rulers given belongs to the paragraph the text starts in, so later
        // paragraphs begin at entry 1; when the list runs out they copy the base ruler.
        fresh.push_back(i < SInt32(rulers.size()) ? rulers[size_t(i)] : base);
    }
    mRulers.insert(mRulers.begin() + para + 1, fresh.begin(), fresh.end());
    mNullStyle.reset();
}

void WEInstance::Changed() {
    // Laid out when next measured or drawn, as after CalText.
    mLayoutDirty = true;
    Redraw();
}

// Typing replaces the selection and leaves a caret after the new bytes: one byte over the
// selection 3 to 5 puts it at 4.
void WEInstance::TypeBytes(const UInt8* bytes, SInt32 length) {
    if (Feature(weFReadOnly) || length <= 0) {
        return;
    }
    BeginChange(weAKTyping);
    ShowSelection(false);
    const WERunStyle style = InsertionStyle();
    Replace(mSelStart, mSelEnd, bytes, length, {{0, style}}, {});
    mSelStart = mSelEnd = mAnchor = mSelStart + length;
    Changed();
    SelView();
}

void WEInstance::DeleteKey(SInt16 kind) {
    if (Feature(weFReadOnly)) {
        return;
    }
    SInt32 start = mSelStart, end = mSelEnd;
    // With a selection both keys delete just that. At a caret the range grows by one character
    // towards the side of the key.
    if (start == end) {
        if (kind == weAKBackspace) {
            start = std::max(0, start - 1);
        } else {
            end = std::min(Length(), end + 1);
        }
    }
    // Backspace at the start or forward delete at the end finds nothing, and leaves before
    // BeginChange so that no empty undo step is made.
    if (start == end) {
        return;
    }
    BeginChange(kind);
    ShowSelection(false);
    Replace(start, end, nullptr, 0, {}, {});
    mSelStart = mSelEnd = mAnchor = start;
    Changed();
    SelView();
}

OSErr WEInstance::Delete() {
    if (Feature(weFReadOnly)) {
        return weReadOnlyErr;
    }
    if (mSelStart == mSelEnd) {
        return weEmptySelectionErr;
    }
    BeginChange(weAKClear);
    ShowSelection(false);
    Replace(mSelStart, mSelEnd, nullptr, 0, {}, {});
    mSelEnd = mAnchor = mSelStart;
    Changed();
    return noErr;
}

OSErr WEInstance::InsertFormatted(const UInt8* text, SInt32 length, const ByteBlock* styles,
                                  const ByteBlock* paraFormat, const ByteBlock* rulers,
                                  const WESizeMap& held) {
    if (Feature(weFReadOnly)) {
        return weReadOnlyErr;
    }
    if (length < 0 || (length > 0 && !text)) {
        return paramErr;
    }
    WEFlavors::SFormats formats;
    if (styles && !Feature(weFMonoStyled)) {
        // The result is not checked: a scrap cut short still gives the runs that could be read.
        // Without any runs Replace uses the typing style.
        WEFlavors::ReadStyleScrap(*styles, formats.runs);
        WEFlavors::HoldSizes(formats.runs, held);
    }
    if (paraFormat && rulers) {
        WEFlavors::ReadRulers(*paraFormat, *rulers, formats.rulers);
    }
    BeginChange(weAKUnspecified);
    ShowSelection(false);
    Replace(mSelStart, mSelEnd, text, length, formats.runs, formats.rulers);
    mSelStart = mSelEnd = mAnchor = mSelStart + length;
    Changed();
    return noErr;
}

// Arguments, encoding and formats are all dealt with before BeginChange, so a refused call leaves
// the text, the selection and the undo state untouched.
OSErr WEInstance::Put(SInt32 start, SInt32 end, const void* text, SInt32 length, TextEncoding encoding,
                      SInt32 flavorCount, const FlavorType* types, const ByteBlock* const* handles) {
    if (Feature(weFReadOnly)) {
        return weReadOnlyErr;
    }
    if (length < 0 || (length > 0 && !text) || flavorCount < 0 || (flavorCount > 0 && (!types || !handles))) {
        return paramErr;
    }
    if (start == kCurrentSelection || end == kCurrentSelection) {
        start = mSelStart;
        end = mSelEnd;
    }
    ByteBlock bytes;
    if (encoding == kTextEncodingMacRoman || encoding == kTextEncodingMultiRun) {
        const UInt8* p = static_cast<const UInt8*>(text);
        bytes.assign(p, p + length);
    } else if (encoding == kTextEncodingUnicodeDefault) {
        // length counts bytes, so there are half as many units; an odd last byte is left out.
        bytes = WEFlavors::Utf16ToMacRoman(static_cast<const char16_t*>(text), length / 2);
    } else {
        return weInvalidTextEncodingErr;
    }
    std::map<FlavorType, const ByteBlock*> given;
    for (SInt32 i = 0; i < flavorCount; ++i) {
        if (handles[i]) {
            // Null handles count as not given, and of two entries of one type the later replaces
            // the earlier.
            given[types[i]] = handles[i];
        }
    }
    WEFlavors::SFormats formats;
    WEFlavors::ReadFormats(given, Feature(weFMonoStyled), formats);
    BeginChange(weAKUnspecified);
    ShowSelection(false);
    // Clamped here as well as in Replace, because the caret position below is computed from it.
    start = ClampOffset(start);
    Replace(start, end, bytes.data(), SInt32(bytes.size()), formats.runs, formats.rulers);
    mSelStart = mSelEnd = mAnchor = start + SInt32(bytes.size());
    Changed();
    return noErr;
}

// Copies the caller's block first, since TakeText keeps the one it is handed.
OSErr WEInstance::UseText(const ByteBlock& text) {
    TakeText(ByteBlock(text));
    Changed();
    return noErr;
}

void WEInstance::TakeText(ByteBlock&& text) {
    ShowSelection(false);
    mText = std::move(text);
    // The runs that start within the new text stay (the first always does).
    mRuns.Trim(Length());
    // A text has one paragraph more than it has returns. Rulers already there stay with their
    // paragraph numbers, and added paragraphs copy the last ruler.
    mRulers.resize(size_t(CountReturns(mText.data(), Length())) + 1, mRulers.back());
    mSelStart = mSelEnd = mAnchor = std::min(mSelStart, Length());
    mNullStyle.reset();
    // The undo state describes the text that was replaced, so it cannot be kept.
    ClearUndo();
    ++mModCount;
}

OSErr WEInstance::StyleWhole(const TextStyle& style, SInt8 alignment) {
    TakeWholeStyle(style, alignment);
    Changed();
    return noErr;
}

OSErr WEInstance::UseStyledText(ByteBlock text, const TextStyle& style, SInt8 alignment) {
    TakeText(std::move(text));
    TakeWholeStyle(style, alignment);
    // Text and style are both in place before the one call to Changed, which saves a redraw
    // between them.
    Changed();
    return noErr;
}

void WEInstance::TakeWholeStyle(const TextStyle& style, SInt8 alignment) {
    ShowSelection(false);
    // The style: a change only for a text that has characters (an empty one's run holds the
    // style typing takes); then the alignment of every paragraph, always a change.
    if (Length() > 0) {
        ++mModCount;
    }
    mRuns.Apply(0, Length(), weDoAll, FromTextStyle(style), Length());
    ++mModCount;
    for (WERuler& ruler : mRulers) {
        ruler.alignment = alignment;
    }
    mSelStart = mSelEnd = mAnchor = 0;
    mNullStyle.reset();
    ClearUndo();
    ShowSelection(true);
}

OSErr WEInstance::UseStyleScrap(const ByteBlock& styles) {
    std::vector<WEStyleRuns::Run> runs;
    // Read into a local list first, so a scrap that fails leaves the present runs alone.
    if (!WEFlavors::ReadStyleScrap(styles, runs)) {
        return weCorruptDataErr;
    }
    mRuns.Assign(runs, Length());
    ClearUndo();
    ++mModCount;
    Changed();
    return noErr;
}

// Each byte turns into exactly one byte, so the length stays the same and the sliced runs and the
// selection fit the new text without adjustment.
OSErr WEInstance::ChangeCase(SInt16 which) {
    if (Feature(weFReadOnly)) {
        return weReadOnlyErr;
    }
    if (mSelStart == mSelEnd) {
        return noErr;
    }
    ByteBlock bytes(mText.begin() + mSelStart, mText.begin() + mSelEnd);
    for (UInt8& b : bytes) {
        const QChar c(char16_t(MacRomanToUnicode(b)));
        const QChar changed = which == weUpperCase ? c.toUpper() : c.toLower();
        unsigned char out;
        // A letter whose other case Mac Roman lacks is left as it was: the micro sign's capital is
        // the Greek capital Mu, so that byte does not change.
        if (UnicodeToMacRoman(changed.unicode(), out)) {
            b = out;
        }
    }
    BeginChange(weAKCaseChange);
    ShowSelection(false);
    const auto runs = mRuns.Slice(mSelStart, mSelEnd, Length());
    const SInt32 start = mSelStart, end = mSelEnd;
    Replace(start, end, bytes.data(), SInt32(bytes.size()), runs, {});
    mSelStart = start;
    mSelEnd = end;
    Changed();
    return noErr;
}

void WEInstance::InputText(std::string_view utf8) {
    if (!Feature(weFReadOnly)) {
        ObscureCursor();
    }
    const std::string roman = Utf8ToMacRoman(ReturnsForLineEnds(utf8));
    // Input methods deliver outside the owning view's focusing: draw with the origin and clip the
    // instance last drew with, not whatever another pane left in the port.
    if (!mPort) {
        TypeBytes(reinterpret_cast<const UInt8*>(roman.data()), SInt32(roman.size()));
        return;
    }
    const Point origin = mPort->origin;
    const Region clip = mPort->clipRgn;
    // The recorded origin and clip are lent to the port for the drawing that TypeBytes does, then
    // the port gets back what it had.
    mPort->origin = mDrawnOrigin;
    mPort->clipRgn = mDrawnClip;
    TypeBytes(reinterpret_cast<const UInt8*>(roman.data()), SInt32(roman.size()));
    mPort->origin = origin;
    mPort->clipRgn = clip;
}

// ---- keys and clicks ------------------------------------------------------------------------

SInt32 WEInstance::MovingEnd() const {
    // The anchor is the end that stays put, so the other one moves. SetSelection(8, 3) stores 3 to
    // 8 with the anchor at 8, and a shifted arrow then moves the 3.
    return mAnchor == mSelStart ? mSelEnd : mSelStart;
}

// Works out a target offset from the moving end, then either extends from the anchor or sets a
// caret there.
void WEInstance::Arrow(SInt16 key, UInt16 modifiers) {
    CloseTyping();
    const bool extend = modifiers & shiftKey;
    const SInt32 moving = MovingEnd();
    SInt32 target = moving;
    const WELayout& layout = Layout();
    const SInt32 line = layout.LineOf(moving);
    if ((key == kLeftArrowKey || key == kRightArrowKey) && !extend && mSelStart != mSelEnd &&
        !(modifiers & (cmdKey | optionKey))) {
        // A plain arrow with a selection only collapses it to the side of the key; it does not
        // step a further character.
        target = key == kLeftArrowKey ? mSelStart : mSelEnd;
    } else if (key == kLeftArrowKey) {
        if (modifiers & cmdKey) {
            target = layout.Lines()[size_t(line)].start;
        } else if (modifiers & optionKey) {
            target = moving;
            // Goes back over anything that is not a word and then over the word: in "one two" the
            // caret at 7 goes to 4, and from 4 to 0.
            while (target > 0 && Classify(mText[size_t(target) - 1]) != CharClass::word) {
                --target;
            }
            while (target > 0 && Classify(mText[size_t(target) - 1]) == CharClass::word) {
                --target;
            }
        } else {
            target = std::max(0, moving - 1);
        }
    } else if (key == kRightArrowKey) {
        if (modifiers & cmdKey) {
            SInt32 s, e;
            GetLineRange(line, s, e);
            // Stops before the line's return, because the offset after it already belongs to the
            // next line.
            target = e > s && mText[size_t(e) - 1] == '\r' ? e - 1 : e;
        } else if (modifiers & optionKey) {
            target = moving;
            // The mirror of the leftward case, ending after a word: in "one two" from 0 to 3, then
            // from 3 to 7.
            while (target < Length() && Classify(mText[size_t(target)]) != CharClass::word) {
                ++target;
            }
            while (target < Length() && Classify(mText[size_t(target)]) == CharClass::word) {
                ++target;
            }
        } else {
            target = std::min(Length(), moving + 1);
        }
    } else {
        const SInt32 count = SInt32(layout.Lines().size());
        if (modifiers & cmdKey) {
            target = key == kUpArrowKey ? 0 : Length();
        } else if (key == kUpArrowKey && line == 0) {
            target = 0;
        } else if (key == kDownArrowKey && line + 1 >= count) {
            target = Length();
        } else {
            SInt8 edge;
            target =
                layout.OffsetAt(key == kUpArrowKey ? line - 1 : line + 1, layout.XOf(line, moving), edge);
        }
    }
    ShowSelection(false);
    if (extend) {
        mSelStart = std::min(mAnchor, target);
        mSelEnd = std::max(mAnchor, target);
    } else {
        mSelStart = mSelEnd = mAnchor = target;
    }
    mNullStyle.reset();
    ShowSelection(true);
    SelView();
}

void WEInstance::Key(SInt16 key, UInt16 modifiers) {
    if (key >= kLeftArrowKey && key <= kDownArrowKey) {
        Arrow(key, modifiers);
        return;
    }
    // Typing hides the mouse until it moves, so it doesn't sit over the text being written.
    if (!Feature(weFReadOnly)) {
        ObscureCursor();
    }
    if (key == kBackspaceKey) {
        DeleteKey(weAKBackspace);
    } else if (key == kForwardDeleteKey) {
        DeleteKey(weAKFwdDelete);
    } else {
        const UInt8 byte = UInt8(key);
        TypeBytes(&byte, 1);
    }
}

// Counts clicks, selects the unit under the mouse and then follows the drag. The click count stays
// fixed during the drag, so a double click goes on selecting by words and a triple click by
// paragraphs.
void WEInstance::Click(Point hitPt, UInt16 modifiers, UInt32 when) {
    CloseTyping();
    // A click continues a series when it comes within the double click time and at most 4 units
    // away in each direction. The tick difference is unsigned, so it stays right when the counter
    // wraps.
    if (when - mLastClickTime <= DoubleClickTicks() && std::abs(hitPt.h - mLastClickPt.h) <= 4 &&
        std::abs(hitPt.v - mLastClickPt.v) <= 4) {
        ++mClickCount;
    } else {
        mClickCount = 1;
    }
    mLastClickTime = when;
    mLastClickPt = hitPt;

    auto unitAt = [&](Point p, SInt32& s, SInt32& e) {
        SInt8 edge;
        const SInt32 offset = GetOffset(LongPt{p.v, p.h}, edge);
        if (mClickCount == 2) {
            FindWord(offset, edge, s, e);
        } else if (mClickCount >= 3) {
            FindParagraph(offset, edge, s, e);
        } else {
            s = e = offset;
        }
    };
    SInt32 anchorStart, anchorEnd;
    unitAt(hitPt, anchorStart, anchorEnd);
    if ((modifiers & shiftKey) && mClickCount == 1) {
        // Extends the selection from its fixed end.
        anchorStart = anchorEnd = mAnchor;
    }
    auto select = [&](SInt32 s, SInt32 e) {
        const SInt32 start = std::min(anchorStart, s), end = std::max(anchorEnd, e);
        // The mouse is polled continuously; leaving early while nothing changes avoids inverting
        // the highlight off and on again.
        if (start == mSelStart && end == mSelEnd) {
            return;
        }
        ShowSelection(false);
        mSelStart = start;
        mSelEnd = end;
        // Dragging back before the first unit anchors at that unit's end. A double click on the
        // word 4 to 7 dragged into the word 0 to 3 selects 0 to 7 with the anchor at 7.
        mAnchor = s < anchorStart ? anchorEnd : anchorStart;
        mNullStyle.reset();
        ShowSelection(true);
    };
    {
        SInt32 s, e;
        unitAt(hitPt, s, e);
        ShowSelection(false);
        mSelStart = std::min(anchorStart, s);
        mSelEnd = std::max(anchorEnd, e);
        mAnchor = anchorStart;
        mNullStyle.reset();
        ShowSelection(true);
    }
    while (StillDown()) {
        // The hook runs before the mouse is read, so a scroll it makes counts in this round's hit
        // test. If it returns false, tracking ends.
        if (mClickLoop && !mClickLoop(this)) {
            break;
        }
        Point p;
        GetMouse(&p);
        SInt32 s, e;
        unitAt(p, s, e);
        select(s, e);
    }
}

// ---- flavours and the clipboard ---------------------------------------------------------------

OSErr WEInstance::StreamRange(SInt32 start, SInt32 end, FlavorType flavour, ByteBlock& out,
                              const WESizeMap& carried) const {
    if (start == kCurrentSelection || end == kCurrentSelection) {
        start = mSelStart;
        end = mSelEnd;
    }
    start = ClampOffset(start);
    end = std::clamp(end, start, Length());
    WEFlavors::SSource src{mText, mRuns, mRulers, carried};
    // The range is resolved and clamped by now, as Write requires, and its refusal of an unknown
    // flavour becomes an error code.
    return WEFlavors::Write(src, start, end, flavour, out) ? OSErr(noErr) : OSErr(weNoScrapFlavorErr);
}

OSErr WEInstance::Copy(const WESizeMap& carried) {
    // An empty selection leaves the clipboard as it is, since this returns before the scrap is
    // cleared.
    if (mSelStart == mSelEnd) {
        return noErr;
    }
    WEScrap& scrap = WEScrap::Current();
    scrap.Clear();
    static const FlavorType styled[] = {kTypeText,       kTypeStyles,     kTypeFontTable,  kTypeParaFormat,
                                        kTypeRulerTable, kTypeCharFormat, kTypeStyleTable, kTypeSoup};
    // A mono-styled text gives only the first entry, so plain text must stay first in the list.
    const size_t count = Feature(weFMonoStyled) ? 1 : std::size(styled);
    for (size_t i = 0; i < count; ++i) {
        ByteBlock data;
        StreamRange(mSelStart, mSelEnd, styled[i], data, carried);
        scrap.Put(styled[i], data);
    }
    return noErr;
}

OSErr WEInstance::Cut(const WESizeMap& carried) {
    if (Feature(weFReadOnly)) {
        return weReadOnlyErr;
    }
    if (mSelStart == mSelEnd) {
        return weEmptySelectionErr;
    }
    // Copied before the removal, while the selection still covers the text.
    Copy(carried);
    BeginChange(weAKCut);
    ShowSelection(false);
    Replace(mSelStart, mSelEnd, nullptr, 0, {}, {});
    mSelEnd = mAnchor = mSelStart;
    Changed();
    return noErr;
}

bool WEInstance::CanPaste() const {
    return !Feature(weFReadOnly) && WEScrap::Current().Has(kTypeText);
}

OSErr WEInstance::Paste(const WESizeMap& heldSize) {
    if (Feature(weFReadOnly)) {
        return weReadOnlyErr;
    }
    const WEScrap& scrap = WEScrap::Current();
    ByteBlock text;
    if (!scrap.Get(kTypeText, text)) {
        return weNoScrapFlavorErr;
    }
    // This map owns the blocks while the next one only points into it, so it has to live until
    // ReadFormats is done.
    std::map<FlavorType, ByteBlock> held;
    for (FlavorType f :
         {kTypeStyles, kTypeFontTable, kTypeParaFormat, kTypeRulerTable, kTypeCharFormat, kTypeStyleTable}) {
        ByteBlock data;
        if (scrap.Get(f, data)) {
            held[f] = std::move(data);
        }
    }
    std::map<FlavorType, const ByteBlock*> given;
    for (const auto& [f, data] : held) {
        given[f] = &data;
    }
    WEFlavors::SFormats formats;
    WEFlavors::ReadFormats(given, Feature(weFMonoStyled), formats);
    // Applied after reading, so sizes from either style flavour go through the same map.
    WEFlavors::HoldSizes(formats.runs, heldSize);
    BeginChange(weAKPaste);
    ShowSelection(false);
    const SInt32 start = mSelStart;
    Replace(mSelStart, mSelEnd, text.data(), SInt32(text.size()), formats.runs, formats.rulers);
    mSelStart = mSelEnd = mAnchor = start + SInt32(text.size());
    Changed();
    SelView();
    return noErr;
}

// ---- undo -------------------------------------------------------------------------------------

OSErr WEInstance::Undo() {
    if (!mAction) {
        return weCantUndoErr;
    }
    // One level: undoing again after an undo redoes.
    Snapshot now = Save();
    Restore(mAction->state);
    mAction->state = std::move(now);
    mAction->redo = !mAction->redo;
    CloseTyping();
    ++mModCount;
    return noErr;
}

OSErr WEInstance::Redo() {
    if (!mAction || !mAction->redo) {
        return weCantUndoErr;
    }
    return Undo();
}

void WEInstance::ClearUndo() {
    mAction.reset();
    CloseTyping();
}

SInt16 WEInstance::GetUndoInfo(bool& redo) const {
    redo = mAction && mAction->redo;
    return mAction ? mAction->kind : SInt16(weAKNone);
}

SInt16 WEInstance::GetIndUndoInfo(SInt32 level) const {
    if (!mAction) {
        return weAKNone;
    }
    // Level 1 asks for the step that can be undone, -1 for the one that can be redone; one stored
    // action can answer only one of them at a time.
    if ((level == 1 && !mAction->redo) || (level == -1 && mAction->redo)) {
        return mAction->kind;
    }
    return weAKNone;
}

// Calls may nest. Only the outermost one saves the state, so the whole group comes back with a
// single undo.
OSErr WEInstance::BeginAction() {
    if (mActionDepth++ == 0) {
        CloseTyping();
        mGroupStart = Save();
    }
    return noErr;
}

OSErr WEInstance::EndAction(SInt16 kind) {
    // An end without a beginning is refused, which keeps the depth from going below zero.
    if (mActionDepth == 0) {
        return paramErr;
    }
    if (--mActionDepth == 0) {
        if (Feature(weFUndo) && mGroupStart) {
            // The saved state becomes an action of the kind given here, whatever kinds the changes
            // inside had.
            mAction = Action{kind, false, std::move(*mGroupStart)};
        }
        mGroupStart.reset();
    }
    return noErr;
}

// ---- features and settings --------------------------------------------------------------------

bool WEInstance::Feature(SInt16 feature) const {
    // The range test comes first because shifting a 32-bit value by 32 or more is undefined.
    return feature >= 0 && feature < 32 && (mFeatures & (UInt32(1) << feature)) != 0;
}

// Returns the setting from before the call. An action that is none of the three changes nothing,
// so it can serve as a query.
SInt16 WEInstance::FeatureFlag(SInt16 feature, SInt16 action) {
    if (feature < 0 || feature >= 32) {
        return 0;
    }
    const bool old = Feature(feature);
    const UInt32 bit = UInt32(1) << feature;
    if (action == weBitSet) {
        mFeatures |= bit;
    } else if (action == weBitClear) {
        mFeatures &= ~bit;
    } else if (action == weBitToggle) {
        mFeatures ^= bit;
    }
    // With undo off the later changes are not recorded, and the kept state would no longer fit the
    // text.
    if (feature == weFUndo && !Feature(weFUndo)) {
        ClearUndo();
    }
    return old ? 1 : 0;
}

// The caller's storage must have the type that goes with the selector, because the value is
// written through a plain cast.
OSErr WEInstance::GetInfo(OSType selector, void* info) const {
    if (!info) {
        return paramErr;
    }
    if (selector == weRefCon) {
        *static_cast<void**>(info) = mRefCon;
    } else if (selector == weClickLoop) {
        *static_cast<WEClickLoopProcPtr*>(info) = mClickLoop;
    } else if (selector == weHiliteDropAreaHook) {
        *static_cast<WEHiliteDropAreaProcPtr*>(info) = mHiliteHook;
    } else if (selector == weRedrawHook) {
        *static_cast<WERedrawProcPtr*>(info) = mRedrawHook;
    } else if (selector == wePort) {
        *static_cast<GrafPtr*>(info) = mPort;
    } else {
        return weUndefinedSelectorErr;
    }
    return noErr;
}

OSErr WEInstance::SetInfo(OSType selector, const void* info) {
    if (!info) {
        return paramErr;
    }
    if (selector == weRefCon) {
        mRefCon = *static_cast<void* const*>(info);
    } else if (selector == weClickLoop) {
        mClickLoop = *static_cast<const WEClickLoopProcPtr*>(info);
    } else if (selector == weHiliteDropAreaHook) {
        mHiliteHook = *static_cast<const WEHiliteDropAreaProcPtr*>(info);
    } else if (selector == weRedrawHook) {
        mRedrawHook = *static_cast<const WERedrawProcPtr*>(info);
    } else if (selector == wePort) {
        const GrafPtr port = *static_cast<const GrafPtr*>(info);
        if (port != mPort) {
            // The selection shows in one port at a time. A visit to another port (a printout, a
            // picture) finds none of it drawn there, and the way back finds it as it was left.
            SAway left{mPort, mHiliteShown, mCaretShown, mDrawnOrigin, mDrawnClip};
            // Only one port is remembered, the one left last. A null port never matches it and
            // starts with nothing shown.
            if (port != nullptr && port == mAway.port) {
                mHiliteShown = mAway.hiliteShown;
                mCaretShown = mAway.caretShown;
                mDrawnOrigin = mAway.drawnOrigin;
                mDrawnClip = mAway.drawnClip;
            } else {
                mHiliteShown = mCaretShown = false;
            }
            // Stored last, since the branch above still reads the state of the earlier visit.
            mAway = std::move(left);
        }
        mPort = port;
    } else {
        return weUndefinedSelectorErr;
    }
    return noErr;
}

OSErr WEInstance::GetUserInfo(OSType tag, SInt32& value) const {
    auto it = mUserInfo.find(tag);
    if (it == mUserInfo.end()) {
        return weUndefinedSelectorErr;
    }
    value = it->second;
    return noErr;
}

// ---- selection and display ------------------------------------------------------------------------

void WEInstance::SetSelection(SInt32 start, SInt32 end) {
    CloseTyping();
    const SInt32 anchor = ClampOffset(start);
    const SInt32 other = ClampOffset(end);
    ShowSelection(false);
    mSelStart = std::min(anchor, other);
    mSelEnd = std::max(anchor, other);
    // The anchor is the start as passed, even when it lies after the end, so the caller decides
    // which end moves later.
    mAnchor = anchor;
    mNullStyle.reset();
    ShowSelection(true);
    SelView();
}

bool WEInstance::CanDraw() const {
    return mPort != nullptr && !Feature(weFInhibitRedraw);
}

Rect WEInstance::CaretRectAt(SInt32 offset) {
    LongPt pt;
    SInt16 height = 0;
    GetPoint(offset, pt, height);
    return Rect{pt.v, pt.h, pt.v + height, pt.h + 1};
}

// The offset is clamped and thus never negative, which leaves -1 free to mean that no drop caret
// is shown.
void WEInstance::ShowDropCaret(SInt32 offset) {
    offset = ClampOffset(offset);
    if (offset == mDropCaret) {
        return;
    }
    HideDropCaret();
    mDropCaret = offset;
    InvertDropCaret();
}

void WEInstance::HideDropCaret() {
    if (mDropCaret >= 0) {
        // Inverting a second time restores the pixels, so this has to happen before the offset is
        // forgotten.
        InvertDropCaret();
        mDropCaret = -1;
    }
}

void WEInstance::InvertDropCaret() {
    if (CanDraw()) {
        StPortDrawing drawing(*this);
        const Rect r = CaretRectAt(mDropCaret);
        InvertRect(&r);
    }
}

// Subtracting the origin of the last drawing turns the caret's place in the text's coordinates
// into one relative to the port.
Rect WEInstance::CaretPortRect() {
    Rect r = CaretRect();
    OffsetRect(r, -mDrawnOrigin.h, -mDrawnOrigin.v);
    return r;
}

// Showing or hiding is the same inversion, done only when the flag differs from what is asked. An
// inactive instance can hide its selection but not show it.
void WEInstance::ShowSelection(bool show) {
    if (show && !mActive) {
        return;
    }
    if (mSelStart != mSelEnd) {
        if (mHiliteShown != show) {
            if (CanDraw()) {
                StPortDrawing drawing(*this);
                Region rgn = HiliteRegion(mSelStart, mSelEnd);
                InvertRgn(&rgn);
            }
            // Set even when nothing could be drawn; the next full redraw resets it together with
            // the pixels.
            mHiliteShown = show;
        }
    } else if (mCaretShown != show) {
        ToggleCaret();
    }
    // The flash period starts anew, so a caret that has just moved stays visible for a whole
    // period.
    if (show) {
        mCaretTime = TickCount();
    }
}

void WEInstance::ToggleCaret() {
    if (CanDraw()) {
        StPortDrawing drawing(*this);
        const Rect r = CaretRect();
        InvertRect(&r);
    }
    mCaretShown = !mCaretShown;
}

void WEInstance::Redraw() {
    if (!CanDraw()) {
        return;
    }
    if (mRedrawHook) {
        // The owner's next update draws the text over whatever lies under it, the selection
        // included: until then the selection counts as shown.
        mRedrawHook(&mView, this);
        mHiliteShown = SelectionVisible();
        mCaretShown = mActive && mSelStart == mSelEnd;
        mCaretTime = TickCount();
        return;
    }
    {
        EnsureLayout();
        // This scope ends before ShowSelection opens its own drawing, which would otherwise take
        // the narrowed clip for the port's.
        StPortDrawing drawing(*this);
        const Rect view = ToRect(mView);
        EraseRect(&view);
        mLayout.Draw(*mPort, Point{mDest.top, mDest.left}, view, mText);
    }
    // Erasing the view removed whatever was inverted, so the flags are cleared first;
    // ShowSelection would skip the drawing if they still said shown.
    mHiliteShown = mCaretShown = false;
    ShowSelection(true);
}

// Draws text on top of what is there without erasing, and leaves the shown flags alone. Unlike
// Redraw it ignores weFInhibitRedraw and needs only a port.
void WEInstance::Update(const Region* region) {
    if (!mPort) {
        return;
    }
    EnsureLayout();
    StPortDrawing drawing(*this, region);
    const Rect area = region ? region->Bounds() : ToRect(mView);
    mLayout.Draw(*mPort, Point{mDest.top, mDest.left}, area, mText);
    // What of the selection was shown is shown again within the redrawn area.
    if (mHiliteShown && mSelStart != mSelEnd) {
        Region rgn = HiliteRegion(mSelStart, mSelEnd);
        InvertRgn(&rgn);
    } else if (mCaretShown && mSelStart == mSelEnd) {
        const Rect r = CaretRect();
        InvertRect(&r);
    }
    if (mDropCaret >= 0) {
        const Rect r = CaretRectAt(mDropCaret);
        InvertRect(&r);
    }
}

void WEInstance::Activate() {
    if (mActive) {
        return;
    }
    // Set before the call, as ShowSelection refuses to show anything while inactive.
    mActive = true;
    ShowSelection(true);
}

void WEInstance::Deactivate() {
    if (!mActive) {
        return;
    }
    ShowSelection(false);
    mActive = false;
}

// Flashes the caret and tells the caller how long it may sleep. With a period of 30 and 10 ticks
// gone, maxSleep is 20; with a selection or when inactive it is the whole period.
void WEInstance::Idle(UInt32& maxSleep) {
    const UInt32 period = CaretTicks();
    maxSleep = period;
    if (!mActive || mSelStart != mSelEnd) {
        return;
    }
    const UInt32 now = TickCount();
    if (now - mCaretTime >= period) {
        ToggleCaret();
        mCaretTime = now;
    } else {
        maxSleep = period - (now - mCaretTime);
    }
}
