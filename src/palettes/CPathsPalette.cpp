#include "CPathsPalette.h"

#include "CPath.h"
#include "globals.h"

namespace {

struct SPathButton {
    MessageT message;
    UInt8 kind;
    SInt16 squares; // the width
};

constexpr SPathButton kPathButtons[] = {
    {5501, CPath::CircleLeft, 1},
    {5502, CPath::CircleRight, 1},
    {5503, CPath::Straight, 2},
    {5504, CPath::IndividualCirclingRight, 1},
    {5505, CPath::CircleRightOrLeft, 1},
    {5506, CPath::CartwheelRight, 1},
    {5507, CPath::RevolveRight, 2},
    {5509, CPath::SumersaultForward, 2},
    {5510, CPath::AnyPath, 2},
    {5511, CPath::CenterOfBody, 2},
    {5512, CPath::ScatterRightOrLeft, 1},
    {5513, CPath::ScatterLeft, 1},
    {5514, CPath::Action, 1},
    {5515, CPath::Meander, 2},
    {5516, CPath::Curved, 2},
    {5517, CPath::Floorpattern1Front, 2},
    {5518, CPath::Floorpattern2, 2},
    {5519, CPath::AdLibMeander, 2},
};

} // namespace

CPathsPalette::CPathsPalette(const SPaneDescription& description)
    : CSignPalette(description, kWindowID, true) {}

CSymbol* CPathsPalette::MakeSign(MessageT message) const {
    for (const SPathButton& button : kPathButtons) {
        if (button.message == message) {
            return CPath::MakePath(button.kind, SInt16(button.squares * gSqSize));
        }
    }
    return nullptr;
}
