/*
 * Unlinks a dying listener from its broadcasters.
 */
#include "LListener.h"

#include "LBroadcaster.h"

LListener::~LListener() {
    LBroadcaster* broadcaster = nullptr;
    while (mBroadcasters.FetchItemAt(1, broadcaster)) {
        // The loop fetches item 1 each time, so this call must shorten mBroadcasters.
        broadcaster->RemoveListener(this);
    }
}

Boolean LListener::HasBroadcaster(const LBroadcaster* broadcaster) const {
    return mBroadcasters.ContainsItem(const_cast<LBroadcaster*>(broadcaster));
}
