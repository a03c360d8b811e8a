// What a tick of the battle costs, and what one decision of a Lua bot costs.
#include "BenchWorld.h"

#include "actions/Action.h"
#include "agents/LuaAgent.h"
#include "entities/Actor.h"
#include "main/Game.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

typedef std::chrono::steady_clock Clock;

double microseconds(Clock::duration d) {
    return std::chrono::duration<double, std::micro>(d).count();
}

// Ticks played before the timing starts: every bot has started and made its first plans.
const int kWarmUpTicks = 10;

/// One tick as the main loop runs it without a window: the world update, then the AI update.
/// The counters split it into the two passes (microseconds per tick).
void battleTick(benchmark::State& state, Bots bots) {
    BenchWorld world(static_cast<int>(state.range(0)), bots);
    Game& game = world.game();
    for (int i = 0; i < kWarmUpTicks; ++i) {
        game.updateWorld();
        game.updateAI();
    }
    double worldTime = 0;
    double aiTime = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        game.updateWorld();
        Clock::time_point middle = Clock::now();
        game.updateAI();
        Clock::time_point end = Clock::now();
        worldTime += microseconds(middle - start);
        aiTime += microseconds(end - middle);
    }
    state.counters["world_us"] = benchmark::Counter(worldTime, benchmark::Counter::kAvgIterations);
    state.counters["ai_us"] = benchmark::Counter(aiTime, benchmark::Counter::kAvgIterations);
}

void BM_TickSampleBots(benchmark::State& state) {
    battleTick(state, Bots::Samples);
}

void BM_TickEmptyBots(benchmark::State& state) {
    battleTick(state, Bots::Empty);
}

/// A fixed number of ticks, so that every build measures the same stretch of the same battle.
void fighterCounts(benchmark::internal::Benchmark* b) {
    for (int fighters : {8, 32, 64, 128})
        b->Arg(fighters);
    b->Iterations(150)->Unit(benchmark::kMicrosecond);
}

/// One call of the empty bot's decision callback, through the scripted agent.
void BM_EmptyBotDecision(benchmark::State& state) {
    BenchWorld world(2, Bots::Empty);
    Game& game = world.game();
    std::unique_ptr<lua_State, void (*)(lua_State*)> team(LuaAgent::createLuaEnv(),
                                                          &LuaAgent::destroyLuaEnv);
    LuaAgent agent("bots/empty.lua", team.get());
    ActorKnowledge* knowledge = game.getActors().front()->getActorKnowledge();
    agent.start(knowledge, 1);
    GameTime time = 1;
    for (auto _ : state) {
        std::unique_ptr<Action> decision(agent.whatToDoNow(knowledge, ++time));
        benchmark::DoNotOptimize(decision.get());
    }
}

} // namespace

BENCHMARK(BM_TickSampleBots)->Apply(fighterCounts);
BENCHMARK(BM_TickEmptyBots)->Apply(fighterCounts);
BENCHMARK(BM_EmptyBotDecision);

BENCHMARK_MAIN();
