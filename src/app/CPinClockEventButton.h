#pragma once
// The clock face of the pins palette: it shows a pin glyph in its centre, and pressing it turns
// the pin waiting first in the placement queue towards the mouse, around the clock's centre, for
// as long as the button is held. With nothing queued, a click first queues a copy of the clock's
// pin (scaled to the magnification) and turns it once towards the click. Like every event button
// it copies the mouse-down into gLastMouseEvent and, released inside, broadcasts its message.
//
// Angles are whole degrees clockwise from straight up about the frame's centre, scaled to the
// frame's proportions (PtToAngle); the pin picks the direction whose sector holds the angle.

#include "CEventButton.h"

class CRotator;
class CSymbol;

// What the clock asks of the pin signs; the pin kind installs it. Without it no sign counts as a
// pin: the clock shows nothing and turns nothing.
struct SPinClockPinKind {
    // A pin, of the pin class or one derived from it.
    bool (*isPin)(const CSymbol& sign) = nullptr;
    // Of the pin class itself, not a derived one.
    bool (*isExactlyPin)(const CSymbol& sign) = nullptr;
    // Turns the pin to the direction the angle selects, without refreshing it.
    void (*rotateToAngle)(CRotator& pin, SInt16 angle) = nullptr;
};

class CPinClockEventButton : public CEventButton {
public:
    static constexpr ClassIDT class_ID = FourCC("Pceb");
    // The glyph size of the clock's own pin.
    static constexpr SInt16 kClockPinSize = 16;
    // The square in the centre that the pin glyph is drawn in.
    static constexpr SInt32 kCentreHalf = 10;

    explicit CPinClockEventButton(const SPaneDescription& description) : CEventButton(description) {}
    ~CPinClockEventButton() override;
    CPinClockEventButton(const CPinClockEventButton&) = delete;
    CPinClockEventButton& operator=(const CPinClockEventButton&) = delete;
    ClassIDT GetClassID() const override { return class_ID; }

    static void InstallPinKind(const SPinClockPinKind& kind);

    // Shows a copy of pin at glyph size 16 in place of the shown one; nullptr shows none. The
    // caller refreshes the button.
    void SetPin(CSymbol* pin);
    // The pin shown (owned by the clock), or nullptr.
    CRotator* GetPin() const { return mPin; }
    // Turns the sign waiting first in the queue to the angle when it is a pin and answers it;
    // nullptr when the queue is empty or its first sign is no pin.
    CRotator* UpdateQueuedPin(SInt16 angle);

    // The centre square of a frame.
    static Rect CentreSquare(const Rect& frame);
    // The pen position that centres a glyph of the given width and font line height at (cx, cy).
    static Point GlyphPen(SInt32 cx, SInt32 cy, SInt16 charWidth, SInt16 lineHeight);

protected:
    // The face graphic, then the pin glyph in the erased centre square.
    void DrawGraphic(ResIDT id) override;
    Boolean TrackHotSpot(SInt16 hotSpot, Point localPoint, SInt16 modifiers) override;
    // While the mouse is inside, turns the queued pin towards it and shows it; repaints the centre
    // when the glyph changed or hotSpot is not 0. A queued sign that is not exactly a pin blanks
    // the centre.
    void HotSpotAction(SInt16 hotSpot, Boolean currInside, Boolean prevInside) override;

private:
    CRotator* mPin = nullptr;
};
