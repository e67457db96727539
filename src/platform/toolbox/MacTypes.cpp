/*
 * Spells a code from its top byte down: 0x54455854 gives "TEXT".
 */
#include "MacTypes.h"

std::string FourCCToString(OSType code) {
    std::string s(4, ' ');
    for (int i = 0; i < 4; ++i) {
        s[i] = static_cast<char>((code >> (24 - 8 * i)) & 0xFF);
    }
    return s;
}
