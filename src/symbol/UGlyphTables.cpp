/*
 * Answers questions about the characters of the notation fonts from fixed tables: which glyph a
 * palette identifier stands for, what a character becomes when flipped, turned or given a repeat
 * dot, and how far to shift it to the middle of a column. The tables name families, while callers
 * pass font numbers, so a lookup asks FamilyNumber for each candidate family and compares. The
 * palette map and the flip and turn lists are built on first use and kept. Family numbers are not
 * kept, so a new resolver or a change in the installed fonts counts from the next call.
 */
#include "UGlyphTables.h"

#include "UFonts.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace {

using F = ETanzoFamily;

// Indexed by the value of ETanzoFamily, so the names must stand in the order of the enumerators.
constexpr const char* kFamilyNames[kTanzoFamilyCount] = {
    "TanzoMisc",   "TanzoMisc2", "TanzoBody", "TanzoCBody", "TanzoSpace",
    "TanzoSpace2", "TanzoLimb",  "TanzoBig",  "TanzoLMA",   "TanzoPins"};

UGlyphTables::FamilyResolver& Resolver() {
    // A local static is made at the first call, so the resolver can be set or asked for even while
    // other files' globals are being initialised. Left empty, it makes FamilyNumber look the name
    // up among the fonts.
    static UGlyphTables::FamilyResolver resolver;
    return resolver;
}

// The family among order that font is, or nothing. Family 0 (not installed) matches nothing.
template <size_t N> const F* MatchFamily(SInt16 font, const std::array<F, N>& order) {
    // A family that is not installed also gets number 0. Without this test, font 0 would match the
    // first missing family in the order.
    if (font == 0) {
        return nullptr;
    }
    for (const F& family : order) {
        if (UGlyphTables::FamilyNumber(family) == font) {
            return &family;
        }
    }
    return nullptr;
}

// Guards the 256-entry flip tables: a character is a signed 16-bit value and may be negative or
// too large for an index.
bool IsByte(SInt16 ch) {
    return ch >= 0 && ch <= 255;
}

// ---------------------------------------------------------------------------------------------
// Palette identifiers.

struct SPaletteRun {
    // The identifier of the first character; the others take the numbers that follow it. The run
    // {70, {54, 55}} gives 70 to character 54 and 71 to character 55.
    SInt16 firstId;
    F family;
    std::vector<SInt16> chars; // in identifier order
};

using PaletteMap = std::map<SInt16, std::pair<F, SInt16>>;

