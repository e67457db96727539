#pragma once
// The print loop: for each page the print printSpec asks for, the program says which panel prints on
// it, and the panel is drawn through the vector device onto a new sheet. Pages go out in the
// order of their numbers, each with the panel the program chose; the printer is Qt's, or a PDF
// file when the printSpec names one (that works without a window system): the PDF is made in
// memory and written whole through UFiles::ReplaceFile.

#include "GrafPort.h"
#include "LPrintSpec.h"
#include "PanelSpec.h"
#include "UFiles.h"

#include <memory>

class QPainter;
class VectorFrames;

class PrintPanelSource {
public:
    virtual ~PrintPanelSource() = default;
    virtual UInt32 CountPages() const = 0;
    virtual void PageToPanel(UInt32 page, PanelSpec& outPanel) const = 0;
    // Draws the panel with the printer's port current; its local coordinates put the printable
    // part of the sheet at pageRect. Both are in the source's units (see UnitsPerPoint).
    virtual void PrintPanel(const PanelSpec& panel, const Rect& pageRect) = 0;
    // How many of the source's units make one point of paper: a source drawn larger than it
    // prints (a magnified score) gives its magnification, and every sheet is drawn scaled down.
    virtual double UnitsPerPoint() const { return 1.0; }
};

namespace UPrintJob {

// Prints pages firstPage .. min(lastPage, CountPages()) of the source, copies times. ioErr when the
// printer cannot be opened; a PDF file that cannot be written fails as ReplaceFile says, and any
// file of that name is left as it was.
FileResult Print(const LPrintSpec& printSpec, PrintPanelSource& source);

// How much a painter whose device has dotsPerInch is scaled so that it draws in the source's units.
double SheetScale(double dotsPerInch, const PrintPanelSource& source);
// Draws the sheet of page through the vector device: the painter is scaled by SheetScale and its
// origin is the paper's top-left. The sheets of one job share frames. Exceptions of the source's
// drawing pass on, with the current port put back.
void DrawSheet(QPainter& painter, const LPrintSpec& printSpec, PrintPanelSource& source, UInt32 page,
               const std::shared_ptr<VectorFrames>& frames);

} // namespace UPrintJob
