#pragma once
// The effort palette: eighteen check boxes, one per effort element, compose the elements of the
// next effort graph, which the make button queues. A full element is never on without its half:
// checking a full element checks its half too, and unchecking a half unchecks its full element.
// The element set follows the boxes as they change, and lasts as long as the palette, that is
// the whole run of the program, across documents. The palette keeps the score's selection.

#include "CTanzoPalette.h"

class CEffortPalette : public CTanzoPalette {
public:
    static constexpr ClassIDT class_ID = FourCC("Efpl");
    static constexpr ResIDT kWindowID = 7200;
    // Box kFirstBox + n stands for effort element bit 1 << n.
    static constexpr MessageT kFirstBox = 7201;
    static constexpr MessageT kLastBox = 7218;
    static constexpr MessageT kEffortBox = 7209;
    static constexpr MessageT kReset = 7219;
    static constexpr MessageT kMake = 7220;
    static constexpr MessageT kAll = 7221;

    explicit CEffortPalette(const SPaneDescription& description);

    void ListenToMessage(MessageT message, void* ioParam) override;

    // Checks the half element after the full element of message, when it is unchecked.
    void AddHalfEffort(MessageT message);
    // Unchecks the full element before the half element of message, when it is checked.
    void RemoveHalfEffort(MessageT message);

    // The elements of the next effort graph.
    SInt32 GetEffortType() const { return mEffortType; }

protected:
    void FinishCreateSelf() override;

private:
    void SetBox(MessageT box, SInt32 value);
    SInt32 BoxValue(MessageT box);

    SInt32 mEffortType;
};