// Runs are packed closely: the twenty characters from 6201 end at 6220, right before the run at
// 6221. One character more or less in a run moves all identifiers after it in that run, and where
// two runs overlap the later one silently wins.
PaletteMap BuildPaletteMap() {
    const std::vector<SPaletteRun> runs = {
        {1, F::TanzoMisc, {97, 79, 82, 95, 94, 97}},
        {70, F::TanzoMisc, {54, 55}},
        {168, F::TanzoBig, {72, 73}},
        {172, F::TanzoMisc, {56, 57}},
        {5613, F::TanzoMisc, {177, 178, 182, 183, 184, 149}},
        {6101, F::TanzoBody, {63,  64, 67, 68, 71, 72, 75, 76, 82, 83, 77, 78,
                              199, 81, 86, 87, 84, 85, 69, 70, 65, 66, 73, 74}},
        {6201, F::TanzoMisc, {77, 78, 81, 80, 83, 86, 87, 92,  88,  89,
                              90, 91, 96, 95, 94, 98, 99, 105, 102, 104}},
        {6221, F::TanzoBig, {42, 44, 41, 43, 47}},
        {6226, F::TanzoMisc, {106, 100}},
        {6228, F::TanzoBig, {45, 46}},
        {6232, F::TanzoMisc, {85, 84, 101, 103, 76, 144, 150}},
        {6239, F::TanzoBig, {48}},
        {6240, F::TanzoMisc, {154, 155, 153, 145, 146, 147, 143, 79, 82}},
        {6301, F::TanzoMisc, {107, 110, 113, 116, 125, 128, 137, 140, 141}},
        {6311, F::TanzoMisc, {142}},
        {6401, F::TanzoMisc, {52, 53, 58, 59, 64, 65, 66, 67, 68, 69, 70, 71, 74, 75}},
        {6415, F::TanzoBig, {39, 40}},
        {6417, F::TanzoMisc, {56, 57}},
        {6501, F::TanzoMisc, {38, 42, 46, 40, 44, 49, 34, 33, 35, 36, 248, 50, 170, 250, 249}},
        {6523, F::TanzoMisc, {159, 160, 161, 162}},
        {6527, F::TanzoBig, {59, 57}},
        {6529, F::TanzoMisc, {163, 164, 228, 229, 230, 231, 251, 252, 253, 254}},
        {6601, F::TanzoMisc, {172, 174}},
        {6604, F::TanzoMisc, {171, 173}},
        {6722, F::TanzoBody, {226, 225}},
        {7301, F::TanzoBig, {49}},
        {7302, F::TanzoMisc, {157}},
        {7303, F::TanzoBig, {50, 51, 52, 53, 54, 55, 56, 70}},
        {7311, F::TanzoMisc, {165, 166, 167, 168, 169}},
        {7316, F::TanzoBig, {72, 73}},
        {7403, F::TanzoMisc, {152}},
        {7408, F::TanzoMisc, {156, 151}},
    };
    PaletteMap map;
    for (const SPaletteRun& run : runs) {
        SInt16 id = run.firstId;
        for (SInt16 ch : run.chars) {
            map[id++] = {run.family, ch};
        }
    }
    // The hand and foot pictures: odd characters first, then the even ones.
    for (SInt16 i = 0; i <= 10; ++i) {
        // 6700 to 6710 take characters 201 to 221 and 6711 to 6721 take 200 to 220. So 6703 is
        // character 207 and 6714 is character 206.
        map[SInt16(6700 + i)] = {F::TanzoBody, SInt16(201 + 2 * i)};
        map[SInt16(6711 + i)] = {F::TanzoBody, SInt16(200 + 2 * i)};
    }
    // The movement-analysis signs follow their identifiers; 7516 has none.
    for (SInt16 id = 7501; id <= 7519; ++id) {
        if (id != 7516) {
            // 7501 becomes character 65 and 7519 character 83. Leaving 7516 out keeps the others
            // in step, so character 80 has no identifier.
            map[id] = {F::TanzoLMA, SInt16(id - 7436)};
        }
    }
    return map;
}

// ---------------------------------------------------------------------------------------------
// Flip and turn tables, generated at build time from the fonts' partner list (fonts/partners.txt)
// so that the editor, the font generator and the font tests share one list.

constexpr SInt16 kBeep = -1; // no partner: the character stays and the beep sounds
// Both marks are negative, so neither can be mistaken for a character from 0 to 255.
constexpr SInt16 kStay = -2; // no partner: the character stays silently

enum EFlip : UInt8 { kLeftRight, kTopBottom };
// kSwap sends a to b and b to a, kOneWay sends only a to b, and kStayPut uses a alone and ignores
// b.
enum EFlipKind : UInt8 { kSwap, kOneWay, kStayPut };

// Starts one table for a family and a direction. other is what every character without an entry of
// its own gets: a mark or a character.
struct SFlipDefault {
    F family;
    EFlip how;
    SInt16 other;
};
struct SFlipEntry {
    F family;
    EFlip how;
    SInt16 a;
    SInt16 b;
    EFlipKind kind;
};
// One pair serves both directions of turning: the rotate methods look a character up as base or as
// turned and give the other.
struct STurnEntry {
    F family;
    SInt16 base;
    SInt16 turned; // the base turned a quarter counter-clockwise
};

#include "GlyphPartners.inc"

