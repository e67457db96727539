/*
 * Finds resources as files named by type and number in a series of folders and turns them into
 * menus, patterns, cursors and other typed values. A getter for a JSON type runs Convert, which
 * takes the parsed file from GetJson, hands a reader of it to the conversion and records the
 * outcome for ResError. Parsed files stay in one shared store until Flush, which each change of
 * the folder list calls. An absent resource gives an empty answer and resNotFound; an unreadable
 * or malformed one sets badFormatErr and throws. Texts, pictures and icons are read afresh at each
 * call.
 */
#include "ResourceStore.h"

#include "Events.h"
#include "MacRoman.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <map>
#include <tuple>

namespace {

// One value shared by all the getters and overwritten by each, so it must be read before the next
// lookup. Exists leaves it alone.
OSErr sResError = noErr;

// Parsed files are kept by type and number alone, without the folder they came from, so they are
// good only while the search order stays the same.
struct Store {
    std::vector<std::string> folders; // newest first
    std::map<std::pair<OSType, ResIDT>, std::shared_ptr<const JsonValue>> parsed;
    UInt32 generation = 0;
};

Store& TheStore() {
    static Store store;
    return store;
}

// The folders to search, in order: those given at run time, the development folder, the built-in one.
std::vector<std::string> SearchPath() {
    std::vector<std::string> path = TheStore().folders;
    // Looked up at each search; an unset or empty variable adds no folder. A file already parsed
    // is still answered from the store until the next Flush.
    if (const char* development = std::getenv("KINESCRIBER_RESOURCES");
        development != nullptr && *development) {
        path.emplace_back(development);
    }
    // A path that starts with ":/" is Qt's notation for resources built into the program. Coming
    // last, it serves whatever no other folder provides.
    path.emplace_back(":/resources");
    return path;
}

// Type 'PAT ' with number 5 and extension "json" gives "PAT/5.json", the trailing space being
// dropped from the folder name.
std::string FileName(OSType type, ResIDT id, const char* extension) {
    return ResourceStore::TypeFolderName(type) + "/" + std::to_string(id) + "." + extension;
}

// The first folder that has the file wins, so a newer folder can replace single resources and
// leave the rest to later ones. When no folder has it the answer is nullptr with sResError
// untouched, and the caller must record the miss, perhaps after trying another extension.
std::shared_ptr<const ByteBlock> ReadFile(OSType type, ResIDT id, const char* extension) {
    const std::string name = FileName(type, id, extension);
    for (const std::string& folder : SearchPath()) {
        QFile file(QString::fromStdString(folder + "/" + name));
        if (!file.exists()) {
            continue;
        }
        // A file that exists but cannot be opened is an error; the search does not go on to a
        // later folder, which would hide the failure behind another copy.
        if (!file.open(QIODevice::ReadOnly)) {
            sResError = badFormatErr;
            throw LException(badFormatErr, ResourceStore::Describe(type, id) + ": cannot read " +
                                               file.fileName().toStdString());
        }
        const QByteArray bytes = file.readAll();
        return std::make_shared<const ByteBlock>(bytes.begin(), bytes.end());
    }
    return nullptr;
}

// Records the miss and gives the empty answer in one step, so that a getter cannot return one
// without the other.
template <class T> std::optional<T> Missing() {
    sResError = resNotFound;
    return std::nullopt;
}

// Converts a typed resource, noting the error when the conversion throws.
template <class F>
auto Convert(OSType type, ResIDT id, F&& convert)
    -> std::optional<decltype(convert(std::declval<const ResourceReader&>()))> {
    using T = decltype(convert(std::declval<const ResourceReader&>()));
    // Held until the conversion is done: the reader passed to convert only points into this JSON.
    const std::optional<SJsonResource> resource = ResourceStore::GetJson(type, id);
    if (!resource) {
        return Missing<T>();
    }
    try {
        T result = convert(resource->Reader());
        // Set after the conversion, which might itself have looked up another resource.
        sResError = noErr;
        return result;
    } catch (const LException&) {
        // GetJson has already recorded success for the file itself, so a field that fails later
        // must overwrite that before the exception goes on.
        sResError = badFormatErr;
        throw;
    }
}

// Rows of characters: '#' or '1' sets a bit, '.', '0' or ' ' clears it.
UInt16 ReadBitRow(const ResourceReader& reader, const std::string& what, const std::string& row,
                  size_t width) {
    if (row.size() != width) {
        reader.Fail(what + " should have " + std::to_string(width) + " characters");
    }
    UInt16 bits = 0;
    // Each step shifts the earlier bits up, so the leftmost character becomes the highest bit:
    // "#..#...#" gives 0x91. The result holds 16 bits, which bounds the width a caller may ask
    // for.
    for (char c : row) {
        bits = UInt16(bits << 1);
        if (c == '#' || c == '1') {
            bits |= 1;
        } else if (c != '.' && c != '0' && c != ' ') {
            reader.Fail(what + " has '" + std::string(1, c) + "'; use '#' for set and '.' for clear");
        }
    }
    return bits;
}

std::vector<std::string> ReadRows(const ResourceReader& reader, const char* key, size_t count) {
    const JsonValue* rows = reader.Node().Find(key);
    if (rows == nullptr) {
        reader.Fail(std::string("field \"") + key + "\" is missing");
    }
    // The count must match exactly, so callers index the result from 0 to count - 1 without
    // checking.
    if (!rows->IsArray() || rows->Items().size() != count) {
        reader.Fail(std::string("field \"") + key + "\" should be a list of " + std::to_string(count) +
                    " rows");
    }
    std::vector<std::string> result;
    for (const JsonValue& row : rows->Items()) {
        if (!row.IsString()) {
            reader.Fail(std::string("field \"") + key + "\" should hold texts");
        }
        result.push_back(row.AsString());
    }
    return result;
}

// Reads one menu item, checking each field before it is narrowed. There are two ways to write a
// separator, the "separator" flag or the text "-", and both return early with the item disabled,
// so any other fields they carry are not looked at.
SMenuItemResource ReadMenuItem(const ResourceReader& item) {
    SMenuItemResource result;
    result.separator = item.GetBool("separator", false);
    if (result.separator) {
        result.enabled = false;
        return result;
    }
    result.text = item.GetText("text");
    if (result.text == "-") {
        result.separator = true;
        result.enabled = false;
        return result;
    }
    result.command = item.GetLong("command", 0);
    if (result.command < 0) {
        item.Fail("field \"command\" must not be negative (negative numbers are the synthetic ones)");
    }
    const std::string key = Utf8ToMacRoman(item.GetText("key", ""));
    // Measured after conversion to Mac Roman, so one accented character that takes two bytes in
    // UTF-8 still counts as one.
    if (key.size() > 1) {
        item.Fail("field \"key\" should be one character, not \"" + key + "\"");
    }
    if (!key.empty()) {
        // Stored in upper case, so "s" and "S" describe the same key. The inner cast gives toupper
        // the non-negative value it requires.
        result.keyChar = UInt8(std::toupper(UInt8(key[0])));
    }
    if (const JsonValue* modifiers = item.Node().Find("modifiers")) {
        if (!modifiers->IsArray()) {
            item.Fail("field \"modifiers\" should be a list of \"shift\" and \"option\"");
        }
        // Each name adds its own bit, so the order does not matter and a repeated name changes
        // nothing; an unknown name fails the item.
        for (const JsonValue& modifier : modifiers->Items()) {
            if (modifier.IsString() && modifier.AsString() == "shift") {
                result.keyModifiers |= shiftKey;
            } else if (modifier.IsString() && modifier.AsString() == "option") {
                result.keyModifiers |= optionKey;
            } else {
                item.Fail("field \"modifiers\" should be a list of \"shift\" and \"option\"");
            }
        }
    }
    if (const JsonValue* mark = item.Node().Find("mark")) {
        // The mark is either the word "check" or a character code from 0 to 255; another text
        // reaches LongFrom and fails there as not a number.
        if (mark->IsString() && mark->AsString() == "check") {
            result.mark = checkMark;
        } else {
            result.mark = UInt16(item.LongFrom(*mark, "field \"mark\"", 0, 255));
        }
    }
    result.style = ReadStyle(item, "style", 0);
    result.enabled = item.GetBool("enabled", true);
    result.submenu = ResIDT(item.GetLong("submenu", 0));
    return result;
}

} // namespace

