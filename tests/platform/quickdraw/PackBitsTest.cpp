#include "PackBits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The flag bytes of a packed row, walking it as the reader does.
std::vector<SInt8> Flags(const ByteBlock& packed, size_t unitSize) {
    std::vector<SInt8> flags;
    size_t i = 0;
    while (i < packed.size()) {
        const SInt8 flag = SInt8(packed[i++]);
        flags.push_back(flag);
        i += flag >= 0 ? (size_t(flag) + 1) * unitSize : flag != -128 ? unitSize : 0;
    }
    return flags;
}

ByteBlock Row(const std::vector<std::pair<size_t, bool>>& parts, size_t unitSize) {
    // Each part: (units, equal). Equal parts repeat one unit; others count up so no neighbours match.
    ByteBlock row;
    UInt8 next = 1;
    for (const auto& [units, equal] : parts) {
        const UInt8 value = next++;
        for (size_t u = 0; u < units; ++u) {
            for (size_t k = 0; k < unitSize; ++k) {
                row.push_back(equal ? UInt8(value + k) : UInt8(next + k));
            }
            if (!equal) {
                ++next;
            }
        }
    }
    return row;
}

} // namespace

// Runs and literals at and past the 128 units one flag byte can count round-trip, and no run is
// written as the flag that means "nothing" (-128), which a reader skips.
TEST(PackBits, RunsAndLiteralsAtTheFlagLimitsRoundTrip) {
    const struct {
        const char* what;
        std::vector<std::pair<size_t, bool>> parts;
        size_t packedRunBytes; // for a single equal part: the packed size, else 0
    } cases[] = {
        {"run of 127", {{127, true}}, 2},
        {"run of 128", {{128, true}}, 2},
        {"run of 129", {{129, true}}, 4},
        {"run of 300", {{300, true}}, 6},
        {"literal of 128", {{128, false}}, 0},
        {"literal of 129", {{129, false}}, 0},
        {"literal of 257", {{257, false}}, 0},
        {"two equal at the end", {{5, false}, {2, true}}, 0},
        {"run inside literals", {{3, false}, {130, true}, {140, false}}, 0},
        {"single unit", {{1, false}}, 0},
    };
    for (size_t unitSize : {size_t(1), size_t(2)}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + " unit " + std::to_string(unitSize));
            const ByteBlock row = Row(c.parts, unitSize);
            ByteBlock packed;
            PackBits::Pack(row.data(), row.size() / unitSize, unitSize, packed);
            for (SInt8 flag : Flags(packed, unitSize)) {
                EXPECT_NE(flag, -128);
            }
            if (c.packedRunBytes != 0) {
                EXPECT_EQ(packed.size(), c.packedRunBytes / 2 * (1 + unitSize));
            }
            ByteBlock back(row.size(), 0xEE);
            EXPECT_TRUE(PackBits::Unpack(packed.data(), packed.size(), unitSize, back.data(), back.size()));
            EXPECT_EQ(back, row);
        }
    }
}

TEST(PackBits, ReaderSkipsTheNothingFlagAndRefusesARunCutShort) {
    const ByteBlock packed = {0x80, 0xFE, 7, 0x01, 1, 2};
    ByteBlock out(5, 0);
    EXPECT_TRUE(PackBits::Unpack(packed.data(), packed.size(), 1, out.data(), out.size()));
    EXPECT_EQ(out, (ByteBlock{7, 7, 7, 1, 2}));
    const ByteBlock cut = {0x05, 1, 2};
    EXPECT_FALSE(PackBits::Unpack(cut.data(), cut.size(), 1, out.data(), out.size()));
    const ByteBlock cutRun = {0xFE};
    EXPECT_FALSE(PackBits::Unpack(cutRun.data(), cutRun.size(), 1, out.data(), out.size()));
}