// The flips of one family in one direction, spread out into an array so that Apply needs only an
// index. The constructor fills in the default first and then lays the matching entries over it; of
// two entries for the same character the later one holds.
class FlipTable {
public:
    FlipTable(F family, EFlip how, SInt16 other) : mFamily(family), mHow(how) {
        mTo.fill(other);
        for (const SFlipEntry& e : kFlipEntries) {
            if (e.family != family || e.how != how) {
                continue;
            }
            switch (e.kind) {
            case kSwap:
                // a and b index the array unchecked, so the partner list must keep them within 0
                // to 255.
                mTo[e.a] = e.b;
                mTo[e.b] = e.a;
                break;
            case kOneWay:
                mTo[e.a] = e.b;
                break;
            case kStayPut:
                mTo[e.a] = kStay;
                break;
            }
        }
    }

    F Family() const { return mFamily; }
    EFlip How() const { return mHow; }

    // A character outside 0 to 255 is treated as having no partner: it comes back unchanged, with
    // the beep.
    SGlyphChange Apply(SInt16 ch) const { return Change(ch, IsByte(ch) ? mTo[ch] : kBeep); }

    // What a flip does in a family the tables do not flip: left-right beeps, top-bottom stays.
    static SGlyphChange Unflipped(EFlip how, SInt16 ch) {
        // The byte test comes first in effect: a character outside 0 to 255 beeps even for a
        // top-bottom flip.
        return Change(ch, IsByte(ch) && how == kTopBottom ? kStay : kBeep);
    }

private:
    // Turns a table value into the result. The second member says whether to beep; with either
    // mark the character itself is given back.
    static SGlyphChange Change(SInt16 ch, SInt16 to) {
        if (to == kBeep) {
            return {ch, true};
        }
        if (to == kStay) {
            return {ch, false};
        }
        return {to, false};
    }

    F mFamily;
    EFlip mHow;
    // Indexed by character: the partner's character, kBeep or kStay.
    std::array<SInt16, 256> mTo{};
};

const std::vector<FlipTable>& FlipTables() {
    // Built once, in the order of kFlipDefaults. That order counts, because Flip stops at the
    // first table whose family has the font's number. A family without a default gets no table,
    // and its entries are then never looked at.
    static const std::vector<FlipTable> tables = [] {
        std::vector<FlipTable> made;
        for (const SFlipDefault& d : kFlipDefaults) {
            made.emplace_back(d.family, d.how, d.other);
        }
        return made;
    }();
    return tables;
}

// The first family, in the list's order, whose number the font is decides.
SGlyphChange Flip(SInt16 font, SInt16 ch, EFlip how) {
    // Font 0 skips the search, since missing families have that number too, and gets the answer
    // for a family without tables.
    if (font != 0) {
        for (const FlipTable& table : FlipTables()) {
            if (table.How() == how && UGlyphTables::FamilyNumber(table.Family()) == font) {
                return table.Apply(ch);
            }
        }
    }
    return FlipTable::Unflipped(how, ch);
}

// The families that have turned forms, in the list's order.
const std::vector<F>& TurningFamilies() {
    static const std::vector<F> families = [] {
        std::vector<F> found;
        for (const STurnEntry& turn : kTurnEntries) {
            // The turn list names a family once per pair; the search keeps one of each and leaves
            // them in the order of first appearance.
            if (std::find(found.begin(), found.end(), turn.family) == found.end()) {
                found.push_back(turn.family);
            }
        }
        return found;
    }();
    return families;
}

const F* TurningFamily(SInt16 font) {
    if (font != 0) {
        for (const F& family : TurningFamilies()) {
            if (UGlyphTables::FamilyNumber(family) == font) {
                // The pointer stays good after the return, because the list is a static that does
                // not change once built.
                return &family;
            }
        }
    }
    return nullptr;
}

// SquareOffset can match only these families. A family added here also needs its own case in
// Offsets, which otherwise gives it TanzoLimb's shifts.
constexpr std::array<F, 3> kOffsetOrder = {F::TanzoMisc, F::TanzoLimb, F::TanzoBody};
constexpr std::array<F, 1> kMiscOnly = {F::TanzoMisc};

