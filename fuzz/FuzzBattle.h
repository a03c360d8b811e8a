#ifndef FRAYMARK_FUZZ_FUZZBATTLE_H
#define FRAYMARK_FUZZ_FUZZBATTLE_H

#include "main/Misc.h"

#include <cstddef>
#include <cstdint>
#include <string>

/// What the fuzz targets share: a scratch directory for the inputs, quiet standard streams, the
/// configuration filled as the entry point fills it, and a short battle of busy agents.
namespace FuzzBattle {

/// A map of two rooms joined by a door, waypoints on both sides, a spawn point and packs.
extern const char* const kTwoRooms;

/// The scratch directory of setUp.
const std::string& scratchDirectory();
/// Once per process: a fresh scratch directory, standard input empty (a failing script waits
/// for a key) and the program's messages silenced. Scripts are found from the working
/// directory, as the program finds them.
void setUp();
/// The input as a file of the scratch directory; returns its path.
std::string writeFile(const std::string& name, const std::uint8_t* data, std::size_t size);
std::string writeFile(const std::string& name, const std::string& text);
/// Resets the configuration and fills it from these files as the entry point does; false when
/// an option is rejected.
bool configure(const std::string& map, const std::string& actors, const std::string& config);
/// Builds the game from the configured files (false when the map is rejected), adds `extra`
/// actors driven by agents that try every action, and runs `frames` frames as the main loop
/// does, without a front end.
bool runBattle(int extra, int frames);

// The steps of runBattle, for targets that add actors of their own.
/// Builds the game from the configured files, the random source seeded; false when the map is
/// rejected.
bool startGame();
/// Where the map puts the i-th added actor: a spawn point, a waypoint or the far corner.
Vector4d placeFor(int i);
/// Starts the clock and runs the frames as the main loop does, without a front end.
void playFrames(int frames);
/// Replaces the game by an empty one, which deletes its actors.
void endGame();

} // namespace FuzzBattle

#endif
