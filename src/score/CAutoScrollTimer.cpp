/*
 * Passes each tick to the score set as user data.
 */
#include "CAutoScrollTimer.h"

#include "CScore.h"

void CAutoScrollTimer::DoTask() {
    if (auto* score = static_cast<CScore*>(GetUserData())) {
        score->TimerCallback();
    }
}
