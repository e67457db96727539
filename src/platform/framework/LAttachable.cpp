/*
 * Keeps both ends of the host and attachment link in step: the host's list and the attachment's
 * mOwnerHost change together.
 */
#include "LAttachable.h"

#include "LAttachment.h"

LAttachable::~LAttachable() {
    LAttachment* attachment = nullptr;
    // Fetches the last item each time. Its destructor calls RemoveAttachment, which shortens the
    // list, and the loop ends when nothing is left to fetch.
    while (mAttachments.FetchItemAt(mAttachments.GetCount(), attachment)) {
        delete attachment; // removes itself
    }
}

void LAttachable::AddAttachment(LAttachment* attachment) {
    if (attachment == nullptr || attachment->mOwnerHost == this) {
        return;
    }
    if (attachment->mOwnerHost != nullptr) {
        attachment->mOwnerHost->RemoveAttachment(attachment);
    }
    mAttachments.AddItem(attachment);
    attachment->mOwnerHost = this;
}

void LAttachable::RemoveAttachment(LAttachment* attachment) {
    if (attachment != nullptr && attachment->mOwnerHost == this) {
        mAttachments.Remove(attachment);
        attachment->mOwnerHost = nullptr;
    }
}

Boolean LAttachable::ExecuteAttachments(MessageT message, void* ioParam) {
    Boolean executeHost = true;
    TArrayIterator<LAttachment*> iterator(mAttachments);
    LAttachment* attachment = nullptr;
    while (iterator.Next(attachment)) {
        if (!attachment->Execute(message, ioParam)) {
            // One refusal settles the answer, but the walk goes on so later attachments still get
            // the message.
            executeHost = false;
        }
    }
    return executeHost;
}
