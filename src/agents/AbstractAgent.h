#ifndef FRAYMARK_AGENTS_ABSTRACTAGENT_H
#define FRAYMARK_AGENTS_ABSTRACTAGENT_H

#include "main/Misc.h"

class Action;
class ActorKnowledge;

/// What an actor asks of whoever decides for it.
class AbstractAgent {
public:
    /// The next action, owned by the caller from now on; null keeps the current action.
    virtual Action* whatToDoNow(ActorKnowledge* actorKnowledge, GameTime time) = 0;
    /// Called at the actor's first act after each placing or respawn.
    virtual void start(ActorKnowledge* actorKnowledge, GameTime time) = 0;
    virtual ~AbstractAgent();
};

#endif
