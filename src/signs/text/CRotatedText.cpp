/*
 * Keeps a text drawn turned a quarter as UTF-16 characters with tables of style runs and line
 * lengths, and reads, writes, draws and turns it back upright. The stored lengths need not add up
 * to the text, so drawing, saving and turning back go through WholeLayout, which fits them to the
 * characters. A newer record is read in two stages, text and lines in the constructor and then one
 * ReadStyle call for each run record; an older one gets a single run from its text traits. Each
 * sign owns its ATSUI styles and disposes them.
 */
#include "CRotatedText.h"

#include "CHandleStream.h"
#include "CKSWASTEEdit.h"
#include "CText.h"
#include "LException.h"
#include "LView.h"
#include "MacRoman.h"
#include "QuickDraw.h"
#include "Region.h"
#include "ResourceStore.h"
#include "ScoreTypes.h"
#include "SignRegistry.h"
#include "StColorPenState.h"
#include "SymbolRecord.h"
#include "SysBeep.h"
#include "UDeferredDelete.h"
#include "UFonts.h"
#include "UTextTraits.h"
#include "WASTE.h"
#include "globals.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

constexpr OSType kRotatedTextUserCon = FourCC("Rtxt");
constexpr ResIDT kRotatedTextTraits = 130;
// One in 16.16 fixed point, the form in which ATSUI takes sizes, shifts, angles and positions.
constexpr Fixed kOne = 0x10000;
constexpr SInt32 kLineStart = 2;   // the first line's tops lie this far right of the frame's left edge
constexpr SInt32 kBaselineEnd = 2; // and every line starts this far above the frame's bottom

// Strict UTF-8 to UTF-16: nothing when the bytes are not well-formed UTF-8.
std::optional<std::u16string> DecodeUtf8(const std::string& bytes) {
    std::u16string out;
    out.reserve(bytes.size()); // a byte gives at most one unit (four give two)
    for (size_t i = 0; i < bytes.size();) {
        const auto b0 = static_cast<unsigned char>(bytes[i]);
        char32_t code = 0;
        size_t extra = 0;
        if (b0 < 0x80) {
            code = b0;
        } else if (b0 >= 0xC2 && b0 < 0xE0) {
            // C0 and C1 could begin nothing but overlong forms, so two-byte sequences start at C2.
            code = b0 & 0x1F;
            extra = 1;
        } else if (b0 >= 0xE0 && b0 < 0xF0) {
            code = b0 & 0x0F;
            extra = 2;
        } else if (b0 >= 0xF0 && b0 < 0xF5) {
            // Lead bytes from F5 on would give codes beyond 0x10FFFF and fall through to the
            // failure below.
            code = b0 & 0x07;
            extra = 3;
        } else {
            return std::nullopt;
        }
        // The last continuation byte sits at i + extra and must lie inside the string: a
        // three-byte lead at index 4 of 6 bytes would need index 6 and fails.
        if (i + extra >= bytes.size() && extra > 0) {
            return std::nullopt; // cut short
        }
        for (size_t k = 1; k <= extra; ++k) {
            const auto b = static_cast<unsigned char>(bytes[i + k]);
            if ((b & 0xC0) != 0x80) {
                return std::nullopt;
            }
            // Each continuation byte adds six bits: E2 86 92 gives 0x2, then 0x86, then 0x2192.
            code = (code << 6) | (b & 0x3F);
        }
        // The smallest code that needs each length, indexed by the number of continuation bytes.
        // E0 80 80 decodes to 0, which is below 0x800, and is refused as overlong; surrogate codes
        // are refused because UTF-8 does not allow them.
        const char32_t smallest[] = {0, 0x80, 0x800, 0x10000};
        if (code < smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code < 0xE000)) {
            return std::nullopt;
        }
        // Codes above 0xFFFF become a surrogate pair: 0x1F600 less 0x10000 is 0xF600, whose upper
        // bits give D83D and whose lower ten give DE00.
        if (code >= 0x10000) {
            code -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (code >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(code));
        }
        i += extra + 1;
    }
    return out;
}

// Joins surrogate pairs before encoding, so that a pair becomes one four-byte sequence instead of
// two three-byte ones, which DecodeUtf8 would refuse. Text without lone surrogates comes back from
// DecodeUtf8 unchanged.
std::string EncodeUtf8(const std::u16string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step of i passes
            // over the low half, which is used up here.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code < 0xE000) {
            code = 0xFFFD; // a lone surrogate has no UTF-8 form
        }
        if (code < 0x80) {
            out.push_back(static_cast<char>(code));
        } else if (code < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (code >> 6)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (code >> 12)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (code >> 18)));
            out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

// The result has one unit for each byte, so lengths counted in either agree.
std::u16string FromMacRoman(const std::string& bytes) {
    std::u16string out;
    out.reserve(bytes.size());
    for (const char c : bytes) {
        out.push_back(static_cast<char16_t>(MacRomanToUnicode(static_cast<unsigned char>(c))));
    }
    return out;
}

// One byte per UTF-16 unit, so that run and line lengths count the same in both.
std::string ToMacRoman(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char16_t c : text) {
        // Stays in place if the conversion stores nothing, so that the unit still yields its one
        // byte. A surrogate pair takes two bytes, one for each half.
        unsigned char byte = '?';
        UnicodeToMacRoman(c, byte);
        out.push_back(static_cast<char>(byte));
    }
    return out;
}

// A text style from text traits, the font resolved by name.
TextStyle StyleOf(const TextTraitsRecord& traits) {
    TextStyle style;
    style.tsFont = UTextTraits::FontNumber(traits);
    style.tsFace = static_cast<Style>(traits.style);
    style.tsSize = traits.size;
    style.tsColor = traits.color;
    return style;
}

