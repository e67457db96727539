/*
 * Turns a range of styled text into scrap flavours and reads such flavours back into style runs
 * and rulers. Write picks one flavour per call, clips the source's runs or paragraphs to the range
 * and serialises them through Writer. The readers pull entries through Reader, which yields zeros
 * at the end of a block. Flavours that refer to each other by index, such as character formats and
 * the style table, are built by the same steps in separate calls, so their numbering agrees.
 * ReadFormats joins such pairs again and leaves both result lists empty when nothing usable was
 * given.
 */
#include "WEFlavors.h"

#include "FontRegistry.h"
#include "MacRoman.h"
#include "WELayout.h"

#include <algorithm>

namespace {

class Writer {
public:
    explicit Writer(ByteBlock& out) : mOut(out) { mOut.clear(); }
    void U8(UInt8 v) { mOut.push_back(v); }
    // High byte first whatever the machine's order: 0x1234 goes out as 0x12, 0x34.
    void U16(UInt16 v) {
        U8(UInt8(v >> 8));
        U8(UInt8(v));
    }
    void U32(UInt32 v) {
        U16(UInt16(v >> 16));
        U16(UInt16(v));
    }
    void Color(const RGBColor& c) {
        U16(c.red);
        U16(c.green);
        U16(c.blue);
    }

private:
    ByteBlock& mOut;
};

class Reader {
public:
    explicit Reader(const ByteBlock& in) : mIn(in) {}
    bool Has(size_t n) const { return mPos + n <= mIn.size(); }
    // Past the end this gives 0 and stays put, so a cut-off field reads as zeros; callers test Has
    // for a whole entry before they rely on its values.
    UInt8 U8() { return Has(1) ? mIn[mPos++] : 0; }
    UInt16 U16() {
        // The high half is read in its own statement because the operands of | have no fixed order
        // of evaluation, and two reads in one expression could swap the bytes.
        const UInt16 hi = U8();
        return UInt16((hi << 8) | U8());
    }
    UInt32 U32() {
        const UInt32 hi = U16();
        return (hi << 16) | U16();
    }
    RGBColor Color() {
        RGBColor c;
        c.red = U16();
        c.green = U16();
        c.blue = U16();
        return c;
    }

private:
    const ByteBlock& mIn;
    size_t mPos = 0;
};

// Start 4, height 2, ascent 2, font 2, face 1, padding 1, size 2 and colour 6 bytes make 20;
// ReadStyleScrap must consume exactly this much per entry.
constexpr size_t kScrapEntry = 20;
// Font 2, face 1, padding 1, size 2, colour 6 and shift 4 bytes make 16, the layout WriteStyle and
// ReadStyle share; a change to one needs the other and this size changed too.
constexpr size_t kStyleEntry = 16;

void WriteStyle(Writer& w, const WERunStyle& s) {
    w.U16(UInt16(s.font));
    w.U8(s.face);
    w.U8(0);
    w.U16(UInt16(s.size));
    w.Color(s.color);
    w.U32(UInt32(s.shift));
}

WERunStyle ReadStyle(Reader& r) {
    WERunStyle s;
    s.font = SInt16(r.U16());
    s.face = r.U8();
    r.U8();
    s.size = SInt16(r.U16());
    s.color = r.Color();
    s.shift = Fixed(r.U32());
    return s;
}

// Sizes are mapped here, before Write looks for equal styles, so two runs whose sizes map to the
// same value can share one table entry.
std::vector<WEStyleRuns::Run> RunsOf(const WEFlavors::SSource& src, SInt32 start, SInt32 end) {
    auto runs = src.runs.Slice(start, end, SInt32(src.text.size()));
    WEFlavors::HoldSizes(runs, src.carried);
    return runs;
}

// Paragraphs meeting [start, end): their starts relative to start and their rulers.
std::vector<std::pair<SInt32, WERuler>> ParagraphsOf(const WEFlavors::SSource& src, SInt32 start,
                                                     SInt32 end) {
    std::vector<std::pair<SInt32, WERuler>> out;
    // The returns before start number the paragraph that start lies in, which is also its index in
    // the rulers.
    SInt32 para = SInt32(std::count(src.text.begin(), src.text.begin() + start, UInt8('\r')));
    auto ruler = [&](SInt32 p) {
        return src.rulers[size_t(std::min<SInt32>(p, SInt32(src.rulers.size()) - 1))];
    };
    out.emplace_back(0, ruler(para));
    for (SInt32 i = start; i < end; ++i) {
        // A return that is the last character of the range opens no further paragraph: "a\rb\r"
        // taken whole gives starts 0 and 2, not 4.
        if (src.text[size_t(i)] == '\r' && i + 1 < end) {
            out.emplace_back(i + 1 - start, ruler(++para));
        }
    }
    return out;
}

} // namespace

// An empty map leaves the sizes as they are; otherwise each size is replaced by what the map
// returns for it.
void WEFlavors::HoldSizes(std::vector<WEStyleRuns::Run>& runs, const WESizeMap& held) {
    if (held) {
        for (auto& run : runs) {
            run.style.size = held(run.style.size);
        }
    }
}