OSErr ResError() {
    return sResError;
}

// The reader borrows the JSON without sharing ownership, so this resource, or another holder of
// json, must stay alive while it is used.
ResourceReader SJsonResource::Reader() const {
    return ResourceReader(*json, name);
}

void ResourceStore::AddSearchFolder(const std::string& folder) {
    auto& folders = TheStore().folders;
    // Placed in front, so the folder added last is searched first. The flush is needed because a
    // file parsed earlier may now be overridden by one in this folder.
    folders.insert(folders.begin(), folder);
    Flush();
}

void ResourceStore::RemoveSearchFolder(const std::string& folder) {
    auto& folders = TheStore().folders;
    // Removes every entry with this exact text, so a folder added twice goes with one call; a
    // folder that is not in the list is no error.
    folders.erase(std::remove(folders.begin(), folders.end(), folder), folders.end());
    Flush();
}

void ResourceStore::Flush() {
    // Only the store's own references are dropped: an SJsonResource still held elsewhere keeps its
    // JSON. The raised generation lets a holder tell that its copy dates from before the flush.
    TheStore().parsed.clear();
    ++TheStore().generation;
}

UInt32 ResourceStore::Generation() {
    return TheStore().generation;
}

std::string ResourceStore::Describe(OSType type, ResIDT id) {
    std::string text = "'";
    text += FourCCToString(type);
    text += "' ";
    text += std::to_string(id);
    return text;
}

