/*
 * Runs the program from start-up to quit. Run prepares the menu bar and the target, then repeats
 * ProcessNextEvent while mState says so. Each pass takes one event from the current source, sends
 * it through DispatchEvent to the attachments and a handler, and then serves the periodicals and
 * the deferred deletes. Quitting only changes mState, so the pass under way still finishes.
 */
#include "LApplication.h"

#include "LMenuBar.h"

#include "EntryPointGuard.h"
#include "EventSource.h"
#include "LMenuBar.h"
#include "LPeriodical.h"
#include "LWindow.h"
#include "MouseTracking.h"
#include "ScrapPictures.h"
#include "UDeferredDelete.h"

LApplication* LApplication::sApplication = nullptr;

LApplication::LApplication() : LCommander(nullptr) {
    sApplication = this;
    // Pictures on the clipboard travel as our PICT and as PNG for other programs.
    InstallScrapPictureConverters();
}

LApplication::~LApplication() {
    if (sApplication == this) {
        sApplication = nullptr;
    }
}

bool LApplication::Run() {
    const bool started = CatchAtEntryPoint("start-up", [this] {
        MakeMenuBar();
        Initialize();
        SwitchTarget(this);
        // Set before StartUp, so a DoQuit made during StartUp is not overwritten and the loop
        // below then makes no pass.
        mState = EProgramState::ProcessingEvents;
        StartUp();
    });
    if (!started) {
        mState = EProgramState::Quitting;
        return false;
    }
    while (mState == EProgramState::ProcessingEvents) {
        ProcessNextEvent();
    }
    // Covers a quit during StartUp, when no pass has run to flush.
    UDeferredDelete::Flush();
    return true;
}

void LApplication::ProcessNextEvent() {
    // Declared outside the guarded block, so the repeaters below still get the event when its
    // handler threw.
    EventRecord event;
    bool userEvent = false;
    CatchAtEntryPoint("event", [&] {
        if (EventSource* source = EventSource::Current()) {
            userEvent = source->NextEvent(event);
            if (event.what != nullEvent) {
                DispatchEvent(event);
            }
        }
    });
    const EventRecord idleEvent = MakeNullEvent();
    // Repeaters run on every pass, with the real event if there was one; idlers get a null event,
    // and only when the source reported no user event.
    LPeriodical::DevoteTimeToRepeaters(event.what != nullEvent ? event : idleEvent);
    if (!userEvent) {
        LPeriodical::DevoteTimeToIdlers(idleEvent);
    }
    // Last in the pass, so objects given up by its handlers stay alive until those have returned.
    UDeferredDelete::Flush();
}

void LApplication::DispatchEvent(const EventRecord& event) {
    // Attachments receive a pointer they can write through; the switch below acts on the copy as
    // they left it.
    EventRecord copy = event;
    if (!ExecuteAttachments(msg_Event, &copy)) {
        return;
    }
    switch (copy.what) {
    case mouseDown:
        EventMouseDown(copy);
        break;
    case mouseUp:
        EventMouseUp(copy);
        break;
    case keyDown:
    case autoKey:
        EventKeyDown(copy);
        break;
    case osEvt:
        EventOS(copy);
        break;
    default:
        break;
    }
}

void LApplication::EventMouseDown(const EventRecord& event) {
    LWindow* window = LWindow::GetEventWindow();
    if (window == nullptr) {
        window = LWindow::FindClickableWindowAt(event.where);
    }
    if (window != nullptr) {
        window->HandleClick(event);
    }
}

CommandT LApplication::FindKeyCommand(const EventRecord& event) {
    const LMenuBar* menuBar = LMenuBar::GetCurrentMenuBar();
    // The low byte of a key event's message is the character code; the bits above it must not
    // reach the lookup.
    return menuBar != nullptr ? menuBar->FindKeyCommand(UInt8(event.message & 0xFF), event.modifiers)
                              : cmd_Nothing;
}

void LApplication::EventKeyDown(const EventRecord& event) {
    if ((event.modifiers & cmdKey) != 0) {
        const CommandT command = FindKeyCommand(event);
        // A Command key that matches no menu item goes on to the target like any other key.
        if (command != cmd_Nothing) {
            ProcessUserCommand(command);
            return;
        }
    }
    if (LCommander* target = GetTarget()) {
        target->ProcessKeyPress(event);
    }
}

void LApplication::DoQuit(SInt32 saveOption) {
    if (AttemptQuit(saveOption)) {
        mState = EProgramState::Quitting;
    }
}

Boolean LApplication::ObeyCommand(CommandT command, void* ioParam) {
    switch (command) {
    case cmd_About:
        ShowAboutBox();
        return true;
    case cmd_Quit:
        DoQuit(kAEAsk);
        return true;
    default:
        return LCommander::ObeyCommand(command, ioParam);
    }
}

void LApplication::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark,
                                     UInt16& outMark, Str255& outName) {
    switch (command) {
    case cmd_About:
    case cmd_Quit:
        outEnabled = true;
        break;
    default:
        LCommander::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
        break;
    }
}
