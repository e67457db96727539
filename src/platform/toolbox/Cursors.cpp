/*
 * Keeps the current cursor shape, the custom cursor and the hide level, and passes changes on to
 * the display if one is installed. Standard cursors are addresses in a fixed array, so setting one
 * maps its address back to a kind. A display installed later is not told the current state until
 * the next call.
 */
#include "Cursors.h"

#include "ResourceStore.h"

#include <map>
#include <memory>

namespace {

// Stand-ins for the standard shapes: the display recognises them by address.
const Cursor kStandard[5] = {};
ECursorKind sShape = ECursorKind::Arrow;
CursPtr sCustom = nullptr;
int sHideLevel = 0;
CursorDisplay* sDisplay = nullptr;

// Compares addresses, not contents. The cast needs ECursorKind to keep the order of kStandard:
// &kStandard[4] gives Watch.
ECursorKind ShapeOf(CursPtr cursor) {
    if (cursor == nullptr || cursor == &kStandard[0]) {
        return ECursorKind::Arrow;
    }
    for (int i = 1; i <= 4; ++i) {
        if (cursor == &kStandard[i]) {
            return static_cast<ECursorKind>(i);
        }
    }
    return ECursorKind::Custom;
}

} // namespace

void CursorDisplay::Install(CursorDisplay* display) {
    sDisplay = display;
}

void InitCursor() {
    sHideLevel = 0;
    if (sDisplay != nullptr) {
        sDisplay->SetHidden(false);
    }
    SetCursor(nullptr);
}

void SetCursor(CursPtr cursor) {
    const ECursorKind shape = ShapeOf(cursor);
    const CursPtr custom = shape == ECursorKind::Custom ? cursor : nullptr;
    sShape = shape;
    sCustom = custom;
    if (sDisplay != nullptr) {
        sDisplay->Show(sShape, sCustom);
    }
}

CursPtr GetCursor(ResIDT id) {
    if (id >= iBeamCursor && id <= watchCursor) {
        return &kStandard[id];
    }
    // The map owns its cursors through pointers, so a returned address survives later loads.
    // Misses are not kept and are looked up again.
    static std::map<ResIDT, std::unique_ptr<Cursor>> loaded;
    if (auto it = loaded.find(id); it != loaded.end()) {
        return it->second.get();
    }
    const std::optional<Cursor> cursor = ResourceStore::GetCursor(id);
    if (!cursor) {
        return nullptr;
    }
    return (loaded[id] = std::make_unique<Cursor>(*cursor)).get();
}

void ObscureCursor() {
    if (sDisplay != nullptr) {
        sDisplay->Obscure();
    }
}

void HideCursor() {
    // Calls nest: only the step from 0 to 1 hides.
    if (++sHideLevel == 1 && sDisplay != nullptr) {
        sDisplay->SetHidden(true);
    }
}

void ShowCursor() {
    // A surplus call at level 0 changes nothing, so the level never goes negative.
    if (sHideLevel > 0 && --sHideLevel == 0 && sDisplay != nullptr) {
        sDisplay->SetHidden(false);
    }
}

ECursorKind GetCursorKind() {
    return sShape;
}

CursPtr GetCustomCursor() {
    return sCustom;
}

int GetCursorHideLevel() {
    return sHideLevel;
}
