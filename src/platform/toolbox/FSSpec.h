#pragma once
// A file reference: the file's path as the file system holds it, byte for byte. Linux takes any
// bytes but "/" and NUL in a name, and names made on other systems (old archives, shared folders)
// are often not UTF-8: a file is reached by its bytes whatever they are, and turned into text only
// to be shown. Linux has no file types or volumes; a reference names a file that may or may not
// exist yet.

#include <string>
#include <string_view>

struct FSSpec {
    std::string path;

    // The last component of the path ("Solo.ks"), and the folder that holds it.
    std::string Name() const;
    std::string Folder() const;
    // A reference to another file in the same folder.
    FSSpec Sibling(const std::string& name) const;

    // The path and the name as the user is shown them (ShownFileName).
    std::string ShownPath() const { return ShownFileName(path); }
    std::string ShownName() const { return ShownFileName(Name()); }

    // A name or path of the file system as text to show (UTF-8): as it is where it is UTF-8, and
    // each byte that is no part of a UTF-8 character as "\x" and its two hexadecimal digits, so
    // that the name stays readable and tells exactly which bytes it holds ("K\xF6ln Tanz.ks").
    static std::string ShownFileName(std::string_view bytes);
    // Whether the bytes are UTF-8 throughout, so that they are shown as written.
    static bool IsUtf8(std::string_view bytes);
    // The first name along the path (a folder's or the file's own) that is not UTF-8; empty when
    // the whole path is.
    static std::string FirstOddName(std::string_view path);
    // What a user is told, once, of a path with such a name: how it is shown, that the file is
    // reached all the same, and how to rename it. Empty for a path that is UTF-8 throughout.
    // Lines are parted by a carriage return.
    static std::string OddNameNote(std::string_view path);

    friend bool operator==(const FSSpec&, const FSSpec&) = default;
};