// Disposes the layout at the end of the scope, also when one of the checks in DoQDInstructions
// throws halfway.
struct StLayout {
    ATSUTextLayout layout = nullptr;
    ~StLayout() {
        if (layout != nullptr) {
            ATSUDisposeTextLayout(layout);
        }
    }
};

// Rounds to the nearest whole number, halves away from zero: 0x18000 (1.5) gives 2 and -0x18000
// gives -2.
SInt32 WholePixels(Fixed value) {
    return static_cast<SInt32>(std::lround(value / static_cast<double>(kOne)));
}

// The sign's frame in its super view's image.
SPoint32 PlaceInSuperImage(const LPane& pane) {
    SPoint32 at;
    pane.GetFrameLocation(at);
    // Taking off the image's location makes the result count from the image's corner. Without a
    // super view the frame's location is returned as it is.
    if (const LView* super = pane.GetSuperView()) {
        SPoint32 image;
        super->GetImageLocation(image);
        at.h -= image.h;
        at.v -= image.v;
    }
    return at;
}

// Moves the current port's origin by (dh, dv) while it lives, and its clip with it, so that
// drawing at (h - dh, v - dv) lands on the pixels that drawing at (h, v) would.
class StOriginMoved {
public:
    // With dh = 100 an origin of 0 becomes -100, so that a point drawn at h = 5 lands where 105
    // was. The clip region is kept in the port's local coordinates, which SetOrigin renumbers, so
    // it has to be shifted by the same amount to cover the same pixels.
    StOriginMoved(SInt32 dh, SInt32 dv) {
        GetClip(&mClip);
        mOrigin = GetOrigin();
        SetOrigin(mOrigin.h - dh, mOrigin.v - dv);
        // The kept clip is moved, handed to the port and moved back: a second copy of it would be
        // made and freed for every turned text drawn.
        OffsetRgn(&mClip, -dh, -dv);
        SetClip(&mClip);
        OffsetRgn(&mClip, dh, dv);
    }
    // mClip holds the coordinates of the old origin, so it fits the port again once that origin is
    // back.
    ~StOriginMoved() {
        SetOrigin(mOrigin.h, mOrigin.v);
        SetClip(&mClip);
    }
    // A copy would put the origin and clip back a second time, when the port may already be set up
    // for something else.
    StOriginMoved(const StOriginMoved&) = delete;
    StOriginMoved& operator=(const StOriginMoved&) = delete;

private:
    Point mOrigin;
    Region mClip;
};

// The system's text traits (id 0), which every rotated text read from a file starts from:
// converted from their resource once for each generation of the resources, not at every text.
const TextTraitsRecord& SystemTraits() {
    // A reload overwrites the same object, so the returned reference shows the new values from
    // then on; a caller that must keep the old ones copies them.
    static std::optional<TextTraitsRecord> traits;
    static UInt32 generation = 0;
    if (!traits || generation != ResourceStore::Generation()) {
        traits = UTextTraits::LoadTextTraits(0);
        generation = ResourceStore::Generation();
    }
    return *traits;
}

} // namespace

// ---------------------------------------------------------------- making

CRotatedText::CRotatedText(const SPaneInfo& paneInfo, const SViewInfo& viewInfo, SRotatedTextInfo info)
    : CNonStretchSymbol(paneInfo, viewInfo), mFlag(info.flag), mOffsetDown(info.offsetDown),
      mOffsetRight(info.offsetRight), mRotation(info.rotation), mText(std::move(info.text)),
      mTextTraits(info.traits) {
    // The glyph base magnifies a new sign's frame; the frame given is already the text sign's.
    ResizeFrameTo(paneInfo.width, paneInfo.height, false);
    ResizeImageTo(paneInfo.width, paneInfo.height, false);
    SetUserCon(static_cast<SInt32>(kRotatedTextUserCon));
    // A text size of 0 stands for traits that were not given. No runs or lines are made here:
    // until the caller sets them, WholeLayout supplies one run in these traits and one line.
    if (mTextTraits.size == 0) {
        mTextTraits = UTextTraits::LoadTextTraits(kRotatedTextTraits);
    }
}

// Reads flag, offsets, rotation, text and lines in the order WriteInfoToHandle writes them, after
// the base class has read its part, so a change to one side needs the same change on the other.
CRotatedText::CRotatedText(CHandleStream& stream, SInt16 version) : CNonStretchSymbol(stream, version) {
    SetUserCon(static_cast<SInt32>(kRotatedTextUserCon));
    static constexpr const char* kFields[] = {"flag", "offset down", "offset across", "rotation",
                                              "text length"};
    stream.NameFields(kFields);
    stream >> mFlag >> mOffsetDown >> mOffsetRight >> mRotation;
    SInt32 length = 0;
    stream >> length;
    length = stream.BytesOfText(length);
    // The buffer is one byte longer than the text and is cut back after reading, so the extra byte
    // does not reach mText.
    std::string bytes(static_cast<size_t>(length) + 1, '\0');
    stream.ReadLString(bytes.data(), length);
    bytes.resize(static_cast<size_t>(length));
    // Bytes that are not well-formed UTF-8 are taken as Mac Roman: 8E cannot begin a UTF-8
    // character, so a text starting with it is read as Mac Roman, where it is é. Plain ASCII reads
    // the same either way.
    if (std::optional<std::u16string> text = DecodeUtf8(bytes)) {
        mText = std::move(*text);
    } else {
        // Every byte has a Mac Roman character, so this decoding always succeeds.
        mText = FromMacRoman(bytes);
    }
    if (version > kLastSingleRunVersion) {
        static constexpr const char* kLineFields[] = {"line count"};
        SInt32 lines = 0;
        stream.NameFields(kLineFields);
        stream >> lines;
        // No more lengths than the record holds.
        mLineLengths.resize(size_t(stream.FieldsOfCount(lines)));
        for (UInt32& line : mLineLengths) {
            stream >> line;
        }
        // These traits style the text only if no run record follows; otherwise each run brings its
        // own style.
        mTextTraits = SystemTraits();
        // The style runs follow, one record each, at most one a character: room for a few, so
        // that the tables do not grow run by run.
        const size_t runs = std::min<size_t>(kRunsReadInPlace, std::max<size_t>(1, mText.size()));
        mStyles.reserve(runs);
        mRunLengths.reserve(runs);
    } else {
        SingleRunFromTraits(ReadTextTraits(stream, version));
    }
}