// The range must already satisfy 0 <= start <= end <= text size, since it is used for iterators
// unchecked; WEInstance::StreamRange clamps it before calling.
bool WEFlavors::Write(const SSource& src, SInt32 start, SInt32 end, FlavorType flavour, ByteBlock& out) {
    Writer w(out);
    if (flavour == kTypeText) {
        out.assign(src.text.begin() + start, src.text.begin() + end);
    } else if (flavour == kTypeUnicodeText) {
        for (SInt32 i = start; i < end; ++i) {
            const char16_t unit = char16_t(MacRomanToUnicode(src.text[size_t(i)]));
            // The unit's bytes are copied as they lie in memory, because this flavour uses the
            // machine's order and Writer would force the high byte first.
            const UInt8* p = reinterpret_cast<const UInt8*>(&unit);
            out.insert(out.end(), p, p + 2);
        }
    } else if (flavour == kTypeStyles) {
        const auto runs = RunsOf(src, start, end);
        w.U16(UInt16(runs.size()));
        for (const auto& run : runs) {
            SInt16 ascent, descent, leading;
            // The scrap carries line height and ascent, so they are measured from the style. It
            // has no field for the vertical shift, which travels in the style table instead.
            WELayout::Metrics(run.style, ascent, descent, leading);
            w.U32(UInt32(run.start));
            w.U16(UInt16(ascent + descent + leading));
            w.U16(UInt16(ascent));
            w.U16(UInt16(run.style.font));
            w.U8(run.style.face);
            w.U8(0);
            w.U16(UInt16(run.style.size));
            w.Color(run.style.color);
        }
    } else if (flavour == kTypeCharFormat || flavour == kTypeStyleTable || flavour == kTypeFontTable) {
        const auto runs = RunsOf(src, start, end);
        std::vector<WERunStyle> table;
        std::vector<SInt32> index;
        for (const auto& run : runs) {
            auto it = std::find(table.begin(), table.end(), run.style);
            // For a style not yet in the table, it - begin equals the table's size, the slot
            // push_back then fills. Runs styled A, B, A give the table A, B and the indices 0, 1,
            // 0.
            index.push_back(SInt32(it - table.begin()));
            if (it == table.end()) {
                table.push_back(run.style);
            }
        }
        if (flavour == kTypeCharFormat) {
            w.U32(UInt32(runs.size()));
            for (size_t i = 0; i < runs.size(); ++i) {
                w.U32(UInt32(runs[i].start));
                w.U32(UInt32(index[i]));
            }
        } else if (flavour == kTypeStyleTable) {
            w.U32(UInt32(table.size()));
            for (const WERunStyle& s : table) {
                WriteStyle(w, s);
            }
        } else {
            std::vector<SInt16> fonts;
            for (const WERunStyle& s : table) {
                if (std::find(fonts.begin(), fonts.end(), s.font) == fonts.end()) {
                    fonts.push_back(s.font);
                }
            }
            w.U32(UInt32(fonts.size()));
            for (SInt16 f : fonts) {
                // The length goes out in a single byte, so a longer name is cut to 255 bytes.
                const std::string name = FontRegistry::Shared().GetFontName(f).substr(0, 255);
                w.U16(UInt16(f));
                w.U8(UInt8(name.size()));
                for (char c : name) {
                    w.U8(UInt8(c));
                }
            }
        }
    } else if (flavour == kTypeParaFormat || flavour == kTypeRulerTable) {
        const auto paras = ParagraphsOf(src, start, end);
        if (flavour == kTypeParaFormat) {
            w.U32(UInt32(paras.size()));
            for (size_t i = 0; i < paras.size(); ++i) {
                w.U32(UInt32(paras[i].first));
                // Rulers are not shared between paragraphs: the ruler table holds one entry per
                // paragraph in the same order, so paragraph i refers to entry i.
                w.U32(UInt32(i));
            }
        } else {
            w.U32(UInt32(paras.size()));
            for (const auto& p : paras) {
                w.U8(UInt8(p.second.alignment));
                w.U8(UInt8(p.second.direction));
                // Fills the entry to 4 bytes, the step in which ReadRulers walks the table.
                w.U16(0);
            }
        }
    } else if (flavour == kTypeSoup) {
        w.U32(0); // no embedded objects
    } else {
        out.clear();
        return false;
    }
    return true;
}

bool WEFlavors::ReadStyleScrap(const ByteBlock& styl, std::vector<WEStyleRuns::Run>& out) {
    Reader r(styl);
    out.clear();
    if (!r.Has(2)) {
        return false;
    }
    const size_t count = r.U16();
    for (size_t i = 0; i < count; ++i) {
        if (!r.Has(kScrapEntry)) {
            return false;
        }
        WEStyleRuns::Run run;
        run.start = SInt32(r.U32());
        r.U16(); // height and ascent follow from the style
        r.U16();
        run.style.font = SInt16(r.U16());
        run.style.face = r.U8();
        r.U8();
        run.style.size = SInt16(r.U16());
        run.style.color = r.Color();
        // Starts must rise strictly, so the first of two equal starts wins: 0, 5, 5, 3, 9 keeps 0,
        // 5 and 9. A dropped entry does not make the result false.
        if (run.start >= 0 && (out.empty() || run.start > out.back().start)) {
            out.push_back(run);
        }
    }
    return true;
}

