#pragma once
// A bevel button that sends a command to the current target when clicked, as choosing a menu
// item would: only when the target chain says the command is enabled. It broadcasts its value
// message as any bevel button does.
//
// Description field: "command" (the command number).

#include "LBevelButton.h"

class LCmdBevelButton : public LBevelButton {
public:
    static constexpr ClassIDT class_ID = FourCC("cbbt");

    explicit LCmdBevelButton(const SPaneDescription& description);
    ClassIDT GetClassID() const override { return class_ID; }

    CommandT GetCommand() const { return mCommand; }

protected:
    void HotSpotResult(SInt16 hotSpot) override;

private:
    CommandT mCommand;
};