std::string ResourceStore::TypeFolderName(OSType type) {
    std::string name = FourCCToString(type);
    // Only trailing spaces go, so a four-character type such as 'STR#' keeps its full name.
    while (!name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    return name;
}

// Tests presence only, in the same order of folders as reading; a file that is found may still
// turn out unreadable or malformed.
bool ResourceStore::Exists(OSType type, ResIDT id, const char* extension) {
    const std::string name = FileName(type, id, extension);
    for (const std::string& folder : SearchPath()) {
        if (QFile::exists(QString::fromStdString(folder + "/" + name))) {
            return true;
        }
    }
    return false;
}

std::shared_ptr<const ByteBlock> ResourceStore::GetBytes(OSType type, ResIDT id, const char* extension) {
    std::shared_ptr<const ByteBlock> bytes = ReadFile(type, id, extension);
    // ReadFile sets the error only when it throws, so both the hit and the miss are recorded here.
    sResError = bytes ? noErr : resNotFound;
    return bytes;
}

std::optional<SJsonResource> ResourceStore::GetJson(OSType type, ResIDT id) {
    SJsonResource resource;
    resource.name = Describe(type, id);
    auto& parsed = TheStore().parsed;
    // A hit needs no disk access and shares the parsed JSON with earlier callers, which is why it
    // is held as const.
    if (auto it = parsed.find({type, id}); it != parsed.end()) {
        resource.json = it->second;
        sResError = noErr;
        return resource;
    }
    const std::shared_ptr<const ByteBlock> bytes = ReadFile(type, id, "json");
    if (!bytes) {
        return Missing<SJsonResource>();
    }
    std::string error;
    JsonValue json = JsonValue::Parse(
        std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()), error);
    // Failures throw before anything is stored, so a file that was malformed or absent is read
    // again at the next request and a corrected one is picked up without a Flush.
    if (!error.empty()) {
        sResError = badFormatErr;
        throw LException(badFormatErr, resource.name + ": malformed JSON: " + error);
    }
    if (!json.IsObject()) {
        sResError = badFormatErr;
        throw LException(badFormatErr, resource.name + ": the top level should be an object");
    }
    resource.json = std::make_shared<const JsonValue>(std::move(json));
    parsed[{type, id}] = resource.json;
    sResError = noErr;
    return resource;
}

// Accepts a style either as a number or as a list of face names, so 3 and ["bold", "italic"] mean
// the same. An absent field gives the default, while an empty list gives plain text.
Style ReadStyle(const ResourceReader& reader, const char* key, Style defaultValue) {
    const JsonValue* value = reader.Node().Find(key);
    if (value == nullptr) {
        return defaultValue;
    }
    if (value->IsNumber()) {
        // There are seven faces with one bit each, so 127 is all of them together.
        return Style(reader.LongFrom(*value, std::string("field \"") + key + "\"", 0, 127));
    }
    static const std::pair<const char*, Style> kNames[] = {
        {"bold", bold},     {"italic", italic},     {"underline", underline}, {"outline", outline},
        {"shadow", shadow}, {"condense", condense}, {"extend", extend},
    };
    Style style = 0;
    if (value->IsArray()) {
        for (const JsonValue& name : value->Items()) {
            // Names must match exactly, case included; an element that is not a text matches
            // nothing and is reported as unknown.
            const auto found = std::find_if(std::begin(kNames), std::end(kNames), [&](const auto& entry) {
                return name.IsString() && name.AsString() == entry.first;
            });
            if (found == std::end(kNames)) {
                reader.Fail(std::string("field \"") + key + "\" names an unknown face" +
                            (name.IsString() ? " \"" + name.AsString() + "\"" : ""));
            }
            style |= found->second;
        }
        return style;
    }
    reader.Fail(std::string("field \"") + key + "\" should be a number or a list of face names");
}

