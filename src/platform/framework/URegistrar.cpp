/*
 * Keeps the creators in one process-wide map that is built on first use, so classes can be
 * registered from any place in the program's start. CreateObject finds the creator there and
 * returns what it makes.
 */
#include "URegistrar.h"

#include "LPane.h"

#include <map>

namespace {

std::map<ClassIDT, URegistrar::Creator>& Creators() {
    static std::map<ClassIDT, URegistrar::Creator> creators;
    return creators;
}

} // namespace

void URegistrar::RegisterClass(ClassIDT classID, Creator creator) {
    Creators()[classID] = std::move(creator);
}

bool URegistrar::IsRegistered(ClassIDT classID) {
    return Creators().count(classID) != 0;
}

LPane* URegistrar::CreateObject(ClassIDT classID, const SPaneDescription& description) {
    const auto it = Creators().find(classID);
    if (it == Creators().end()) {
        // Fail throws, so the end iterator is never dereferenced below.
        description.reader.Fail("unknown class ID '" + FourCCToString(classID) + "'");
    }
    return it->second(description);
}
