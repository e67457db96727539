#pragma once
// Applies a feature action to a text engine instance for the life of the object and puts the old
// state back at its end. Raises "asrt" when there is no instance.

#include "WText.h"

class StFeatureFlag {
public:
    StFeatureFlag(SInt16 feature, SInt16 action, WEReference we);
    StFeatureFlag(SInt16 feature, SInt16 action, WText* text);
    ~StFeatureFlag();
    StFeatureFlag(const StFeatureFlag&) = delete;
    StFeatureFlag& operator=(const StFeatureFlag&) = delete;

private:
    SInt16 mFeature;
    SInt16 mOldState;
    WEReference mWE;
};