bool WEFlavors::ReadRulers(const ByteBlock& paraFormats, const ByteBlock& rulerTable,
                           std::vector<WERuler>& out) {
    out.clear();
    Reader table(rulerTable);
    std::vector<WERuler> rulers;
    // The count comes from the data, so the loop also stops when no whole entry is left.
    const size_t rulerCount = table.Has(4) ? table.U32() : 0;
    for (size_t i = 0; i < rulerCount && table.Has(4); ++i) {
        WERuler ruler;
        ruler.alignment = SInt8(table.U8());
        ruler.direction = SInt8(table.U8());
        table.U16();
        rulers.push_back(ruler);
    }
    Reader pf(paraFormats);
    const size_t paraCount = pf.Has(4) ? pf.U32() : 0;
    for (size_t i = 0; i < paraCount && pf.Has(8); ++i) {
        pf.U32(); // paragraphs come in order, one entry each
        const UInt32 index = pf.U32();
        // An index beyond the table gives a default ruler instead of dropping the entry, which
        // would shift the rulers of the paragraphs after it.
        out.push_back(index < rulers.size() ? rulers[index] : WERuler{});
    }
    // True when each announced paragraph got an entry; on false, out still holds those that were
    // read.
    return paraCount <= out.size();
}

void WEFlavors::ReadFormats(const std::map<FlavorType, const ByteBlock*>& given, bool monoStyled,
                            SFormats& out) {
    out = SFormats{};
    auto find = [&](FlavorType f) -> const ByteBlock* {
        auto it = given.find(f);
        return it == given.end() ? nullptr : it->second;
    };
    // A mono-styled text skips runs and fonts but still takes the rulers below.
    if (!monoStyled) {
        const ByteBlock* cf = find(kTypeCharFormat);
        const ByteBlock* st = find(kTypeStyleTable);
        if (cf && st) {
            Reader sr(*st);
            std::vector<WERunStyle> table;
            const size_t styleCount = sr.Has(4) ? sr.U32() : 0;
            for (size_t i = 0; i < styleCount && sr.Has(kStyleEntry); ++i) {
                table.push_back(ReadStyle(sr));
            }
            Reader cr(*cf);
            const size_t runCount = cr.Has(4) ? cr.U32() : 0;
            for (size_t i = 0; i < runCount && cr.Has(8); ++i) {
                const SInt32 start = SInt32(cr.U32());
                const UInt32 index = cr.U32();
                if (index < table.size() && start >= 0 &&
                    (out.runs.empty() || start > out.runs.back().start)) {
                    out.runs.push_back({start, table[index]});
                }
            }
        } else if (const ByteBlock* styl = find(kTypeStyles)) {
            ReadStyleScrap(*styl, out.runs);
        }
        // Numbers of fonts another session named are looked up again by name.
        if (const ByteBlock* fish = find(kTypeFontTable)) {
            Reader fr(*fish);
            std::map<SInt16, SInt16> renumber;
            const size_t count = fr.Has(4) ? fr.U32() : 0;
            for (size_t i = 0; i < count && fr.Has(3); ++i) {
                const SInt16 number = SInt16(fr.U16());
                const size_t length = fr.U8();
                // A name that runs past the block ends the table; the fonts read so far still
                // count.
                if (!fr.Has(length)) {
                    break;
                }
                std::string name;
                for (size_t k = 0; k < length; ++k) {
                    name += char(fr.U8());
                }
                // Numbers up to 1 are kept as they are, and so is a font whose name is not
                // registered here.
                if (number > 1 && FontRegistry::Shared().HasFamily(name)) {
                    renumber[number] = FontRegistry::Shared().GetFNum(name);
                }
            }
            // The map is complete before it is applied, and each run is looked up once. With 5 to
            // 7 and 7 to 9 in the map, a run in font 5 ends as 7 and is not carried on to 9.
            for (auto& run : out.runs) {
                auto it = renumber.find(run.style.font);
                if (it != renumber.end()) {
                    run.style.font = it->second;
                }
            }
        }
    }
    const ByteBlock* pf = find(kTypeParaFormat);
    const ByteBlock* ru = find(kTypeRulerTable);
    if (pf && ru) {
        ReadRulers(*pf, *ru, out.rulers);
    }
}

ByteBlock WEFlavors::Utf16ToMacRoman(const char16_t* units, SInt32 count) {
    ByteBlock out;
    for (SInt32 i = 0; i < count; ++i) {
        char32_t code = units[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 &&
            units[i + 1] <= 0xDFFF) {
            // A surrogate pair is joined into one code, so it yields one byte, not two. D83D DE00
            // gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            code = 0x10000 + ((code - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        }
        unsigned char byte;
        out.push_back(UnicodeToMacRoman(code, byte) ? byte : UInt8('?'));
    }
    return out;
}
