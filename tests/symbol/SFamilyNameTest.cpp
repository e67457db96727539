#include "SFamilyName.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Names on both sides of where a name stops fitting in the object, and the longest.
std::string NameOf(size_t length, char first) {
    std::string name(length, ' ');
    for (size_t i = 0; i < length; ++i) {
        name[i] = char(first + i % 23);
    }
    return name;
}

const std::vector<size_t> kLengths = {
    0, 1, SFamilyName::kInline - 1, SFamilyName::kInline, SFamilyName::kInline + 1, 100, 254, 255};

// What a name must read as after each way of giving it its bytes: the bytes given, cut at 255.
void ExpectHolds(const SFamilyName& name, const std::string& bytes) {
    const std::string expected = bytes.substr(0, 255);
    EXPECT_EQ(name.Length(), expected.size());
    EXPECT_EQ(std::string(name.View()), expected);
}

} // namespace

// Every change from a name of one length to one of another, short and long either way, leaves
// exactly the new bytes, and the name it came from as it was.
TEST(FamilyName, EveryLengthTakesTheBytesOfEveryOther) {
    for (const size_t from : kLengths) {
        for (const size_t to : kLengths) {
            SCOPED_TRACE(std::to_string(from) + " -> " + std::to_string(to));
            const std::string before = NameOf(from, 'a');
            const std::string after = NameOf(to, 'A');

            SFamilyName assigned(before);
            assigned.Assign(after);
            ExpectHolds(assigned, after);

            SFamilyName target(before);
            const SFamilyName source(after);
            target = source;
            ExpectHolds(target, after);
            ExpectHolds(source, after);

            // A copy is a name of its own: the source changed or gone leaves it as it was.
            auto* original = new SFamilyName(after);
            const SFamilyName copy(*original);
            original->Assign(before);
            ExpectHolds(copy, after);
            delete original;
            ExpectHolds(copy, after);
            EXPECT_EQ(copy == SFamilyName(after), true);
            EXPECT_EQ(copy == SFamilyName(before), before == after);

            // Cleared, as a sign starting afresh clears it, and given a name again.
            SFamilyName cleared(before);
            cleared.Clear();
            ExpectHolds(cleared, "");
            cleared.Assign(after);
            ExpectHolds(cleared, after);

            // Read in place: the name holds the length asked for, all NULs until written.
            SFamilyName read(before);
            char* place = read.Reserve(UInt8(to));
            EXPECT_EQ(std::string(read.View()), std::string(to, '\0'));
            if (to > 0) {
                std::memcpy(place, after.data(), to);
            }
            ExpectHolds(read, after);
        }
    }
}

// Input past 255 bytes is cut, as a Str255 cuts it.
TEST(FamilyName, LongerInputIsCutAtTheLongestName) {
    for (const size_t length : {size_t(256), size_t(300), size_t(1000)}) {
        const std::string bytes = NameOf(length, 'a');
        ExpectHolds(SFamilyName(bytes), bytes);
        SFamilyName name("short");
        name.Assign(bytes);
        ExpectHolds(name, bytes);
    }
}

// A name given (part of) its own bytes, itself included, ends up with those bytes.
TEST(FamilyName, ANameGivenItsOwnBytesKeepsThem) {
    for (const size_t length : kLengths) {
        const std::string bytes = NameOf(length, 'a');
        for (const size_t skip : {size_t(0), size_t(1), SFamilyName::kInline + 1}) {
            if (skip > length) {
                continue;
            }
            SCOPED_TRACE(std::to_string(length) + " skip " + std::to_string(skip));
            SFamilyName name(bytes);
            name.Assign(name.View().substr(skip));
            ExpectHolds(name, bytes.substr(skip));
        }
        SFamilyName self(bytes);
        const SFamilyName& alias = self;
        self = alias;
        ExpectHolds(self, bytes);
    }
}
