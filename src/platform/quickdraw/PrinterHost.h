#pragma once
// Platform-side link between print settings and Qt printers (the print job, the host's dialogs).

#include "LPrintSpec.h"

class QPrinter;

// Sets up the printer (paper, printable part, pages, copies, printer or PDF file) from the printSpec.
void ApplyPrintSpec(const LPrintSpec& printSpec, QPrinter& printer);
// Reads the printer's settings back into the printSpec.
void ReadPrintSpec(const QPrinter& printer, LPrintSpec& printSpec);
