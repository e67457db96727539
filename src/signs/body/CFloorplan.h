#pragma once
// A floor plan: a score area inside the score whose subviews are the signs placed on it. Only
// what placing and grid alignment rely on exists so far; its record, grid, drawing and the
// floor-plan dialogs come with the floor plans themselves.

#include "CScoreArea.h"

class CFloorplan : public CScoreArea {
public:
    CFloorplan(LWindow* window, const SPaneInfo& paneInfo, const SViewInfo& viewInfo)
        : CScoreArea(window, paneInfo, viewInfo) {}
    // Leaves the floor-plan list of its score.
    ~CFloorplan() override;
};
