/*
 * Makes body signs from button messages, and on a Shift-click merges the sign waiting first in the
 * queue with the clicked button's surface. Two tables drive it: one maps message ranges to a kind
 * of sign, the other maps a sign's character and a message to a compound character.
 * ListenToMessage replaces the base class's click sequence, because a Shift-click must find the
 * queue still filled.
 */
#include "CSurfacesPalette.h"

#include "CBodyArea.h"
#include "CJoint.h"
#include "CLimb.h"
#include "CMainPalette.h"
#include "CTanzoDialog.h"
#include "globals.h"

#include <algorithm>
#include <iterator>

namespace {

enum class EBodySign { None, Limb, Joint, Area, Compound };

// Both ends belong to the range, so a single button has first equal to last.
struct SRange {
    MessageT first;
    MessageT last;
    EBodySign kind;
};

// The kind of sign each button makes; every other message makes none.
constexpr SRange kButtons[] = {
    {5902, 5903, EBodySign::Limb},  {5905, 5906, EBodySign::Limb},  {5907, 5908, EBodySign::Area},
    {5909, 5909, EBodySign::Limb},  {5910, 5914, EBodySign::Joint}, {5915, 5919, EBodySign::Area},
    {5920, 5924, EBodySign::Joint}, {5925, 5928, EBodySign::Area},  {5929, 5933, EBodySign::Joint},
    {5934, 5940, EBodySign::Limb},  {5941, 5945, EBodySign::Joint}, {5946, 5947, EBodySign::Limb},
    {5948, 5951, EBodySign::Area},  {5952, 5953, EBodySign::Limb},  {5954, 5963, EBodySign::Joint},
    {5964, 5965, EBodySign::Limb},  {5966, 5967, EBodySign::Area},  {5968, 5968, EBodySign::Compound},
    {5969, 5969, EBodySign::Area},
};

// The result does not tell which sign it came from: characters 104 and 105 share all their
// compounds, and so do 109 and 115.
struct SCompound {
    SInt16 ch;
    MessageT message;
    SInt16 compound;
};

// Which body sign (by its character) joins which button's surface into which compound glyph. The
// characters 48 to 57 with 5948 follow a rule instead (see CompoundChar).
constexpr SCompound kCompounds[] = {
    {33, 5916, 151},  {33, 5917, 155},  {33, 5918, 153},  {33, 5929, 157},  {33, 5930, 159},
    {33, 5931, 161},  {33, 5932, 163},  {33, 5933, 165},  {34, 5916, 150},  {34, 5917, 154},
    {34, 5918, 152},  {34, 5929, 156},  {34, 5930, 158},  {34, 5931, 160},  {34, 5932, 162},
    {34, 5933, 164},  {43, 5916, 143},  {43, 5917, 144},  {43, 5918, 142},  {43, 5929, 145},
    {43, 5930, 146},  {43, 5931, 147},  {43, 5932, 148},  {43, 5933, 149},  {43, 5948, 141},
    {58, 5906, 79},   {58, 5910, 78},   {58, 5916, 80},   {58, 5918, 81},   {58, 5930, 82},
    {58, 5931, 83},   {58, 5932, 84},   {58, 5933, 85},   {58, 5941, 86},   {58, 5948, 76},
    {58, 5954, 77},   {59, 5906, 90},   {59, 5910, 89},   {59, 5916, 91},   {59, 5918, 92},
    {59, 5929, 93},   {59, 5931, 94},   {59, 5932, 95},   {59, 5933, 96},   {59, 5941, 97},
    {59, 5948, 87},   {59, 5954, 88},   {60, 5906, 101},  {60, 5910, 100},  {60, 5916, 102},
    {60, 5918, 103},  {60, 5929, 104},  {60, 5930, 105},  {60, 5932, 106},  {60, 5933, 107},
    {60, 5941, 108},  {60, 5948, 98},   {60, 5954, 99},   {61, 5906, 116},  {61, 5910, 115},
    {61, 5913, 111},  {61, 5914, 113},  {61, 5916, 117},  {61, 5918, 118},  {61, 5929, 119},
    {61, 5930, 120},  {61, 5931, 121},  {61, 5933, 122},  {61, 5941, 123},  {61, 5948, 109},
    {61, 5954, 114},  {61, 5957, 110},  {61, 5958, 112},  {62, 5906, 131},  {62, 5910, 130},
    {62, 5913, 126},  {62, 5914, 128},  {62, 5916, 132},  {62, 5918, 133},  {62, 5929, 134},
    {62, 5930, 135},  {62, 5931, 136},  {62, 5932, 137},  {62, 5941, 138},  {62, 5944, 139},
    {62, 5945, 140},  {62, 5948, 124},  {62, 5954, 129},  {62, 5957, 125},  {62, 5958, 127},
    {104, 5916, 33},  {104, 5917, 35},  {104, 5918, 34},  {104, 5920, 168}, {104, 5921, 170},
    {104, 5922, 172}, {104, 5923, 174}, {104, 5924, 176}, {104, 5929, 36},  {104, 5930, 37},
    {104, 5931, 38},  {104, 5932, 39},  {104, 5933, 40},  {104, 5941, 166}, {104, 5959, 169},
    {104, 5960, 171}, {104, 5961, 173}, {104, 5962, 175}, {104, 5963, 177}, {105, 5916, 33},
    {105, 5917, 35},  {105, 5918, 34},  {105, 5920, 168}, {105, 5921, 170}, {105, 5922, 172},
    {105, 5923, 174}, {105, 5924, 176}, {105, 5929, 36},  {105, 5930, 37},  {105, 5931, 38},
    {105, 5932, 39},  {105, 5933, 40},  {105, 5941, 166}, {105, 5959, 169}, {105, 5960, 171},
    {105, 5961, 173}, {105, 5962, 175}, {105, 5963, 177}, {107, 5906, 43},  {107, 5910, 42},
    {107, 5917, 45},  {107, 5918, 44},  {107, 5922, 188}, {107, 5923, 190}, {107, 5929, 46},
    {107, 5930, 47},  {107, 5931, 48},  {107, 5932, 49},  {107, 5933, 50},  {107, 5941, 51},
    {107, 5948, 167}, {107, 5954, 41},  {107, 5961, 189}, {107, 5962, 191}, {108, 5906, 67},
    {108, 5910, 66},  {108, 5916, 68},  {108, 5918, 69},  {108, 5929, 70},  {108, 5930, 71},
    {108, 5931, 72},  {108, 5932, 73},  {108, 5933, 74},  {108, 5941, 75},  {108, 5948, 64},
    {108, 5954, 65},  {109, 5906, 55},  {109, 5910, 54},  {109, 5916, 56},  {109, 5917, 57},
    {109, 5929, 58},  {109, 5930, 59},  {109, 5931, 60},  {109, 5932, 61},  {109, 5933, 62},
    {109, 5941, 63},  {109, 5948, 52},  {109, 5954, 53},  {115, 5906, 55},  {115, 5910, 54},
    {115, 5916, 56},  {115, 5917, 57},  {115, 5929, 58},  {115, 5930, 59},  {115, 5931, 60},
    {115, 5932, 61},  {115, 5933, 62},  {115, 5941, 63},  {115, 5948, 52},  {115, 5954, 53},
};

// The ranges do not overlap, so their order does not affect the result. They cover 5902 to 5969
// except 5904, which falls in a gap and gives None.
EBodySign KindOf(MessageT message) {
    for (const SRange& range : kButtons) {
        if (message >= range.first && message <= range.last) {
            return range.kind;
        }
    }
    return EBodySign::None;
}

} // namespace

