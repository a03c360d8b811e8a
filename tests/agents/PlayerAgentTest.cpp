#include "agents/PlayerAgent.h"
#include "actions/Action.h"
#include "agents/ActorInfo.h"
#include "agents/ActorKnowledge.h"
#include "entities/Actor.h"
#include "main/GameFactory.h"
#include "support/TestWorld.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

/// A player agent whose start and decision steps are the test's.
class StepAgent : public PlayerAgent {
public:
    std::function<void(StepAgent&)> onStartStep;
    std::function<void(StepAgent&)> decisionStep;

protected:
    void whatToDo(ActorKnowledge*, GameTime) override {
        if (decisionStep)
            decisionStep(*this);
    }
    void onStart(ActorKnowledge*, GameTime) override {
        if (onStartStep)
            onStartStep(*this);
    }
};

/// An actor driven by a StepAgent; the agent outlives the actor.
struct PlayerFixture {
    StepAgent agent;
    TestWorld world;
    Actor* actor;

    PlayerFixture() : actor(new Actor(&agent, 1, Vector4d(50, 50))) {
        actor->setName("player");
        GameFactory::getInstance().addActorForTest(actor);
    }
};

/// The type of an action handed over, or -1 for none; the action is destroyed.
int decide(PlayerAgent& agent, ActorKnowledge* knowledge, GameTime time = 1) {
    std::unique_ptr<Action> action(agent.whatToDoNow(knowledge, time));
    return action ? static_cast<int>(action->getActionType()) : -1;
}

} // namespace

TEST(PlayerAgent, DecisionHandsOverTheLastChoice) {
    struct Case {
        const char* name;
        std::function<void(StepAgent&)> step;
        int expected;
    };
    const Case cases[] = {
        {"nothing chosen", [](StepAgent&) {}, -1},
        {"shot then reload",
         [](StepAgent& a) {
             a.shootAtPoint(Vector4d(1, 1));
             a.reload();
         },
         Enumerations::Reloading},
        {"reload then shot",
         [](StepAgent& a) {
             a.reload();
             a.shootAt(ActorInfo());
         },
         Enumerations::Shooting},
        {"choice withdrawn",
         [](StepAgent& a) {
             a.selectWeapon(Enumerations::Shotgun);
             a.continueAction();
         },
         -1},
        {"weapon already in hand", [](StepAgent& a) { a.selectWeapon(Enumerations::Chaingun); },
         Enumerations::ChangingWeapon},
        {"wait", [](StepAgent& a) { a.wait(); }, Enumerations::Waiting},
        {"immediate operations only",
         [](StepAgent& a) {
             a.moveTo(Vector4d(60, 50));
             a.rotate(Vector4d(0, 1));
         },
         -1},
    };
    for (const Case& c : cases) {
        PlayerFixture f;
        f.agent.decisionStep = c.step;
        EXPECT_EQ(decide(f.agent, f.actor->getActorKnowledge()), c.expected) << c.name;
        // The choice was handed over: nothing stays pending.
        f.agent.decisionStep = nullptr;
        EXPECT_EQ(decide(f.agent, f.actor->getActorKnowledge()), -1) << c.name;
    }
}

TEST(PlayerAgent, ImmediateOperationsChangeTheActorAtOnce) {
    PlayerFixture f;
    f.world.step(1); // the start, which sets the agent's knowledge
    ASSERT_FALSE(f.actor->isMoving());

    f.agent.moveDirection(Vector4d(0, 3));
    EXPECT_TRUE(f.actor->isMoving());
    f.agent.moveTo(Vector4d(80, 50));
    EXPECT_EQ(f.actor->getLongDestination(), Vector4d(80, 50));

    // wait stops the actor at once, keeps its destination and hands over a fresh wait that
    // the actor enters at that tick.
    f.agent.decisionStep = [](StepAgent& a) { a.wait(); };
    f.world.step(1);
    EXPECT_FALSE(f.actor->isMoving());
    EXPECT_EQ(f.actor->getLongDestination(), Vector4d(80, 50));
    ASSERT_EQ(f.actor->getCurrentAction()->getActionType(), Enumerations::Waiting);
    EXPECT_EQ(f.actor->getCurrentAction()->getActionStarted(), 2u);
}

TEST(PlayerAgent, StartOnlyChoosesAndTheFirstDecisionHandsOver) {
    PlayerFixture f;
    // Before the first start there is no actor to move: nothing happens.
    f.agent.moveTo(Vector4d(90, 90));
    f.agent.moveDirection(Vector4d(1, 0));
    f.agent.rotate(Vector4d(1, 0));
    f.agent.wait();
    EXPECT_EQ(f.actor->getLongDestination(), Vector4d(50, 50));
    EXPECT_FALSE(f.actor->isMoving());

    f.agent.onStartStep = [](StepAgent& a) { a.reload(); };
    f.world.step(1);
    // The reload chosen in the start replaced the earlier wait and became the action.
    ASSERT_NE(f.actor->getCurrentAction(), nullptr);
    EXPECT_EQ(f.actor->getCurrentAction()->getActionType(), Enumerations::Reloading);
}