// ---------------------------------------------------------------------------------------------
// Column offsets, measured on the notation fonts as drawn: the pixels that put a glyph's ink in
// the middle of a column one square wide (7 pixels, 14 at magnification 2.0), half a pixel to the
// left where it cannot be exact. Every glyph stands on the baseline, so none moves vertically.

struct SOffsetGroup {
    SInt16 dh;
    std::vector<SInt16> chars;
};

// The lists for magnification 2.0 are measured, not doubled. In TanzoLimb, character 85 goes from
// 1 to 2 pixels, but 102 goes from 1 to 3, and 88 has no shift at 1.0 and 1 pixel at 2.0. A change
// to one list therefore has to be checked against the other.
const std::vector<SOffsetGroup>& Offsets(F family, bool at200) {
    static const std::vector<SOffsetGroup> misc100 = {{1, {56, 57, 77, 93}}, {2, {144}}};
    static const std::vector<SOffsetGroup> misc200 = {{2, {56, 57, 77, 93}}, {4, {144}}};
    // Foot hooks, the small hand, the ovals and their boxed forms; the body-area boxes fill a
    // column.
    static const std::vector<SOffsetGroup> body100 = {
        {-1, {196, 227}}, {1, {81, 104, 105, 199}}, {2, {63, 64, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74,
                                                         75, 76, 77, 78, 79, 80, 82, 83, 84, 85, 86, 87}}};
    static const std::vector<SOffsetGroup> body200 = {
        {-2, {196, 227}},
        {2, {81, 104, 105, 199}},
        {3, {65, 66, 73, 74, 77, 78, 86, 87}},
        {4, {63, 64, 67, 68, 69, 70, 71, 72, 75, 76, 79, 80, 82, 83, 84, 85}}};
    static const std::vector<SOffsetGroup> limb100 = {
        {-1, {151, 156, 167, 172, 177, 182, 187, 192, 197, 202}},
        {1,
         {85,  86,  87,  92,  93,  94,  99,  100, 102, 103, 105, 107, 108, 110, 111, 112, 113, 115, 116, 117,
          118, 120, 121, 122, 123, 128, 129, 130, 134, 135, 137, 139, 140, 142, 143, 144, 148, 153, 158, 159,
          160, 163, 168, 173, 178, 183, 188, 193, 198, 204, 205, 206, 209, 210, 211, 214, 215, 216, 219, 220,
          221, 224, 225, 226, 229, 230, 231, 234, 235, 236, 239, 240, 241, 245, 246, 247, 248, 249, 250}},
        {2, {101, 106, 133, 138, 203, 208, 213, 218, 223, 228, 233, 238, 243, 244}}};
    static const std::vector<SOffsetGroup> limb200 = {
        {-1, {151, 156, 167, 172, 177, 182, 187, 192, 197, 202}},
        {1, {88,  89,  90,  91,  95,  96,  97,  98,  104, 109, 124, 125, 126, 127, 131, 132, 136, 141,
             145, 149, 152, 154, 157, 161, 162, 164, 166, 169, 171, 174, 176, 179, 181, 184, 186, 189,
             191, 194, 196, 199, 201, 207, 212, 217, 222, 227, 232, 237, 242, 251, 252, 253, 254}},
        {2, {85,  86,  87,  92,  93,  94,  99,  100, 103, 108, 112, 113, 117, 118, 121, 122, 123,
             128, 129, 130, 135, 140, 143, 144, 148, 153, 158, 159, 160, 163, 168, 173, 178, 183,
             188, 193, 198, 205, 210, 215, 220, 225, 230, 235, 240, 247, 248, 249, 250}},
        {3, {102, 105, 107, 110, 111, 115, 116, 120, 134, 137, 139, 142, 204, 206, 209,
             211, 214, 216, 219, 221, 224, 226, 229, 231, 234, 236, 239, 241, 245, 246}},
        {4, {101, 106, 133, 138, 203, 208, 213, 218, 223, 228, 233, 238, 243, 244}}};
    switch (family) {
    case F::TanzoMisc:
        return at200 ? misc200 : misc100;
    case F::TanzoBody:
        return at200 ? body200 : body100;
    default:
        return at200 ? limb200 : limb100;
    }
}

