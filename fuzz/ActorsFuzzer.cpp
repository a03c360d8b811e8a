// The actors-file reader, with the shipped bots at hand, then a short battle.
#include "FuzzBattle.h"

#include <sstream>
#include <string>

namespace {
// Two rooms joined by a door, waypoints on both sides, a spawn point and packs.
const char* kMap = "4\n"
                   "n 0 x 20 y 20\nn 1 x 20 y 80\nn 2 x 80 y 20\nn 3 x 80 y 80\n"
                   "4\n"
                   "a 0 b 1 c 60 d 0 e 0\na 1 b 3 c 60 d 0 e 0\n"
                   "a 3 b 2 c 60 d 0 e 0\na 2 b 0 c 60 d 0 e 0\n"
                   "100 100\n"
                   "0 50 0 50 40 1 1\n0 50 60 50 100 1 1\n"
                   "5 0 10 10 0 0\n4 0 30 50 0 0 1\n7 0 70 50 0 2\n10 0 50 50 0 3\n";

/// Scripts only from the working directory: an absolute path or one that climbs out could name
/// any file of the machine (a device that never ends, say), which is no reader's fault.
bool scriptsStayInside(const std::string& text) {
    std::istringstream tokens(text);
    std::string token;
    while (tokens >> token) {
        if (token.compare(0, 2, "sc") != 0 || token.size() <= 3)
            continue;
        std::string path = token.substr(3);
        if (path[0] == '/' || path.find("..") != std::string::npos)
            return false;
    }
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzBattle::setUp();
    std::string text(reinterpret_cast<const char*>(data), size);
    if (!scriptsStayInside(text))
        return 0;
    std::string actors = FuzzBattle::writeFile("fuzz.faf", text);
    std::string map = FuzzBattle::writeFile("fuzz.map", kMap);
    if (FuzzBattle::configure(map, actors, ""))
        FuzzBattle::runBattle(1, 10);
    return 0;
}