CSurfacesPalette::CSurfacesPalette(const SPaneDescription& description)
    : CSignPalette(description, kWindowID, true) {}

// Also called to build the button faces, so the result depends on the message alone and not on
// Shift or the queue.
CSymbol* CSurfacesPalette::MakeSign(MessageT message) const {
    switch (KindOf(message)) {
    case EBodySign::Limb:
        return new CLimb(SInt32(message));
    case EBodySign::Joint:
        return new CJoint(SInt32(message));
    case EBodySign::Area:
        return new CBodyArea(SInt32(message));
    case EBodySign::Compound:
        // This button has a fixed compound glyph, so a character is passed here, in the
        // two-argument form MakeCompoundBodyArea uses too, instead of the message.
        return new CBodyArea(CBodyArea::kPlainCompoundChar, UInt8(1));
    case EBodySign::None:
        break;
    }
    return nullptr;
}

void CSurfacesPalette::ListenToMessage(MessageT message, void*) {
    // Must be read once and kept: the call clears the click record, so asking again would report
    // no Shift.
    const bool shift = TakeShiftOfLastClick();
    // With Shift the queue is kept, since its first sign is one half of the compound.
    if (!shift) {
        ClearPlacementList();
    }
    MakeAllCold();
    CMainPalette::SetCurrentMode(CMainPalette::kPlaceSigns);
    // Shift with an empty queue falls through and queues the button's plain sign, which a second
    // Shift-click can then join with a surface.
    if (shift && !gPlacementList.IsEmpty()) {
        MakeCompoundBodyArea(message);
        // Hides the palette whether or not a compound was made, so also after the alert.
        if (gClosePalettes) {
            Hide();
        }
        return;
    }
    if (CSymbol* sign = MakeSign(message)) {
        gPlacementList.InsertItemsAt(1, 1, sign);
    }
    // A Shift-click with nothing queued leaves the palette open for the surface to come.
    if (gClosePalettes && !shift) {
        Hide();
    }
}

