#pragma once
// What a class constructor gets when a window description is read: the description of one pane
// (its base fields first: class, id, frame, visible, enabled, bindings, userCon; then the
// class's own fields by name), the view it goes into and the commander that fields and other
// commanders made inside it take as super commander.

#include "LCommander.h"
#include "PaneTypes.h"
#include "ResourceReader.h"

struct SPaneDescription {
    const ResourceReader& reader;
    LView* superView = nullptr;
    LCommander* commander = nullptr;
};

// The base fields of every pane. frame is [left, top, width, height] in the superview's image.
SPaneInfo ReadPaneInfo(const SPaneDescription& description);
// The image fields of views: imageSize [w, h] (default: the frame's size), scrollPos [h, v],
// scrollUnit [h, v], reconcileOverhang.
SViewInfo ReadViewInfo(const SPaneDescription& description);
