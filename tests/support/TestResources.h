#pragma once
// Puts a folder of test resources (tests/data/resources unless another is named) in front of the
// built-in ones while it lives.

#include "ResourceStore.h"

#include <string>
#include <utility>

class StTestResources {
public:
    explicit StTestResources(std::string folder = Folder()) : mFolder(std::move(folder)) {
        ResourceStore::AddSearchFolder(mFolder);
    }
    ~StTestResources() { ResourceStore::RemoveSearchFolder(mFolder); }
    StTestResources(const StTestResources&) = delete;
    StTestResources& operator=(const StTestResources&) = delete;

    static std::string Folder() { return std::string(KS_TEST_DATA_DIR) + "/resources"; }

private:
    std::string mFolder;
};
