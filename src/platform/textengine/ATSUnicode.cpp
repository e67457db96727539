#include "ATSUnicode.h"

#include "FontRegistry.h"
#include "GrafPort.h"
#include "LivePointerSet.h"
#include "MacRoman.h"
#include "QDHost.h"
#include "QDTextFont.h"
#include "QuickDraw.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <vector>

struct ATSUStyleRec {
    // A style holds a handful of attributes of a few bytes each (a font, a size, a colour, face
    // bits): they are kept in the record itself, searched by tag, so that reading a style reads
    // the record's first lines and nothing else. A value longer than a near one's room, or an
    // attribute past the near ones' count, is kept in a list apart. A tag is in one place only.
    static constexpr size_t kNearBytes = 11; // a near attribute takes 16 bytes
    static constexpr size_t kNearCount = 10; // the font, five faces, size, colour, shift and one more
    struct Near {
        ATSUAttributeTag tag = 0;
        UInt8 size = 0;
        std::array<UInt8, kNearBytes> value{};
    };
    static_assert(sizeof(Near) == 16);
    struct Far {
        ATSUAttributeTag tag = 0;
        UInt8 size = 0;
        std::array<UInt8, 64> value{};
    };
    // The list apart first: a tag that is not set is looked for in it too, and this way its
    // bounds share the record's first line with the first near ones.
    std::vector<Far> far;
    UInt32 nearCount = 0;
    std::array<Near, kNearCount> near;

    // The value of tag and its size, or null when the tag is not set.
    const UInt8* Find(ATSUAttributeTag tag, UInt8& size) const {
        for (UInt32 i = 0; i < nearCount; ++i) {
            if (near[i].tag == tag) {
                size = near[i].size;
                return near[i].value.data();
            }
        }
        for (const Far& a : far) {
            if (a.tag == tag) {
                size = a.size;
                return a.value.data();
            }
        }
        return nullptr;
    }

    // size is 1 to 64.
    void Set(ATSUAttributeTag tag, const void* value, UInt8 size) {
        for (UInt32 i = 0; i < nearCount; ++i) {
            if (near[i].tag != tag) {
                continue;
            }
            if (size <= kNearBytes) {
                Put(near[i], value, size);
                return;
            }
            // Too long for its place now: it goes to the list apart.
            std::copy(near.begin() + i + 1, near.begin() + nearCount, near.begin() + i);
            --nearCount;
            break;
        }
        for (Far& a : far) {
            if (a.tag == tag) {
                Put(a, value, size);
                return;
            }
        }
        if (size <= kNearBytes && nearCount < kNearCount) {
            near[nearCount].tag = tag;
            Put(near[nearCount++], value, size);
            return;
        }
        far.emplace_back().tag = tag;
        Put(far.back(), value, size);
    }

private:
    template <class Attribute> static void Put(Attribute& a, const void* value, UInt8 size) {
        a.size = size;
        std::memcpy(a.value.data(), value, size);
    }
};

namespace {

// A piece of a line in one style: its run with the pen where the piece starts on the upright
// line (baseline at v = 0, from h = 0), and its shift across the line.
struct Piece {
    QDTextRun run;
    SInt32 shift = 0;
    Point upright;
};

// A style run as drawing takes it: the text run it makes (without text), its shift, font and
// metrics.
struct SRunLook {
    QDTextRun run;
    SInt32 shift = 0;
    QDTextFont font;
    FontInfo info;
};

// Changes of any style's attributes, and styles made or disposed (a new style may take a disposed
// one's address).
size_t sStyleChanges = 0;

} // namespace

struct ATSUTextLayoutRec {
    std::u16string text;
    std::vector<std::pair<UInt32, ATSUStyle>> runs; // start, style
    std::set<UInt32> softBreaks;
    Fixed rotation = 0;

