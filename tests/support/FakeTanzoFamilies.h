#pragma once
// Gives the notation families numbers of the test's choosing while it lives: by default each
// family its own number (kFirstNumber + its index); a family mapped to 0 counts as not installed.

#include "UGlyphTables.h"

#include <array>

class FakeTanzoFamilies {
public:
    static constexpr SInt16 kFirstNumber = 3000;

    FakeTanzoFamilies() {
        for (int i = 0; i < kTanzoFamilyCount; ++i) {
            mNumbers[i] = SInt16(kFirstNumber + i);
        }
        mPrevious = UGlyphTables::SetFamilyResolver(
            [this](ETanzoFamily family) { return mNumbers[static_cast<int>(family)]; });
    }
    ~FakeTanzoFamilies() { UGlyphTables::SetFamilyResolver(std::move(mPrevious)); }
    FakeTanzoFamilies(const FakeTanzoFamilies&) = delete;
    FakeTanzoFamilies& operator=(const FakeTanzoFamilies&) = delete;

    void Set(ETanzoFamily family, SInt16 number) { mNumbers[static_cast<int>(family)] = number; }
    SInt16 operator[](ETanzoFamily family) const { return mNumbers[static_cast<int>(family)]; }

private:
    std::array<SInt16, kTanzoFamilyCount> mNumbers{};
    UGlyphTables::FamilyResolver mPrevious;
};
