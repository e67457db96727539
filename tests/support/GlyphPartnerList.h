#pragma once
// The glyph partners as the build writes them next to the notation fonts (partners.tsv, made
// from fonts/partners.txt): the one list the font generator, the font tests and the editor's
// flip and turn tables share.

#include <fstream>
#include <map>
#include <string>
#include <vector>

struct SGlyphPartner {
    std::string how; // "lr", "tb" or "turn"
    int a = 0;
    int b = 0;
    double degrees = 0;  // for turns: b is a turned clockwise by this angle
    bool editor = false; // the editor's flip or rotate tables use it too
};

inline const std::map<std::string, std::vector<SGlyphPartner>>& GlyphPartnerList() {
    static const std::map<std::string, std::vector<SGlyphPartner>> all = [] {
        std::map<std::string, std::vector<SGlyphPartner>> read;
        std::ifstream in(KS_NOTATION_FONTS_DIR "/partners.tsv");
        std::string family, user;
        SGlyphPartner p;
        while (in >> family >> p.how >> p.a >> p.b >> p.degrees >> user) {
            p.editor = user == "editor";
            read[family].push_back(p);
        }
        return read;
    }();
    return all;
}

inline std::vector<SGlyphPartner> GlyphPartners(const std::string& family) {
    const auto found = GlyphPartnerList().find(family);
    return found == GlyphPartnerList().end() ? std::vector<SGlyphPartner>{} : found->second;
}
