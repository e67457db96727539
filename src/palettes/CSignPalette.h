#pragma once
// What every sign palette shares: each button's message names the sign it makes, and a click
// runs the placement sequence: empty the placement queue, deselect the score's signs (some
// palettes keep the selection), turn the main palette's placing button on, queue the new sign at
// the front of gPlacementList when the message names one, and hide the palette when
// gClosePalettes is on (also when no sign was made).
//
// The palette listens to the controls of the control list numbered like its window description,
// and each of those buttons shows the sign it makes as its face and its name as its tool tip.

#include "CTanzoPalette.h"

#include <string>

class CSymbol;
class LView;

class CSignPalette : public CTanzoPalette {
public:
    // windowID: the palette's window description, whose number its control list shares.
    // deselects: whether a click deselects the score's signs before queueing the new one.
    CSignPalette(const SPaneDescription& description, ResIDT windowID, bool deselects);

    void ListenToMessage(MessageT message, void* ioParam) override;

    // The new sign a message names, outside any view; nullptr when it names none.
    virtual CSymbol* MakeSign(MessageT message) const = 0;
    // What the button sending message is called where the pointer rests on it, for a button
    // whose window description gives no name: the sign's own name where the palette knows one,
    // else nothing.
    virtual std::string ButtonName(MessageT message) const;

    ResIDT GetWindowID() const { return mWindowID; }
    bool DeselectsAll() const { return mDeselects; }

protected:
    void FinishCreateSelf() override;
    // Links this palette to the controls of control list listID inside view and gives each of
    // those buttons the face of the sign its message makes.
    void ListenToButtonsOf(LView& view, ResIDT listID);
    // The glyph sign of a palette identifier at size points (times the magnification).
    static CSymbol* MakeGlyphSign(MessageT id, SInt16 size);
    // Whether Shift was held at the last click on an event button, read from gLastMouseEvent;
    // the record's modifiers and point are cleared, so that a later message that no click
    // recorded is never taken for a Shift-click.
    static bool TakeShiftOfLastClick();

private:
    ResIDT mWindowID;
    bool mDeselects;
};
