#pragma once
// Puts the test resources (tests/data/resources) in front of the built-in ones while it lives.

#include "ResourceStore.h"

#include <string>

class StTestResources {
public:
    StTestResources() { ResourceStore::AddSearchFolder(Folder()); }
    ~StTestResources() { ResourceStore::RemoveSearchFolder(Folder()); }
    StTestResources(const StTestResources&) = delete;
    StTestResources& operator=(const StTestResources&) = delete;

    static std::string Folder() { return std::string(KS_TEST_DATA_DIR) + "/resources"; }
};
