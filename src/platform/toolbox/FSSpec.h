#pragma once
// A file reference: the file's path in the file system (UTF-8). Linux has no file types or
// volumes; a reference names a file that may or may not exist yet.

#include <string>

struct FSSpec {
    std::string path;

    // The last component of the path ("Solo.ks"), and the folder that holds it.
    std::string Name() const;
    std::string Folder() const;
    // A reference to another file in the same folder.
    FSSpec Sibling(const std::string& name) const;

    friend bool operator==(const FSSpec&, const FSSpec&) = default;
};
