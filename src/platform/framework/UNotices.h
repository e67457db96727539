#pragma once
// A notice the program shows by itself, unasked (autosave's: a file another program changed, a
// copy without a file, a save that failed). Unlike an alert it does not wait: it stands beside the
// window it is about, with its buttons, while the program goes on (every other window's work and
// the timers' included), until the user answers it or the program withdraws it because its cause
// has gone. The host shows it; tests put a recorder in its place.

#include "MacTypes.h"
#include "UAlerts.h"

#include <functional>

class LWindow;

class UNotices {
public:
    using Id = UInt32; // 0: no notice
    // Called with the item of the button the user chose.
    using Answered = std::function<void(SInt16 item)>;

    class Presenter {
    public:
        virtual ~Presenter() = default;
        // Shows the notice beside over (nullptr: no window of its own) and returns at once; the
        // user's answer comes back through UNotices::Answer.
        virtual void Show(Id id, const SAlertRequest& request, LWindow* over) = 0;
        // Takes the notice away unanswered.
        virtual void Withdraw(Id id) = 0;
    };

    // Installs the presenter (nullptr: none) and returns the one it replaces.
    static Presenter* SetPresenter(Presenter* presenter);

    // Shows the notice and returns at once. With no presenter installed the notice is written to
    // the error output and stands unseen until withdrawn.
    static Id Show(const SAlertRequest& request, LWindow* over, Answered answered);
    // Takes the notice away without an answer, when it stands; id becomes 0.
    static void Withdraw(Id& id);
    static bool IsStanding(Id id);
    // The presenter's report of the user's answer: the notice is gone, then answered is called.
    static void Answer(Id id, SInt16 item);
};
