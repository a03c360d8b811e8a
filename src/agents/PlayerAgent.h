#ifndef FRAYMARK_AGENTS_PLAYERAGENT_H
#define FRAYMARK_AGENTS_PLAYERAGENT_H

#include "agents/AbstractAgent.h"
#include "main/Misc.h"

#include <memory>

class Action;
class ActorInfo;
class ActorKnowledge;

/// The action interface shared by the scripted and the mouse-steered agents. Choosing operations
/// replace the pending choice, which the next decision hands over; immediate operations change
/// the actor at once.
class PlayerAgent : public AbstractAgent {
public:
    PlayerAgent();
    ~PlayerAgent() override;
    PlayerAgent(const PlayerAgent&) = delete;
    PlayerAgent& operator=(const PlayerAgent&) = delete;

    Action* whatToDoNow(ActorKnowledge* actorKnowledge, GameTime time) override;
    void start(ActorKnowledge* actorKnowledge, GameTime time) override;

    /// Uniform draw in [0, 1] from the one random source.
    double randomDouble();
    void selectWeapon(Enumerations::WeaponType weapon);
    void moveDirection(Vector4d direction);
    void moveTo(Vector4d target);
    void reload();
    void rotate(Vector4d direction);
    void shootAt(ActorInfo enemy);
    void shootAtPoint(Vector4d vect);
    void wait();
    void continueAction();

protected:
    virtual void whatToDo(ActorKnowledge* actorKnowledge, GameTime time) = 0;
    virtual void onStart(ActorKnowledge* actorKnowledge, GameTime time) = 0;

    /// The driven actor's knowledge, from the latest start or decision; not owned.
    ActorKnowledge* current;
    /// The choice not yet handed over; owned until then.
    std::unique_ptr<Action> nextAction;
};

#endif
