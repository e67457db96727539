#pragma once
// The program's ten notation font families: their names, the folder the build writes them to and
// activating them for the process at start.

#include "FontRegistry.h"

#include <string>
#include <string_view>
#include <vector>

namespace UNotationFonts {

// The families, in the order the program lists them.
const std::vector<std::string>& Families();
bool IsNotationFamily(std::string_view name);

// The folder holding the generated font files (UTF-8 path).
std::string Folder();

// Activates every font file of Folder() for this process, the first time it is called (the shared
// font registry calls it before its first answer); later calls give the first call's result.
const FontRegistry::SActivation& Activate();

} // namespace UNotationFonts