    // What measuring or drawing worked out, for the next call on the layout while no style and
    // no font changed: a turned text is measured whole, then drawn line by line, and a single
    // line is the whole.
    struct SStamp {
        size_t styleChanges = 0;
        size_t families = 0;
        size_t activations = 0;
        bool operator==(const SStamp&) const = default;
    };
    SStamp stamp;
    std::vector<std::optional<SRunLook>> looks; // by run, as asked for
    UInt32 piecesStart = 0, piecesEnd = 0;
    bool piecesKnown = false;
    std::vector<Piece> pieces;
    SInt32 width = 0, ascent = 0, descent = 0;
};

namespace {

LivePointerSet& Live() {
    static LivePointerSet live;
    return live;
}

bool IsLive(const void* p) {
    return Live().Contains(p);
}

OSStatus GetLiveAttribute(const ATSUStyleRec& style, ATSUAttributeTag tag, ByteCount size,
                          ATSUAttributeValuePtr value, ByteCount* actualSize) {
    UInt8 found = 0;
    const UInt8* const bytes = style.Find(tag, found);
    if (bytes == nullptr) {
        return kATSUNotSetErr;
    }
    if (actualSize) {
        *actualSize = found;
    }
    if (value) {
        std::memcpy(value, bytes, std::min<ByteCount>(size, found));
    }
    return noErr;
}

constexpr Fixed kOne = 0x10000;

template <typename T> T Attribute(ATSUStyle style, ATSUAttributeTag tag, T fallback) {
    T value = fallback;
    ByteCount actual = 0;
    ATSUGetAttribute(style, tag, sizeof(T), &value, &actual);
    return value;
}

// A run of one style as the text layer draws it, pen at the baseline start.
QDTextRun RunOf(ATSUStyle style) {
    QDTextRun run;
    SInt16 family = 0;
    Style intrinsic = 0;
    FMGetFontFamilyInstanceFromFont(Attribute<ATSUFontID>(style, kATSUFontTag, 0), &family, &intrinsic);
    run.fontNumber = family;
    run.fontName = FontRegistry::Shared().DrawingFamily(family);
    const Fixed size = Attribute<Fixed>(style, kATSUSizeTag, 12 * kOne);
    run.size = SInt16(std::max<SInt32>(1, (size + kOne / 2) / kOne));
    Style face = normal;
    const std::pair<ATSUAttributeTag, Style> faces[] = {{kATSUQDBoldfaceTag, bold},
                                                        {kATSUQDItalicTag, italic},
                                                        {kATSUQDUnderlineTag, underline},
                                                        {kATSUQDCondensedTag, condense},
                                                        {kATSUQDExtendedTag, extend}};
    for (const auto& [tag, bit] : faces) {
        if (Attribute<UInt8>(style, tag, 0)) {
            face |= bit;
        }
    }
    run.face = face;
    run.fore = Attribute<RGBColor>(style, kATSUColorTag, RGBBlack);
    run.mode = srcOr;
    return run;
}

SInt32 ShiftOf(ATSUStyle style) {
    return SInt32(std::lround(Attribute<Fixed>(style, kATSUCrossStreamShiftTag, 0) / double(kOne)));
}

// The code points of text[start, end): a surrogate pair is one character (a pair cut by the range,
// or a lone surrogate, is the replacement character); a line's break is not drawn.
std::u32string CodePoints(const std::u16string& text, UInt32 start, UInt32 end) {
    std::u32string out;
    out.reserve(end - start); // at most one a unit: a turned text may hold thousands
    for (UInt32 k = start; k < end; ++k) {
        const char16_t c = text[k];
        if (c == u'\r' || c == u'\n') {
            continue;
        }
        if (c >= 0xD800 && c < 0xDC00 && k + 1 < end && text[k + 1] >= 0xDC00 && text[k + 1] < 0xE000) {
            out.push_back(0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(text[k + 1]) - 0xDC00));
            ++k;
        } else if (c >= 0xD800 && c < 0xE000) {
            out.push_back(0xFFFD);
        } else {
            out.push_back(c);
        }
    }
    return out;
}