std::optional<TextTraitsRecord> ResourceStore::GetTextTraits(ResIDT id) {
    return Convert(FourCC("Txtr"), id, [](const ResourceReader& r) {
        TextTraitsRecord traits;
        const SInt32 size = r.GetLong("size", 12);
        // GetLong admits the full 32-bit range, so the check must come before the cast: 65548
        // would otherwise turn into 12.
        if (size < 0 || size > 32767) {
            r.Fail("field \"size\" is out of range");
        }
        traits.size = SInt16(size);
        traits.style = ReadStyle(r, "style", 0);
        const std::string justification = r.GetText("justification", "default");
        static const std::pair<const char*, SInt16> kJustifications[] = {{"default", teFlushDefault},
                                                                         {"left", teFlushLeft},
                                                                         {"center", teCenter},
                                                                         {"right", teFlushRight}};
        // Compared exactly, so "Left" fails. An absent field has become "default" by now and is
        // found like any other.
        const auto found = std::find_if(std::begin(kJustifications), std::end(kJustifications),
                                        [&](const auto& entry) { return justification == entry.first; });
        if (found == std::end(kJustifications)) {
            r.Fail("field \"justification\" should be \"default\", \"left\", \"center\" or \"right\"");
        }
        traits.justification = found->second;
        traits.mode = SInt16(r.GetLong("mode", 1));
        traits.color = r.GetColor("color", RGBBlack);
        traits.fontName = r.GetString("font", Str255());
        traits.fontNumber = SInt16(r.GetLong("fontNumber", 0));
        return traits;
    });
}

std::optional<Pattern> ResourceStore::GetPattern(ResIDT id) {
    return Convert(FourCC("PAT "), id, [](const ResourceReader& r) {
        Pattern pattern;
        const std::vector<std::string> rows = ReadRows(r, "rows", 8);
        // Row 0 is the top byte of the pattern, and ReadBitRow has made sure that its eight bits
        // fill the byte exactly.
        for (size_t i = 0; i < 8; ++i) {
            pattern.pat[i] = UInt8(ReadBitRow(r, "row " + std::to_string(i), rows[i], 8));
        }
        return pattern;
    });
}

std::optional<Cursor> ResourceStore::GetCursor(ResIDT id) {
    return Convert(FourCC("CURS"), id, [](const ResourceReader& r) {
        // One grid: '#' black, 'o' white, '.' transparent, 'x' inverting.
        Cursor cursor;
        // Each character sets up to two bits: data for the picture and mask for where it covers
        // the screen. White is mask without data, and inverting is data without mask.
        const std::vector<std::string> rows = ReadRows(r, "image", 16);
        for (size_t v = 0; v < 16; ++v) {
            if (rows[v].size() != 16) {
                r.Fail("image row " + std::to_string(v) + " should have 16 characters");
            }
            for (size_t h = 0; h < 16; ++h) {
                // The leftmost column is the highest bit: h = 0 gives 0x8000 and h = 15 gives
                // 0x0001.
                const UInt16 bit = UInt16(0x8000 >> h);
                switch (rows[v][h]) {
                case '#':
                    cursor.data[v] |= bit;
                    cursor.mask[v] |= bit;
                    break;
                case 'o':
                    cursor.mask[v] |= bit;
                    break;
                case 'x':
                    cursor.data[v] |= bit;
                    break;
                case '.':
                    break;
                default:
                    r.Fail("image row " + std::to_string(v) + " has '" + std::string(1, rows[v][h]) +
                           "'; use '#' black, 'o' white, '.' transparent, 'x' inverting");
                }
            }
        }
        const std::vector<SInt32> hot = r.GetLongList("hotSpot");
        // An absent field reads as an empty list and fails here too, so every cursor must state
        // its hot spot.
        if (hot.size() != 2 || hot[0] < 0 || hot[0] > 15 || hot[1] < 0 || hot[1] > 15) {
            r.Fail("field \"hotSpot\" should be [h, v] inside the 16 x 16 image");
        }
        // The file gives across first and Point takes down first, so [3, 7] becomes v 7, h 3.
        cursor.hotSpot = Point{hot[1], hot[0]};
        return cursor;
    });
}

