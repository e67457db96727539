#pragma once
// Sends messages to its listeners at once, in the order they were added. Broadcasting is
// re-entrant: a listener may broadcast, add or remove listeners (itself included) or be destroyed
// during a broadcast; a listener removed during a broadcast hears nothing more of it.

#include "MacTypes.h"
#include "TArray.h"

class LListener;

class LBroadcaster {
public:
    LBroadcaster() = default;
    LBroadcaster(const LBroadcaster&) = delete;
    LBroadcaster& operator=(const LBroadcaster&) = delete;
    virtual ~LBroadcaster();

    // Never holds the same listener twice.
    void AddListener(LListener* listener);
    void RemoveListener(LListener* listener);
    Boolean HasListener(const LListener* listener) const;
    SInt32 CountListeners() const { return mListeners.GetCount(); }

    void StartBroadcasting() { mIsBroadcasting = true; }
    void StopBroadcasting() { mIsBroadcasting = false; }
    Boolean IsBroadcasting() const { return mIsBroadcasting; }

    virtual void BroadcastMessage(MessageT message, void* ioParam = nullptr);

private:
    TArray<LListener*> mListeners;
    Boolean mIsBroadcasting = true;
};
