#pragma once
// An object that attachments can hang on. It owns its attachments and destroys them with itself.

#include "FrameworkMessages.h"
#include "TArray.h"

class LAttachment;

class LAttachable {
public:
    LAttachable() = default;
    LAttachable(const LAttachable&) = delete;
    LAttachable& operator=(const LAttachable&) = delete;
    virtual ~LAttachable();

    // Takes ownership; an attachment moves here from any host it had. It runs after those added
    // before it.
    void AddAttachment(LAttachment* attachment);
    // Gives ownership back to the caller.
    void RemoveAttachment(LAttachment* attachment);
    // Sends the message to every attachment; false when any of them that answered said the
    // host's own handling must not run.
    Boolean ExecuteAttachments(MessageT message, void* ioParam);

    const TArray<LAttachment*>& GetAttachments() const { return mAttachments; }

private:
    TArray<LAttachment*> mAttachments;
};
