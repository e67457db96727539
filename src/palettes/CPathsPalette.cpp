/*
 * Makes path signs and names their buttons from one table, so that a button's sign and its name
 * come from the same row. Both methods search the table by message, and a new button needs only a
 * new row.
 */
#include "CPathsPalette.h"

#include "CPath.h"
#include "globals.h"

namespace {

struct SPathButton {
    MessageT message;
    UInt8 kind;
    SInt16 squares; // the width
    const char* name;
};

// The rows are found by their message and not by position, so the gap at 5508 does no harm: that
// message gets nullptr from MakeSign and the base class's name from ButtonName.
constexpr SPathButton kPathButtons[] = {
    {5501, CPath::CircleLeft, 1, "Circling left"},
    {5502, CPath::CircleRight, 1, "Circling right"},
    {5503, CPath::Straight, 2, "Straight path"},
    {5504, CPath::IndividualCirclingRight, 1, "Individual circling right"},
    {5505, CPath::CircleRightOrLeft, 1, "Circling right or left"},
    {5506, CPath::CartwheelRight, 1, "Cartwheel path to the right"},
    {5507, CPath::RevolveRight, 2, "Revolving right"},
    {5509, CPath::SumersaultForward, 2, "Somersault forward path"},
    {5510, CPath::AnyPath, 2, "Any path"},
    {5511, CPath::CenterOfBody, 2, "Path of the centre of the body"},
    {5512, CPath::ScatterRightOrLeft, 1, "Scattering right or left"},
    {5513, CPath::ScatterLeft, 1, "Scattering left"},
    {5514, CPath::Action, 1, "Action stroke"},
    {5515, CPath::Meander, 2, "Meandering path"},
    {5516, CPath::Curved, 2, "Curved path"},
    {5517, CPath::Floorpattern1Front, 2, "Floor pattern, front"},
    {5518, CPath::Floorpattern2, 2, "Floor pattern"},
    {5519, CPath::AdLibMeander, 2, "Ad lib meandering path"},
};

} // namespace

CPathsPalette::CPathsPalette(const SPaneDescription& description)
    : CSignPalette(description, kWindowID, true) {}

CSymbol* CPathsPalette::MakeSign(MessageT message) const {
    for (const SPathButton& button : kPathButtons) {
        if (button.message == message) {
            // The width is worked out when the sign is made, from the square size of that moment:
            // 5503 gives 2 * gSqSize.
            return CPath::MakePath(button.kind, SInt16(button.squares * gSqSize));
        }
    }
    return nullptr;
}

std::string CPathsPalette::ButtonName(MessageT message) const {
    for (const SPathButton& button : kPathButtons) {
        if (button.message == message) {
            return button.name;
        }
    }
    return CSignPalette::ButtonName(message);
}
