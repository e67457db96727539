#pragma once
// Numbered resources, stored as files under resources/<type>/<number>.<ext> (the type's code with
// trailing spaces dropped: 'PAT ' lives in resources/PAT). The resources folder is compiled into
// the program; folders given at run time (tests, or KINESCRIBER_RESOURCES during development) are
// searched first, so a resource there replaces the built-in one.
//
// A missing resource gives nullptr (or an empty result) and sets ResError() to resNotFound. A broken
// one (malformed JSON, a missing or mistyped field) throws LException(badFormatErr) whose text names
// the resource and the field; ResError() is then badFormatErr.

#include "JsonValue.h"
#include "ResourceReader.h"
#include "ResourceTypes.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The error of the last resource request: noErr, resNotFound or badFormatErr.
OSErr ResError();

// A parsed JSON resource kept alive together with a reader of its top object.
struct SJsonResource {
    std::shared_ptr<const JsonValue> json;
    ResourceReader Reader() const;
    std::string name; // "'PPob' 800"
};

class ResourceStore {
public:
    // Searched before the folders given earlier and before the built-in resources.
    static void AddSearchFolder(const std::string& folder);
    static void RemoveSearchFolder(const std::string& folder);
    // Forgets everything parsed so far (after resource files changed).
    static void Flush();
    // Grows with every Flush (and change of search folders): caches of converted resources made
    // under an older generation are stale.
    static UInt32 Generation();

    // "'STR#' 401": how errors name a resource.
    static std::string Describe(OSType type, ResIDT id);
    // resources/<folder>: the type's code without trailing spaces.
    static std::string TypeFolderName(OSType type);

    static bool Exists(OSType type, ResIDT id, const char* extension = "json");
    // The file's bytes; nullptr when there is none.
    static std::shared_ptr<const ByteBlock> GetBytes(OSType type, ResIDT id, const char* extension);
    // The parsed JSON resource; nullopt when there is none, badFormatErr when malformed.
    static std::optional<SJsonResource> GetJson(OSType type, ResIDT id);

    // Typed resources.
    static std::optional<TextTraitsRecord> GetTextTraits(ResIDT id);        // 'Txtr'
    static std::optional<Pattern> GetPattern(ResIDT id);                    // 'PAT '
    static std::optional<Cursor> GetCursor(ResIDT id);                      // 'CURS'
    static std::optional<SMenuResource> GetMenu(ResIDT id);                 // 'MENU'
    static std::optional<std::vector<ResIDT>> GetMenuBar(ResIDT id);        // 'MBAR'
    static std::optional<std::vector<PaneIDT>> GetListenerLinks(ResIDT id); // 'RidL'
    static std::optional<std::vector<Str255>> GetStringList(ResIDT id);     // 'STR#'
    static std::optional<std::string> GetText(ResIDT id);                   // 'TEXT', Mac Roman bytes
    static std::optional<SPictureResource> GetPicture(ResIDT id);           // 'PICT': .pict or .png
    // An icon of type 'ICN#', 'ICON' or 'cicn' as PNG bytes.
    static std::shared_ptr<const ByteBlock> GetIconPNG(OSType type, ResIDT id);
};

// Item index (1-based) of string list id; empty when the list or the item is missing (ResError()
// tells which: resNotFound for a missing list, noErr for an index past its end).
void GetIndString(Str255& outString, ResIDT id, SInt16 index);

// Face bits written as a number or as a list of names ("bold", "italic", …).
Style ReadStyle(const ResourceReader& reader, const char* key, Style defaultValue);
