/*
 * Draws the titled frame by describing its place, visible part, title and enabled state in a
 * control look, which the current theme then paints into the pane's port.
 */
#include "LGroupBox.h"

#include "ControlTheme.h"

LGroupBox::LGroupBox(const SPaneDescription& d)
    : LView(ReadPaneInfo(d), ReadViewInfo(d)), mTitle(d.reader.GetString("title", Str255())) {}

void LGroupBox::DrawSelf() {
    GrafPtr port = GetMacPort();
    if (port == nullptr) {
        return;
    }
    SControlLook look;
    look.part = EControlPart::GroupBox;
    CalcPortFrameRect(look.portFrame);
    GetRevealedRect(look.portClip);
    look.title = mTitle;
    look.enabled = IsEnabled();
    ControlTheme::Current().Draw(*port, look);
}
