/*
 * Answers New and Open where the command chain reaches the application, reports both as enabled,
 * and leaves other commands to LApplication.
 */
#include "LDocApplication.h"

#include "LDocument.h"

void LDocApplication::StartUp() {
    // Calls ObeyCommand directly, so neither attachments nor the command's status are consulted.
    ObeyCommand(cmd_New, nullptr);
}

Boolean LDocApplication::ObeyCommand(CommandT command, void* ioParam) {
    switch (command) {
    case cmd_New:
        MakeNewDocument();
        return true;
    case cmd_Open:
        ChooseDocument();
        return true;
    default:
        return LApplication::ObeyCommand(command, ioParam);
    }
}

void LDocApplication::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark,
                                        UInt16& outMark, Str255& outName) {
    switch (command) {
    case cmd_New:
    case cmd_Open:
        outEnabled = true;
        break;
    default:
        LApplication::FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
        break;
    }
}
