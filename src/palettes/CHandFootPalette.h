#pragma once
// The hand and foot palette: a left hand, right hand, left foot or right foot seen from above,
// on which each joint of the five fingers or toes is a button switched on or off. One of the four
// pictures shows at a time; the make button queues a hand or foot sign of the kind shown with
// the joints switched on. Each picture keeps its joints while another shows.
//
// Unlike the other sign palettes, this one keeps the signs already waiting in the placement
// queue: a new hand or foot sign joins them, in front, so several can be placed one after the
// other. Nor does it deselect anything.

#include "CTanzoPalette.h"

#include <array>

class CHandFootPalette : public CTanzoPalette {
public:
    static constexpr ClassIDT class_ID = FourCC("Hfpl");
    static constexpr ResIDT kWindowID = 6700;
    // The four pictures, in the order of their kinds of sign (1 to 4); each is a view
    // description whose joint buttons are numbered from its own number.
    static constexpr ResIDT kLeftHandView = 6800;
    static constexpr ResIDT kRightHandView = 6900;
    static constexpr ResIDT kLeftFootView = 7000;
    static constexpr ResIDT kRightFootView = 7100;
    // The buttons that show the pictures, in the same order.
    static constexpr MessageT kShowLeftHand = 6701;
    static constexpr MessageT kShowRightFoot = 6704;
    static constexpr MessageT kClear = 6711;
    static constexpr MessageT kMake = 6712;
    // Joint buttons per picture: four for each of five fingers or toes.
    static constexpr PaneIDT kJointCount = 20;
    // Where a picture stands in the palette.
    static constexpr Point kViewPlace = {62, 4};

    explicit CHandFootPalette(const SPaneDescription& description);

    // ioParam points to the broadcasting control's value (an SInt32).
    void ListenToMessage(MessageT message, void* ioParam) override;

    // Shows view in place of the picture shown now.
    void SetDynamicView(LView* view);
    // Switches off every joint of the picture shown.
    void ClearButtons();
    // Adds to mask the bit of every joint switched on in the picture shown.
    void GetKnuckleInfo(SInt32& mask);
    // The kind of sign of the picture shown (CHandFoot's LeftHandType to RightFootType); 0 when
    // none shows.
    UInt8 GetType() const;

    LView* GetCurrentView() const { return mCurrentView; }
    // The picture of a kind, 1 to 4; nullptr for any other.
    LView* GetView(UInt8 type) const;
    // The joint a button stands for: button base + 4 x finger + k (k 1 the tip to 4 the base
    // knuckle) is bit 4 x finger + 4 - k of the mask; 0 for a number outside base + 1 to base + 20.
    static SInt32 KnuckleBitOf(PaneIDT button, ResIDT base);

protected:
    void FinishCreateSelf() override;

private:
    ResIDT CurrentViewID() const;

    LView* mCurrentView = nullptr;
    std::array<LView*, 4> mViews{};
};
