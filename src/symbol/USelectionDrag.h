#pragma once
// The drag of the selection belongs to the document, above the signs and the score that start
// it: the document installs the drag here when the program starts.

#include "Events.h"

namespace USelectionDrag {

// Runs the drag of gSelectionList from mouseDown until the drop. There is no trash to drop signs
// on here: a drop outside the program's windows leaves the signs where they are.
using Handler = void (*)(const EventRecord& mouseDown);

void SetHandler(Handler handler);
// Without a handler nothing is dragged.
void Run(const EventRecord& mouseDown);

} // namespace USelectionDrag
