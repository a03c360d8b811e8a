// The map reader, then a short battle on what it built.
#include "FuzzBattle.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzBattle::setUp();
    std::string map = FuzzBattle::writeFile("fuzz.map", data, size);
    std::string actors = FuzzBattle::writeFile("fuzz.faf", "");
    if (FuzzBattle::configure(map, actors, ""))
        FuzzBattle::runBattle(4, 40);
    return 0;
}
