#pragma once
// Every tool window of the program: a floating window that also listens to the controls inside
// it, so a click on a palette button arrives as a message number in ListenToMessage. Its close
// box only hides it; the mouse shows the arrow over it. Sign palettes empty the placement queue
// and deselect the score's signs before they queue a new sign, and read the modifier keys held
// at the moment of the call (not those of the click that caused it).
//
// The sequence a sign palette follows for a click on one of its sign buttons, in this order:
// ClearPlacementList; MakeAllCold (some palettes keep the selection); CMainPalette::
// SetCurrentMode(650); build the sign for the message, if it names one; insert it at the front
// of gPlacementList; hide the palette when gClosePalettes is on (for every message).

#include "LListener.h"
#include "LWindow.h"
#include "PaneDescription.h"

class CTanzoPalette : public LWindow, public LListener {
public:
    // Virtual key codes of the modifier keys.
    static constexpr UInt16 kCommandKeyCode = 0x37;
    static constexpr UInt16 kShiftKeyCode = 0x38;
    static constexpr UInt16 kOptionKeyCode = 0x3A;
    static constexpr UInt16 kControlKeyCode = 0x3B;

    // A window description's window, floating unless the description says otherwise.
    explicit CTanzoPalette(const SPaneDescription& description);

    // Deselects every selected sign.
    virtual void MakeAllCold();
    // Empties the placement queue, destroying the signs that waited in it.
    virtual void ClearPlacementList();
    // Whether the key of the virtual key code is down now.
    virtual Boolean IsKeyPressed(UInt16 keyCode);
    virtual Boolean IsShiftPressed();
    virtual Boolean IsOptionPressed();
    virtual Boolean IsCommandPressed();
    virtual Boolean IsControlPressed();

    void ListenToMessage(MessageT message, void* ioParam) override;
    // Hides the window; a palette is never closed.
    void ClickInGoAway() override;
    void AdjustMouse(Point portMouse, const EventRecord& event, RgnHandle outMouseRgn) override;
};
