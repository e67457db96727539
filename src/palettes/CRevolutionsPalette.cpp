/*
 * Makes turn signs and names their buttons through one lookup, TurnOf, which both methods share. A
 * message outside the table gives no sign and falls back to the base class's name.
 */
#include "CRevolutionsPalette.h"

#include "CTurn.h"

#include <iterator>

CRevolutionsPalette::CRevolutionsPalette(const SPaneDescription& description)
    : CSignPalette(description, kWindowID, true) {}

namespace {

struct STurnButton {
    UInt8 kind;
    const char* name;
};

// Buttons 5701 to 5708 in order.
constexpr STurnButton kTurns[] = {{CTurn::CounterClockwiseTurn, "Counter-clockwise turn"},
                                  {CTurn::ClockwiseTurn, "Clockwise turn"},
                                  {CTurn::ForwardSumersault, "Forward somersault"},
                                  {CTurn::RightCartwheel, "Cartwheel to the right"},
                                  {CTurn::AnySomersault, "Any somersault"},
                                  {CTurn::AnyTurn, "Any turn"},
                                  {CTurn::RightOrLeftTurn, "Turn to the right or left"},
                                  {CTurn::RightOrLeftCartwheel, "Cartwheel to the right or left"}};

// The table is indexed by position, so its rows must stay in message order without gaps: 5701 is
// index 0 and 5708 index 7, while 5709 gives 8 and so nullptr. The upper bound follows the table's
// size.
const STurnButton* TurnOf(MessageT message) {
    const MessageT index = message - 5701;
    return index >= 0 && index < MessageT(std::size(kTurns)) ? &kTurns[index] : nullptr;
}

} // namespace

CSymbol* CRevolutionsPalette::MakeSign(MessageT message) const {
    const STurnButton* turn = TurnOf(message);
    return turn != nullptr ? CTurn::MakeTurn(turn->kind) : nullptr;
}

std::string CRevolutionsPalette::ButtonName(MessageT message) const {
    const STurnButton* turn = TurnOf(message);
    return turn != nullptr ? turn->name : CSignPalette::ButtonName(message);
}
