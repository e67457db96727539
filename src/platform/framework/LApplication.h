#pragma once
// The application: root of the chain of command and owner of the run loop. Each pass of the loop
// lets input arrive (and dispatches what the event source hands back), gives time to the
// repeaters, and to the idlers when no user event came. No exception escapes a pass.

#include "LCommander.h"

enum class EProgramState { StartingUp, ProcessingEvents, Quitting };

class LApplication : public LCommander {
public:
    LApplication();
    ~LApplication() override;

    static LApplication* GetApplication() { return sApplication; }

    // Menu bar, Initialize, the application as target, StartUp, then passes until quit. An
    // exception during start-up ends the program: the result is false then.
    bool Run();
    // One pass of the loop.
    void ProcessNextEvent();
    // Attachments see every event first; then it goes by kind to the Event… handlers. Host entry
    // points hand their events here too.
    virtual void DispatchEvent(const EventRecord& event);

    // Asks every commander (documents ask to save changes); quits when none refuses.
    virtual void DoQuit(SInt32 saveOption = kAEAsk);
    EProgramState GetState() const { return mState; }

    Boolean ObeyCommand(CommandT command, void* ioParam) override;
    void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                           Str255& outName) override;

protected:
    virtual void MakeMenuBar() {}
    virtual void Initialize() {}
    virtual void StartUp() {}
    virtual void ShowAboutBox() {}

    // Goes to the window the host is dispatching for, else to the window under the mouse.
    virtual void EventMouseDown(const EventRecord& event);
    virtual void EventMouseUp(const EventRecord&) {}
    // A Command-key press runs the menu command it stands for; any other key goes to the target.
    virtual void EventKeyDown(const EventRecord& event);
    virtual void EventOS(const EventRecord&) {}
    // The command a Command-key press stands for; the current menu bar answers.
    virtual CommandT FindKeyCommand(const EventRecord& event);

private:
    EProgramState mState = EProgramState::StartingUp;
    static LApplication* sApplication;
};
