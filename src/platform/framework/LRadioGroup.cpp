/*
 * Turns the old member off when another turns on: a member's message starts a search for a live
 * member that is on besides the current one. The group does not own its controls, so stored
 * pointers are dereferenced only after LiveMembers has found them still registered as
 * broadcasters.
 */
#include "LRadioGroup.h"

#include "LControl.h"
#include "LView.h"
#include "ResourceReader.h"

#include <algorithm>
#include <string>

void LRadioGroup::AddControl(LControl* control) {
    if (control == nullptr || std::find(mMembers.begin(), mMembers.end(), control) != mMembers.end()) {
        return;
    }
    mMembers.push_back(control);
    control->AddListener(this);
    if (control->GetValue() != 0) {
        if (GetCurrentRadio() == nullptr) {
            mCurrent = control;
        } else {
            control->SetValue(0);
        }
    }
}

std::vector<LControl*> LRadioGroup::LiveMembers() const {
    std::vector<LControl*> live;
    for (LControl* member : mMembers) {
        if (HasBroadcaster(member)) {
            live.push_back(member);
        }
    }
    return live;
}

LControl* LRadioGroup::GetCurrentRadio() const {
    const std::vector<LControl*> live = LiveMembers();
    // The address is looked up before GetValue is called, so a destroyed current member gives
    // nullptr, as does one that has since been turned off.
    return std::find(live.begin(), live.end(), mCurrent) != live.end() && mCurrent->GetValue() != 0 ? mCurrent
                                                                                                    : nullptr;
}

PaneIDT LRadioGroup::GetCurrentRadioID() const {
    const LControl* current = GetCurrentRadio();
    return current != nullptr ? current->GetPaneID() : PaneIDT_Unspecified;
}

void LRadioGroup::ListenToMessage(MessageT, void*) {
    LControl* old = GetCurrentRadio();
    for (LControl* member : LiveMembers()) {
        if (member != old && member->GetValue() != 0) {
            // Set before the old member goes off, since its message comes back into this method.
            // With A on and B just turned on, the nested call already sees B as current, finds no
            // other member on and changes nothing.
            mCurrent = member;
            if (old != nullptr) {
                old->SetValue(0); // broadcasts the old member's off message
            }
            return;
        }
    }
}

void LRadioGroup::MakeGroupsFromDescription(const ResourceReader& description, LView* view) {
    if (!description.Has("radioGroups")) {
        return;
    }
    for (const ResourceReader& entry : description.GetList("radioGroups")) {
        auto* group = new LRadioGroup;
        view->AddAttachment(group); // owns it from here on, also when a member is missing
        if (!entry.Has("controls")) {
            entry.Fail("field \"controls\" is missing");
        }
        for (SInt32 id : entry.GetLongList("controls")) {
            // The cast gives null for an unknown ID as well as for a pane of another type, so both
            // fail with the same text.
            auto* control = dynamic_cast<LControl*>(view->FindPaneByID(id));
            if (control == nullptr) {
                entry.Fail("radio group member " + std::to_string(id) + " is not a control");
            }
            group->AddControl(control);
        }
    }
}
