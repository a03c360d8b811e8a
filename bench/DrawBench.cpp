// What drawing one frame costs: the world, the head-up display and the flip, at 800 by 600 on
// the 16-bit software screen of SDL's dummy driver, the sprite cache warm.
#include "BenchWorld.h"

#include "graphics/Graphics.h"
#include "graphics/SDLFrontend.h"
#include "graphics/UserInterface.h"
#include "main/Game.h"
#include "main/Misc.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>

namespace {

void BM_DrawFrame(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    BenchWorld world(static_cast<int>(state.range(0)), Bots::Empty);
    Game& game = world.game();
    Graphics graphics;
    UserInterface ui(&graphics);
    // The whole map in the window, as at start-up.
    graphics.setOOPoint(0, 0, std::min(800 / game.getWidth(), 600 / game.getHeight()));
    SDLFrontend frontend(&graphics);
    auto draw = [&] {
        frontend.run(&game);
        ui.update(game.getActors());
        ui.showTime(game.getTimeToEnd());
        graphics.update();
    };
    for (int i = 0; i < kTicksPerSecond; ++i) { // a second of frames fills the sprite cache
        game.updateWorld();
        draw();
    }
    for (auto _ : state) {
        state.PauseTiming();
        game.updateWorld();
        state.ResumeTiming();
        draw();
    }
}

} // namespace

BENCHMARK(BM_DrawFrame)->Arg(16)->Iterations(300)->Unit(benchmark::kMicrosecond);
