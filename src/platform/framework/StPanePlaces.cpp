#include "StPanePlaces.h"

#include "LView.h"

StPanePlaces::StPanePlaces(LPane& root) {
    Save(root);
}

void StPanePlaces::Save(LPane& pane) {
    mPlaces.push_back(SPlace{&pane, mStream.GetMarker()});
    pane.SavePlace(mStream);
    if (auto* view = dynamic_cast<LView*>(&pane)) {
        for (LPane* sub : view->GetSubPanes()) {
            Save(*sub);
        }
    }
}

StPanePlaces::~StPanePlaces() {
    for (const SPlace& place : mPlaces) {
        LPane* pane = place.pane.Get();
        if (pane == nullptr) {
            continue;
        }
        try {
            mStream.SetMarker(place.start, streamFrom_Start);
            pane->RestorePlace(mStream);
        } catch (const LException&) {
            // A place that cannot be put back leaves its pane as the printout left it; the others
            // are still put back.
        }
    }
}
