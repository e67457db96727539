#pragma once
// Receives the messages of the broadcasters it was added to. Destroying either side unlinks it
// from the other.

#include "MacTypes.h"
#include "TArray.h"

class LBroadcaster;

class LListener {
public:
    LListener() = default;
    LListener(const LListener&) = delete;
    LListener& operator=(const LListener&) = delete;
    virtual ~LListener();

    virtual void ListenToMessage(MessageT message, void* ioParam) = 0;

    void StartListening() { mIsListening = true; }
    void StopListening() { mIsListening = false; }
    Boolean IsListening() const { return mIsListening; }
    Boolean HasBroadcaster(const LBroadcaster* broadcaster) const;

private:
    friend class LBroadcaster;
    TArray<LBroadcaster*> mBroadcasters;
    Boolean mIsListening = true;
};
