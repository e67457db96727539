#pragma once
// A task that gets time from the run loop: repeaters on every pass, idlers on passes where no
// user event came. A periodical may start or stop itself or others, or be destroyed, while the
// lists are walked.

#include "Events.h"
#include "TArray.h"

class LPeriodical {
public:
    LPeriodical() = default;
    LPeriodical(const LPeriodical&) = delete;
    LPeriodical& operator=(const LPeriodical&) = delete;
    virtual ~LPeriodical();

    virtual void SpendTime(const EventRecord& event) = 0;
    // Whether the idler also gets time while a dialog of the host waits for the user's answer in
    // a loop of its own (a file or print dialog, a message box): work that must not stop for a
    // dialog the user left open, and that touches nothing the dialog is about.
    virtual Boolean IdlesUnderDialogs() const { return false; }

    void StartRepeating();
    void StopRepeating();
    Boolean IsRepeating() const;
    void StartIdling();
    void StopIdling();
    Boolean IsIdling() const;

    // The run loop calls these. An exception from one task abandons that task's turn only.
    static void DevoteTimeToRepeaters(const EventRecord& event);
    static void DevoteTimeToIdlers(const EventRecord& event);
    // The host's dialogs call this while they wait: the idlers that idle under dialogs get time,
    // unless idlers are at work already (a dialog opened by one of them).
    static void DevoteTimeToIdlersUnderDialogs(const EventRecord& event);
    static SInt32 CountRepeaters();
    static SInt32 CountIdlers();

private:
    static void DevoteTime(TArray<LPeriodical*>& list, const EventRecord& event);
};
