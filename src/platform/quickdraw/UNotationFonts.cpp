#include "UNotationFonts.h"

#include <algorithm>

#ifndef KS_NOTATION_FONTS_DIR
#error "KS_NOTATION_FONTS_DIR must name the folder of the generated notation fonts"
#endif

namespace UNotationFonts {

const std::vector<std::string>& Families() {
    static const std::vector<std::string> families = {"TanzoMisc",  "TanzoMisc2",  "TanzoBody", "TanzoCBody",
                                                      "TanzoSpace", "TanzoSpace2", "TanzoLimb", "TanzoBig",
                                                      "TanzoLMA",   "TanzoPins"};
    return families;
}

bool IsNotationFamily(std::string_view name) {
    const auto& families = Families();
    return std::find(families.begin(), families.end(), name) != families.end();
}

std::string Folder() {
    return KS_NOTATION_FONTS_DIR;
}

const FontRegistry::SActivation& Activate() {
    // Once a process: activating the same files again would only add them twice. The font registry
    // asks before each of its answers, so later calls hand back the first result without copying it.
    static const FontRegistry::SActivation activation = FontRegistry::ActivateFolder(Folder());
    return activation;
}

} // namespace UNotationFonts
