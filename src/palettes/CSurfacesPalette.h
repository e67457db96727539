#pragma once
// The surfaces palette: limb, joint and body-area signs. Held with Shift, a button instead joins
// the body sign waiting first in the placement queue with the surface the button stands for into
// one compound body-area sign; a pair without a compound form is reported and the queued sign
// kept.

#include "CSignPalette.h"

#include <optional>

class CSurfacesPalette : public CSignPalette {
public:
    static constexpr ClassIDT class_ID = FourCC("Sfpl");
    static constexpr ResIDT kWindowID = 5900;
    // The text of the alert for a pair without a compound form.
    static constexpr const char* kNoCompoundText = "That compound symbol doesn't exist in KS4";

    explicit CSurfacesPalette(const SPaneDescription& description);

    void ListenToMessage(MessageT message, void* ioParam) override;
    // The sign a plain click makes.
    CSymbol* MakeSign(MessageT message) const override;

    // Replaces the first queued body, limb or joint sign with its compound form for the
    // message's surface; any other first sign is left alone without a word.
    void MakeCompoundBodyArea(MessageT message);

    // The compound-body character that joins a body sign's character with a button's surface.
    static std::optional<SInt16> CompoundChar(SInt16 ch, MessageT message);
};
