#pragma once
// The manipulation window: edits the selected signs of the score in place. A row of 17 selector
// buttons across its top puts one of 17 panels into the panel area below; each panel's controls
// change one property of the selected signs: flips, rotation, glyph size, level fills, lines,
// white space, degree, ad-lib oscillations, repeat dots, body-area ticks, joint marks,
// arrowheads, surfaces, floor-pin kind and jump feet.
//
// Flips and the rotation steps go to the document as its commands; everything else changes the
// signs directly, records nothing for undo, and marks each changed sign for redrawing. Where a
// panel replaces a selected joint by a limb or a body-area sign, the new sign takes the joint's
// identifier and place in the score and in the selection, so that undo actions, which find their
// signs by identifier, never reach the destroyed joint.
//
// The main palette creates the window hidden and opens it with its message 616.

#include "CTanzoPalette.h"
#include "TPaneRef.h"

#include <array>

class CSymbol;

class CManipulateWindow : public CTanzoPalette {
public:
    static constexpr ClassIDT class_ID = FourCC("Mwnd");
    static constexpr ResIDT kWindowID = 1200;
    static constexpr size_t kPanelCount = 17;
    // The selector of panel k (from 0) sends kFirstSelector + k.
    static constexpr MessageT kFirstSelector = 1201;
    static constexpr MessageT kLastSelector = kFirstSelector + MessageT(kPanelCount) - 1;
    // Where the panels show, in window coordinates.
    static constexpr Rect kPanelArea{48, 0, 206, 167};

    // The sides the surface panel gives limbs and hand or foot signs.
    enum : UInt8 { fingerSide = 1, thumbSide = 2, outerSide = 4, underSide = 8, tipSide = 16 };

    // What the panels remember between messages, for the rest of the run.
    struct SSettings {
        SInt32 enlargeIncrement = 1;
        SInt32 reduceIncrement = -1;
        SInt32 topLevel = 1;
        SInt32 bottomLevel = 1;
        bool fillBySquare = true;
        SInt16 thickness = 1;
        UInt8 tickType = 1;
        UInt8 surfaceSide = 0;
        bool ticksOnRight = false;
    };

    explicit CManipulateWindow(const SPaneDescription& description);

    // Calls the handler whose message range holds the message, then switches panels when the
    // message is a selector. ioParam points to the sending control's new value (a long).
    void ListenToMessage(MessageT message, void* ioParam) override;

    // The panel of a description (3000 to 4400); nullptr for any other number.
    LView* GetPanel(ResIDT panelID) const;
    // The panel the last selector named, and the panel on display; nullptr before the first.
    LView* GetCurrentPanel() const { return mCurrentPanel; }
    LView* GetShownPanel() const { return mShownPanel; }
    const SSettings& GetSettings() const { return mSettings; }

protected:
    void FinishCreateSelf() override;

    // The handlers of the panels, each called with the message and the value pointer.
    void ListenToFlipMessage(MessageT message, void* ioParam);
    void ListenToLevelMessage(MessageT message, void* ioParam);
    void ListenToRotateMessage(MessageT message, void* ioParam);
    void ListenToEnlargeMessage(MessageT message, void* ioParam);
    void ListenToReduceMessage(MessageT message, void* ioParam);
    void ListenToLineMessage(MessageT message, void* ioParam);
    void ListenToDegreeMessage(MessageT message, void* ioParam);
    void ListenToWhiteSpaceMessage(MessageT message, void* ioParam);
    void ListenToAdLibMessage(MessageT message, void* ioParam);
    void ListenToRepeatMessage(MessageT message, void* ioParam);
    void ListenToTickMessage(MessageT message, void* ioParam);
    void ListenToJointMessage(MessageT message, void* ioParam);
    void ListenToHeadMessage(MessageT message, void* ioParam);
    void ListenToSurfaceMessage(MessageT message, void* ioParam);
    void ListenToPinSexMessage(MessageT message, void* ioParam);
    void ListenToJumpMessage(MessageT message, void* ioParam);

private:
    using Handler = void (CManipulateWindow::*)(MessageT, void*);
    struct SPanelEntry {
        MessageT selector;
        ResIDT panelID;
        Handler handler; // nullptr: no message of the panel reaches a handler
        MessageT first;
        MessageT last;
    };
    static const std::array<SPanelEntry, kPanelCount> sPanels;

    // Hides the panel on display when the current one is another and shows the current one.
    void SwitchPanels();
    // A size popup's item becomes the step (sense 1 enlarges, -1 reduces) while signs are
    // selected; otherwise the popup is put back to show the step kept.
    void TakeSizeStep(PaneIDT popupID, const void* ioParam, SInt32& increment, SInt32 sense);
    // The size panels: every selected glyph sign of the size classes grows by increment.
    void ChangeGlyphSizes(SInt32 increment, bool eraseOldFrame);

    std::array<TPaneRef<LView>, kPanelCount> mPanels;
    TPaneRef<LView> mCurrentPanel;
    TPaneRef<LView> mShownPanel;
    SSettings mSettings;
};
