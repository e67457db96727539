#pragma once
// The extend-contract palette: space-measurement signs (contraction, extension, spreading,
// closing, over-front, K-sign and angling) at the current degree. The degree buttons set the
// degree of every sign made afterwards and change the degree of the sign already waiting in the
// placement queue; a click on the dial turns the queued sign towards the clicked direction. The
// current degree lasts as long as the palette, that is the whole run of the program. The palette
// keeps the score's selection while it makes signs, but a degree change or a turn on the dial
// deselects everything.

#include "CTanzoPalette.h"

class CExtendContractPalette : public CTanzoPalette {
public:
    static constexpr ClassIDT class_ID = FourCC("Ecpl");
    static constexpr ResIDT kWindowID = 6000;
    static constexpr MessageT kFirstSign = 6001;
    static constexpr MessageT kLastSign = 6012;
    // Degree n is button kFirstDegree + n - 1.
    static constexpr MessageT kFirstDegree = 6013;
    static constexpr MessageT kLastDegree = 6020;
    static constexpr PaneIDT kDial = 6050;

    explicit CExtendContractPalette(const SPaneDescription& description);

    // For a degree button, ioParam points to the button's new value (an SInt32).
    void ListenToMessage(MessageT message, void* ioParam) override;

    // Gives the first queued sign the degree, when it is a space-measurement sign. The queue must
    // not be empty.
    void ChangeDegree(UInt8 degree);
    // Turns the first queued sign towards angle (degrees clockwise from straight up), when it is
    // a space-measurement sign; one that cannot turn beeps.
    void UpdateQueuedSymbol(SInt16 angle);

    UInt8 GetCurrentDegree() const { return mCurrentDegree; }
    // The type of space-measurement sign a button makes; 0 for any other message.
    static SInt16 SignTypeOf(MessageT message);

protected:
    void FinishCreateSelf() override;

private:
    UInt8 mCurrentDegree = 1;
};
