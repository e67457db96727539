#pragma once
// One run of a modal dialog, the way every dialog of CTanzoDialog runs: the dialog handler builds
// the window of the description (listening to the controls its listener links name), the dialog
// function finds and fills its panes, then Run shows the window and takes one pass at a time
// until Cancel (901) or an OK (900) that the dialog lets through. The window goes when the run
// object does, also when an exception passes.

#include "LDialogBox.h"
#include "LException.h"
#include "LWindow.h"
#include "StDialogHandler.h"

#include <functional>
#include <string>

class LEditText;

class StTanzoDialog {
public:
    StTanzoDialog(ResIDT dialogID, LCommander* super);
    StTanzoDialog(const StTanzoDialog&) = delete;
    StTanzoDialog& operator=(const StTanzoDialog&) = delete;

    LWindow& Window() const { return *mHandler.GetDialog(); }
    // The dialog handler, as super commander of dialogs opened from this one.
    LCommander* Commander() { return &mHandler; }
    ResIDT GetID() const { return mID; }

    // The pane of that class with the ID; nullptr when there is none.
    template <class T> T* Find(PaneIDT id) const { return dynamic_cast<T*>(Window().FindPaneByID(id)); }
    // The same, where the dialog cannot go without it: the nil-pointer exception ('nilP').
    template <class T> T& Require(PaneIDT id) const {
        if (T* pane = Find<T>(id)) {
            return *pane;
        }
        ThrowMissingPane(id);
    }

    // The value of a control or field; fallback when there is none.
    SInt32 GetValue(PaneIDT id, SInt32 fallback = 0) const;
    // Sets it when the pane is there.
    void SetValue(PaneIDT id, SInt32 value) const;
    bool IsOn(PaneIDT id) const { return GetValue(id) != 0; }
    // A field's text as the user sees it (Mac Roman); empty when there is no such field.
    std::string GetText(PaneIDT id) const;
    void SetText(PaneIDT id, const std::string& text) const;
    // Enables or disables the pane when it is there.
    void SetEnabled(PaneIDT id, bool enabled) const;

    // The dialog also hears the controls that listener links list names.
    void ListenToControls(ResIDT listID);

    // The field takes the keyboard, with its text selected, when the window shows.
    void Focus(LEditText& field);

    // Called on every pass with the message a control broadcast (0 for none), Cancel excepted;
    // on an OK pass, false keeps the dialog open.
    using PassHandler = std::function<bool(MessageT message)>;
    // Shows the window and takes passes until Cancel (false) or an accepted OK (true).
    bool Run(const PassHandler& onPass = {});

private:
    [[noreturn]] void ThrowMissingPane(PaneIDT id) const;

    ResIDT mID;
    StDialogHandler mHandler;
    LEditText* mFocus = nullptr;
};

// A stop alert with the title and message; the dialog stays open behind it.
void DialogStopAlert(const std::string& title, const std::string& message);