// The look of run i, worked out when first asked for while nothing changed.
const SRunLook& LookOf(ATSUTextLayoutRec& layout, size_t i) {
    std::optional<SRunLook>& look = layout.looks[i];
    if (!look) {
        const ATSUStyle style = layout.runs[i].second;
        const QDTextRun run = RunOf(style);
        const QDTextFont font(run);
        look.emplace(SRunLook{run, ShiftOf(style), font, font.Info()});
    }
    return *look;
}

// The layout's pieces of [start, end) with pens along an upright baseline at v = 0 from h = 0,
// and the extent: width, and the largest ascent and descent (shifts included).
std::vector<Piece>& PiecesOf(ATSUTextLayoutRec& layout, UInt32 start, UInt32 end) {
    const ATSUTextLayoutRec::SStamp now{sStyleChanges, FontRegistry::Shared().DrawingFamiliesVersion(),
                                        FontRegistry::ActivationGeneration()};
    if (!(layout.stamp == now) || layout.looks.size() != layout.runs.size()) {
        layout.looks.assign(layout.runs.size(), std::nullopt);
        layout.piecesKnown = false;
        layout.stamp = now;
    }
    if (layout.piecesKnown && layout.piecesStart == start && layout.piecesEnd == end) {
        return layout.pieces;
    }
    layout.piecesKnown = false; // until they are all worked out
    std::vector<Piece>& pieces = layout.pieces;
    pieces.clear();
    SInt32 width = 0, ascent = 0, descent = 0;
    for (size_t i = 0; i < layout.runs.size(); ++i) {
        const UInt32 rs = std::max(start, layout.runs[i].first);
        const UInt32 re =
            std::min(end, i + 1 < layout.runs.size() ? layout.runs[i + 1].first : UInt32(layout.text.size()));
        if (rs >= re) {
            continue;
        }
        const SRunLook& look = LookOf(layout, i);
        Piece piece{look.run, look.shift, Point{}};
        piece.run.chars = CodePoints(layout.text, rs, re);
        // Text that Mac Roman holds whole goes as bytes, as upright text does; the rest as
        // characters, so that nothing turns into a stand-in.
        bool allBytes = true;
        piece.run.bytes.reserve(piece.run.chars.size());
        for (const char32_t c : piece.run.chars) {
            unsigned char byte = 0;
            allBytes = allBytes && UnicodeToMacRoman(c, byte);
            piece.run.bytes.push_back(char(byte));
        }
        if (allBytes) {
            piece.run.chars.clear();
        } else {
            piece.run.bytes.clear();
        }
        piece.upright = Point{-piece.shift, width};
        width += look.font.RunWidth(piece.run);
        ascent = std::max<SInt32>(ascent, look.info.ascent + piece.shift);
        descent = std::max<SInt32>(descent, look.info.descent - piece.shift);
        pieces.push_back(std::move(piece));
    }
    layout.width = width;
    layout.ascent = ascent;
    layout.descent = descent;
    layout.piecesStart = start;
    layout.piecesEnd = end;
    layout.piecesKnown = true;
    return pieces;
}

bool RangeOK(const ATSUTextLayoutRec& layout, UniCharArrayOffset start, UniCharCount length) {
    return start <= layout.text.size() && length <= layout.text.size() - start;
}

} // namespace

OSStatus FMGetFontFromFontFamilyInstance(SInt16 family, Style face, FMFont* font, Style* intrinsic) {
    if (!font) {
        return paramErr;
    }
    *font = FMFont(UInt16(family));
    if (intrinsic) {
        *intrinsic = normal; // families are used in their plain style
        (void)face;
    }
    return noErr;
}

OSStatus FMGetFontFamilyInstanceFromFont(FMFont font, SInt16* family, Style* face) {
    if (family) {
        *family = SInt16(UInt16(font));
    }
    if (face) {
        *face = normal;
    }
    return noErr;
}

