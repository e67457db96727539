#include "GlyphSignParts.h"
#include "SymbolRecord.h"

#include "FontRegistry.h"
#include "GWorld.h"
#include "LException.h"
#include "MacErrors.h"
#include "QDText.h"
#include "QuickDraw.h"
#include "StColorPenState.h"
#include "StTextState.h"
#include "UFonts.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {
constexpr SInt16 kStandardHPad = 1;
constexpr SInt16 kStandardVPad = 2;
} // namespace

SGlyphMask::SPadChange SGlyphMask::Set(SInt16 m) {
    switch (m) {
    case 0:
    case 1:
        return Set(m, kStandardVPad, kStandardHPad);
    case 2:
        mask = 2;
        return {};
    default:
        return {};
    }
}

SGlyphMask::SPadChange SGlyphMask::Set(SInt16 m, SInt16 vPad, SInt16 hPad) {
    if (m == 0) {
        const SPadChange change{SInt16(-HPad()), SInt16(-VPad())};
        mask = 0;
        offset = {0, 0};
        return change;
    }
    if (mask != 0) {
        mask = m;
        return {};
    }
    hPad = std::max<SInt16>(hPad, 0);
    vPad = std::max<SInt16>(vPad, 0);
    mask = m;
    offset = {SInt32(-vPad), SInt32(hPad)};
    return {hPad, vPad};
}

SGlyphMask::SPadChange SGlyphMask::Increase() {
    if (mask == 0) {
        return Set(1);
    }
    offset.h += 1;
    offset.v -= 1;
    return {1, 1};
}

SGlyphMask::SPadChange SGlyphMask::Decrease() {
    if (mask == 0) {
        return {};
    }
    if (HPad() <= kStandardHPad) {
        return Set(0);
    }
    // A box without vertical margin narrows only sideways.
    const SInt16 vStep = VPad() > 0 ? 1 : 0;
    offset.h -= 1;
    offset.v += vStep;
    return {-1, SInt16(-vStep)};
}

void WriteGlyphPart(CHandleStream& stream, const SGlyphPart& part) {
    WriteGlyphPart(stream, part.symbolOffset, part.mask, part.fontName.View(), part.size, part.ch);
}

void WriteGlyphPart(CHandleStream& stream, Point symbolOffset, SInt16 mask, std::string_view fontName,
                    SInt16 size, SInt16 ch) {
    // The name's characters with a NUL and a blank between the fields.
    stream.WriteFieldsAroundBytes({symbolOffset.v, symbolOffset.h, mask, SInt32(fontName.size())}, fontName,
                                  {size, ch});
}

SGlyphPart ReadGlyphPart(CHandleStream& stream, SInt16 version) {
    SGlyphPart part;
    ReadGlyphPart(stream, version, part.symbolOffset, part.mask, part.fontName, part.size, part.ch);
    return part;
}

namespace {

// The glyph part's fields, the name read by readName(stream) or, for a counted name, into the
// place that reserve(length) gives for its bytes.
template <class ReadToken, class Reserve>
void ReadGlyphFields(CHandleStream& stream, SInt16 version, Point& symbolOffset, SInt16& mask, SInt16& size,
                     SInt16& ch, ReadToken readToken, Reserve reserve) {
    static constexpr const char* kFields[] = {"glyph offset down", "glyph offset across", "white margin",
                                              "font name length"};
    static constexpr const char* kGlyphFields[] = {"glyph size", "glyph character"};
    stream.NameFields(kFields);
    stream.ReadNumberFields(symbolOffset.v, symbolOffset.h, mask);
    // The glyph sits within the sign's frame; offsets were 16-bit numbers when they were written,
    // and a larger one carries the pen past the largest coordinate as the glyph is drawn.
    symbolOffset.h = ClampRead(symbolOffset.h, -32768, 32767, "glyph offset");
    symbolOffset.v = ClampRead(symbolOffset.v, -32768, 32767, "glyph offset");
    if (version >= kFirstCountedGlyphFontVersion) {
        SInt32 length = 0;
        stream >> length;
        length = stream.BytesOfName(length, 255);
        // Read where it is kept: a glyph sign's name was zeroed, read, copied and copied again.
        stream.ReadExactBytes(reserve(UInt8(length)), length);
        stream.SkipSeparators(); // the name's NUL and blank
    } else {
        readToken();
    }
    stream.NameFields(kGlyphFields);
    stream.ReadNumberFields(CHandleStream::Held<0, 0x7FFF>(size), ch);
}

} // namespace

