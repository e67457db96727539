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
    // A style holds a handful of attributes, each value at most 64 bytes: they are kept in place
    // in one short list, searched by tag.
    struct Attribute {
        ATSUAttributeTag tag = 0;
        UInt8 size = 0;
        std::array<UInt8, 64> value{};
    };
    std::vector<Attribute> attributes;

    const Attribute* Find(ATSUAttributeTag tag) const {
        const auto it = std::find_if(attributes.begin(), attributes.end(),
                                     [tag](const Attribute& a) { return a.tag == tag; });
        return it == attributes.end() ? nullptr : &*it;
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
    (*style)->attributes.reserve(8);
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
    (*style)->attributes = source->attributes;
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
        auto* attribute = const_cast<ATSUStyleRec::Attribute*>(style->Find(tags[i]));
        if (attribute == nullptr) {
            attribute = &style->attributes.emplace_back();
            attribute->tag = tags[i];
        }
        attribute->size = UInt8(sizes[i]);
        std::memcpy(attribute->value.data(), values[i], sizes[i]);
    }
    return noErr;
}

void ATSUFetchStyleForReading(ATSUStyle style) {
    Live().Fetch(style);
    __builtin_prefetch(style);
}

OSStatus ATSUGetAttribute(ATSUStyle style, ATSUAttributeTag tag, ByteCount size, ATSUAttributeValuePtr value,
                          ByteCount* actualSize) {
    if (!IsLive(style)) {
        return kATSUInvalidStyleErr;
    }
    const ATSUStyleRec::Attribute* attribute = style->Find(tag);
    if (attribute == nullptr) {
        return kATSUNotSetErr;
    }
    if (actualSize) {
        *actualSize = attribute->size;
    }
    if (value) {
        std::memcpy(value, attribute->value.data(), std::min<ByteCount>(size, attribute->size));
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
