#pragma once
// A modal dialog window. Return and Enter press its default button ("defaultButton", usually
// OK 900), Escape, Command-period and a close box its cancel button ("cancelButton", usually
// Cancel 901); a dialog without that button tells its handler (the super commander) msg_Cancel
// instead.

#include "LWindow.h"
#include "PaneDescription.h"

enum : MessageT { msg_OK = 900, msg_Cancel = 901 };

class LDialogBox : public LWindow {
public:
    static constexpr ClassIDT class_ID = FourCC("dlog");

    explicit LDialogBox(const SPaneDescription& description);
    ClassIDT GetClassID() const override { return class_ID; }

    PaneIDT GetDefaultButtonID() const { return mDefaultButtonID; }
    PaneIDT GetCancelButtonID() const { return mCancelButtonID; }
    void SetDefaultButton(PaneIDT id);
    void SetCancelButton(PaneIDT id) { mCancelButtonID = id; }

    // A modal dialog comes to the front and takes the keyboard as it shows.
    void Show() override;
    Boolean HandleKeyPress(const EventRecord& keyEvent) override;
    void ClickInGoAway() override;

protected:
    void FinishCreateSelf() override;

private:
    // Clicks the button as the mouse would; false when it is missing or disabled.
    Boolean PressButton(PaneIDT id);
    // Backs out: the cancel button pressed, or the handler told msg_Cancel where there is none.
    void Cancel();

    PaneIDT mDefaultButtonID;
    PaneIDT mCancelButtonID;
};
