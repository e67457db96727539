#pragma once
// Translation of Qt input into the event records the program reads. Command is Ctrl, Shift is
// Shift, Option is Alt, Control is Meta.

#include "Events.h"

#include <QEvent>
#include <Qt>

class QKeyEvent;
class QMouseEvent;

UInt16 ModifiersFromQt(Qt::KeyboardModifiers modifiers);
// The modifier bit a modifier key stands for, 0 for other keys.
UInt16 ModifierOfKey(int qtKey);
// mouseDown or mouseUp at the global location; nullEvent for other mouse events.
EventRecord EventRecordFromMouse(const QMouseEvent& event);
// keyDown (autoKey when repeated): character code in the low byte of the message, key code in the
// next. False for keys that give no character (modifier keys, function keys).
bool EventRecordFromKey(const QKeyEvent& event, EventRecord& outEvent);
