#include "StFeatureFlag.h"

namespace {
WEReference EngineOf(WText* text) {
    if (!text) {
        throw LException(err_Assertion, "no text");
    }
    const WEReference we = text->GetWEHandle();
    ThrowIfNoEngine(we);
    return we;
}
} // namespace

StFeatureFlag::StFeatureFlag(SInt16 feature, SInt16 action, WEReference we) : mFeature(feature), mWE(we) {
    ThrowIfNoEngine(we);
    mOldState = WEFeatureFlag(feature, action, we);
}

StFeatureFlag::StFeatureFlag(SInt16 feature, SInt16 action, WText* text)
    : StFeatureFlag(feature, action, EngineOf(text)) {}

StFeatureFlag::~StFeatureFlag() {
    // The instance may have gone meanwhile; then there is nothing to put back.
    WEFeatureFlag(mFeature, mOldState ? weBitSet : weBitClear, mWE);
}
