#pragma once
// A bevel button. "behavior": "push" broadcasts on each click; "toggle" flips between 0 and 1;
// "sticky" turns on and stays on (a radio group turns it off again).
//
// A bevel button with a popup menu ("menu": a 'MENU' number, or "items") shows the menu below
// itself when clicked; choosing an item makes it the current menu item ("menuItem" at first, 1 by
// default) and broadcasts the value message with the item number as the value. Its own value
// does not change.
//
// Its owner may give it a face (a picture of a tool, a glyph) drawn inside the bevel.

#include "LControl.h"

#include <functional>
#include <vector>

class LBevelButton : public LControl {
public:
    static constexpr ClassIDT class_ID = FourCC("bbut");
    enum class EBehavior { Push, Toggle, Sticky };

    explicit LBevelButton(const SPaneDescription& description);
    ClassIDT GetClassID() const override { return class_ID; }

    void SetValue(SInt32 value) override;
    EBehavior GetBehavior() const { return mBehavior; }

    // Draws the face after the bevel, with the port focused on the button and its frame given in
    // local coordinates; pen and text state are restored afterwards. Empty: the title only.
    using FaceDrawer = std::function<void(const Rect& localFrame)>;
    void SetFaceDrawer(FaceDrawer drawer);
    void DrawSelf() override;

    bool HasPopupMenu() const { return !mMenuItems.empty(); }
    const std::vector<Str255>& GetMenuItems() const { return mMenuItems; }
    SInt16 GetCurrentMenuItem() const { return mCurrentMenuItem; }
    // Marks the item without broadcasting; items outside the menu are ignored.
    void SetCurrentMenuItem(SInt16 item);

protected:
    void HotSpotResult(SInt16) override;
    EControlPart ThemePart() const override { return EControlPart::BevelButton; }
    SControlLook MakeLook() const override;

private:
    void PopUpMenu();

    EBehavior mBehavior = EBehavior::Push;
    std::vector<Str255> mMenuItems;
    SInt16 mCurrentMenuItem = 0;
    FaceDrawer mFaceDrawer;
};
