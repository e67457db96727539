/*
 * Keeps nested redirections as a stack linked through mOuter, so they must be destroyed in reverse
 * order. Only the innermost is in force: Of climbs a pane's superviews looking for its root, and a
 * pane outside that root gets nullptr.
 */
#include "StFocusRedirect.h"

#include "LPane.h"
#include "LView.h"

namespace {
const StFocusRedirect* sCurrent = nullptr;
const LPane* sRoot = nullptr;
} // namespace

StFocusRedirect::StFocusRedirect(const LPane& root, GrafPtr port, const Rect& area, Point at)
    : mRoot(root), mPort(port), mArea(area), mAt(at), mOuter(sCurrent) {
    sCurrent = this;
    sRoot = &mRoot;
}

StFocusRedirect::~StFocusRedirect() {
    sCurrent = mOuter;
    sRoot = mOuter != nullptr ? &mOuter->mRoot : nullptr;
}

const StFocusRedirect* StFocusRedirect::Of(const LPane& pane) {
    if (sCurrent == nullptr) {
        return nullptr;
    }
    for (const LPane* p = &pane; p != nullptr; p = p->GetSuperView()) {
        if (p == sRoot) {
            return sCurrent;
        }
    }
    return nullptr;
}

bool StFocusRedirect::IsRoot(const LPane& pane) {
    return &pane == sRoot;
}
