#pragma once
// The drag of the selection belongs to the document, above the signs and the score that start
// it: the document installs the drag here when the program starts.

#include "Events.h"

namespace USelectionDrag {

// Runs the drag of gSelectionList from mouseDown until the button is released; true when the
// selection was dropped on the trash.
using Handler = bool (*)(const EventRecord& mouseDown);

void SetHandler(Handler handler);
// Without a handler nothing is dragged.
bool Run(const EventRecord& mouseDown);

} // namespace USelectionDrag
