#include "FSSpec.h"

#include <filesystem>

std::string FSSpec::Name() const {
    return std::filesystem::path(path).filename().string();
}

std::string FSSpec::Folder() const {
    return std::filesystem::path(path).parent_path().string();
}

FSSpec FSSpec::Sibling(const std::string& name) const {
    return FSSpec{(std::filesystem::path(path).parent_path() / name).string()};
}
