/*
 * Routes commands, status questions, key presses and posted actions up a tree of commanders,
 * giving the attachments at each level the chance to stop them before the virtual handler runs.
 * ChangeTarget is the single place that moves the shared target: it updates the on-duty flags
 * along the old and new paths and leaves latent links that RestoreTarget later follows down.
 * Destruction has a fixed order: the target moves up, the subs go, the default commander moves up,
 * and then the link to the super is cut.
 */
#include "LCommander.h"

#include "LAction.h"
#include "LPane.h"

#include <memory>
#include <vector>

LCommander* LCommander::sTarget = nullptr;
LCommander* LCommander::sDefaultCommander = nullptr;
Boolean LCommander::sUpdateCommandStatus = false;

// Commanders made one after another nest: the second goes below the first, unless
// SetDefaultCommander is called in between.
LCommander::LCommander() : LCommander(sDefaultCommander) {}

LCommander::LCommander(LCommander* super) {
    SetSuperCommander(super);
    sDefaultCommander = this;
}

LCommander::LCommander(SOutsideChain) {}

namespace {
// A pane inside a view is its view tree's: only the tree destroys it.
bool BelongsToViews(const LCommander* commander) {
    const auto* pane = dynamic_cast<const LPane*>(commander);
    return pane != nullptr && pane->GetSuperView() != nullptr;
}
} // namespace

void LCommander::EndCommanding() {
    // The life goes first, so that a SwitchTarget made from the hooks run below already resolves
    // to a commander above this one.
    mCommanderLife.reset();
    if (mOnDuty || sTarget == this) {
        // The target is this commander or below it: it goes up to the super commander, unasked.
        ChangeTarget(mSuperCommander, false);
    }
    // ChangeTarget sets latent links but does not clear them, so the super is made to forget this
    // way down here.
    if (mSuperCommander != nullptr && mSuperCommander->mLatentSub == this) {
        mSuperCommander->mLatentSub = nullptr;
    }
}

LCommander::~LCommander() {
    EndCommanding();
    LCommander* sub = nullptr;
    // Both branches shorten the list, so the count is read afresh on each turn and no iterator is
    // kept.
    while (mSubCommanders.FetchItemAt(mSubCommanders.GetCount(), sub)) {
        if (BelongsToViews(sub)) {
            sub->SetSuperCommander(nullptr); // leaves our list, and lives on outside the chain
        } else {
            delete sub; // leaves our list
        }
    }
    if (sDefaultCommander == this) { // checked after the subs, which hand the default up to us
        sDefaultCommander = mSuperCommander;
    }
    // Comes last because the steps above still read mSuperCommander.
    SetSuperCommander(nullptr);
}

// The walk goes on to the root instead of stopping at the first living commander. With field F in
// window W under document D, and W ended, F is living but the result is D. When the root has
// ended, the result is null.
LCommander* LCommander::LivingTarget(LCommander* commander) {
    LCommander* living = commander;
    for (LCommander* c = commander; c != nullptr; c = c->mSuperCommander) {
        if (c->HasEnded()) {
            living = c->mSuperCommander;
        }
    }
    return living;
}

Boolean LCommander::Contains(const LCommander* commander) const {
    for (const LCommander* c = commander; c != nullptr; c = c->mSuperCommander) {
        if (c == this) {
            return true;
        }
    }
    return false;
}

void LCommander::LeaveChain() {
    LCommander* super = mSuperCommander;
    // The flag is set when the target is this commander or below it, so one test covers the whole
    // subtree. The default commander has no such flag and needs the walk in Contains.
    if (mOnDuty) {
        ForceTargetSwitch(super);
    }
    if (Contains(sDefaultCommander)) {
        sDefaultCommander = super;
    }
    SetSuperCommander(nullptr);
}

// Changes only the links between commanders. The target and the on-duty flags stay as they are,
// which is why LeaveChain moves the target before coming here.
void LCommander::SetSuperCommander(LCommander* super) {
    if (super == mSuperCommander) {
        return;
    }
    if (mSuperCommander != nullptr) {
        mSuperCommander->RemoveSubCommander(this);
    }
    mSuperCommander = super;
    if (super != nullptr) {
        super->AddSubCommander(this);
    }
}

void LCommander::AddSubCommander(LCommander* sub) {
    if (!mSubCommanders.ContainsItem(sub)) {
        mSubCommanders.AddItem(sub);
    }
}

void LCommander::RemoveSubCommander(LCommander* sub) {
    mSubCommanders.Remove(sub);
    if (mLatentSub == sub) {
        mLatentSub = nullptr;
    }
}

void LCommander::SetLatentSub(LCommander* sub) {
    mLatentSub = sub;
    // A sub already on duty has the target at or below it, and the target stays there. When the
    // switch is refused, sub is still remembered for a later RestoreTarget.
    if (sub != nullptr && mOnDuty && !sub->mOnDuty) {
        SwitchTarget(sub);
    }
}

Boolean LCommander::SwitchTarget(LCommander* newTarget) {
    return ChangeTarget(newTarget, true);
}