std::optional<SInt16> CSurfacesPalette::CompoundChar(SInt16 ch, MessageT message) {
    constexpr MessageT kAreaButton = 5948;
    // The ten characters 48 to 57 map in order to 178 to 187: 48 gives 178 and 53 gives 183. The
    // table has no entries for these characters, and its results skip that span, going from 177 to
    // 188.
    if (ch >= 48 && ch <= 57 && message == kAreaButton) {
        return SInt16(ch + 130);
    }
    // Both the character and the message must match: 43 with 5948 gives 141, while 33 with 5948
    // has no entry and gives nullopt.
    const auto entry = std::find_if(std::begin(kCompounds), std::end(kCompounds),
                                    [&](const SCompound& c) { return c.ch == ch && c.message == message; });
    if (entry == std::end(kCompounds)) {
        return std::nullopt;
    }
    return entry->compound;
}

void CSurfacesPalette::MakeCompoundBodyArea(MessageT message) {
    // ListenToMessage has checked this already, but the method is public and reads the first item
    // below, so it checks for itself.
    if (gPlacementList.IsEmpty()) {
        return;
    }
    // The list counts from 1, so this is the front, where the latest sign was inserted.
    CSymbol* first = gPlacementList[1];
    // The exact class is required, so a sign of a derived class is left alone too. The static_cast
    // below relies on this test: past it, the sign is one of three classes that have a character
    // to read.
    if (!IsExactly<CBodyArea>(first) && !IsExactly<CLimb>(first) && !IsExactly<CJoint>(first)) {
        return;
    }
    const std::optional<SInt16> compound =
        CompoundChar(static_cast<CNonStretchSymbol*>(first)->GetChar(), message);
    if (!compound) {
        // Returns with the queue untouched, so the user can try another surface on the same sign.
        CTanzoDialog::DoDebugAlert(this, 8000, Str255(kNoCompoundText).data);
        return;
    }
    // Emptying the queue destroys the sign first points to, so its character had to be read before
    // this and the pointer must not be used afterwards. Any other waiting signs go as well,
    // leaving the compound alone in the queue.
    ClearPlacementList();
    gPlacementList.InsertItemsAt(1, 1, new CBodyArea(*compound, UInt8(1)));
}
