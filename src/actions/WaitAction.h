#ifndef FRAYMARK_ACTIONS_WAITACTION_H
#define FRAYMARK_ACTIONS_WAITACTION_H

#include "actions/Action.h"

/// Standing by; never finishes, ends only when replaced. The one breakable action.
class WaitAction : public Action {
public:
    WaitAction();

    bool execute(Actor* actor, GameTime gameTime) override;
};

#endif
