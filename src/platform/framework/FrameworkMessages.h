#pragma once
// Command numbers the framework itself knows, and the messages it sends to attachments.

#include "MacTypes.h"

enum : CommandT {
    cmd_Nothing = 0,
    cmd_About = 1,
    cmd_New = 2,
    cmd_Open = 3,
    cmd_Close = 4,
    cmd_Save = 5,
    cmd_SaveAs = 6,
    cmd_Revert = 7,
    cmd_PageSetup = 8,
    cmd_Print = 9,
    cmd_Quit = 10,
    cmd_Undo = 11,
    cmd_Cut = 12,
    cmd_Copy = 13,
    cmd_Paste = 14,
    cmd_Clear = 15,
    cmd_SelectAll = 16,
    cmd_PrintOne = 17,
};

// Messages to attachments. Negative, so they never meet a program command number.
enum : MessageT {
    msg_Nothing = 0,
    msg_AnyMessage = -1,
    msg_Event = -810,         // param: EventRecord* of every event the application dispatches
    msg_KeyPress = -811,      // param: const EventRecord*
    msg_CommandStatus = -812, // param: SCommandStatus*
    msg_PostAction = -813,    // param: LAction* (may be nullptr)
    msg_DrawOrPrint = -814,   // param: const Rect* (frame); panes use it
    msg_Click = -815,         // param: SMouseDownEvent*; panes use it
    msg_AdjustCursor = -816,  // param: EventRecord*; panes use it
    msg_FinishCreate = -817,
};

// The question "is this command enabled, and how does its menu item look?" passed to attachments.
struct SCommandStatus {
    CommandT command = cmd_Nothing;
    Boolean* enabled = nullptr;
    Boolean* usesMark = nullptr;
    UInt16* mark = nullptr;
    Str255* name = nullptr;
};

// Answers of the quit and close questions.
enum : SInt32 {
    kAEAsk = 0x61736B20, // 'ask '
    kAEYes = 0x79657320, // 'yes '
    kAENo = 0x6E6F2020,  // 'no  '
};
