#ifndef FRAYMARK_ACTIONS_RELOADACTION_H
#define FRAYMARK_ACTIONS_RELOADACTION_H

#include "actions/Action.h"

/// Loads one shot of the current weapon from its reserve after cost ticks.
class ReloadAction : public Action {
public:
    explicit ReloadAction(int cost);

    /// With the weapon loaded or the reserve exactly 0 it hands over to a new WaitAction at once,
    /// which destroys this reload (and its successor): the caller must touch nothing of it after.
    void onEnter(Actor* actor, GameTime gameTime) override;
    bool execute(Actor* actor, GameTime gameTime) override;
    void onExit(Actor* actor, GameTime gameTime) override;
};

#endif
