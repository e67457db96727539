#pragma once
// Behaviour hung on an object from outside: the object sends every message it offers to its
// attachments, and each attachment that answers to the message may act and may tell the object
// not to do its own handling (the undoer takes posted actions and the Undo command this way; the
// clipboard sees every event the application dispatches).

#include "FrameworkMessages.h"

class LAttachable;

class LAttachment {
public:
    explicit LAttachment(MessageT message = msg_AnyMessage, Boolean executeHost = true);
    LAttachment(const LAttachment&) = delete;
    LAttachment& operator=(const LAttachment&) = delete;
    // Leaves the host it is attached to.
    virtual ~LAttachment();

    // Runs ExecuteSelf when the message is ours; returns whether the host should still do its
    // own handling.
    Boolean Execute(MessageT message, void* ioParam);

    MessageT GetMessage() const { return mMessage; }
    void SetMessage(MessageT message) { mMessage = message; }
    Boolean GetExecuteHost() const { return mExecuteHost; }
    void SetExecuteHost(Boolean executeHost) { mExecuteHost = executeHost; }
    LAttachable* GetOwnerHost() const { return mOwnerHost; }

protected:
    virtual void ExecuteSelf(MessageT message, void* ioParam);

private:
    friend class LAttachable;
    MessageT mMessage;
    Boolean mExecuteHost;
    LAttachable* mOwnerHost = nullptr;
};
