/*
 * Rebuilds a TrueType file once per family: the 12-byte header is kept, the tables are copied
 * except the naming table, and the directory is written anew because a naming table of another
 * size shifts what follows it. Directory and body grow side by side in one pass over the tables.
 * Numbers in the file are big-endian, which the small read and put helpers handle.
 */
#include "FontFamilyCopies.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <sstream>
#include <utility>

namespace {

// The caller must make sure that four bytes exist from at onwards. Going through uint8_t keeps
// bytes of 0x80 and above from sign-extending into the higher ones.
uint32_t Read32(const std::string& bytes, size_t at) {
    return uint32_t(uint8_t(bytes[at])) << 24 | uint32_t(uint8_t(bytes[at + 1])) << 16 |
           uint32_t(uint8_t(bytes[at + 2])) << 8 | uint32_t(uint8_t(bytes[at + 3]));
}

uint16_t Read16(const std::string& bytes, size_t at) {
    return uint16_t(uint8_t(bytes[at]) << 8 | uint8_t(bytes[at + 1]));
}

void Put16(std::string& out, uint32_t value) {
    out += char((value >> 8) & 0xFF);
    out += char(value & 0xFF);
}

void Put32(std::string& out, uint32_t value) {
    Put16(out, value >> 16);
    Put16(out, value & 0xFFFF);
}

// Adds up the table as 32-bit words, wrapping on overflow. A table of 5 bytes is first padded with
// zeros to 8, so the last read stays inside.
uint32_t CheckSum(const std::string& table) {
    std::string padded = table;
    padded.resize((padded.size() + 3) / 4 * 4, '\0');
    uint32_t sum = 0;
    for (size_t at = 0; at < padded.size(); at += 4) {
        sum += Read32(padded, at);
    }
    return sum;
}

// A naming table (format 0) with the Windows English names of a regular face of family (ASCII).
std::string NamingTable(const std::string& family) {
    // PostScript names may not contain spaces, so "My Font" becomes "MyFont".
    std::string postScript;
    for (const char c : family) {
        if (c != ' ') {
            postScript += c;
        }
    }
    const std::pair<uint16_t, std::string> names[] = {
        {1, family}, {2, "Regular"}, {3, family + " Regular"}, {4, family}, {6, postScript}};
    const uint16_t count = uint16_t(std::size(names));
    std::string records;
    std::string strings;
    for (const auto& [id, text] : names) {
        std::string utf16;
        for (const char c : text) {
            Put16(utf16, uint8_t(c));
        }
        Put16(records, 3);      // Windows
        Put16(records, 1);      // Unicode BMP
        Put16(records, 0x0409); // English
        Put16(records, id);
        Put16(records, uint32_t(utf16.size()));
        // The offset counts from the start of the string storage, so it is taken before this name
        // is appended.
        Put16(records, uint32_t(strings.size()));
        strings += utf16;
    }
    std::string table;
    Put16(table, 0);
    Put16(table, count);
    // Where the strings begin: 6 header bytes and five 12-byte records make 66.
    Put16(table, 6 + 12 * uint32_t(count));
    return table + records + strings;
}

} // namespace

bool WriteFontFamilyCopies(const std::string& source, const std::string& folder,
                           const std::vector<std::string>& families) {
    std::ifstream in(source, std::ios::binary);
    const std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (font.size() < 12) {
        return false;
    }
    const uint16_t tableCount = Read16(font, 4);
    if (font.size() < 12 + 16 * size_t(tableCount)) {
        return false;
    }
    for (size_t index = 0; index < families.size(); ++index) {
        std::string directory = font.substr(0, 12);
        std::string body;
        const size_t bodyStart = 12 + 16 * size_t(tableCount);
        for (uint16_t t = 0; t < tableCount; ++t) {
            const size_t record = 12 + 16 * size_t(t);
            const std::string tag = font.substr(record, 4);
            const uint32_t offset = Read32(font, record + 8);
            const uint32_t length = Read32(font, record + 12);
            if (size_t(offset) + length > font.size()) {
                return false;
            }
            const std::string table =
                tag == "name" ? NamingTable(families[index]) : font.substr(offset, length);
            directory += tag;
            Put32(directory, CheckSum(table));
            // Offsets count from the start of the file. The body is padded to a multiple of four
            // after each table, so the next one starts aligned, while the recorded length leaves
            // the padding out.
            Put32(directory, uint32_t(bodyStart + body.size()));
            Put32(directory, uint32_t(table.size()));
            body += table;
            body.resize((body.size() + 3) / 4 * 4, '\0');
        }
        std::ostringstream name;
        name << folder << '/' << index << ".ttf";
        std::ofstream out(name.str(), std::ios::binary);
        out << directory << body;
        // A failed open shows here as well as a failed write; copies finished earlier stay in the
        // folder.
        if (!out.flush()) {
            return false;
        }
    }
    return true;
}
