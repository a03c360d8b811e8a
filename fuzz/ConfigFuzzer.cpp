// The configuration file, then a short battle under the settings it made.
#include "FuzzBattle.h"

namespace {
// A fixed small map, so that between inputs only the configuration varies.
const char* kMap = "3\nn 0 x 10 y 10\nn 1 x 50 y 50\nn 2 x 90 y 10\n"
                   "2\na 0 b 1 c 10 d 0 e 0\na 1 b 2 c 10 d 0 e 0\n"
                   "100 100\n"
                   "0 30 30 30 70 1 1\n5 0 10 90 0 0\n4 0 50 60 0 0 1\n8 0 60 10 0 2\n";
} // namespace

// The fuzzed bytes become the configuration file. The actors file is empty, so when configure
// accepts the options, the battle holds only the four busy agents that runBattle adds, for 40
// frames.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzBattle::setUp();
    std::string config = FuzzBattle::writeFile("fuzz.cfg", data, size);
    std::string map = FuzzBattle::writeFile("fuzz.map", kMap);
    std::string actors = FuzzBattle::writeFile("fuzz.faf", "");
    if (FuzzBattle::configure(map, actors, config))
        FuzzBattle::runBattle(4, 40);
    return 0;
}
