#include "BodySignConversion.h"

void TakeOverGlyphSign(CNonStretchSymbol& to, const CNonStretchSymbol& from, SInt32 userCon) {
    to.SetPaneID(from.GetPaneID());
    to.AttachToStaff(from.GetStaffNumber());
    to.SetColor(from.GetColor());
    // A new empty sign has no size of its own; from's keeps the sign as large as it was.
    to.SetSize(from.GetSize());
    SBooleanRect binding;
    from.GetFrameBinding(binding);
    to.SetFrameBinding(binding);
    to.SetUserCon(userCon);
    if (LView* super = from.GetSuperView()) {
        to.PutInside(super, false);
    }
    to.SetFrameToCharWidth(false);
    if (from.GetMask() != 0) {
        to.SetMask(from.GetMask());
    }
    // The white box (or the bare glyph) goes where from's was.
    Rect fromFrame;
    from.CalcPortFrameRect(fromFrame);
    Rect toFrame;
    to.CalcPortFrameRect(toFrame);
    to.MoveBy(fromFrame.left - toFrame.left, fromFrame.top - toFrame.top, false);
    to.Refresh();
    if (!to.IsVisible()) {
        to.Show();
    }
}