OSStatus ATSUCreateStyle(ATSUStyle* style) {
    if (!style) {
        return paramErr;
    }
    *style = new ATSUStyleRec;
    ++sStyleChanges;
    Live().Insert(*style);
    return noErr;
}

OSStatus ATSUCreateAndCopyStyle(ATSUStyle source, ATSUStyle* style) {
    if (!IsLive(source)) {
        return kATSUInvalidStyleErr;
    }
    if (OSStatus err = ATSUCreateStyle(style)) {
        return err;
    }
    **style = *source;
    ++sStyleChanges;
    return noErr;
}

OSStatus ATSUDisposeStyle(ATSUStyle style) {
    if (!IsLive(style)) {
        return kATSUInvalidStyleErr;
    }
    Live().Erase(style);
    delete style;
    ++sStyleChanges;
    return noErr;
}

OSStatus ATSUSetAttributes(ATSUStyle style, UInt32 count, const ATSUAttributeTag tags[],
                           const ByteCount sizes[], const ConstATSUAttributeValuePtr values[]) {
    if (!IsLive(style)) {
        return kATSUInvalidStyleErr;
    }
    if (count > 0 && (!tags || !sizes || !values)) {
        return paramErr;
    }
    for (UInt32 i = 0; i < count; ++i) {
        if (!values[i] || sizes[i] == 0 || sizes[i] > 64) {
            return kATSUInvalidAttributeSizeErr;
        }
        ++sStyleChanges;
        style->Set(tags[i], values[i], UInt8(sizes[i]));
    }
    return noErr;
}

void ATSUFetchStyleForReading(ATSUStyle style) {
    Live().Fetch(style);
    // The record's first 128 bytes: the list apart's bounds and the first six near attributes.
    const char* const start = reinterpret_cast<const char*>(style);
    __builtin_prefetch(start);
    __builtin_prefetch(start + 64);
    __builtin_prefetch(start + 127);
}

OSStatus ATSUGetAttribute(ATSUStyle style, ATSUAttributeTag tag, ByteCount size, ATSUAttributeValuePtr value,
                          ByteCount* actualSize) {
    return IsLive(style) ? GetLiveAttribute(*style, tag, size, value, actualSize)
                         : OSStatus(kATSUInvalidStyleErr);
}

OSStatus ATSUGetAttributes(ATSUStyle style, UInt32 count, const ATSUAttributeTag tags[],
                           const ByteCount sizes[], const ATSUAttributeValuePtr values[],
                           OSStatus results[]) {
    if (!IsLive(style)) {
        return kATSUInvalidStyleErr;
    }
    for (UInt32 i = 0; i < count; ++i) {
        results[i] = GetLiveAttribute(*style, tags[i], sizes[i], values[i], nullptr);
    }
    return noErr;
}

OSStatus ATSUCreateTextLayoutWithTextPtr(const UniChar* text, UniCharArrayOffset offset, UniCharCount length,
                                         UniCharCount totalLength, UInt32 runCount,
                                         const UniCharCount runLengths[], const ATSUStyle styles[],
                                         ATSUTextLayout* layout) {
    if (!layout || (length > 0 && !text) || offset > totalLength || length > totalLength - offset ||
        (runCount > 0 && (!runLengths || !styles))) {
        return paramErr;
    }
    for (UInt32 i = 0; i < runCount; ++i) {
        if (!IsLive(styles[i])) {
            return kATSUInvalidStyleErr;
        }
    }
    auto* rec = new ATSUTextLayoutRec;
    rec->text.assign(text ? text + offset : text, text ? text + offset + length : text);
    UInt32 start = 0;
    for (UInt32 i = 0; i < runCount && start < length; ++i) {
        rec->runs.emplace_back(start, styles[i]);
        start += std::min<UniCharCount>(runLengths[i], length - start);
    }
    Live().Insert(rec);
    *layout = rec;
    return noErr;
}

