#pragma once
// The movement-analysis palette: its glyph signs at 22 points, the horizontal increase and
// decrease, a double-action path, an addition bow and a horizontal ad-lib wave three squares wide. It
// deselects the score's signs, and it takes no notice at all of message 203, which its buttons broadcast when
// they turn on.

#include "CSignPalette.h"

class CLMAPalette : public CSignPalette {
public:
    static constexpr ClassIDT class_ID = FourCC("Lmpl");
    static constexpr ResIDT kWindowID = 7500;

    explicit CLMAPalette(const SPaneDescription& description);

    void ListenToMessage(MessageT message, void* ioParam) override;
    CSymbol* MakeSign(MessageT message) const override;
};
