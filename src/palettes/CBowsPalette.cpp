#include "CBowsPalette.h"

#include "CBow.h"
#include "CExclusionBow.h"
#include "CHalfSupportBow.h"
#include "CShape.h"
#include "CSuccession.h"
#include "CSupportBow.h"
#include "globals.h"

namespace {

// The corner code of the half-support bow the palette offers.
constexpr UInt8 kHalfSupportCorner = 4;

} // namespace

CBowsPalette::CBowsPalette(const SPaneDescription& description)
    : CSignPalette(description, kWindowID, true) {}

CSymbol* CBowsPalette::MakeSign(MessageT message) const {
    switch (message) {
    case 5801:
        return CBow::MakeBow(CBow::TouchBow, CBow::DownBow);
    case 5804:
        return CSupportBow::MakeSupportBow(CBow::DownBow);
    case 5805:
        return CSupportBow::MakeSupportBow(CBow::RightBow);
    case 5809:
        return CBow::MakeBow(CBow::RightAddressBow, CBow::DownBow);
    case 5812:
        return CBow::MakeBow(CBow::PhraseBow, CBow::RightBow);
    case 5814:
        return CBow::MakeBow(CBow::AdditionBow, CBow::RightBow);
    case 5815:
        return CExclusionBow::MakeExclusionBow(CBow::RightBow);
    case 5817:
        return CBow::MakeBow(CBow::InclusionBow, CBow::RightBow);
    case 5820:
        return CSuccession::MakeSuccession(CSuccession::OutwardSuccession);
    case 5822:
        return CBow::MakeBow(CBow::EmphasisBow, CBow::RightBow);
    case 5823: {
        // The shape grows its size by the magnification itself, while gSqSize is grown already:
        // handing it gSqSize would make the box two squares wide at magnification 2.
        const auto square = SInt16(gMagFactor > 0 ? float(gSqSize) / gMagFactor : float(gSqSize));
        return CShape::MakeShape(floorplanType, {square, square});
    }
    case 5825:
        return CHalfSupportBow::MakeHalfSupportBow(kHalfSupportCorner);
    default:
        return nullptr;
    }
}
