#include "graphics/Graphics.h"
#include "graphics/GraphicsException.h"
#include "graphics/ResourceInfo.h"
#include "graphics/SDLFrontend.h"
#include "graphics/UserInterface.h"
#include "main/Configuration.h"
#include "main/EndBounds.h"
#include "main/FramePacer.h"
#include "main/Game.h"
#include "main/GameFactory.h"
#include "main/Input.h"
#include "main/StopSignal.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <string>

static std::uint32_t maxFrames = kTicksPerSecond;
static FramePacer pacer(maxFrames);
static char caption[100];
static bool done = false;

/// Paces the main loop to maxFrames frames a second by sleeping, never by spinning.
static void keepFramerate() {
    FramePacer::Step step = pacer.startFrame(SDL_GetTicks());
    if (step.windowClosed) {
        std::snprintf(caption, sizeof(caption), "Framerate %d",
                      static_cast<int>(step.closedFrames));
        SDL_WM_SetCaption(caption, NULL);
    }
    if (step.delay > 0)
        SDL_Delay(step.delay);
}

static int runBattle(int argc, char* argv[]) {
    // Ours before SDL starts, so that it does not turn the signals into window quit events.
    StopSignal::install();
    Configuration::getInstance().addOptions(argc, argv);
    Configuration::getInstance().addOptions(Configuration::getInstance().getString("config-file"));

    Graphics graphics;
    // SDL_Init put its own handlers in place: take the signals back.
    StopSignal::install();
    Input input;
    UserInterface ui(&graphics);
    input.setUserInterface(&ui);
    // Held until the game takes it, so that a bad map file leaks nothing.
    std::unique_ptr<SDLFrontend> sdlFrontend(new SDLFrontend(&graphics));

    GameFactory::getInstance().createGame(&ui);
    Game* game = GameFactory::getInstance().getCurrentGame();
    game->addFrontend(sdlFrontend.release());
    game->startGame();

    int countdown = 20;
    while ((countdown > 0 || done) && StopSignal::received() == 0) {
        keepFramerate();
        game->updateWorld();
        game->runFrontends();
        done = input.update();
        ui.update(game->getActors());
        ui.showTime(game->getTimeToEnd());
        graphics.update();
        game->updateAI();
        if (game->isFinished())
            countdown--;
    }

    // Stopped from outside: the battle has no result.
    if (StopSignal::received() != 0) {
        StopSignal::report();
        return StopSignal::statusFor(StopSignal::received());
    }
    game->endGame();
    game->printResults();
    // The end that follows may be cut short: the results are out whole before it begins.
    std::cout.flush();
    StopSignal::noteResultsWritten();
    std::cerr << "Exit ok .\n";
    // The teams' finalizers run as the game goes; none may hold the process.
    StopSignal::limitTheEnd(EndBounds::kProcess, "the results", EXIT_SUCCESS);
    return EXIT_SUCCESS;
}

/// One line on standard error, also for a reason that ends with its own line end.
static void report(std::string reason) {
    while (!reason.empty() && reason.back() == '\n')
        reason.pop_back();
    std::cerr << "Fraymark: " << reason << std::endl;
}

int main(int argc, char* argv[]) {
    // Errors the user can make (options, configuration, map, window) end the run with one
    // readable line and a non-zero status, before any results are written.
    try {
        return runBattle(argc, argv);
    } catch (const GraphicsException& e) {
        report(e.getReason());
    } catch (const ResourceException& e) {
        report(e.getReason());
    } catch (const std::exception& e) {
        report(e.what());
    }
    // The scripts may have run already: their finalizers may not hold the exit either.
    StopSignal::limitTheEnd(EndBounds::kProcess, "the error", EXIT_FAILURE);
    return EXIT_FAILURE;
}
