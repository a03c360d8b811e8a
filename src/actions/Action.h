#ifndef FRAYMARK_ACTIONS_ACTION_H
#define FRAYMARK_ACTIONS_ACTION_H

#include "main/Misc.h"

#include <string>

class Actor;

/// What an actor is doing over a span of ticks. The actor enters it when it becomes current,
/// executes it once per world update and exits it when execute reports the end.
/// Successors: taken over when the action finishes; freed with it when it is replaced unfinished.
class Action {
public:
    virtual ~Action();
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

    /// The action has become the actor's current action at this tick; stores the start tick.
    virtual void onEnter(Actor* actor, GameTime gameTime);
    /// One tick of the action; true when it is finished.
    virtual bool execute(Actor* actor, GameTime gameTime) = 0;
    /// The last step of a finished action.
    virtual void onExit(Actor* actor, GameTime gameTime);

    std::string getActionCode() const { return actionCode; }
    bool isBreakable() const { return breakable; }
    bool isRepeatable() const { return repeatable; }
    GameTime getActionStarted() const { return actionStarted; }
    /// The successor, or null; not owned by this action.
    Action* getNextAction() const { return nextAction; }
    /// Overwrites the successor link.
    void setNextAction(Action* action) { nextAction = action; }
    Enumerations::ActionType getActionType() const { return actionType; }

protected:
    Action();

    /// Points the actor's wanted facing along direction.
    void rotate(Actor* actor, Vector4d direction, GameTime time);

    Enumerations::ActionType actionType;
    /// Cosine of 22.5 degrees.
    const double cosOfPiBy8;
    /// Sprite key of the action.
    std::string actionCode;
    /// The agent may replace the action by a new decision.
    bool breakable;
    /// The sprite animation loops.
    bool repeatable;
    /// Length in ticks, for the actions that finish by time.
    TimeUnit standardCost;
    /// Tick of the latest onEnter.
    GameTime actionStarted;
    Action* nextAction; ///< not owned; the actor takes it over when this action finishes
};

#endif
