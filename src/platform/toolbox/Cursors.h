#pragma once
// The mouse cursor: the standard shapes, cursors from 'CURS' resources, and hiding it while the
// user types. The host shows it; without a host only the state is kept (tests read it).

#include "ResourceTypes.h"

enum : SInt16 { iBeamCursor = 1, crossCursor = 2, plusCursor = 3, watchCursor = 4 };

enum class ECursorKind { Arrow, IBeam, Cross, Plus, Watch, Custom };

using CursPtr = const Cursor*;

// The arrow, shown.
void InitCursor();
// nullptr is the arrow.
void SetCursor(CursPtr cursor);
// A standard shape (iBeamCursor … watchCursor) or 'CURS' id; nullptr and ResError() resNotFound
// when there is none. The cursor stays valid for the program's life.
CursPtr GetCursor(ResIDT id);
// Hides the cursor until the mouse moves.
void ObscureCursor();
void HideCursor();
void ShowCursor();

ECursorKind GetCursorKind();
// How many HideCursor calls wait for their ShowCursor.
int GetCursorHideLevel();
// The custom cursor set last (nullptr for the standard shapes).
CursPtr GetCustomCursor();

class CursorDisplay {
public:
    virtual ~CursorDisplay() = default;
    virtual void Show(ECursorKind shape, CursPtr custom) = 0;
    virtual void Obscure() = 0;
    virtual void SetHidden(bool hidden) = 0;

    // nullptr: none. The caller keeps ownership.
    static void Install(CursorDisplay* display);
};
