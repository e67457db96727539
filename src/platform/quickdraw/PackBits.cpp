/*
 * Codes runs of units behind a flag byte: 0 to 127 announces flag + 1 literal units, and -1 to
 * -127 announces one unit to be repeated 1 - flag times. Packing and unpacking are mirror images
 * and keep no state between calls.
 */
#include "PackBits.h"

#include <algorithm>
#include <cstring>

namespace PackBits {

void Pack(const UInt8* in, size_t n, size_t unitSize, ByteBlock& out) {
    const auto same = [&](size_t a, size_t b) {
        return std::memcmp(in + a * unitSize, in + b * unitSize, unitSize) == 0;
    };
    size_t i = 0;
    while (i < n) {
        // A run of at least three equal units is worth a repeat; shorter ones go into literals.
        size_t run = 1;
        while (i + run < n && run < 128 && same(i, i + run)) {
            ++run;
        }
        // Bytes AAAB give run 3 and flag 254, which reads back as -2 and so as 3 copies. A pair
        // becomes a repeat only when it ends the input.
        if (run >= 3 || (run == 2 && i + run == n)) {
            out.push_back(UInt8(257 - run)); // -(run - 1)
            out.insert(out.end(), in + i * unitSize, in + (i + 1) * unitSize);
            i += run;
            continue;
        }
        size_t lit = 0;
        while (i + lit < n && lit < 128) {
            // Three equal units at i would have been taken as a run above, so lit reaches at least
            // 1 and lit - 1 cannot wrap.
            if (i + lit + 2 < n && same(i + lit, i + lit + 1) && same(i + lit, i + lit + 2)) {
                break;
            }
            ++lit;
        }
        out.push_back(UInt8(lit - 1));
        out.insert(out.end(), in + i * unitSize, in + (i + lit) * unitSize);
        i += lit;
    }
}

bool Unpack(const UInt8* in, size_t inSize, size_t unitSize, UInt8* out, size_t outSize) {
    size_t i = 0, o = 0;
    while (i < inSize && o < outSize) {
        const SInt8 flag = SInt8(in[i++]);
        if (flag >= 0) {
            const size_t bytes = (size_t(flag) + 1) * unitSize;
            if (i + bytes > inSize) {
                return false;
            }
            const size_t take = std::min(bytes, outSize - o);
            std::memcpy(out + o, in + i, take);
            o += take;
            i += bytes;
        } else if (flag != -128) {
            // Flag -128 falls through both branches: it carries no data.
            if (i + unitSize > inSize) {
                return false;
            }
            for (size_t k = 0; k < size_t(1 - flag) && o < outSize; ++k) {
                const size_t take = std::min(unitSize, outSize - o);
                std::memcpy(out + o, in + i, take);
                o += take;
            }
            i += unitSize;
        }
    }
    return true;
}

} // namespace PackBits
