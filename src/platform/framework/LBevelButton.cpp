/*
 * Turns a click into one of four results: a popup menu if the button has items, otherwise a
 * broadcast, a flip or a lasting on, as the behavior says. The constructor reads the choice from
 * the pane description and rejects values it cannot use. Menu choices are kept in
 * mCurrentMenuItem, apart from the control's value.
 */
#include "LBevelButton.h"

#include "LMenu.h"
#include "LRadioGroupView.h"
#include "LWindow.h"
#include "PopupMenuService.h"
#include "StColorPenState.h"
#include "StTextState.h"

LBevelButton::LBevelButton(const SPaneDescription& d) : LControl(d) {
    const std::string behavior = d.reader.GetText("behavior", "push");
    if (behavior == "push") {
        mBehavior = EBehavior::Push;
    } else if (behavior == "toggle") {
        mBehavior = EBehavior::Toggle;
    } else if (behavior == "sticky") {
        mBehavior = EBehavior::Sticky;
    } else {
        d.reader.Fail("field \"behavior\" should be \"push\", \"toggle\" or \"sticky\"");
    }
    BecomeOnOff(d.reader);
    if (LMenu::ReadPopupItems(d.reader, mMenuItems)) {
        if (mMenuItems.empty()) {
            d.reader.Fail("the popup menu has no items");
        }
        const SInt32 item = d.reader.GetLong("menuItem", 1);
        // Items count from 1, so a menu of three accepts 1 to 3. The test comes before the
        // narrowing to SInt16, which could otherwise turn 65537 into 1.
        if (item < 1 || size_t(item) > mMenuItems.size()) {
            d.reader.Fail("field \"menuItem\" is not an item of the menu");
        }
        mCurrentMenuItem = SInt16(item);
    }
}

void LBevelButton::SetValue(SInt32 value) {
    const SInt32 old = mValue;
    LControl::SetValue(value);
    // Only the step from off to on reaches the radio group; a click on a button already on, or
    // turning it off, does not.
    if (mBehavior == EBehavior::Sticky && old == 0 && mValue != 0) {
        LRadioGroupView::ControlTurnedOn(this);
    }
}

void LBevelButton::SetCurrentMenuItem(SInt16 item) {
    if (item >= 1 && size_t(item) <= mMenuItems.size() && item != mCurrentMenuItem) {
        mCurrentMenuItem = item;
        Refresh();
    }
}

void LBevelButton::SetFaceDrawer(FaceDrawer drawer) {
    mFaceDrawer = std::move(drawer);
    Refresh();
}

void LBevelButton::DrawSelf() {
    LControl::DrawSelf();
    if (mFaceDrawer) {
        StColorPenState penState;
        StTextState textState;
        // The pen state is saved before this reset, so the drawer starts from a normal pen and the
        // earlier one returns when the block ends.
        StColorPenState::Normalize();
        Rect frame;
        CalcLocalFrameRect(frame);
        mFaceDrawer(frame);
    }
}

void LBevelButton::HotSpotResult(SInt16) {
    if (HasPopupMenu()) {
        PopUpMenu();
        return;
    }
    switch (mBehavior) {
    case EBehavior::Push:
        BroadcastValueMessage();
        break;
    case EBehavior::Toggle:
        SetValue(mValue != 0 ? 0 : 1);
        break;
    case EBehavior::Sticky:
        SetValue(1);
        break;
    }
}

void LBevelButton::PopUpMenu() {
    Rect frame;
    CalcPortFrameRect(frame);
    // A Point holds the vertical coordinate first: this is the lower left corner of the button.
    Point below{frame.bottom, frame.left};
    if (const LWindow* window = LWindow::FetchWindowObject(GetMacPort())) {
        window->PortToGlobalPoint(below);
    }
    const SInt16 chosen = PopUpMenuSelect(mMenuItems, below, mCurrentMenuItem);
    // Zero means nothing was chosen, so the current item stays and nothing is broadcast.
    if (chosen == 0) {
        return;
    }
    SetCurrentMenuItem(chosen);
    if (mValueMessage != 0) {
        // Choosing the current item again still broadcasts. Listeners get a pointer to this local,
        // valid only during the call.
        SInt32 item = chosen;
        BroadcastMessage(mValueMessage, &item);
    }
}

SControlLook LBevelButton::MakeLook() const {
    SControlLook look = LControl::MakeLook();
    look.hasMenu = HasPopupMenu();
    return look;
}
