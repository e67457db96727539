#include "LPeriodical.h"

#include "EntryPointGuard.h"

namespace {

TArray<LPeriodical*>& Repeaters() {
    static TArray<LPeriodical*> list;
    return list;
}

TArray<LPeriodical*>& Idlers() {
    static TArray<LPeriodical*> list;
    return list;
}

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
    DevoteTime(Idlers(), event);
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
