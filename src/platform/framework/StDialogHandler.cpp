/*
 * Runs a modal dialog pass by pass: DoDialog clears the stored message, lets the answerer act or
 * else takes one pass of events, and returns what ListenToMessage stored meanwhile. With an
 * application, the pass is the application's own; without one, TakeOnePass dispatches an event
 * itself and then serves repeaters, idlers and deferred deletions.
 */
#include "StDialogHandler.h"

#include "EntryPointGuard.h"
#include "EventSource.h"
#include "LApplication.h"
#include "LPeriodical.h"
#include "LWindow.h"
#include "MouseTracking.h"
#include "UDeferredDelete.h"
#include "UReanimator.h"

namespace {
StDialogHandler::Answerer* sAnswerer = nullptr;
}

void StDialogHandler::InstallAnswerer(Answerer* answerer) {
    sAnswerer = answerer;
}

StDialogHandler::StDialogHandler(ResIDT dialogID, LCommander* super) : LCommander(super) {
    mDialog = UReanimator::ReadWindow(dialogID, this);
    UReanimator::LinkListenerToControls(this, mDialog, dialogID);
}

// The dialog is a sub-commander: the commander's destructor destroys it.
StDialogHandler::~StDialogHandler() = default;

void StDialogHandler::ListenToMessage(MessageT message, void*) {
    mMessage = message;
}

Boolean StDialogHandler::ObeyCommand(CommandT, void*) {
    return true;
}

void StDialogHandler::FindCommandStatus(CommandT, Boolean& outEnabled, Boolean&, UInt16&, Str255&) {
    outEnabled = false;
}

void StDialogHandler::TakeOnePass() {
    if (LApplication* app = LApplication::GetApplication()) {
        app->ProcessNextEvent();
        return;
    }
    // No application (tools, tests): dispatch to the windows directly.
    EventRecord event;
    bool userEvent = false;
    CatchAtEntryPoint("dialog event", [&] {
        if (EventSource* source = EventSource::Current()) {
            userEvent = source->NextEvent(event);
            if (event.what == mouseDown) {
                // A click that reaches no window, or one that a shown modal window blocks, finds
                // nullptr here and is dropped.
                if (LWindow* window = LWindow::FindClickableWindowAt(event.where)) {
                    window->DispatchHostEvent(event);
                }
            } else if ((event.what == keyDown || event.what == autoKey) && GetTarget() != nullptr) {
                GetTarget()->ProcessKeyPress(event);
            }
        }
    });
    const EventRecord idle = MakeNullEvent();
    LPeriodical::DevoteTimeToRepeaters(event.what != nullEvent ? event : idle);
    if (!userEvent) {
        LPeriodical::DevoteTimeToIdlers(idle);
    }
    // Flushing comes last because LWindow::DoClose leaves a window to be destroyed at the end of
    // the pass, when the dispatch and periodical calls above are over.
    UDeferredDelete::Flush();
}

MessageT StDialogHandler::DoDialog() {
    // Clearing it on each call keeps a message from being returned twice.
    mMessage = 0;
    bool answered = false;
    if (sAnswerer != nullptr) {
        CatchAtEntryPoint("dialog answer", [&] { answered = sAnswerer->Answer(*this); });
    }
    if (answered) {
        // An answered pass skips TakeOnePass, so the repeaters still need their time here.
        LPeriodical::DevoteTimeToRepeaters(MakeNullEvent());
    } else {
        TakeOnePass();
    }
    return mMessage;
}
