/*
 * Queues user actions as closures over the dialog's window and plays them from the front of one
 * deque. The script methods append a step and return the object for chaining; no pane is looked up
 * until Answer runs the step. A missing pane, or one of another class, therefore throws out of
 * Answer in the pass that needed it, not where the script was written.
 */
#include "ScriptedDialogAnswerer.h"

#include "LControl.h"
#include "LEditText.h"
#include "LWindow.h"

#include <stdexcept>

namespace {

template <class T> T& Find(LWindow& dialog, PaneIDT id) {
    T* pane = dynamic_cast<T*>(dialog.FindPaneByID(id));
    if (pane == nullptr) {
        throw std::runtime_error("the dialog has no such pane: " + std::to_string(id));
    }
    return *pane;
}

EventRecord KeyEvent(UInt8 character, UInt16 modifiers) {
    EventRecord event;
    event.what = keyDown;
    event.message = character;
    event.modifiers = modifiers;
    return event;
}

} // namespace

ScriptedDialogAnswerer::ScriptedDialogAnswerer() {
    StDialogHandler::InstallAnswerer(this);
}

ScriptedDialogAnswerer::~ScriptedDialogAnswerer() {
    StDialogHandler::InstallAnswerer(nullptr);
}

ScriptedDialogAnswerer& ScriptedDialogAnswerer::Type(PaneIDT field, const std::string& text) {
    mSteps.emplace_back([field, text](LWindow& dialog) {
        auto& edit = Find<LEditText>(dialog, field);
        LCommander::SwitchTarget(&edit);
        edit.SetDescriptor(Str255());
        // The target is asked for again at each character, so typing follows the keyboard if a key
        // moves it. The cast keeps bytes above 127 in 128 to 255 where char is signed.
        for (char c : text) {
            LCommander::GetTarget()->ProcessKeyPress(KeyEvent(UInt8(c), 0));
        }
    });
    return *this;
}

ScriptedDialogAnswerer& ScriptedDialogAnswerer::SetValue(PaneIDT control, SInt32 value) {
    mSteps.emplace_back(
        [control, value](LWindow& dialog) { Find<LControl>(dialog, control).SetValue(value); });
    return *this;
}

ScriptedDialogAnswerer& ScriptedDialogAnswerer::Press(PaneIDT control) {
    mSteps.emplace_back(
        [control](LWindow& dialog) { Find<LControl>(dialog, control).SimulateHotSpotClick(); });
    return *this;
}

ScriptedDialogAnswerer& ScriptedDialogAnswerer::Key(UInt8 character, UInt16 modifiers) {
    mSteps.emplace_back([character, modifiers](LWindow&) {
        if (LCommander* target = LCommander::GetTarget()) {
            target->ProcessKeyPress(KeyEvent(character, modifiers));
        }
    });
    return *this;
}

ScriptedDialogAnswerer& ScriptedDialogAnswerer::Do(std::function<void(LWindow&)> step) {
    mSteps.emplace_back(std::move(step));
    return *this;
}

ScriptedDialogAnswerer& ScriptedDialogAnswerer::Wait(int passes) {
    // The step itself takes a pass, then the count runs down: after Wait(2) the next two calls of
    // Answer return false and the one after plays the following step.
    mSteps.emplace_back([this, passes](LWindow&) { mWaiting = passes; });
    return *this;
}

bool ScriptedDialogAnswerer::Answer(StDialogHandler& handler) {
    mLastDialog = handler.GetDialog();
    if (mWaiting > 0) {
        --mWaiting;
        return false;
    }
    if (mSteps.empty()) {
        constexpr int kPassesBeforeGivingUp = 1000;
        // Passes 1 to 999 without a step return false; the 1000th presses a button. The count
        // starts again after a press or a played step.
        if (++mIdlePasses < kPassesBeforeGivingUp) {
            return false;
        }
        mRanDry = true;
        mIdlePasses = 0;
        for (PaneIDT button : {901, 900}) {
            if (auto* control = dynamic_cast<LControl*>(handler.GetDialog()->FindPaneByID(button))) {
                control->SimulateHotSpotClick();
                break;
            }
        }
        return true;
    }
    mIdlePasses = 0;
    // The step leaves the queue before it runs, so one that throws is not played again, and one
    // that leads back into Answer finds the next step in front.
    auto step = std::move(mSteps.front());
    mSteps.pop_front();
    step(*handler.GetDialog());
    return true;
}
