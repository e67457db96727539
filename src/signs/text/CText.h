#pragma once
// A text sign. Only the factory of the text tool and its finishing step exist so far; editing,
// styles, records and drawing come with text signs and text editing.

#include "CStretchSymbol.h"

class CText : public CStretchSymbol {
public:
    using CStretchSymbol::CStretchSymbol;
    // Makes port current and a new text in view (which owns it): 2 sq + sq / 2 wide, 2 sq high,
    // user constant 'TxtV'.
    static CText* MakeText(GrafPtr port, LView* view);
    // Starts typing into the new text. Least form: nothing until texts have an editing pane.
    virtual void FinishCreateText() {}
};