void ReadGlyphPart(CHandleStream& stream, SInt16 version, Point& symbolOffset, SInt16& mask, Str255& fontName,
                   SInt16& size, SInt16& ch) {
    ReadGlyphFields(
        stream, version, symbolOffset, mask, size, ch, [&] { stream.ReadLString(fontName.data); },
        [&](UInt8 length) {
            fontName.data[0] = length;
            return reinterpret_cast<char*>(fontName.Chars());
        });
}

void ReadGlyphPart(CHandleStream& stream, SInt16 version, Point& symbolOffset, SInt16& mask,
                   SFamilyName& fontName, SInt16& size, SInt16& ch) {
    ReadGlyphFields(
        stream, version, symbolOffset, mask, size, ch,
        [&] {
            Str255 token;
            stream.ReadLString(token.data);
            fontName.Assign(token.View());
        },
        [&](UInt8 length) { return fontName.Reserve(length); });
}

SInt16 GlyphFontNumber(std::string_view name) {
    // A score's glyph signs keep a few names, one for each notation family, and a load and a save
    // ask for every sign's. A name stands for its family until fonts are activated again; a name
    // that stood for none (no fonts known yet, say) is asked again each time.
    constexpr size_t kMostNames = 16;
    struct SKnownNames {
        size_t generation = 0;
        std::vector<std::pair<Str255, SInt16>> numbers;
        size_t last = 0; // where the name last asked was found
    };
    thread_local SKnownNames known;
    const size_t generation = FontRegistry::ActivationGeneration();
    if (known.generation != generation) {
        known.numbers.clear();
        known.last = 0;
        known.generation = generation;
    }
    // Signs of one family tend to come together in a score: the name last found is asked first.
    if (known.last < known.numbers.size() && known.numbers[known.last].first.View() == name) {
        return known.numbers[known.last].second;
    }
    for (size_t i = 0; i < known.numbers.size(); ++i) {
        if (known.numbers[i].first.View() == name) {
            known.last = i;
            return known.numbers[i].second;
        }
    }
    const Str255 counted(name);
    const SInt16 number = UFonts::GetFontNumberFromName(counted.data);
    if (number != 0 && known.numbers.size() < kMostNames) {
        known.last = known.numbers.size();
        known.numbers.emplace_back(counted, number);
    }
    return number;
}

bool GlyphKeepsFontName(SInt16 font, std::string_view keptName) {
    return !keptName.empty() && GlyphFontNumber(keptName) == font;
}

Str255 GlyphFontNameForRecord(SInt16 font, std::string_view keptName) {
    if (GlyphKeepsFontName(font, keptName)) {
        return Str255(keptName);
    }
    Str255 name;
    UFonts::GetFontNameFromNumber(font, name.data);
    return name;
}

namespace {
// Measuring sets the font in a port. A sign made while no port is current (before any window is
// open, or in a command outside drawing) measures in a scratch port, which is left again after.
class StMeasuringPort {
public:
    StMeasuringPort() {
        if (GetPort() == nullptr) {
            static GWorld scratch(Rect{0, 0, 1, 1}, 32);
            mWorld = &scratch;
            mWorld->BeginDrawing();
        }
    }
    ~StMeasuringPort() {
        if (mWorld != nullptr) {
            mWorld->EndDrawing();
        }
    }
    StMeasuringPort(const StMeasuringPort&) = delete;
    StMeasuringPort& operator=(const StMeasuringPort&) = delete;

private:
    GWorld* mWorld = nullptr;
};
} // namespace

SDimension16 CalcGlyphSize(SInt16 font, SInt16 size, SInt16 ch) {
    StMeasuringPort port;
    TextFont(font);
    TextSize(size);
    SetOutlinePreferred(true);
    const UInt8 byte = static_cast<UInt8>(ch);
    Rect bounds{};
    const OSErr err =
        OutlineMetrics(1, &byte, Point{1, 1}, Point{1, 1}, nullptr, nullptr, nullptr, nullptr, &bounds);
    SetOutlinePreferred(false);
    if (err != noErr) {
        throw LException(err, "glyph metrics");
    }
    return {CharWidth(ch), SInt16(bounds.bottom - bounds.top)};
}

void DrawGlyph(const Rect& frame, const Rect& box, const SGlyphMask& mask, const RGBColor& color, SInt16 font,
               SInt16 size, SInt16 ch) {
    StColorPenState::Normalize();
    StTextState::Normalize();
    RGBForeColor(&color);
    TextFont(font);
    TextSize(size);
    if (mask.mask != 0) {
        Pattern white;
        GetQDGlobalsWhite(&white);
        FillRect(&box, &white);
        MoveTo(frame.left + mask.offset.h, frame.bottom + mask.offset.v);
    } else {
        MoveTo(frame.left, frame.bottom);
    }
    DrawChar(ch);
}