// Each style is an ATSUI object that its sign disposes, so sharing the pointers would dispose them
// twice. mFallbackStyle is not taken over; the copy makes its own when WholeLayout first needs
// one.
CRotatedText::CRotatedText(const CRotatedText& source)
    : CNonStretchSymbol(source), mFlag(source.mFlag), mOffsetDown(source.mOffsetDown),
      mOffsetRight(source.mOffsetRight), mRotation(source.mRotation), mText(source.mText),
      mRunLengths(source.mRunLengths), mLineLengths(source.mLineLengths), mTextTraits(source.mTextTraits) {
    for (ATSUStyle style : source.mStyles) {
        ATSUStyle copy = nullptr;
        if (const OSStatus err = ATSUCreateAndCopyStyle(style, &copy); err != noErr) {
            // The destructor does not run for an object whose constructor throws, so the styles
            // copied so far are disposed here.
            DisposeStyles();
            throw LException(err, "rotated text style not copied");
        }
        mStyles.push_back(copy);
    }
}

CRotatedText::~CRotatedText() {
    DisposeStyles();
}

// Clears the list and the fallback pointer as well, so that a second call finds nothing to
// dispose.
void CRotatedText::DisposeStyles() {
    for (ATSUStyle style : mStyles) {
        ATSUDisposeStyle(style);
    }
    mStyles.clear();
    if (mFallbackStyle != nullptr) {
        ATSUDisposeStyle(mFallbackStyle);
        mFallbackStyle = nullptr;
    }
}

CSymbol* CRotatedText::Copy(bool) {
    return new CRotatedText(*this);
}

// Gives the whole text one run in the style of traits and finds its lines from the carriage
// returns, so mText has to be set first. An empty text gets no run, but still one line of length
// 0.
void CRotatedText::SingleRunFromTraits(const TextTraitsRecord& traits) {
    mTextTraits = traits;
    SetStyleRunCount(mText.empty() ? 0 : 1);
    if (!mText.empty()) {
        SetStyleRun(0, StyleOf(traits));
        SetRunRange(0, static_cast<SInt32>(mText.size()));
    }
    mLineLengths.clear();
    UInt32 line = 0;
    for (const char16_t c : mText) {
        // A return counts towards the line it ends: "ab", a return and "c" give 3 and 1. A text
        // that ends in a return gets a last line of length 0.
        ++line;
        if (c == u'\r') {
            mLineLengths.push_back(line);
            line = 0;
        }
    }
    mLineLengths.push_back(line);
}

// ---------------------------------------------------------------- runs and lines

void CRotatedText::SetStyleRunCount(UInt32 count) {
    // A run holds at least a character.
    if (count > std::max<size_t>(1, mText.size())) {
        throw LException(paramErr, "more style runs than characters");
    }
    // The list owns its styles, so surplus ones are disposed before they are dropped. Added runs
    // start plain, with a length of 0 until SetRunRange gives them one.
    while (mStyles.size() > count) {
        ATSUDisposeStyle(mStyles.back());
        mStyles.pop_back();
    }
    while (mStyles.size() < count) {
        mStyles.push_back(NewStyle(TextStyle{}, 0));
    }
    // Kept exactly as long as mStyles, because drawing and saving index both tables by the same
    // run number.
    mRunLengths.resize(count, 0);
}

// Makes a style that the caller then owns. A font number, size or shift of 0 is left unset in it
// instead of being stored; GetRunStyle and GetRunShift read an unset size or shift back as 0.
ATSUStyle CRotatedText::NewStyle(const TextStyle& style, SInt32 shift) {
    // Every attribute is set in one call, in the order and with the values ATSUSetFont,
    // ATSUSetTypeFaceAttribute, ATSUSetSizeAttribute, ATSUSetColor and ATSUSetVerticalShift give
    // them: a score's rotated texts make a style for every run they read.
    constexpr size_t kMost = 11; // font, seven faces, size, colour, shift
    ATSUAttributeTag tags[kMost];
    ByteCount sizes[kMost];
    ConstATSUAttributeValuePtr values[kMost];
    UInt32 count = 0;
    // Stores a pointer to the value, not the value itself, so whatever is passed must live until
    // ATSUSetAttributes runs below. The arrays are not checked for room: a further attribute needs
    // a larger kMost.
    auto add = [&](ATSUAttributeTag tag, ByteCount size, const void* value) {
        tags[count] = tag;
        sizes[count] = size;
        values[count] = value;
        ++count;
    };
    ATSUFontID font = 0;
    if (style.tsFont != 0) {
        FMFont found = 0;
        Style intrinsic = normal;
        // The font is looked up in its normal face, because bold, italic and the others are set as
        // separate attributes below.
        ThrowIfOSErr_(FMGetFontFromFontFamilyInstance(style.tsFont, normal, &found, &intrinsic));
        font = found;
        add(kATSUFontTag, sizeof font, &font);
    }
    // Outline and shadow have no attribute of their own: they are drawn underlined.
    const std::pair<Style, ATSUAttributeTag> faces[] = {
        {bold, kATSUQDBoldfaceTag},      {italic, kATSUQDItalicTag},   {underline, kATSUQDUnderlineTag},
        {condense, kATSUQDCondensedTag}, {extend, kATSUQDExtendedTag}, {shadow, kATSUQDUnderlineTag},
        {outline, kATSUQDUnderlineTag},
    };
    static constexpr Boolean kOn = true;
    for (const auto& [bit, tag] : faces) {
        // Underline together with shadow or outline adds the same tag more than once, each time
        // with the same value; kMost leaves room for all seven.
        if ((style.tsFace & bit) != 0) {
            add(tag, sizeof kOn, &kOn);
        }
    }
    // The clamp keeps the product within 32 bits: 0x7FFF * 0x10000 is 0x7FFF0000, and one more
    // would overflow.
    const Fixed size = std::clamp<SInt32>(style.tsSize, 0, 0x7FFF) * kOne;
    if (style.tsSize != 0) {
        add(kATSUSizeTag, sizeof size, &size);
    }
    add(kATSUColorTag, sizeof style.tsColor, &style.tsColor);
    const Fixed raised = std::clamp<SInt32>(shift, -0x7FFF, 0x7FFF) * kOne;
    if (shift != 0) {
        add(kATSUCrossStreamShiftTag, sizeof raised, &raised);
    }
    ATSUStyle made = nullptr;
    ThrowIfOSErr_(ATSUCreateStyle(&made));
    if (const OSStatus err = ATSUSetAttributes(made, count, tags, sizes, values); err != noErr) {
        // Nothing else holds the new style yet, and the next line throws, so it would be lost if
        // it were not disposed first.
        ATSUDisposeStyle(made);
        ThrowIfOSErr_(err);
    }
    return made;
}

