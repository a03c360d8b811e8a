#ifndef FRAYMARK_BENCH_BENCHWORLD_H
#define FRAYMARK_BENCH_BENCHWORLD_H

#include <string>

class Game;

/// Which scripts the generated fighters run.
enum class Bots {
    Samples, ///< the four shipped sample bots, in turn
    Empty    ///< a bot whose callbacks do nothing
};

/// Writes an actors file of count fighters in two teams, spread over the open ground of the
/// default map (team 1 left of the middle crate, team 2 right of it). With Bots::Empty it also
/// writes the empty bot, bots/empty.lua, under runDir.
void writeActorsFile(const std::string& runDir, const std::string& actorsFile, int count,
                     Bots bots);

/// A scratch run directory (a copy of the shipped data) that is the working directory while
/// it lives, with a seeded battle of generated fighters on the default map, respawns on.
class BenchWorld {
public:
    BenchWorld(int fighters, Bots bots);
    ~BenchWorld();
    BenchWorld(const BenchWorld&) = delete;
    BenchWorld& operator=(const BenchWorld&) = delete;

    Game& game();

private:
    std::string before; ///< the working directory to go back to
    std::string dir;
};

#endif
