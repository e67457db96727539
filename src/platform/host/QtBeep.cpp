/*
 * Routes the beep handler to Qt, ignoring the handler's number argument.
 */
#include "QtBeep.h"

#include "SysBeep.h"

#include <QApplication>

void InstallQtBeep() {
    SetBeepHandler([](SInt16) { QApplication::beep(); });
}
