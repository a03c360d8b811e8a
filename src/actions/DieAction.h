#ifndef FRAYMARK_ACTIONS_DIEACTION_H
#define FRAYMARK_ACTIONS_DIEACTION_H

#include "actions/Action.h"

/// The dead actor's action; never finishes and cannot be broken off.
class DieAction : public Action {
public:
    DieAction();

    void onEnter(Actor* actor, GameTime gameTime) override;
    bool execute(Actor* actor, GameTime gameTime) override;
};

#endif
