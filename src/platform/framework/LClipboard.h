#pragma once
// The clipboard attachment: sees every event the application dispatches and keeps a program's
// own clipboard in step with the system's. When the application comes to the front and the system
// clipboard changed meanwhile, it imports; when the application goes behind, it exports what the
// program left pending. Programs override ImportSelf/ExportSelf (and ExecuteSelf to change when).

#include "LAttachment.h"
#include "MacTypes.h"

class LClipboard : public LAttachment {
public:
    LClipboard();

    UInt32 GetLastScrapCount() const { return mScrapCount; }
    void SetExportPending(Boolean pending) { mExportPending = pending; }

protected:
    // Handles suspend and resume events (operating-system events whose message's high byte is 1;
    // bit 0 set means resume).
    void ExecuteSelf(MessageT message, void* ioParam) override;

    virtual void ImportSelf() {}
    virtual void ExportSelf() {}
    // The flavour's size in bytes (0 when missing), read into outData when given.
    virtual SInt32 GetDataSelf(OSType type, ByteBlock* outData);

    static bool IsResumeEvent(const void* event);
    static bool IsSuspendEvent(const void* event);

    UInt32 mScrapCount;
    Boolean mImportPending = false;
    Boolean mExportPending = false;
};
