#pragma once
// Runs a modal dialog: builds the window of the description (hidden; the caller fills its panes
// and shows it), listens to the controls of the listener links with the same number, and lets the
// caller loop over DoDialog, which takes one pass of events (and gives the repeaters their time)
// and returns the last message a control broadcast during it, or 0. While it runs, menu commands
// are disabled. The window goes with the handler.
//
// Tests install an Answerer, which acts in the dialog instead of the user: each pass it may fill
// fields, set controls or press buttons.

#include "LCommander.h"
#include "LListener.h"

class LWindow;
class LPane;

class StDialogHandler : public LCommander, public LListener {
public:
    StDialogHandler(ResIDT dialogID, LCommander* super);
    ~StDialogHandler() override;

    LWindow* GetDialog() const { return mDialog; }
    MessageT DoDialog();

    void ListenToMessage(MessageT message, void* ioParam) override;
    Boolean ObeyCommand(CommandT command, void* ioParam) override;
    void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                           Str255& outName) override;

    class Answerer {
    public:
        virtual ~Answerer() = default;
        // One pass in the dialog; true when it acted (the pass then takes no user event).
        virtual bool Answer(StDialogHandler& handler) = 0;
    };
    // nullptr removes it. The caller keeps ownership.
    static void InstallAnswerer(Answerer* answerer);

private:
    void TakeOnePass();

    LWindow* mDialog = nullptr;
    MessageT mMessage = 0;
};
