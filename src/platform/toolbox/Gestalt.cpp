/*
 * Answers a single selector; a null response still returns 0, so callers can merely probe.
 */
#include "Gestalt.h"

OSErr Gestalt(OSType selector, SInt32* response) {
    if (selector != gestaltSystemVersion) {
        return gestaltUndefSelectorErr;
    }
    if (response != nullptr) {
        *response = 0x1000;
    }
    return 0;
}
