#ifndef FRAYMARK_TESTS_SUPPORT_TESTAGENT_H
#define FRAYMARK_TESTS_SUPPORT_TESTAGENT_H

#include "agents/AbstractAgent.h"
#include "main/Misc.h"

#include <functional>
#include <memory>

class Action;
class ActorKnowledge;

/// An agent whose start and decisions are scripted by the test; counts how often it was asked.
class TestAgent : public AbstractAgent {
public:
    using StartStep = std::function<void(ActorKnowledge*, GameTime)>;
    /// Returns the next action (handed over to the actor) or null to keep the current one.
    using DecisionStep = std::function<Action*(ActorKnowledge*, GameTime)>;

    StartStep onStart;
    DecisionStep onDecide;
    int starts = 0;
    int decisions = 0;

    void start(ActorKnowledge* actorKnowledge, GameTime time) override {
        ++starts;
        if (onStart)
            onStart(actorKnowledge, time);
    }

    /// The first decision from now on hands over make(); later ones keep the current action.
    void decideOnce(std::function<Action*()> make) {
        auto done = std::make_shared<bool>(false);
        onDecide = [done, make](ActorKnowledge*, GameTime) -> Action* {
            if (*done)
                return nullptr;
            *done = true;
            return make();
        };
    }

    Action* whatToDoNow(ActorKnowledge* actorKnowledge, GameTime time) override {
        ++decisions;
        return onDecide ? onDecide(actorKnowledge, time) : nullptr;
    }
};

#endif