void CRotatedText::SetStyleRun(SInt16 run, const TextStyle& style) {
    if (run < 0 || static_cast<size_t>(run) >= mStyles.size()) {
        throw LException(paramErr, "no such style run");
    }
    // Made before the old style is disposed: if NewStyle throws, the run keeps what it had. The
    // new style has no shift, so SetVerticalShift must be called after this, not before.
    ATSUStyle made = NewStyle(style, 0);
    ATSUDisposeStyle(mStyles[static_cast<size_t>(run)]);
    mStyles[static_cast<size_t>(run)] = made;
}

void CRotatedText::SetVerticalShift(SInt16 run, SInt32 pixels) {
    if (run < 0 || static_cast<size_t>(run) >= mStyles.size()) {
        throw LException(paramErr, "no such style run");
    }
    ThrowIfOSErr_(ATSUSetVerticalShift(mStyles[static_cast<size_t>(run)], pixels));
}

void CRotatedText::SetRunRange(SInt16 run, SInt32 length) {
    if (run < 0 || static_cast<size_t>(run) >= mRunLengths.size()) {
        throw LException(paramErr, "no such style run");
    }
    // A run's start is not stored; it follows from the lengths before it. The clamp holds this one
    // length to the text, while the sum of all runs is fitted later, in WholeLayout.
    mRunLengths[static_cast<size_t>(run)] = std::clamp<SInt32>(length, 0, static_cast<SInt32>(mText.size()));
}

void CRotatedText::SetLineCount(SInt32 count) {
    // One line more than there are characters is allowed, since a text of three returns has four
    // lines, the last one empty.
    if (count < 0 || static_cast<size_t>(count) > mText.size() + 1) {
        throw LException(paramErr, "more lines than characters");
    }
    mLineLengths.resize(static_cast<size_t>(count), 0);
}

void CRotatedText::SetLineLength(SInt16 line, SInt32 length) {
    if (line < 0 || static_cast<size_t>(line) >= mLineLengths.size()) {
        throw LException(paramErr, "no such line");
    }
    mLineLengths[static_cast<size_t>(line)] =
        static_cast<UInt32>(std::clamp<SInt32>(length, 0, static_cast<SInt32>(mText.size())));
}

// Returns run and line lengths that add up to the text, leaving the stored ones as they are. Text
// without styles gets one run in the fallback style, and text without lines gets one line. The
// style pointers in the result still belong to this sign, so they must not be disposed by the
// caller or used after the sign's styles change.
CRotatedText::SLayout CRotatedText::WholeLayout() {
    SLayout layout;
    const auto total = static_cast<UInt32>(mText.size());
    const auto fit = [total](const auto& lengths, std::vector<UInt32>& out) {
        out.reserve(lengths.size());
        UInt32 used = 0;
        for (const auto length : lengths) {
            // Each length is cut to what is left, so used does not pass total and the subtraction
            // cannot wrap; negative lengths count as 0. For 10 characters, 4, 9, 5 becomes 4, 6,
            // 0, and 4, 3 becomes 4, 6.
            const UInt32 n =
                std::min<UInt32>(static_cast<UInt32>(std::max<decltype(length)>(length, 0)), total - used);
            out.push_back(n);
            used += n;
        }
        if (!out.empty()) {
            out.back() += total - used; // the last one takes what the others leave
        }
    };
    fit(mRunLengths, layout.runLengths);
    layout.styles = mStyles;
    if (layout.styles.empty() && total > 0) {
        // Made at the first need and kept for later calls, so that drawing does not create a style
        // each time; DisposeStyles frees it.
        if (mFallbackStyle == nullptr) {
            mFallbackStyle = NewStyle(StyleOf(mTextTraits), 0);
        }
        layout.styles.push_back(mFallbackStyle);
        layout.runLengths.push_back(total);
    }
    fit(mLineLengths, layout.lineLengths);
    if (layout.lineLengths.empty() && total > 0) {
        layout.lineLengths.push_back(total);
    }
    return layout;
}

// ---------------------------------------------------------------- style attributes

OSStatus CRotatedText::ATSUGetTypeFaceAttribute(ATSUStyle style, ATSUAttributeTag tag,
                                                unsigned char& value) const {
    // A face the style does not set gives value 0 along with an error code, so an error here can
    // simply mean that the face is off.
    Boolean on = false;
    const OSStatus err = ATSUGetAttribute(style, tag, sizeof on, &on, nullptr);
    value = err == noErr && on ? 1 : 0;
    return err;
}

