/*
 * Splits paths into names and turns their raw bytes into text for display. Utf8CharLength is the
 * one judge of what counts as UTF-8: the check, the shown form and the search for an odd name all
 * walk the bytes through it, so they agree. The stored path itself is never altered.
 */
#include "FSSpec.h"

#include <filesystem>

namespace {

// The length of the UTF-8 character at the start of bytes, or 0 when none starts there: the
// strict form (no overlong forms, no surrogates, nothing past U+10FFFF), as Qt and the desktops
// read names.
std::size_t Utf8CharLength(std::string_view bytes) {
    const auto at = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // The bytes must not be empty; both callers loop only while some remain.
    const unsigned char lead = at(0);
    if (lead < 0x80) {
        return 1;
    }
    std::size_t length = 0;
    // The range allowed for the second byte, where the strict rules bite. E0 80 80 fails because
    // 80 is below A0, while E2 82 AC passes with length 3.
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size is tested first, so a character cut off at the end gives 0 without reading past it.
    if (bytes.size() < length || at(1) < low || at(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (at(i) < 0x80 || at(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

} // namespace

std::string FSSpec::Name() const {
    return std::filesystem::path(path).filename().string();
}

std::string FSSpec::Folder() const {
    return std::filesystem::path(path).parent_path().string();
}

FSSpec FSSpec::Sibling(const std::string& name) const {
    // An absolute name replaces the folder altogether, as the path operator does.
    return FSSpec{(std::filesystem::path(path).parent_path() / name).string()};
}

std::string FSSpec::ShownFileName(std::string_view bytes) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(bytes.size());
    while (!bytes.empty()) {
        if (const std::size_t length = Utf8CharLength(bytes); length != 0) {
            shown.append(bytes.substr(0, length));
            bytes.remove_prefix(length);
            continue;
        }
        // Only one byte is consumed, so the next is judged afresh: F6 6C becomes \xF6 followed by
        // a plain l.
        const auto odd = static_cast<unsigned char>(bytes.front());
        shown += "\\x";
        shown += kDigits[odd >> 4];
        shown += kDigits[odd & 0xF];
        bytes.remove_prefix(1);
    }
    return shown;
}

bool FSSpec::IsUtf8(std::string_view bytes) {
    while (!bytes.empty()) {
        const std::size_t length = Utf8CharLength(bytes);
        if (length == 0) {
            return false;
        }
        bytes.remove_prefix(length);
    }
    return true;
}

std::string FSSpec::FirstOddName(std::string_view path) {
    while (!path.empty()) {
        // No UTF-8 character contains the slash byte within it, so judging name by name finds the
        // same faults as judging the whole path. Empty names, as before a leading slash, pass.
        const std::size_t slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        if (!IsUtf8(name)) {
            return std::string(name);
        }
        if (slash == std::string_view::npos) {
            break;
        }
        path.remove_prefix(slash + 1);
    }
    return {};
}

std::string FSSpec::OddNameNote(std::string_view path) {
    const std::string odd = FirstOddName(path);
    if (odd.empty()) {
        return {};
    }
    return "The name \u201C" + ShownFileName(odd) +
           "\u201D is not UTF-8 text: each byte shown as \\x and two hexadecimal digits is no part of "
           "a UTF-8 character. The file is read and written under its name as it is.\r"
           "To rename it, give it a new name in your file manager, or save it under a new name with "
           "Save As.";
}
