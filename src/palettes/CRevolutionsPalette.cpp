#include "CRevolutionsPalette.h"

#include "CTurn.h"

#include <iterator>

CRevolutionsPalette::CRevolutionsPalette(const SPaneDescription& description)
    : CSignPalette(description, kWindowID, true) {}

CSymbol* CRevolutionsPalette::MakeSign(MessageT message) const {
    static constexpr UInt8 kTurns[] = {CTurn::CounterClockwiseTurn, CTurn::ClockwiseTurn,
                                       CTurn::ForwardSumersault,    CTurn::RightCartwheel,
                                       CTurn::AnySomersault,        CTurn::AnyTurn,
                                       CTurn::RightOrLeftTurn,      CTurn::RightOrLeftCartwheel};
    const MessageT index = message - 5701;
    if (index < 0 || index >= MessageT(std::size(kTurns))) {
        return nullptr;
    }
    return CTurn::MakeTurn(kTurns[index]);
}
