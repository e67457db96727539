#pragma once
// The preferences file: string lists by number ('STR#'-like), kept as a small JSON file in the
// user's configuration folder. A missing or damaged file reads as empty lists, so the program's
// defaults stand. Strings are Mac Roman bytes, as the program keeps them.

#include "FSSpec.h"
#include "MacTypes.h"
#include "UFiles.h"

#include <map>
#include <string>
#include <vector>

class PreferencesStore {
public:
    // The file of that name in Folder().
    explicit PreferencesStore(const std::string& fileName);

    // The configuration folder (the user's, from the system's standard locations); tests point it
    // elsewhere with SetFolder. An empty folder restores the standard one.
    static std::string Folder();
    static void SetFolder(const std::string& folder);

    const FSSpec& GetFile() const { return mFile; }
    // Whether the folder exists (the store does not create it to read).
    static bool FolderExists();

    // Reads the file; false when it is missing or damaged (every list then reads as empty).
    bool Read();
    // Writes every list through an atomic replace, creating the folder when needed.
    FileResult Write() const;

    bool HasStringList(ResIDT id) const { return mLists.count(id) != 0; }
    const std::vector<std::string>& GetStringList(ResIDT id) const;
    // Item index counts from 1; a missing item is empty text.
    std::string GetIndString(ResIDT id, SInt16 index) const;
    void SetStringList(ResIDT id, std::vector<std::string> items) { mLists[id] = std::move(items); }
    void RemoveStringList(ResIDT id) { mLists.erase(id); }

private:
    FSSpec mFile;
    std::map<ResIDT, std::vector<std::string>> mLists;
};