OSStatus CRotatedText::ATSUSetTypeFaceAttribute(ATSUStyle style, unsigned char value, ATSUAttributeTag tag) {
    const Boolean on = value != 0;
    const ByteCount size = sizeof on;
    const ConstATSUAttributeValuePtr pointer = &on;
    return ATSUSetAttributes(style, 1, &tag, &size, &pointer);
}

OSStatus CRotatedText::ATSUGetSizeAttribute(ATSUStyle style, SInt16& points) const {
    Fixed size = 0;
    const OSStatus err = ATSUGetAttribute(style, kATSUSizeTag, sizeof size, &size, nullptr);
    // The division drops the fraction of a point: 12.5 reads as 12.
    points = err == noErr ? static_cast<SInt16>(size / kOne) : 0;
    return err;
}

OSStatus CRotatedText::ATSUSetSizeAttribute(ATSUStyle style, SInt32 points) {
    const Fixed size = std::clamp<SInt32>(points, 0, 0x7FFF) * kOne;
    const ATSUAttributeTag tag = kATSUSizeTag;
    const ByteCount bytes = sizeof size;
    const ConstATSUAttributeValuePtr pointer = &size;
    return ATSUSetAttributes(style, 1, &tag, &bytes, &pointer);
}

OSStatus CRotatedText::ATSUGetVerticalShift(ATSUStyle style, SInt32& pixels) const {
    Fixed shift = 0;
    const OSStatus err = ATSUGetAttribute(style, kATSUCrossStreamShiftTag, sizeof shift, &shift, nullptr);
    // Rounded to the nearest pixel, unlike the size above; a shift that is not set reads as 0.
    pixels = err == noErr ? WholePixels(shift) : 0;
    return err;
}

OSStatus CRotatedText::ATSUSetVerticalShift(ATSUStyle style, SInt32 pixels) {
    // Clamped as in NewStyle, so that the product fits a Fixed in both directions.
    const Fixed shift = std::clamp<SInt32>(pixels, -0x7FFF, 0x7FFF) * kOne;
    const ATSUAttributeTag tag = kATSUCrossStreamShiftTag;
    const ByteCount bytes = sizeof shift;
    const ConstATSUAttributeValuePtr pointer = &shift;
    return ATSUSetAttributes(style, 1, &tag, &bytes, &pointer);
}

OSStatus CRotatedText::ATSUGetColor(ATSUStyle style, RGBColor& color) const {
    // Set beforehand, so that black stands if the call stores no colour.
    color = RGBBlack;
    return ATSUGetAttribute(style, kATSUColorTag, sizeof color, &color, nullptr);
}

OSStatus CRotatedText::ATSUSetColor(ATSUStyle style, RGBColor color) {
    const ATSUAttributeTag tag = kATSUColorTag;
    const ByteCount bytes = sizeof color;
    const ConstATSUAttributeValuePtr pointer = &color;
    return ATSUSetAttributes(style, 1, &tag, &bytes, &pointer);
}

OSStatus CRotatedText::ATSUGetFont(ATSUStyle style, SInt16& family) const {
    ATSUFontID font = 0;
    // Stays 0 when the style has no font set, which is also the number for which NewStyle sets
    // none.
    family = 0;
    const OSStatus err = ::ATSUGetAttribute(style, kATSUFontTag, sizeof font, &font, nullptr);
    if (err == noErr) {
        Style intrinsic = normal;
        return FMGetFontFamilyInstanceFromFont(font, &family, &intrinsic);
    }
    return err;
}

OSStatus CRotatedText::ATSUSetFont(ATSUStyle style, SInt16 family) {
    FMFont font = 0;
    Style intrinsic = normal;
    // Unlike in NewStyle, a family of 0 is looked up like any other. If the lookup fails, its
    // error is returned and the style is left unchanged.
    if (const OSStatus err = FMGetFontFromFontFamilyInstance(family, normal, &font, &intrinsic)) {
        return err;
    }
    const ATSUFontID id = font;
    const ATSUAttributeTag tag = kATSUFontTag;
    const ByteCount bytes = sizeof id;
    const ConstATSUAttributeValuePtr pointer = &id;
    return ATSUSetAttributes(style, 1, &tag, &bytes, &pointer);
}

// Gives a default TextStyle for a run that does not exist. Outline and shadow come back as
// underline, because that is how NewStyle stores them.
TextStyle CRotatedText::GetRunStyle(UInt32 run) const {
    TextStyle style;
    if (run >= mStyles.size()) {
        return style;
    }
    style.tsColor = RGBBlack;
    // All of them in one question, as the single-attribute calls give them: a save asks for
    // every run's style, and each question checks first that the style is live.
    Boolean faces[5] = {};
    Fixed size = 0;
    ATSUFontID font = 0;
    // Entries with the same index in tags, sizes, values and results belong together. The code
    // below counts on the faces being 0 to 4 in the order of bits, the size 5 and the font 7, so a
    // new tag is best added at the end.
    const ATSUAttributeTag tags[] = {kATSUQDBoldfaceTag,  kATSUQDItalicTag,   kATSUQDUnderlineTag,
                                     kATSUQDCondensedTag, kATSUQDExtendedTag, kATSUSizeTag,
                                     kATSUColorTag,       kATSUFontTag};
    const ByteCount sizes[] = {1, 1, 1, 1, 1, sizeof size, sizeof style.tsColor, sizeof font};
    const ATSUAttributeValuePtr values[] = {&faces[0], &faces[1], &faces[2],      &faces[3],
                                            &faces[4], &size,     &style.tsColor, &font};
    constexpr UInt32 kCount = std::size(tags);
    OSStatus results[kCount];
    // Filled with an error first, so that an entry the call does not answer counts as not set.
    std::fill(std::begin(results), std::end(results), OSStatus(kATSUNotSetErr));
    ATSUGetAttributes(mStyles[run], kCount, tags, sizes, values, results);
    const Style bits[] = {bold, italic, underline, condense, extend};
    Style face = normal;
    for (size_t i = 0; i < std::size(bits); ++i) {
        if (results[i] == noErr && faces[i]) {
            face = static_cast<Style>(face | bits[i]);
        }
    }
    style.tsFace = face;
    style.tsSize = results[5] == noErr ? static_cast<SInt16>(size / kOne) : 0;
    if (results[7] == noErr) {
        Style intrinsic = normal;
        FMGetFontFamilyInstanceFromFont(font, &style.tsFont, &intrinsic);
    }
    return style;
}

