/*
 * Moves the program's global settings to and from numbered string lists. One table ties each
 * general item to its global and its reading rule; reading and writing both walk it, so an entry's
 * place in the table is its place in the file. The general list is read first, since it sets the
 * two flags that decide whether palette positions and open flags are read. Writers start from the
 * store as it is on disk and replace only their own lists, so the others survive.
 */
#include "CPreferencesFile.h"

#include "LWindow.h"
#include "PreferencesStore.h"
#include "ScoreRecords.h"
#include "globals.h"

#include <algorithm>
#include <charconv>
#include <vector>

namespace {

// How a general setting is read back.
enum class ERule {
    Boolean, // any number; not 0 is true
    Clamp,   // a number held within min .. max
    Range,   // a number within min .. max, else the setting stays
    NotRead, // written for the record; every run starts from the program's value
};

// One of the two pointers is set, never both: flag goes with the Boolean rule, number with the
// others. The bounds matter only to Clamp and Range.
struct SSetting {
    SInt32* number = nullptr;
    Boolean* flag = nullptr;
    ERule rule = ERule::Boolean;
    SInt32 min = 0;
    SInt32 max = 0;
};

constexpr SInt32 kMaxStaffPad = 100;        // squares
constexpr SInt32 kSaveIntervalMin = 3600;   // a minute of ticks
constexpr SInt32 kSaveIntervalMax = 360000; // 100 minutes
constexpr SInt32 kMaxTextSize = 255;

// Not for the Boolean rule: ReadSetting would then write through the flag pointer, which is null
// here.
SSetting Number(SInt32& value, ERule rule, SInt32 min = 0, SInt32 max = 0) {
    return SSetting{&value, nullptr, rule, min, max};
}

SSetting Flag(Boolean& value) {
    return SSetting{nullptr, &value, ERule::Boolean};
}

// Items 1 to 21 of list 243, in order.
std::vector<SSetting> GeneralSettings() {
    // The order is the file format. A new entry belongs at the end; one put in earlier would shift
    // the later items, and existing files would be read into the wrong settings.
    return {
        Number(gSqSize, ERule::NotRead),
        Number(gDefaultExteriorColumns, ERule::Range, 0, kMaxColumns),
        Flag(gGridOn),
        Flag(gClickToGrid),
        Number(gResizeHandleWidth, ERule::Clamp, 1, 10),
        Number(gBowResizeHandleWidth, ERule::Clamp, 1, 10),
        Flag(gAutoStaffPlacement),
        Number(gDefaultPageHeight, ERule::NotRead),
        Number(gDefaultPageWidth, ERule::NotRead),
        Flag(gClosePalettes),
        Flag(gSavePalettePosition),
        Flag(gAutoSave),
        Number(gSaveInterval, ERule::Clamp, kSaveIntervalMin, kSaveIntervalMax),
        Flag(gVerboseSave),
        Number(gDefaultStaffTopPad, ERule::Range, 0, kMaxStaffPad),
        Number(gFloorPinSex, ERule::Range, 1, 3),
        Flag(gMetricUnits),
        Flag(gPrintFloorplanMarks),
        Flag(gSavePaletteOpenStatus),
        Flag(gAllOverlapingSymbolsAreOnStaff),
        Number(gDefaultStaffBottomPad, ERule::Range, 0, kMaxStaffPad),
    };
}

// Clamp and Range differ on a number out of bounds: a gSaveInterval of 100 becomes 3600, while a
// gFloorPinSex of 7 is ignored and the setting stays.
void ReadSetting(const SSetting& setting, const std::string& text) {
    const std::optional<SInt32> n = CPreferencesFile::ReadNumber(text);
    if (!n || setting.rule == ERule::NotRead) {
        return;
    }
    SInt32 value = *n;
    switch (setting.rule) {
    case ERule::Boolean:
        *setting.flag = value != 0;
        return;
    case ERule::Clamp:
        CPreferencesFile::Validate(value, setting.min, setting.max);
        break;
    case ERule::Range:
        if (value < setting.min || value > setting.max) {
            return;
        }
        break;
    // Already turned away above; the case keeps the switch complete.
    case ERule::NotRead:
        return;
    }
    *setting.number = value;
}

// A number of the list within min .. max, or none.
std::optional<SInt32> ItemInRange(const PreferencesStore& store, ResIDT list, SInt16 item, SInt32 min,
                                  SInt32 max) {
    const std::optional<SInt32> n = CPreferencesFile::ReadNumber(store.GetIndString(list, item));
    return n && *n >= min && *n <= max ? n : std::nullopt;
}

void ReadTextStyle(const PreferencesStore& store) {
    const ResIDT list = CPreferencesFile::kTextStyleList;
    // The upper bound is the largest SInt16, so the cast below loses nothing.
    if (const auto font = ItemInRange(store, list, 1, 0, 0x7FFF)) {
        gDefaultTextStyle.tsFont = SInt16(*font);
    }
    if (const auto face = ItemInRange(store, list, 2, 0, 0x7F)) {
        gDefaultTextStyle.tsFace = Style(*face);
    }
    if (const auto size = ItemInRange(store, list, 3, 1, kMaxTextSize)) {
        gDefaultTextStyle.tsSize = SInt16(*size);
    }
    // Done even when no item was usable: the current style always starts out equal to the default
    // one.
    gTextStyle = gDefaultTextStyle;
}

// The 22 stored positions: the 21 palettes in order, then the main palette.
Point* PalettePosition(int k) {
    return k < kPaletteSettingCount ? gPaletteSettings[k].position : &gMainToolPalettePosition;
}

void ReadPalettePositions(const PreferencesStore& store) {
    const Rect screen = LWindow::GetAvailableScreenBounds();
    const SInt32 visible = CPreferencesFile::kVisiblePart;
    // The loop includes the count itself, which stands for the main palette: k = 0 reads items 1
    // and 2, k = 21 items 43 and 44.
    for (int k = 0; k <= kPaletteSettingCount; ++k) {
        const auto h = CPreferencesFile::ReadNumber(
            store.GetIndString(CPreferencesFile::kPaletteList, SInt16(2 * k + 1)));
        const auto v = CPreferencesFile::ReadNumber(
            store.GetIndString(CPreferencesFile::kPaletteList, SInt16(2 * k + 2)));
        // A position is taken whole or not at all, so one bad item leaves both coordinates alone.
        if (!h || !v) {
            continue;
        }
        // A screen that has changed since must not hide a palette beyond its edges.
        Point& at = *PalettePosition(k);
        // On a screen from 0 to 1024 a stored 3000 becomes 1004. The inner max keeps the upper
        // bound from falling below the lower on a very narrow screen, which std::clamp does not
        // allow.
        at.h = std::clamp(*h, screen.left, std::max(screen.left, screen.right - visible));
        at.v = std::clamp(*v, screen.top, std::max(screen.top, screen.bottom - visible));
    }
}

void ReadOpenFlags(const PreferencesStore& store) {
    for (int k = 0; k < kPaletteSettingCount; ++k) {
        // The 22 positions take items 1 to 44, so the flags begin at 45.
        const auto n =
            CPreferencesFile::ReadNumber(store.GetIndString(CPreferencesFile::kPaletteList, SInt16(45 + k)));
        if (n && *n == 1) {
            *gPaletteSettings[k].open = true;
        }
    }
}

// The store as it is on disk; a damaged or missing file gives empty lists.
PreferencesStore ReadStore() {
    PreferencesStore store(CPreferencesFile::kPrefFileName);
    store.Read();
    return store;
}

} // namespace

