/*
 * Holds the one table of sign kinds and answers lookups in it by record code. Static registration
 * objects add kinds through Register, which drops earlier kinds of the same code or class ID,
 * rebuilds the code index and passes the class on to URegistrar. Codes from 0 to kLastScoreRecord
 * are found through that index, larger ones by a search of the list, and negative ones not at all.
 * The same object keeps the style-run reader, the drawing tools by mode and the picture functions,
 * which are replaced when set again.
 */
#include "SignRegistry.h"

#include "CNonStretchSymbol.h"
#include "ScoreTypes.h"
#include "UGlyphTables.h"

#include <algorithm>
#include <array>
#include <map>
#include <utility>

namespace {

struct SRegistry {
    std::vector<SSignKind> kinds;
    // One past the place in kinds of the kind that reads each record code, 0 for none, and that
    // kind's reader: every record read asks for it. Rebuilt whenever kinds or a reader changes.
    std::array<size_t, kLastScoreRecord + 1> byCode{};
    std::array<SElementReader, kLastScoreRecord + 1> readers{};
    StyleRunReader styleRuns = nullptr;
    std::map<SInt16, SDrawingTool> tools;
    SPictureSigns pictures;

    // Positions are stored plus one so that 0 can mean no kind: a kind at index 4 is stored as 5.
    // Where two kinds share a code the first in the list wins, and a code outside the table, such
    // as the -1 of a kind without records, is passed over.
    void IndexCodes() {
        byCode.fill(0);
        readers.fill(SElementReader{});
        for (size_t i = 0; i < kinds.size(); ++i) {
            const SInt16 code = kinds[i].recordCode;
            if (code >= 0 && code <= kLastScoreRecord && byCode[size_t(code)] == 0) {
                byCode[size_t(code)] = i + 1;
                readers[size_t(code)] = kinds[i].reader;
            }
        }
    }
};

// Made on first use: kinds register from static objects in other files, in no set order.
SRegistry& Registry() {
    static SRegistry registry;
    return registry;
}

// The pointer leads into the kinds vector, so it holds only until the next Register, which may
// move or erase entries. Negative codes are turned away first, as they would index far outside
// byCode.
SSignKind* FindKind(SInt16 code) {
    if (code < 0) {
        return nullptr;
    }
    SRegistry& registry = Registry();
    auto& kinds = registry.kinds;
    if (code <= kLastScoreRecord) {
        const size_t place = registry.byCode[size_t(code)];
        return place != 0 ? &kinds[place - 1] : nullptr;
    }
    const auto it =
        std::find_if(kinds.begin(), kinds.end(), [code](const SSignKind& k) { return k.recordCode == code; });
    return it != kinds.end() ? &*it : nullptr;
}

} // namespace

void USignRegistry::Register(const SSignKind& kind) {
    auto& kinds = Registry().kinds;
    // The two guards keep the defaults from matching: without them, a kind with code -1 or class
    // ID 0 would push out the others like it. One registration can remove two kinds, one by its
    // code and another by its class ID.
    const auto same = [&kind](const SSignKind& k) {
        return (kind.recordCode >= 0 && k.recordCode == kind.recordCode) ||
               (kind.classID != 0 && k.classID == kind.classID);
    };
    kinds.erase(std::remove_if(kinds.begin(), kinds.end(), same), kinds.end());
    kinds.push_back(kind);
    // Erasing shifts later kinds down, so the stored positions are stale until this runs.
    Registry().IndexCodes();
    if (kind.classID != 0 && kind.maker) {
        URegistrar::RegisterClass(kind.classID, kind.maker);
    }
}

StSignRegistration::StSignRegistration(const char* name, SInt16 recordCode, SElementReader reader,
                                       CSymbol* (*sample)(), ClassIDT classID, URegistrar::Creator maker) {
    SSignKind kind;
    kind.name = name;
    kind.recordCode = recordCode;
    kind.reader = reader;
    kind.classID = classID;
    kind.maker = std::move(maker);
    kind.sample = sample;
    USignRegistry::Register(kind);
}

const std::vector<SSignKind>& USignRegistry::Kinds() {
    return Registry().kinds;
}

const SSignKind* USignRegistry::FindByCode(SInt16 code) {
    return FindKind(code);
}

void USignRegistry::SetStyleRunReader(StyleRunReader reader) {
    Registry().styleRuns = reader;
}

StyleRunReader USignRegistry::GetStyleRunReader() {
    return Registry().styleRuns;
}

void USignRegistry::SetDrawingTool(SInt16 drawingMode, const SDrawingTool& tool) {
    Registry().tools[drawingMode] = tool;
}

SDrawingTool USignRegistry::GetDrawingTool(SInt16 drawingMode) {
    // Looked up with find, because operator[] would add an empty tool for an unknown mode.
    const auto& tools = Registry().tools;
    const auto it = tools.find(drawingMode);
    return it != tools.end() ? it->second : SDrawingTool{};
}

void USignRegistry::SetPictureSigns(const SPictureSigns& signs) {
    Registry().pictures = signs;
}

const SPictureSigns& USignRegistry::GetPictureSigns() {
    return Registry().pictures;
}

SElementReader FindElementReader(SInt16 code) {
    if (code >= 0 && code <= kLastScoreRecord) {
        return Registry().readers[size_t(code)];
    }
    const SSignKind* kind = FindKind(code);
    return kind != nullptr ? kind->reader : SElementReader{};
}

SElementReader SetElementReader(SInt16 code, SElementReader reader) {
    if (code < 0 || code > kLastScoreRecord) {
        return {};
    }
    if (SSignKind* kind = FindKind(code)) {
        const SElementReader old = kind->reader;
        kind->reader = reader;
        // The readers table holds copies, so the change reaches FindElementReader only through
        // this rebuild.
        Registry().IndexCodes();
        return old;
    }
    SSignKind added;
    added.name = "test reader";
    added.recordCode = code;
    added.reader = reader;
    USignRegistry::Register(added);
    return {};
}

void ReadStyleRun(CSymbol* text, CSymbol* rotatedText, CHandleStream& stream, SInt16 version) {
    CSymbol* target = text != nullptr ? text : rotatedText;
    if (const StyleRunReader reader = USignRegistry::GetStyleRunReader();
        target != nullptr && reader != nullptr) {
        reader(target, stream, version);
    }
}

namespace {

// The glyph sign of the sign base floor: its class lies below the registry, so it is registered
// here. Its sample is a pin from the pins font, with white space around it (whose glyph offset
// differs across and down).
CSymbol* SampleGlyphSign() {
    SPaneInfo pane;
    auto* glyph =
        new CNonStretchSymbol(pane, SViewInfo{}, UGlyphTables::FamilyNumber(ETanzoFamily::TanzoPins), 16, 33);
    glyph->SetFrameToCharWidth(false);
    glyph->SetMask(1);
    return glyph;
}

// No class ID or maker is given, so Register leaves URegistrar out.
const StSignRegistration sGlyphSignKind("CNonStretchSymbol", kNonStretchSymbolRecord,
                                        {&ReadElementOf<CNonStretchSymbol>, nullptr}, &SampleGlyphSign);

} // namespace
