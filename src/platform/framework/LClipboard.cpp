/*
 * Moves the clipboard between the program and the system scrap when the application is switched.
 * It hears each dispatched event as an attachment, imports on resume if the scrap's change count
 * has moved, and exports on suspend if an export is pending.
 */
#include "LClipboard.h"

#include "Events.h"
#include "FrameworkMessages.h"
#include "UScrap.h"

namespace {

bool IsSuspendResume(const EventRecord& event) {
    // The top byte of an osEvt message gives its kind. 0x01000001 is a resume and 0x01000000 a
    // suspend, told apart by bit 0.
    return event.what == osEvt && (event.message >> 24) == 1;
}

} // namespace

LClipboard::LClipboard() : LAttachment(msg_Event, true), mScrapCount(UScrap::GetChangeCount()) {}

bool LClipboard::IsResumeEvent(const void* event) {
    const auto& e = *static_cast<const EventRecord*>(event);
    return IsSuspendResume(e) && (e.message & 1) != 0;
}

bool LClipboard::IsSuspendEvent(const void* event) {
    const auto& e = *static_cast<const EventRecord*>(event);
    return IsSuspendResume(e) && (e.message & 1) == 0;
}

void LClipboard::ExecuteSelf(MessageT message, void* ioParam) {
    if (message != msg_Event || ioParam == nullptr) {
        return;
    }
    if (IsResumeEvent(ioParam)) {
        const UInt32 count = UScrap::GetChangeCount();
        if (count != mScrapCount) {
            mImportPending = true;
            mScrapCount = count;
        }
        if (mImportPending) {
            mImportPending = false;
            ImportSelf();
        }
    } else if (IsSuspendEvent(ioParam)) {
        if (mExportPending) {
            mExportPending = false;
            ExportSelf();
        }
        // Read after the export, so our own write does not look like a change at the next resume.
        mScrapCount = UScrap::GetChangeCount();
    }
}

SInt32 LClipboard::GetDataSelf(OSType type, ByteBlock* outData) {
    return UScrap::GetData(type, outData);
}
