#pragma once
// Settings the program keeps for itself between runs, apart from the preferences file (whose
// lists are fixed): a small settings file beside it in the configuration folder
// (PreferencesStore::Folder(), which tests point at a folder of their own). Keys and values are
// UTF-8.

#include "UFiles.h"

#include <string>

namespace UProgramSettings {

// The settings file.
std::string FilePath();
// Empty when the key was never set (or the file is missing or unreadable).
std::string Get(const std::string& key);
// Written at once, through the file writer: a file that cannot be written is left as it was (the
// caller may let the value go quietly). Keys are "section/name".
FileResult Set(const std::string& key, const std::string& value);

} // namespace UProgramSettings