std::optional<SMenuResource> ResourceStore::GetMenu(ResIDT id) {
    return Convert(FourCC("MENU"), id, [id](const ResourceReader& r) {
        SMenuResource menu;
        // The number comes from the request, that is from the file's name; the JSON is not asked
        // for it.
        menu.menuID = id;
        menu.title = r.GetString("title");
        menu.enabled = r.GetBool("enabled", true);
        // Items keep the order of the file. A missing list gives a menu without items, while one
        // bad item fails the whole menu.
        for (const ResourceReader& item : r.GetList("items")) {
            menu.items.push_back(ReadMenuItem(item));
        }
        return menu;
    });
}

std::optional<std::vector<ResIDT>> ResourceStore::GetMenuBar(ResIDT id) {
    return Convert(FourCC("MBAR"), id, [](const ResourceReader& r) {
        std::vector<ResIDT> menus;
        for (SInt32 menu : r.GetLongList("menus")) {
            // Narrower than ResIDT allows: 0 and negative numbers are refused, and the check also
            // makes the cast below lossless.
            if (menu < 1 || menu > 32767) {
                r.Fail("menu number " + std::to_string(menu) + " is out of range");
            }
            menus.push_back(ResIDT(menu));
        }
        return menus;
    });
}

std::optional<std::vector<PaneIDT>> ResourceStore::GetListenerLinks(ResIDT id) {
    // A missing "controls" field reads as an empty list, which is an answer with noErr and not the
    // same as a missing resource.
    return Convert(FourCC("RidL"), id, [](const ResourceReader& r) { return r.GetLongList("controls"); });
}

std::optional<std::vector<Str255>> ResourceStore::GetStringList(ResIDT id) {
    return Convert(FourCC("STR#"), id, [](const ResourceReader& r) {
        // The reader's GetStringList takes an absent field as an empty list, so it has to be asked
        // for explicitly to be required.
        if (!r.Has("strings")) {
            r.Fail("field \"strings\" is missing");
        }
        return r.GetStringList("strings");
    });
}

std::optional<std::string> ResourceStore::GetText(ResIDT id) {
    // Plain text goes around Convert and the parsed store, so GetBytes records the outcome and an
    // empty file gives empty text, not nullopt.
    const std::shared_ptr<const ByteBlock> bytes = GetBytes(FourCC("TEXT"), id, "txt");
    if (!bytes) {
        return std::nullopt;
    }
    return Utf8ToMacRoman(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::optional<SPictureResource> ResourceStore::GetPicture(ResIDT id) {
    SPictureResource picture;
    // Every folder is searched for the pict before any is searched for a png, so a built-in pict
    // is taken ahead of a png in a folder added at run time.
    std::shared_ptr<const ByteBlock> bytes = ReadFile(FourCC("PICT"), id, "pict");
    if (!bytes) {
        bytes = ReadFile(FourCC("PICT"), id, "png");
        picture.isPNG = true;
    }
    if (!bytes) {
        return Missing<SPictureResource>();
    }
    // Copied, so the picture owns its bytes and the shared block can go.
    picture.bytes = *bytes;
    sResError = noErr;
    return picture;
}

std::shared_ptr<const ByteBlock> ResourceStore::GetIconPNG(OSType type, ResIDT id) {
    return GetBytes(type, id, "png");
}

void GetIndString(Str255& outString, ResIDT id, SInt16 index) {
    // Cleared first, so a missing list or an index out of range leaves empty text, never the
    // caller's old value. With an index out of range ResError still reads noErr, since the list
    // itself was found.
    outString = Str255();
    const std::optional<std::vector<Str255>> strings = ResourceStore::GetStringList(id);
    if (strings && index >= 1 && size_t(index) <= strings->size()) {
        // Index counts from 1, so 1 takes element 0.
        outString = (*strings)[size_t(index) - 1];
    }
}
