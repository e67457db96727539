#pragma once
// Answers modal dialogs in tests: each pass of StDialogHandler::DoDialog plays the next step, as
// the user would: typing into a field, setting a control, pressing a button or a key. Installed
// while it lives. A dialog still running long after the script ran out gets its Cancel button
// (901) pressed, or its OK button (900) when it has none, so that a faulty test ends instead of
// hanging (RanDry tells).

#include "MacTypes.h"
#include "StDialogHandler.h"

#include <deque>
#include <functional>
#include <string>

class LWindow;

class ScriptedDialogAnswerer final : public StDialogHandler::Answerer {
public:
    ScriptedDialogAnswerer();
    ~ScriptedDialogAnswerer() override;

    // Clicks into the field (it takes the keyboard), empties it and types the text key by key.
    ScriptedDialogAnswerer& Type(PaneIDT field, const std::string& text);
    ScriptedDialogAnswerer& SetValue(PaneIDT control, SInt32 value);
    // Clicks the control as the mouse would.
    ScriptedDialogAnswerer& Press(PaneIDT control);
    // A key press to the target (character code, modifiers).
    ScriptedDialogAnswerer& Key(UInt8 character, UInt16 modifiers = 0);
    // Anything else on the dialog's window in one pass (looking at it, for a test).
    ScriptedDialogAnswerer& Do(std::function<void(LWindow&)> step);
    // Leaves the dialog alone for that many passes of its own run loop, as a user who is away.
    ScriptedDialogAnswerer& Wait(int passes);

    bool Answer(StDialogHandler& handler) override;
    bool Done() const { return mSteps.empty(); }
    bool RanDry() const { return mRanDry; }
    // The dialogs answered so far (the window of the last pass).
    LWindow* LastDialog() const { return mLastDialog; }

private:
    std::deque<std::function<void(LWindow&)>> mSteps;
    LWindow* mLastDialog = nullptr;
    int mIdlePasses = 0;
    int mWaiting = 0;
    bool mRanDry = false;
};