// Gives 0 for a run beyond mStyles, which lets UnRotate ask about the fallback run as well.
SInt32 CRotatedText::GetRunShift(UInt32 run) const {
    SInt32 shift = 0;
    if (run < mStyles.size()) {
        ATSUGetVerticalShift(mStyles[run], shift);
    }
    return shift;
}

// ---------------------------------------------------------------- records

bool CRotatedText::FetchPartsForWriting(int step) const {
    // Brings the sign's memory into the cache in stages: its own fields, then the buffers they
    // point to, then the styles. Each stage reads pointers that the one before has fetched, so the
    // steps should be run in order and with time between them. True means that a further step has
    // something to fetch. Nothing but speed depends on this.
    switch (step) {
    case 1: {
        // From the first to the last byte of them (about 120 bytes), every 64 bytes, written out
        // as FetchForWriting's are.
        const char* const from = reinterpret_cast<const char*>(&mFlag);
        // The range relies on the order of declaration: a field placed before mFlag or after
        // mFallbackStyle would not be fetched.
        const char* const last = reinterpret_cast<const char*>(&mFallbackStyle + 1) - 1;
        __builtin_prefetch(from);
        __builtin_prefetch(std::min(from + 64, last));
        __builtin_prefetch(last);
        return true;
    }
    case 2:
        __builtin_prefetch(mText.data());
        __builtin_prefetch(mRunLengths.data());
        __builtin_prefetch(mStyles.data());
        __builtin_prefetch(mLineLengths.data());
        return !mStyles.empty();
    default:
        // Most texts have one to three runs (a text turned keeps its runs); a fourth and later
        // run is read from memory.
        for (size_t run = 0; run < mStyles.size() && run < 3; ++run) {
            ATSUFetchStyleForReading(mStyles[run]);
        }
        return false;
    }
}

// Writes the text record, a record for each run and the end record, in that order, because reading
// appends the runs to a sign whose text it already has. Line and run lengths come from
// WholeLayout, so the saved ones match the text even where the stored ones do not.
void CRotatedText::WriteInfoToHandle(CHandleStream& stream, Point origin) {
    WriteRecordStart(stream, kRotatedTextRecord);
    CNonStretchSymbol::WriteDerivedInfoToHandle(stream, origin);
    stream << mFlag << mOffsetDown << mOffsetRight << mRotation;
    // Exactly the counted bytes, so that a NUL in the text reads back as it was.
    const std::string bytes = EncodeUtf8(mText);
    // This counts UTF-8 bytes, while line and run lengths count UTF-16 units: é is 2 here and 1
    // there.
    stream << static_cast<SInt32>(bytes.size());
    stream.WriteLString(bytes.data(), static_cast<SInt32>(bytes.size()));
    stream << "";
    const SLayout layout = WholeLayout();
    stream << static_cast<UInt32>(layout.lineLengths.size());
    for (const UInt32 line : layout.lineLengths) {
        stream << line;
    }
    WriteRecordEnd(stream);
    WriteStyles(stream, layout);
    WriteEndRecord(stream, kEndTextRecord);
}

void CRotatedText::WriteStylesToHandle(CHandleStream& stream) {
    WriteStyles(stream, WholeLayout());
}

void CRotatedText::WriteStyles(CHandleStream& stream, const SLayout& layout) {
    for (size_t run = 0; run < layout.styles.size(); ++run) {
        WriteRecordStart(stream, kTextStyleRecord);
        stream << layout.runLengths[run];
        // The run's own attributes, the fallback run's included.
        TextStyle style;
        SInt32 shift = 0;
        // A run beyond mStyles is the fallback one, which is described from the text traits it was
        // made from.
        if (run < mStyles.size()) {
            style = GetRunStyle(static_cast<UInt32>(run));
            shift = GetRunShift(static_cast<UInt32>(run));
        } else {
            style = StyleOf(mTextTraits);
            // Outline and shadow are replaced by underline, as GetRunStyle would report them, so
            // that a fallback run is saved the way it is drawn.
            style.tsFace = static_cast<Style>(style.tsFace & (bold | italic | underline | condense | extend));
            if ((mTextTraits.style & (outline | shadow)) != 0) {
                style.tsFace = static_cast<Style>(style.tsFace | underline);
            }
            style.tsFont = UTextTraits::FontNumber(mTextTraits);
        }
        // A Pascal string: name[0] is the length and the characters follow, so 256 bytes hold the
        // longest one. The font is saved by name, and ReadStyle looks its number up again.
        unsigned char name[256] = {};
        UFonts::GetFontNameFromNumber(style.tsFont, name);
        stream << static_cast<UInt8>(name[0]);
        stream.WriteLString(reinterpret_cast<const char*>(name + 1), name[0]);
        stream << static_cast<SInt16>(style.tsFace) << style.tsSize << style.tsColor << shift;
        WriteRecordEnd(stream);
    }
}