std::optional<SInt32> CPreferencesFile::ReadNumber(const std::string& text) {
    // Parsed in 64 bits, so "3000000000" is read whole and then refused by the range test.
    SInt64 value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so the check of stop refuses
    // texts such as "12px".
    if (text.empty() || error != std::errc() || stop != end || value < INT32_MIN || value > INT32_MAX) {
        return std::nullopt;
    }
    return SInt32(value);
}

// The caller must pass min no greater than max, as std::clamp requires.
void CPreferencesFile::Validate(SInt32& ioValue, SInt32 min, SInt32 max) {
    ioValue = std::clamp(ioValue, min, max);
}

// Sets only a lower bound; the far screen edges are dealt with when positions are read.
void CPreferencesFile::VerifyPalettePosition(Point& ioPosition) {
    ioPosition.h = std::max<SInt32>(ioPosition.h, 20);
    ioPosition.v = std::max<SInt32>(ioPosition.v, 20);
}

std::string CPreferencesFile::BooleanToString(Boolean value) {
    return value ? "1" : "0";
}

void CPreferencesFile::ReadPreferences() {
    PreferencesStore store(kPrefFileName);
    if (!store.Read()) {
        return; // no file, or one that is not ours: the settings stay as they are
    }
    const std::vector<SSetting> settings = GeneralSettings();
    for (std::size_t i = 0; i < settings.size(); ++i) {
        // List items count from 1, the table from 0.
        ReadSetting(settings[i], store.GetIndString(kGeneralList, SInt16(i + 1)));
    }
    ReadTextStyle(store);
    if (gSavePalettePosition) {
        ReadPalettePositions(store);
    }
    if (gSavePaletteOpenStatus) {
        ReadOpenFlags(store);
    }
}

FileResult CPreferencesFile::WritePreferences() {
    PreferencesStore store = ReadStore();
    std::vector<std::string> general;
    for (const SSetting& setting : GeneralSettings()) {
        // Writes every entry, the NotRead ones too, so that the items after them keep their
        // numbers.
        general.push_back(setting.flag != nullptr ? BooleanToString(*setting.flag)
                                                  : std::to_string(*setting.number));
    }
    store.SetStringList(kGeneralList, std::move(general));
    store.SetStringList(kTextStyleList,
                        {std::to_string(gDefaultTextStyle.tsFont), std::to_string(gDefaultTextStyle.tsFace),
                         std::to_string(gDefaultTextStyle.tsSize)});
    return store.Write();
}

FileResult CPreferencesFile::WritePalettePreferences() {
    if (!gSavePalettePosition && !gSavePaletteOpenStatus) {
        return {};
    }
    PreferencesStore store = ReadStore();
    std::vector<std::string> items;
    // Builds the list in the order the readers expect: 44 coordinates, horizontal before vertical,
    // then the flags. Skipping a palette here would shift everything after it.
    for (int k = 0; k <= kPaletteSettingCount; ++k) {
        Point& at = *PalettePosition(k);
        if (k < kPaletteSettingCount) {
            VerifyPalettePosition(at);
        }
        items.push_back(std::to_string(at.h));
        items.push_back(std::to_string(at.v));
    }
    for (const SPaletteSetting& palette : gPaletteSettings) {
        items.push_back(BooleanToString(*palette.open));
    }
    store.SetStringList(kPaletteList, std::move(items));
    return store.Write();
}
