#pragma once
// While one lives, the places of a pane and of every pane inside it are kept, and put back when it
// goes (each pane's RestorePlace with what its SavePlace wrote): a printout that draws the panes
// into the printer's port leaves them, and the text engines among them, as it found them. A pane
// that dies meanwhile is passed over.

#include "LHandleStream.h"
#include "TPaneRef.h"

#include <vector>

class StPanePlaces {
public:
    explicit StPanePlaces(LPane& root);
    ~StPanePlaces();
    StPanePlaces(const StPanePlaces&) = delete;
    StPanePlaces& operator=(const StPanePlaces&) = delete;

private:
    void Save(LPane& pane);

    struct SPlace {
        TPaneRef<LPane> pane;
        SInt32 start = 0;
    };
    std::vector<SPlace> mPlaces;
    LHandleStream mStream;
};