// Appends one run, so the records must come in the order of the text and after the constructor has
// read mText, whose length limits how many runs are taken.
void CRotatedText::ReadStyle(CHandleStream& stream, SInt16 version) {
    // A rotated text's run gives its length where a text's run gives its start; every field of
    // it is stored since rotated texts have runs.
    const SStyleRunRecord run = ReadStyleRunFields(stream, std::max(version, kFirstStyleRunShiftVersion),
                                                   static_cast<SInt32>(mText.size()));
    TextStyle style;
    style.tsFont = UFonts::GetFontNumberFromName(run.fontName.data);
    style.tsFace = run.face;
    style.tsSize = run.size;
    style.tsColor = run.color;
    // The same limit as in SetStyleRunCount, with one run allowed for an empty text. A surplus run
    // is noted and dropped here instead of throwing.
    if (mStyles.size() >= std::max<size_t>(1, mText.size())) {
        StScoreReadLog::Note("style run beyond the characters of a rotated text skipped");
        return;
    }
    // The length goes in as it was read, even if it does not fit the text; WholeLayout fits it
    // when it is used.
    mStyles.push_back(NewStyle(style, run.shift));
    mRunLengths.push_back(run.start);
}

// ---------------------------------------------------------------- drawing

void CRotatedText::DrawSelf() {
    Rect frame;
    CalcLocalFrameRect(frame);
    DoQDInstructions(frame);
}

// Lays the whole text out once, turned by 90 degrees, and draws it line by line: the characters
// run upwards from the bottom of r, and the lines follow each other to the right. Only the left
// and bottom edges of r are used; its size neither wraps nor scales the text.
void CRotatedText::DoQDInstructions(Rect& r) {
    const SLayout whole = WholeLayout();
    if (mText.empty() || whole.lineLengths.empty()) {
        return;
    }
    const auto total = static_cast<UniCharCount>(mText.size());
    StLayout layout;
    // The layout refers to the characters in mText and does not copy them, so mText must not
    // change while the layout lives.
    ThrowIfOSErr_(ATSUCreateTextLayoutWithTextPtr(reinterpret_cast<const UniChar*>(mText.data()), 0, total,
                                                  total, static_cast<UInt32>(whole.styles.size()),
                                                  whole.runLengths.data(), whole.styles.data(),
                                                  &layout.layout));
    UniCharArrayOffset end = 0;
    for (const UInt32 line : whole.lineLengths) {
        // Breaks are offsets from the start of the text: lines of 8, 5 and 2 characters give 8, 13
        // and 15.
        end += line;
        ThrowIfOSErr_(ATSUSetSoftLineBreak(layout.layout, end));
    }
    const Fixed quarter = 90 * kOne;
    const ATSUAttributeTag tag = kATSULineRotationTag;
    const ByteCount size = sizeof quarter;
    const ConstATSUAttributeValuePtr value = &quarter;
    ThrowIfOSErr_(ATSUSetLayoutControls(layout.layout, 1, &tag, &size, &value));
    ATSUTextMeasurement ascent = 0, descent = 0;
    ThrowIfOSErr_(ATSUMeasureText(layout.layout, 0, total, nullptr, nullptr, &ascent, &descent));
    // A line takes the whole height of the text's largest run, so that lines never overlap.
    const SInt32 above = WholePixels(ascent);
    const SInt32 step = above + WholePixels(descent);
    // The text engine takes a line's start as 16.16 fixed-point numbers, relative to the port's
    // origin: a text far down a long score's image is drawn with the origin moved to its frame,
    // and a line starting beyond them from there (many lines of very large text) lies further off
    // than any port reaches and is left out.
    StOriginMoved nearFrame(r.left, r.bottom);
    constexpr SInt64 kFarthest = 0x7FFF;
    // Counted from the bottom of r, where the origin now lies, so a negative value is above it.
    const SInt64 y = -SInt64(kBaselineEnd);
    UniCharArrayOffset start = 0;
    for (size_t j = 0; j < whole.lineLengths.size(); ++j) {
        // The baseline lies the ascent to the right of the line's tops: with an ascent of 12 and a
        // descent of 4 the baselines are at 14, 30 and 46. Computed in 64 bits, so that the range
        // check sees the true value before it becomes a Fixed.
        const SInt64 x = SInt64(kLineStart) + above + SInt64(j) * step;
        if (x >= -kFarthest && x <= kFarthest) {
            ThrowIfOSErr_(
                ATSUDrawText(layout.layout, start, whole.lineLengths[j], Fixed(x * kOne), Fixed(y * kOne)));
        }
        // Also counted for a line that was left out, so that the next one starts at its own
        // characters.
        start += whole.lineLengths[j];
    }
}

void CRotatedText::DrawForPICT(Rect& r) {
    if (r.top >= r.bottom || r.left >= r.right) {
        return;
    }
    // Puts the port's pen and colours back at the end of the scope, so the normal state set next
    // lasts for this drawing alone.
    StColorPenState saved;
    StColorPenState::Normalize();
    DoQDInstructions(r);
}

// ---------------------------------------------------------------- turning, flipping, scaling

