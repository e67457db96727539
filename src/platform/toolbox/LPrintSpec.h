#pragma once
// What a print job needs to know: the paper and its printable part, the pages asked for, copies,
// and where the output goes. The page-setup and print dialogs edit it; documents keep one.
// Rectangles are in points (1/72 inch) with the printable part's top-left at (0, 0), so the paper
// rectangle reaches into negative coordinates by the margins.

#include "MacTypes.h"

#include <string>

struct LPrintSpec {
    Rect paperRect{0, 0, 792, 612}; // US Letter, portrait
    Rect pageRect{0, 0, 792, 612};  // the printable part
    UInt32 firstPage = 1;
    UInt32 lastPage = 9999;
    UInt16 copies = 1;
    std::string printerName; // empty: the default printer
    std::string outputFile;  // a PDF file instead of a printer when not empty (UTF-8 path)
    std::string jobName;     // the print job's (and a PDF's) title, UTF-8; empty: none
    // The PDF file the print dialog proposes for printing into a file (UTF-8 path); empty: the
    // dialog's own proposal.
    std::string proposedFile;

    // The paper's margins around the printable part: top, left, bottom and right.
    Rect Margins() const {
        return Rect{-paperRect.top, -paperRect.left, paperRect.bottom - pageRect.bottom,
                    paperRect.right - pageRect.right};
    }

    friend bool operator==(const LPrintSpec&, const LPrintSpec&) = default;
};