Boolean LCommander::ChangeTarget(LCommander* newTarget, Boolean askFirst) {
    newTarget = LivingTarget(newTarget);
    LCommander* oldTarget = sTarget;
    if (newTarget == oldTarget) {
        return true;
    }
    // Both sides are asked before anything changes, so a refusal leaves the target and all flags
    // as they were.
    if (askFirst) {
        if (oldTarget != nullptr && !oldTarget->AllowDontBeTarget(newTarget)) {
            return false;
        }
        if (newTarget != nullptr && !newTarget->AllowBeTarget(newTarget)) {
            return false;
        }
    }

    // The lowest commander on duty both before and after.
    LCommander* common = newTarget;
    // Example: the target moves from field F1 to field F2 in the same window W. W is the first on
    // duty above F2, so only F1 goes off duty and only F2 goes on. When the new target is above
    // the old one, it is itself the common commander and nobody is put on duty.
    while (common != nullptr && !common->mOnDuty) {
        common = common->mSuperCommander;
    }

    if (oldTarget != nullptr) {
        oldTarget->DontBeTarget();
    }
    // Goes from the bottom up, and sTarget still names the old target while these hooks run.
    for (LCommander* c = oldTarget; c != nullptr && c != common; c = c->mSuperCommander) {
        c->mOnDuty = false;
        c->TakeOffDuty();
    }

    sTarget = newTarget;
    std::vector<LCommander*> path; // new target up to, not including, the common commander
    for (LCommander* c = newTarget; c != nullptr && c != common; c = c->mSuperCommander) {
        path.push_back(c);
    }
    // Reversed, so that a commander goes on duty after the one above it.
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
        (*it)->mOnDuty = true;
        (*it)->PutOnDuty(newTarget);
    }
    // Every commander on duty remembers the way down, so that the target comes back there.
    for (LCommander* c = newTarget; c != nullptr && c->mSuperCommander != nullptr; c = c->mSuperCommander) {
        c->mSuperCommander->mLatentSub = c;
    }
    if (newTarget != nullptr) {
        newTarget->BeTarget();
    }
    return true;
}

void LCommander::RestoreTarget() {
    LCommander* target = this;
    while (target->mLatentSub != nullptr) {
        target = target->mLatentSub;
    }
    SwitchTarget(target);
}

Boolean LCommander::ProcessCommand(CommandT command, void* ioParam) {
    if (!ExecuteAttachments(command, ioParam)) {
        return true; // an attachment handled it
    }
    return ObeyCommand(command, ioParam);
}

Boolean LCommander::ObeyCommand(CommandT command, void* ioParam) {
    // Calls the super's ProcessCommand and not its ObeyCommand, so that the super's attachments
    // get their turn too.
    return mSuperCommander != nullptr && mSuperCommander->ProcessCommand(command, ioParam);
}

void LCommander::ProcessCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark,
                                      UInt16& outMark, Str255& outName) {
    // Holds the addresses of the caller's variables, so what an attachment writes is the answer
    // when it stops the search.
    SCommandStatus status{command, &outEnabled, &outUsesMark, &outMark, &outName};
    if (ExecuteAttachments(msg_CommandStatus, &status)) {
        FindCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
    }
}

void LCommander::FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark,
                                   UInt16& outMark, Str255& outName) {
    if (mSuperCommander != nullptr) {
        mSuperCommander->ProcessCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
    }
}

void LCommander::GetCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark,
                                  UInt16& outMark, Str255& outName) {
    // Set before the chain is asked, so a command that nobody answers for, or a missing target,
    // reads as disabled.
    outEnabled = false;
    outUsesMark = false;
    outMark = 0;
    outName = Str255();
    if (sTarget != nullptr) {
        sTarget->ProcessCommandStatus(command, outEnabled, outUsesMark, outMark, outName);
    }
}

Boolean LCommander::ProcessUserCommand(CommandT command, void* ioParam) {
    Boolean enabled = false;
    Boolean usesMark = false;
    UInt16 mark = 0;
    Str255 name;
    GetCommandStatus(command, enabled, usesMark, mark, name);
    if (!enabled || sTarget == nullptr) {
        return false;
    }
    // The answer of ProcessCommand is dropped: true means the command was enabled and sent to the
    // target.
    sTarget->ProcessCommand(command, ioParam);
    return true;
}

Boolean LCommander::ProcessKeyPress(const EventRecord& keyEvent) {
    if (!ExecuteAttachments(msg_KeyPress, const_cast<EventRecord*>(&keyEvent))) {
        return true;
    }
    return HandleKeyPress(keyEvent);
}

Boolean LCommander::HandleKeyPress(const EventRecord& keyEvent) {
    return mSuperCommander != nullptr && mSuperCommander->ProcessKeyPress(keyEvent);
}

void LCommander::PostActionChangingNothing() {
    if (!ExecuteAttachments(msg_PostAction, nullptr)) {
        return; // an undoer took it
    }
    if (mSuperCommander != nullptr) {
        mSuperCommander->PostActionChangingNothing();
    }
}

void LCommander::PostAction(LAction* action) {
    if (!ExecuteAttachments(msg_PostAction, action)) {
        return; // an undoer took it
    }
    if (mSuperCommander != nullptr) {
        mSuperCommander->PostAction(action);
        return;
    }
    // At the top of the chain the action is owned here and destroyed on leaving, even if Redo
    // throws. One that cannot be redone goes straight to Finalize, and null needs no work.
    if (action != nullptr) {
        std::unique_ptr<LAction> owned(action);
        if (owned->CanRedo()) {
            owned->Redo();
        }
        owned->Finalize();
    }
}

// Works depth first. The first refusal ends the round, so the later subs and this commander itself
// are not asked.
Boolean LCommander::AttemptQuit(SInt32 saveOption) {
    TArrayIterator<LCommander*> iterator(mSubCommanders);
    LCommander* sub = nullptr;
    while (iterator.Next(sub)) {
        if (!sub->AttemptQuit(saveOption)) {
            return false;
        }
    }
    return AttemptQuitSelf(saveOption);
}

Boolean LCommander::AttemptQuitSelf(SInt32) {
    return true;
}

Boolean LCommander::AllowBeTarget(LCommander*) {
    return true;
}

Boolean LCommander::AllowDontBeTarget(LCommander*) {
    return true;
}

void LCommander::PutOnDuty(LCommander*) {}
