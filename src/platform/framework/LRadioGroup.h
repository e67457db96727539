#pragma once
// A radio group of controls that need not share a view (the main palette's mode buttons): it
// listens to its members, and when one turns on, the member that was on turns off and so
// broadcasts its own message with the value 0. Members tell it of changes through their value
// messages, so each needs one. The group hangs on a window as an attachment, which owns it; a
// window description lists its groups as "radioGroups": [{"controls": [pane IDs]}, …].

#include "LAttachment.h"
#include "LListener.h"

#include <vector>

class LControl;
class LView;

class LRadioGroup : public LAttachment, public LListener {
public:
    LRadioGroup() = default;

    // The first member added that is on becomes the current one; any other member that is on
    // then is turned off.
    void AddControl(LControl* control);
    // The member that is on; nullptr when none is.
    LControl* GetCurrentRadio() const;
    PaneIDT GetCurrentRadioID() const;

    void ListenToMessage(MessageT message, void* ioParam) override;

    // Makes the groups that the window description lists under "radioGroups" and hangs them on
    // view; a listed pane that is not a control throws badFormatErr naming the description.
    static void MakeGroupsFromDescription(const class ResourceReader& description, LView* view);

private:
    // The members still alive (a destroyed control leaves its listeners).
    std::vector<LControl*> LiveMembers() const;

    std::vector<LControl*> mMembers;
    LControl* mCurrent = nullptr;
};