void SquareOffset(SInt16 font, SInt16 ch, bool at200, SInt16& dh, SInt16& dv) {
    const F* family = MatchFamily(font, kOffsetOrder);
    if (family == nullptr) {
        // For a font of another family dh and dv keep what the caller put there, so the caller
        // must set them beforehand. For a known family they are set to 0 first, and a character in
        // no group keeps that 0.
        return;
    }
    dh = 0;
    dv = 0;
    for (const SOffsetGroup& group : Offsets(*family, at200)) {
        for (const SInt16 c : group.chars) {
            if (c == ch) {
                dh = group.dh;
                return;
            }
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Repeat glyphs: (plain, first dot variant, second dot variant).

struct SRepeatGroup {
    SInt16 plain;
    SInt16 first;
    SInt16 second;
};

// The variants are written out because they do not follow from the plain character by a fixed
// step: the group of 128 has 130 before 129.
constexpr std::array<SRepeatGroup, 10> kRepeatGroups = {{{107, 108, 109},
                                                         {110, 111, 112},
                                                         {113, 114, 115},
                                                         {116, 117, 118},
                                                         {119, 120, 121},
                                                         {122, 123, 124},
                                                         {125, 126, 127},
                                                         {128, 130, 129},
                                                         {131, 132, 133},
                                                         {134, 135, 136}}};

} // namespace

UGlyphTables::FamilyResolver UGlyphTables::SetFamilyResolver(FamilyResolver resolver) {
    // Hands back the resolver that was in force, so that a caller can restore it afterwards. An
    // empty one brings back the lookup by font name.
    return std::exchange(Resolver(), std::move(resolver));
}

const char* UGlyphTables::FamilyName(ETanzoFamily family) {
    return kFamilyNames[static_cast<int>(family)];
}

// A resolver, when set, decides alone, and its answer is used even if it is 0. Otherwise the
// family's name is looked up on each call, and 0 means that it is not installed.
SInt16 UGlyphTables::FamilyNumber(ETanzoFamily family) {
    if (Resolver()) {
        return Resolver()(family);
    }
    const char* name = FamilyName(family);
    // The font calls take a counted string: "TanzoMisc" becomes the byte 9 and then its nine
    // characters. The names are short enough for the count to fit one byte.
    unsigned char counted[256] = {static_cast<unsigned char>(std::strlen(name))};
    std::memcpy(counted + 1, name, counted[0]);
    return UFonts::GetFontNumberFromName(counted);
}

bool UGlyphTables::IsFamily(SInt16 font, ETanzoFamily family) {
    // Without the test for 0, the system font would pass for any family that is not installed.
    return font != 0 && FamilyNumber(family) == font;
}

// For an unknown identifier the answer is false and family and ch are left as they were.
bool UGlyphTables::GetPaletteGlyph(SInt16 id, ETanzoFamily& family, SInt16& ch) {
    static const PaletteMap map = BuildPaletteMap();
    const auto found = map.find(id);
    if (found == map.end()) {
        return false;
    }
    family = found->second.first;
    ch = found->second.second;
    return true;
}

// An unknown identifier gives font 0 and character 100. Font 0 alone does not mean unknown: a
// known identifier whose family is not installed gives font 0 with its own character.
void UGlyphTables::GetFontInfo(SInt16 id, SInt16& font, SInt16& ch) {
    font = 0;
    ch = 100;
    ETanzoFamily family{};
    SInt16 glyph = 0;
    if (GetPaletteGlyph(id, family, glyph)) {
        font = FamilyNumber(family);
        ch = glyph;
    }
}

SGlyphChange UGlyphTables::FlipHorizontal(SInt16 font, SInt16 ch) {
    return Flip(font, ch, kLeftRight);
}

SGlyphChange UGlyphTables::FlipVertical(SInt16 font, SInt16 ch) {
    return Flip(font, ch, kTopBottom);
}

// Tries each pair both ways, so a base becomes its turned form and a turned form its base; within
// one pair, two turns lead back to the start. The first pair that holds the character decides, and
// a character in none stays as it is.
SInt16 UGlyphTables::RotateCounterClockwise(SInt16 font, SInt16 ch) {
    if (const F* family = TurningFamily(font)) {
        for (const STurnEntry& turn : kTurnEntries) {
            if (turn.family != *family) {
                continue;
            }
            if (ch == turn.base) {
                return turn.turned;
            }
            if (ch == turn.turned) {
                return turn.base;
            }
        }
    }
    return ch;
}

// Unlike the counter-clockwise turn, this only leads from a turned form to its base; a character
// that is only ever a base stays unchanged.
SInt16 UGlyphTables::RotateClockwise(SInt16 font, SInt16 ch) {
    if (const F* family = TurningFamily(font)) {
        for (const STurnEntry& turn : kTurnEntries) {
            if (turn.family == *family && ch == turn.turned) {
                return turn.base;
            }
        }
    }
    return ch;
}

// Narrower than the turn table: a character may have a turned form and still be refused here. The
// family must have at least one pair in that table.
bool UGlyphTables::IsRotateable(SInt16 font, SInt16 ch) {
    const F* family = TurningFamily(font);
    if (family == nullptr) {
        return false;
    }
    // Any other turning family falls through to the ranges 49 to 56 and 62 to 71. A family newly
    // given pairs in the partner list would be judged by those ranges too.
    if (*family == F::TanzoMisc) {
        return ch == 157 || ch == 227;
    }
    // The three-square bows turn through the table but are not offered the rotate commands.
    return (ch >= 49 && ch <= 56) || (ch >= 62 && ch <= 71);
}

// Gives whole pixels at magnification 1, where a square is 7 pixels wide; the caller picks this or
// the 200 form to suit its magnification.
void UGlyphTables::CalcSquareOffset(SInt16 font, SInt16 ch, SInt16& dh, SInt16& dv) {
    SquareOffset(font, ch, false, dh, dv);
}

void UGlyphTables::CalcSquareOffset200(SInt16 font, SInt16 ch, SInt16& dh, SInt16& dv) {
    SquareOffset(font, ch, true, dh, dv);
}

// Narrows the caller's box in place, so it must be called once per freshly measured box; a second
// call would narrow it again. For character 79 a box from 0 to 14 becomes 2 to 12, and for 82 it
// becomes 2 to 11. Other characters and families leave it alone.
void UGlyphTables::GetMaskSize(SInt16 font, SInt16 ch, Rect& box) {
    if (MatchFamily(font, kMiscOnly) == nullptr) {
        return;
    }
    // The diamonds' advance carries side bearings; the box hugs the ink.
    if (ch == 79 || ch == 80) {
        box.left += 2;
        box.right -= 2;
    } else if (ch == 82 || ch == 83) {
        box.left += 2;
        box.right -= 3;
    }
}

// Adding a dot works only from a plain character and removing one only from the variant asked
// about, so a dotted character cannot be given another dot. A TanzoMisc character that does not
// fit comes back unchanged with the beep; one from another font comes back unchanged and silently.
SGlyphChange UGlyphTables::ChangeRepeatDot(SInt16 font, SInt16 ch, bool remove, bool second) {
    if (MatchFamily(font, kMiscOnly) == nullptr) {
        return {ch, false};
    }
    for (const SRepeatGroup& group : kRepeatGroups) {
        const SInt16 variant = second ? group.first : group.second;
        if (!remove && ch == group.plain) {
            return {variant, false};
        }
        if (remove && ch == variant) {
            return {group.plain, false};
        }
    }
    return {ch, true};
}
