#pragma once
// Settings the program keeps for itself between runs, apart from the preferences file (whose
// lists are fixed): a small settings file beside it in the configuration folder
// (PreferencesStore::Folder(), which tests point at a folder of their own). Keys and values are
// UTF-8.

#include <string>

namespace UProgramSettings {

// The settings file.
std::string FilePath();
// Empty when the key was never set (or the file is missing or unreadable).
std::string Get(const std::string& key);
// Written at once; a file that cannot be written loses the value quietly.
void Set(const std::string& key, const std::string& value);

} // namespace UProgramSettings
