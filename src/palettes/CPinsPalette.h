#pragma once
// The pins palette: pins, a few arrowhead and dart glyphs, and two buttons that, held with Shift,
// turn the pin waiting first in the placement queue into its boxed form (5651) or its stage form
// for design drawings (5652); clicked plainly they make a body-area sign and a stage facing pin.
// The pin clock (pane 5650) shows the pin made last, so that it can be turned before it is
// placed. The palette stays open after making a sign; only the clock hides it.
//
// A conversion that cannot be done leaves the queued sign where it was, so the user loses
// nothing; a pin without a boxed or stage form says so.

#include "CSignPalette.h"

#include <optional>

class CPin;

class CPinsPalette : public CSignPalette {
public:
    static constexpr ClassIDT class_ID = FourCC("Pnpl");
    static constexpr ResIDT kWindowID = 5600;
    static constexpr PaneIDT kPinClockID = 5650;
    static constexpr MessageT kBoxMessage = 5651;
    static constexpr MessageT kStageMessage = 5652;
    // The alerts of DoPinAlert.
    static constexpr SInt16 kNoBoxAlert = 1;
    static constexpr SInt16 kNoStageAlert = 2;

    // A stage form: the character and whether it lies in the misc font (at glyph size 14) rather
    // than the pins font.
    struct SStageForm {
        SInt16 ch;
        bool misc;
    };

    explicit CPinsPalette(const SPaneDescription& description);

    void ListenToMessage(MessageT message, void* ioParam) override;
    // The sign a plain click makes.
    CSymbol* MakeSign(MessageT message) const override;

    // Convert the first queued sign, in the queue, and answer it; nullptr (the queue as it was)
    // when the queue is empty, its first sign is not exactly a pin, or the pin has no such form
    // (which is reported).
    CSymbol* PutInBox();
    CSymbol* PutOnStage();
    // Shows a pin that can turn in the pin clock; others leave the clock as it was.
    void DrawPinInClock(CPin* pin);
    // Tells the user that the pin has no boxed form (kNoBoxAlert) or no stage form.
    void DoPinAlert(SInt16 which);

    // The boxed form of a pins-font character, and its stage form.
    static std::optional<SInt16> BoxedChar(SInt16 ch);
    static std::optional<SStageForm> StageForm(SInt16 ch);
    // The texts of the alerts; empty for any other number.
    static const char* PinAlertText(SInt16 which);

private:
    // The first queued sign when it is a pin of the pins font, or nullptr; a pin of another font
    // is reported with the alert.
    CPin* QueuedPinsFontPin(SInt16 alert);
    // Gives the pin its new glyph, direction within the glyph's group and frame.
    static void TakeGlyph(CPin& pin, SInt16 ch);
};
