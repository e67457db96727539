#pragma once
// The marquee the score selects with: its selection hooks do nothing; the caller selects the
// signs inside the last rectangle when the button is released.

#include "CMarquee.h"

class CSymbolMarquee : public CMarquee {
public:
    Boolean SelectionChanged() override { return false; }
    void UpdateSelection(const SRect32&) override {}
    virtual Rect Rect32ToRect(const SRect32& r) const { return Rect{r.top, r.left, r.bottom, r.right}; }
};
