/*
 * Filters messages for one attachment and unhooks it from its host on destruction.
 */
#include "LAttachment.h"

#include "LAttachable.h"

LAttachment::LAttachment(MessageT message, Boolean executeHost)
    : mMessage(message), mExecuteHost(executeHost) {}

LAttachment::~LAttachment() {
    if (mOwnerHost != nullptr) {
        mOwnerHost->RemoveAttachment(this);
    }
}

Boolean LAttachment::Execute(MessageT message, void* ioParam) {
    // A message that is not ours never blocks the host, even when mExecuteHost is false.
    if (mMessage != msg_AnyMessage && mMessage != message) {
        return true;
    }
    ExecuteSelf(message, ioParam);
    return mExecuteHost;
}

void LAttachment::ExecuteSelf(MessageT, void*) {}
