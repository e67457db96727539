/*
 * Keeps the answer callback of each standing notice under its ID and passes showing and
 * withdrawing on to the installed presenter. An entry leaves the map by Withdraw or by Answer,
 * whichever comes first, so a late answer to a withdrawn notice is ignored.
 */
#include "UNotices.h"

#include "EntryPointGuard.h"

#include <cstdio>
#include <map>

namespace {

UNotices::Presenter* sPresenter = nullptr;
UNotices::Id sLastId = 0;

std::map<UNotices::Id, UNotices::Answered>& Standing() {
    static std::map<UNotices::Id, UNotices::Answered> notices;
    return notices;
}

} // namespace

UNotices::Presenter* UNotices::SetPresenter(Presenter* presenter) {
    Presenter* previous = sPresenter;
    sPresenter = presenter;
    return previous;
}

UNotices::Id UNotices::Show(const SAlertRequest& request, LWindow* over, Answered answered) {
    const Id id = ++sLastId;
    // Stored before the presenter runs, so an answer given from inside its Show already finds the
    // entry.
    Standing()[id] = std::move(answered);
    if (sPresenter != nullptr) {
        sPresenter->Show(id, request, over);
    } else {
        std::fprintf(stderr, "notice: %s: %s\n", request.title.c_str(), request.message.c_str());
    }
    return id;
}

void UNotices::Withdraw(Id& id) {
    const Id which = id;
    id = 0;
    if (Standing().erase(which) != 0 && sPresenter != nullptr) {
        sPresenter->Withdraw(which);
    }
}

bool UNotices::IsStanding(Id id) {
    return id != 0 && Standing().contains(id);
}

void UNotices::Answer(Id id, SInt16 item) {
    const auto it = Standing().find(id);
    if (it == Standing().end()) {
        return;
    }
    // Taken out and erased before the call, so the callback already sees the notice as gone and a
    // second answer finds nothing.
    const Answered answered = std::move(it->second);
    Standing().erase(it);
    if (answered) {
        // The presenter calls from the host's event dispatch, which no exception may cross.
        CatchAtEntryPoint("notice", [&] { answered(item); });
    }
}
