/*
 * Takes a floor plan off its score's list when it is destroyed.
 */
#include "CFloorplan.h"

#include "CScore.h"

CFloorplan::~CFloorplan() {
    if (CScore* score = GetScore()) {
        score->RemoveFloorplan(this);
    }
}