OSStatus ATSUDisposeTextLayout(ATSUTextLayout layout) {
    if (!IsLive(layout)) {
        return kATSUInvalidTextLayoutErr;
    }
    Live().Erase(layout);
    delete layout;
    return noErr;
}

OSStatus ATSUSetSoftLineBreak(ATSUTextLayout layout, UniCharArrayOffset offset) {
    if (!IsLive(layout)) {
        return kATSUInvalidTextLayoutErr;
    }
    if (offset > layout->text.size()) {
        return kATSUInvalidTextRangeErr;
    }
    layout->softBreaks.insert(offset);
    return noErr;
}

OSStatus ATSUSetLayoutControls(ATSUTextLayout layout, UInt32 count, const ATSUAttributeTag tags[],
                               const ByteCount sizes[], const ConstATSUAttributeValuePtr values[]) {
    if (!IsLive(layout)) {
        return kATSUInvalidTextLayoutErr;
    }
    if (count > 0 && (!tags || !sizes || !values)) {
        return paramErr;
    }
    for (UInt32 i = 0; i < count; ++i) {
        if (tags[i] != kATSULineRotationTag) {
            return kATSUInvalidAttributeTagErr;
        }
        if (sizes[i] != sizeof(Fixed) || !values[i]) {
            return kATSUInvalidAttributeSizeErr;
        }
        std::memcpy(&layout->rotation, values[i], sizeof(Fixed));
    }
    return noErr;
}

namespace {

// A measurement beyond what 16.16 fixed point holds (a very long line of very large text) is held
// at the end of the range.
ATSUTextMeasurement PixelsToFixed(SInt32 pixels) {
    return std::clamp<SInt32>(pixels, -0x8000, 0x7FFF) * kOne;
}

} // namespace

OSStatus ATSUMeasureText(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length,
                         ATSUTextMeasurement* before, ATSUTextMeasurement* after, ATSUTextMeasurement* ascent,
                         ATSUTextMeasurement* descent) {
    if (!IsLive(layout)) {
        return kATSUInvalidTextLayoutErr;
    }
    if (!RangeOK(*layout, start, length)) {
        return kATSUInvalidTextRangeErr;
    }
    PiecesOf(*layout, start, start + length);
    const SInt32 w = layout->width, a = layout->ascent, d = layout->descent;
    if (before) {
        *before = 0;
    }
    if (after) {
        *after = PixelsToFixed(w);
    }
    if (ascent) {
        *ascent = PixelsToFixed(a);
    }
    if (descent) {
        *descent = PixelsToFixed(d);
    }
    return noErr;
}

OSStatus ATSUDrawText(ATSUTextLayout layout, UniCharArrayOffset start, UniCharCount length,
                      ATSUTextMeasurement x, ATSUTextMeasurement y) {
    if (!IsLive(layout)) {
        return kATSUInvalidTextLayoutErr;
    }
    if (!RangeOK(*layout, start, length)) {
        return kATSUInvalidTextRangeErr;
    }
    GrafPtr port = GetPort();
    if (!port) {
        return noErr;
    }
    // The pieces are the layout's own: each is placed here before it is drawn.
    std::vector<Piece>& pieces = PiecesOf(*layout, start, start + length);
    const Point pen{SInt32(std::lround(y / double(kOne))), SInt32(std::lround(x / double(kOne)))};
    const SInt16 quarters = SInt16(std::lround(layout->rotation / double(kOne) / 90.0) & 3);
    for (Piece& piece : pieces) {
        // The piece's place on the upright line, turned about the line's pen with it.
        SInt32 dh = piece.upright.h;
        SInt32 dv = piece.upright.v;
        for (SInt16 q = 0; q < quarters; ++q) {
            const SInt32 h = dv;
            dv = -dh;
            dh = h;
        }
        piece.run.pen = Point{pen.v + dv, pen.h + dh};
        piece.run.quarterTurns = quarters;
        piece.run.back = port->rgbBkColor;
        port->Device().DrawTextRun(*port, piece.run);
    }
    return noErr;
}