CText* CRotatedText::UnRotate() {
    // Makes an upright text with the same characters and run styles and with width and height
    // exchanged. It is taken out of its super view again at the end, so the caller has to put it
    // in place, as RotateClockwise does.
    SDimension16 frame;
    GetFrameSize(frame);
    CText* text = CText::MakeText(nullptr, GetSuperView());
    text->ResizeImageTo(frame.height, frame.width, false);
    text->ResizeFrameTo(frame.height, frame.width, false);
    // One byte for each UTF-16 unit, so the run lengths can serve as selection offsets below.
    const std::string bytes = ToMacRoman(mText);
    const TextTraitsRecord system = SystemTraits();
    text->SetText(bytes.data(), static_cast<SInt32>(bytes.size()), StyleOf(system), CText::kLeftAligned);
    CKSWASTEEdit& pane = text->GetEditPane();
    const SLayout whole = WholeLayout();
    SInt32 start = 0;
    for (size_t run = 0; run < whole.styles.size(); ++run) {
        const SInt32 end = start + static_cast<SInt32>(whole.runLengths[run]);
        TextStyle style = StyleOf(system);
        if (run < mStyles.size()) {
            style = GetRunStyle(static_cast<UInt32>(run));
        }
        // Styles are applied to the selection, so each run is selected in turn: lengths 4, 7 and 4
        // select 0 to 4, 4 to 11 and 11 to 15.
        pane.SetTextSelection(start, end);
        TextStyle plain;
        // Resets the faces before the run's full style goes on, so that none given by SetText
        // above carries over.
        WESetStyle(weDoFace, &plain, pane.GetWEHandle());
        WESetStyle(weDoAll, &style, pane.GetWEHandle());
        pane.SetVerticalShift(GetRunShift(static_cast<UInt32>(run)));
        start = end;
    }
    pane.SetTextSelection(0, 0);
    text->PutInside(nullptr, false);
    text->MakeHot();
    return text;
}

void CRotatedText::RotateClockwise(bool, bool) {
    LView* super = GetSuperView();
    // A sign already scheduled for destruction has been replaced, so a second call does not make a
    // second text.
    if (super == nullptr || UDeferredDelete::IsScheduled(this)) {
        return;
    }
    CText* text = UnRotate();
    const SPoint32 at = PlaceInSuperImage(*this);
    SDimension16 frame;
    // A sign at v = 100 that is 40 wide and 90 high ends at 190. Its text is 90 wide and 40 high,
    // so it starts at 100 + 90 - 40 = 150.
    GetFrameSize(frame);
    text->PutInside(super, false);
    text->FinishCreateTextNoStyle();
    // The text's frame is this one turned: the bottom edges coincide.
    text->PlaceInSuperImageAt(at.h, at.v + frame.height - frame.width, false);
    text->Refresh();
    // The hot state passes from the sign to the text. ToggleHeat would heat a sign that is not
    // hot, hence the test.
    if (IsHot()) {
        ToggleHeat();
    }
    text->MakeHot();
    text->AdjustImageToText();
    // Called while the selection is walked: the sign leaves now and is destroyed after the event.
    Refresh();
    Hide();
    PutInside(nullptr, false);
    UDeferredDelete::Schedule(this);
}

// Neither flip changes the sign; the beep is the whole answer.
void CRotatedText::FlipHorizontal(UInt8) {
    SysBeep(1);
}

void CRotatedText::FlipVertical(UInt8) {
    SysBeep(1);
}

void CRotatedText::Enlarge(float x) {
    SDimension16 frame;
    GetFrameSize(frame);
    // Both branches come to x - 1: for a frame 40 wide, 1.5 adds 20 and 0.5 takes 20 away.
    const float grow = x >= 1 ? x - 1 : -(1 - x);
    const auto dw = static_cast<SInt32>(grow * static_cast<float>(frame.width));
    const auto dh = static_cast<SInt32>(grow * static_cast<float>(frame.height));
    ResizeImageBy(dw, dh, false);
    ResizeFrameBy(dw, dh, true);
    for (ATSUStyle style : mStyles) {
        SInt16 size = 0;
        // A style without a size of its own returns an error and stays that way. New sizes lose
        // their fraction: 9 points enlarged by 1.5 become 13.
        if (ATSUGetSizeAttribute(style, size) == noErr) {
            ATSUSetSizeAttribute(style, static_cast<SInt32>(static_cast<float>(size) * x));
        }
    }
}

// ---------------------------------------------------------------- registration

namespace {

// Builds a sign with three differing runs, three lines, and characters of one, two and three UTF-8
// bytes. The run lengths 4, 7, 4 and the line lengths 8, 5, 2 both add up to its 15 characters, so
// WholeLayout leaves them as they are; a change to the text needs matching lengths.
CSymbol* SampleRotatedText() {
    SPaneInfo pane;
    pane.width = 40;
    pane.height = 90;
    pane.visible = true;
    pane.enabled = true;
    SViewInfo image;
    image.imageSize = {pane.width, pane.height};
    SRotatedTextInfo info;
    // Offsets that differ, so that a copy mixing the two up would show.
    info.offsetDown = 2;
    info.offsetRight = 5;
    info.text = u"Turn \u00e9;\r# up\r\u2192x";
    auto* sign = new CRotatedText(pane, image, std::move(info));
    // Comes first, because the calls for a single run throw when that run does not exist.
    sign->SetStyleRunCount(3);
    TextStyle style;
    style.tsFont = 1;
    style.tsSize = 12;
    sign->SetStyleRun(0, style);
    sign->SetRunRange(0, 4);
    // The same style variable is changed from run to run, so the last run keeps this colour and
    // the font set above.
    style.tsFace = bold | italic;
    style.tsColor = RGBColor{0x1111, 0x2222, 0x3333};
    sign->SetStyleRun(1, style);
    sign->SetRunRange(1, 7);
    // Follows SetStyleRun, which would replace the style and with it the shift.
    sign->SetVerticalShift(1, 3);
    style.tsFace = underline;
    style.tsSize = 9;
    sign->SetStyleRun(2, style);
    sign->SetRunRange(2, 4);
    sign->SetLineCount(3);
    sign->SetLineLength(0, 8);
    sign->SetLineLength(1, 5);
    sign->SetLineLength(2, 2);
    return sign;
}

// Being a static object, it hands the kind's name, record code, reader and sample maker to the
// registry when static objects are constructed, without a call from elsewhere.
const StSignRegistration sRotatedTextKind("CRotatedText", kRotatedTextRecord,
                                          {&ReadElementOf<CRotatedText>, nullptr}, &SampleRotatedText);

} // namespace
