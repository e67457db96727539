/*
 * Two static lists hold the tasks that asked for time, and the Devote functions walk a list and
 * call SpendTime on its entries. Starting adds an object to a list at most once, and the
 * destructor takes it off both, so neither keeps a pointer to a destroyed task. The lists own
 * nothing.
 */
#include "LPeriodical.h"

#include "EntryPointGuard.h"

namespace {

// Built at the first call, so an object that starts repeating during static initialization finds
// the list ready.
TArray<LPeriodical*>& Repeaters() {
    static TArray<LPeriodical*> list;
    return list;
}

TArray<LPeriodical*>& Idlers() {
    static TArray<LPeriodical*> list;
    return list;
}

// Idlers at work: one of them never runs again inside itself.
int sIdlersAtWork = 0;

class StIdlersAtWork {
public:
    // Paired with the destructor, so the count also drops when an exception leaves the walk.
    StIdlersAtWork() { ++sIdlersAtWork; }
    ~StIdlersAtWork() { --sIdlersAtWork; }
    StIdlersAtWork(const StIdlersAtWork&) = delete;
    StIdlersAtWork& operator=(const StIdlersAtWork&) = delete;
};

} // namespace

LPeriodical::~LPeriodical() {
    StopRepeating();
    StopIdling();
}

void LPeriodical::StartRepeating() {
    if (!IsRepeating()) {
        Repeaters().AddItem(this);
    }
}

void LPeriodical::StopRepeating() {
    Repeaters().Remove(this);
}

Boolean LPeriodical::IsRepeating() const {
    return Repeaters().ContainsItem(const_cast<LPeriodical*>(this));
}

void LPeriodical::StartIdling() {
    if (!IsIdling()) {
        Idlers().AddItem(this);
    }
}

void LPeriodical::StopIdling() {
    Idlers().Remove(this);
}

Boolean LPeriodical::IsIdling() const {
    return Idlers().ContainsItem(const_cast<LPeriodical*>(this));
}

void LPeriodical::DevoteTimeToRepeaters(const EventRecord& event) {
    DevoteTime(Repeaters(), event);
}

void LPeriodical::DevoteTimeToIdlers(const EventRecord& event) {
    // Raises the count without testing it: a dialog opened from an idler's SpendTime then finds it
    // at 1, and DevoteTimeToIdlersUnderDialogs returns at once.
    StIdlersAtWork atWork;
    DevoteTime(Idlers(), event);
}

void LPeriodical::DevoteTimeToIdlersUnderDialogs(const EventRecord& event) {
    if (sIdlersAtWork > 0) {
        return;
    }
    StIdlersAtWork atWork;
    TArrayIterator<LPeriodical*> iterator(Idlers());
    LPeriodical* task = nullptr;
    while (iterator.Next(task)) {
        if (task->IdlesUnderDialogs()) {
            CatchAtEntryPoint("periodical", [&] { task->SpendTime(event); });
        }
    }
}

SInt32 LPeriodical::CountRepeaters() {
    return Repeaters().GetCount();
}

SInt32 LPeriodical::CountIdlers() {
    return Idlers().GetCount();
}

void LPeriodical::DevoteTime(TArray<LPeriodical*>& list, const EventRecord& event) {
    TArrayIterator<LPeriodical*> iterator(list);
    LPeriodical* task = nullptr;
    while (iterator.Next(task)) {
        CatchAtEntryPoint("periodical", [&] { task->SpendTime(event); });
    }
}
