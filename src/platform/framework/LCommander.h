#pragma once
// The chain of command. Commanders form a tree (the application at the root, documents and
// windows below it, fields and views that take keys below those). One commander is the target:
// commands and key presses go to it first and travel up through its super commanders until one
// handles them. The target and its super commanders are "on duty".
//
// A commander owns its sub-commanders that belong to nobody else: destroying it destroys them. A
// sub-commander that is a pane inside a view belongs to its view tree: a dying super commander only
// lets go of it. A sub-commander destroyed on its own (a field inside a window that goes with its
// view) leaves its super's list first.
//
// A commander that ends (destroyed, or ending early: a window about to hide) hands the target on
// to its super commander as it ends and can never be the target again: a target asked for at or
// below it (an activation the window system delivers late) goes to the first commander above it
// that lives on.

#include "Events.h"
#include "FrameworkMessages.h"
#include "LAttachable.h"
#include "TArray.h"

#include <memory>

class LAction;

class LCommander : public virtual LAttachable {
public:
    // The super commander is the default commander of the moment; making a commander makes it the
    // default commander.
    LCommander();
    explicit LCommander(LCommander* super);
    // A commander outside the chain (no super commander) that leaves the default commander as it
    // is: it joins the chain when it is given a super commander.
    struct SOutsideChain {};
    explicit LCommander(SOutsideChain);
    ~LCommander() override;

    // A guard for remembered commanders: expires when the commander ends.
    std::weak_ptr<void> GetCommanderLife() const { return mCommanderLife; }
    Boolean HasEnded() const { return mCommanderLife == nullptr; }

    // Tree.
    LCommander* GetSuperCommander() const { return mSuperCommander; }
    void SetSuperCommander(LCommander* super);
    const TArray<LCommander*>& GetSubCommanders() const { return mSubCommanders; }

    // The commander a window restores the target to when it becomes active (the field with the
    // keyboard focus). Setting it on a commander that is on duty moves the target there.
    LCommander* GetLatentSub() const { return mLatentSub; }
    void SetLatentSub(LCommander* sub);

    // Target.
    static LCommander* GetTarget() { return sTarget; }
    // Moves the target; false when a commander on the way refused. Commanders taken off duty hear
    // TakeOffDuty (and the old target DontBeTarget) before those put on duty hear PutOnDuty (and
    // the new target BeTarget).
    static Boolean SwitchTarget(LCommander* newTarget);
    // Makes the end of this commander's latent chain the target.
    void RestoreTarget();
    Boolean IsTarget() const { return sTarget == this; }
    Boolean IsOnDuty() const { return mOnDuty; }

    static LCommander* GetDefaultCommander() { return sDefaultCommander; }
    static void SetDefaultCommander(LCommander* commander) { sDefaultCommander = commander; }

    // Commands: attachments first, then ObeyCommand.
    Boolean ProcessCommand(CommandT command, void* ioParam = nullptr);
    // Handles the command or passes it to the super commander; false when nobody handled it.
    virtual Boolean ObeyCommand(CommandT command, void* ioParam);

    // Status: attachments first, then FindCommandStatus.
    void ProcessCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                              Str255& outName);
    // Fills in the status of a command this commander handles, or passes the question up.
    virtual void FindCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark,
                                   UInt16& outMark, Str255& outName);
    // Asks the target chain for a command's status, starting from "disabled, no mark, no name".
    static void GetCommandStatus(CommandT command, Boolean& outEnabled, Boolean& outUsesMark, UInt16& outMark,
                                 Str255& outName);
    // A command chosen by the user (menu or key equivalent): runs it at the target when the chain
    // says it is enabled. Returns whether it ran.
    static Boolean ProcessUserCommand(CommandT command, void* ioParam = nullptr);

    // Key presses: attachments first, then HandleKeyPress.
    Boolean ProcessKeyPress(const EventRecord& keyEvent);
    // Handles the key or passes it to the super commander; false when nobody handled it.
    virtual Boolean HandleKeyPress(const EventRecord& keyEvent);

    // Hands an undoable action to the first commander up the chain whose attachment (an undoer)
    // takes it. An action nobody takes is carried out and discarded; nullptr leaves nothing to undo.
    virtual void PostAction(LAction* action);
    // An empty action for a step that changes nothing a document holds (a selection, the
    // magnification): the undoer forgets what it kept, as with PostAction(nullptr), while no
    // commander on the way takes the step for a change.
    void PostActionChangingNothing();

    // Quitting: every sub-commander, then this one, may refuse.
    virtual Boolean AttemptQuit(SInt32 saveOption);

    // Menus look at this flag to bring their items up to date.
    static void SetUpdateCommandStatus(Boolean update) { sUpdateCommandStatus = update; }
    static Boolean GetUpdateCommandStatus() { return sUpdateCommandStatus; }

protected:
    virtual Boolean AllowBeTarget(LCommander* newTarget);
    virtual Boolean AllowDontBeTarget(LCommander* newTarget);
    virtual void BeTarget() {}
    virtual void DontBeTarget() {}
    virtual void PutOnDuty(LCommander* newTarget);
    virtual void TakeOffDuty() {}
    virtual Boolean AttemptQuitSelf(SInt32 saveOption);
    // Moves the target without asking anyone (a commander leaving the chain).
    static void ForceTargetSwitch(LCommander* newTarget) { ChangeTarget(newTarget, false); }
    // Ends the commander's part in the chain of command before its destructor runs, for a class
    // whose destructor does what may deliver events (a window hiding): the target moves up to the
    // super commander, and from now on never comes back to it or below it.
    void EndCommanding();
    // Leaves the chain at once (the target and the default commander move up to the super
    // commander); the caller destroys the commander later.
    void LeaveChain();
    // True when commander is this one or below it.
    Boolean Contains(const LCommander* commander) const;

private:
    void AddSubCommander(LCommander* sub);
    void RemoveSubCommander(LCommander* sub);
    static Boolean ChangeTarget(LCommander* newTarget, Boolean askFirst);
    // The commander itself, or where it or a super commander of it has ended, the first commander
    // above all those that ended.
    static LCommander* LivingTarget(LCommander* commander);

    LCommander* mSuperCommander = nullptr;
    TArray<LCommander*> mSubCommanders;
    LCommander* mLatentSub = nullptr;
    Boolean mOnDuty = false;
    std::shared_ptr<char> mCommanderLife = std::make_shared<char>(0);

    static LCommander* sTarget;
    static LCommander* sDefaultCommander;
    static Boolean sUpdateCommandStatus;
};
