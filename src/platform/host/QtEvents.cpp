/*
 * Turns Qt mouse and key events into event records, stamping each with the current tick count and
 * with modifier bits from one shared mapping. Key translation tries a table of special keys first,
 * then letters held with a command or control modifier, and last the typed text as Mac Roman. The
 * functions keep no state between calls.
 */
#include "QtEvents.h"

#include "MacRoman.h"
#include "TickClock.h"

#include <QKeyEvent>
#include <QMouseEvent>

UInt16 ModifiersFromQt(Qt::KeyboardModifiers modifiers) {
    UInt16 bits = 0;
    if (modifiers & Qt::ControlModifier) {
        bits |= cmdKey;
    }
    if (modifiers & Qt::ShiftModifier) {
        bits |= shiftKey;
    }
    if (modifiers & Qt::AltModifier) {
        bits |= optionKey;
    }
    if (modifiers & Qt::MetaModifier) {
        bits |= controlKey;
    }
    return bits;
}

// Must pair keys with the same bits as ModifiersFromQt: the event source's filter sets or clears
// this bit on top of that function's result when the modifier key itself goes down or up.
UInt16 ModifierOfKey(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Control:
        return cmdKey;
    case Qt::Key_Shift:
        return shiftKey;
    case Qt::Key_Alt:
        return optionKey;
    case Qt::Key_Meta:
        return controlKey;
    default:
        return 0;
    }
}

EventRecord EventRecordFromMouse(const QMouseEvent& event) {
    EventRecord record;
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        record.what = mouseDown;
        break;
    case QEvent::MouseButtonRelease:
        record.what = mouseUp;
        break;
    default:
        record.what = nullEvent;
        break;
    }
    const QPoint global = event.globalPosition().toPoint();
    // Point takes the vertical coordinate first, so y comes before x.
    record.where = Point{global.y(), global.x()};
    record.when = TickCount();
    record.modifiers = ModifiersFromQt(event.modifiers());
    // Qt leaves the button just released out of buttons(), so releasing the left button sets the
    // bit and pressing it does not.
    if (!(event.buttons() & Qt::LeftButton)) {
        record.modifiers |= btnState; // set while the button is up
    }
    return record;
}

namespace {

// One row of the lookup below: a Qt key with the character and key code it yields. Escape and
// Clear share character 27, so only the key code tells them apart.
struct SpecialKey {
    int qtKey;
    UInt8 character;
    UInt8 keyCode;
};

// Keys the program tests by character code (and keypad Clear also by key code).
constexpr SpecialKey kSpecialKeys[] = {
    {Qt::Key_Home, 1, 0x73},      {Qt::Key_Enter, 3, 0x4C},     {Qt::Key_End, 4, 0x77},
    {Qt::Key_Backspace, 8, 0x33}, {Qt::Key_Tab, 9, 0x30},       {Qt::Key_Backtab, 9, 0x30},
    {Qt::Key_PageUp, 11, 0x74},   {Qt::Key_PageDown, 12, 0x79}, {Qt::Key_Return, 13, 0x24},
    {Qt::Key_Escape, 27, 0x35},   {Qt::Key_Clear, 27, 0x47},    {Qt::Key_Left, 28, 0x7B},
    {Qt::Key_Right, 29, 0x7C},    {Qt::Key_Up, 30, 0x7E},       {Qt::Key_Down, 31, 0x7D},
    {Qt::Key_Delete, 127, 0x75},
};

} // namespace

bool EventRecordFromKey(const QKeyEvent& event, EventRecord& outEvent) {
    UInt8 character = 0;
    UInt8 keyCode = 0;
    bool found = false;
    for (const SpecialKey& special : kSpecialKeys) {
        if (special.qtKey == event.key()) {
            character = special.character;
            keyCode = special.keyCode;
            found = true;
            break;
        }
    }
    const UInt16 modifiers = ModifiersFromQt(event.modifiers());
    // Tested before the text is used. Ctrl+Shift+C has offset 2 and gives 'C', Ctrl+C gives 'c';
    // the key code stays 0.
    if (!found && (modifiers & (cmdKey | controlKey)) != 0 && event.key() >= Qt::Key_A &&
        event.key() <= Qt::Key_Z) {
        // With Ctrl held the text is a control character; command keys want the letter.
        const int offset = event.key() - Qt::Key_A;
        character = static_cast<UInt8>(((modifiers & shiftKey) != 0 ? 'A' : 'a') + offset);
        found = true;
    }
    if (!found) {
        const std::string bytes = Utf8ToMacRoman(event.text().toStdString());
        // Only a single Mac Roman byte fits the message; a key without text gives none and is
        // refused, with outEvent left untouched.
        if (bytes.size() != 1) {
            return false;
        }
        character = static_cast<UInt8>(bytes[0]);
    }
    outEvent = EventRecord();
    outEvent.what = event.isAutoRepeat() ? autoKey : keyDown;
    // Escape, character 27 (0x1B) and key code 0x35, becomes 0x351B.
    outEvent.message = UInt32(character) | (UInt32(keyCode) << 8);
    outEvent.when = TickCount();
    outEvent.modifiers = modifiers | btnState;
    return true;
}
