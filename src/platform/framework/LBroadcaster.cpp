#include "LBroadcaster.h"

#include "LListener.h"

LBroadcaster::~LBroadcaster() {
    LListener* listener = nullptr;
    while (mListeners.FetchItemAt(1, listener)) {
        RemoveListener(listener);
    }
}

void LBroadcaster::AddListener(LListener* listener) {
    if (listener == nullptr || mListeners.ContainsItem(listener)) {
        return;
    }
    mListeners.AddItem(listener);
    listener->mBroadcasters.AddItem(this);
}

void LBroadcaster::RemoveListener(LListener* listener) {
    if (listener == nullptr || !mListeners.ContainsItem(listener)) {
        return;
    }
    mListeners.Remove(listener);
    listener->mBroadcasters.Remove(this);
}

Boolean LBroadcaster::HasListener(const LListener* listener) const {
    return mListeners.ContainsItem(const_cast<LListener*>(listener));
}

void LBroadcaster::BroadcastMessage(MessageT message, void* ioParam) {
    // Most broadcasts of a pane just made (every text read from a file tells of its text) have no
    // one to hear them: the walk's iterator would take an allocation to register for nothing.
    if (!mIsBroadcasting || mListeners.IsEmpty()) {
        return;
    }
    // The iterator follows removals, and it is told when the broadcaster itself dies.
    TArrayIterator<LListener*> iterator(mListeners);
    LListener* listener = nullptr;
    while (iterator.Next(listener)) {
        if (listener->IsListening()) {
            listener->ListenToMessage(message, ioParam);
        }
    }
}
